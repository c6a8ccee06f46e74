// The bar above the level and event editors: it names the level in view, its
// switcher and keys move the session's level (the script editor's selection
// with it), and it follows an undo that brings another level into view.
#include "events/ui/events_editor_pane.h"
#include "files/program_folder.h"
#include "formats/project_settings.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/script_editor_pane.h"
#include "persistence/project_open_save.h"
#include "shell/level_bar.h"
#include "shell/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

class LevelBarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void barShowsOnlyOverTheLevelEditors();
    void switcherAndKeysMoveTheSessionLevel_data();
    void switcherAndKeysMoveTheSessionLevel();
    void barFollowsUndo();

private:
    // An open project of three levels, the given editor in view on level 1.
    void openThreeLevels(const QString& editor);

    QTemporaryDir* home_ = nullptr;
    MainWindow* window_ = nullptr;
};

void LevelBarTest::init()
{
    home_ = new QTemporaryDir;
    ProgramFolder(home_->path()).ensureFolders();
    window_ = new MainWindow(ProgramFolder(home_->path()), home_->filePath("user/karvento.ini"));
    window_->levelEditor()->setProblemBoxesShown(false);
}

void LevelBarTest::cleanup()
{
    delete window_;
    delete home_;
}

void LevelBarTest::openThreeLevels(const QString& editor)
{
    const QString dir = home_->filePath("game");
    QDir().mkpath(dir);
    Project project;
    createNewProject(project, QDir(dir).filePath("project.prg"));
    writeProjectSettings(dir, defaultProjectSettings(dir));
    window_->show();
    window_->openProjectFile(QDir(dir).filePath("project.prg"));
    window_->scriptEditor()->addLevel();
    window_->scriptEditor()->addLevel();
    window_->action(editor)->trigger();
}

void LevelBarTest::barShowsOnlyOverTheLevelEditors()
{
    LevelBar* bar = window_->levelBar();
    QVERIFY(!bar->isVisible());
    openThreeLevels("Редактор уровня");
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->caption(), QStringLiteral("Уровень 1 из 3"));
    QCOMPARE(bar->switcher()->count(), 3);
    window_->action("Редактор событий")->trigger();
    QVERIFY(bar->isVisible());
    window_->action("Редактор сценария")->trigger();
    QVERIFY(!bar->isVisible());
}

void LevelBarTest::switcherAndKeysMoveTheSessionLevel_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("byKeys");
    for (const char* editor : {"Редактор уровня", "Редактор событий"}) {
        QTest::addRow("%s, switcher", editor) << QString::fromUtf8(editor) << false;
        QTest::addRow("%s, Ctrl+PgDown", editor) << QString::fromUtf8(editor) << true;
    }
}

void LevelBarTest::switcherAndKeysMoveTheSessionLevel()
{
    QFETCH(QString, editor);
    QFETCH(bool, byKeys);
    openThreeLevels(editor);
    LevelBar* bar = window_->levelBar();
    QVERIFY(!bar->previousAction()->isEnabled());
    if (byKeys) {
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QTest::keyClick(window_, Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(window_, Qt::Key_PageDown, Qt::ControlModifier);
        // Past the last level nothing moves.
        QTest::keyClick(window_, Qt::Key_PageDown, Qt::ControlModifier);
    } else {
        bar->switcher()->setCurrentIndex(2);
        emit bar->switcher()->activated(2);
    }
    QCOMPARE(window_->session().currentLevel(), 3);
    QCOMPARE(window_->scriptEditor()->selectedLevel(), 3);
    QCOMPARE(window_->levelEditor()->level(), 3);
    QCOMPARE(window_->eventsEditor()->level(), 3);
    QCOMPARE(bar->caption(), QStringLiteral("Уровень 3 из 3"));
    QCOMPARE(bar->switcher()->currentIndex(), 2);
    QVERIFY(!bar->nextAction()->isEnabled());
    QVERIFY(window_->windowTitle().endsWith(editor));

    // The script editor's choice shows on the bar too.
    window_->scriptEditor()->selectLevelRow(2);
    QCOMPARE(bar->caption(), QStringLiteral("Уровень 2 из 3"));
    bar->previousAction()->trigger();
    QCOMPARE(window_->session().currentLevel(), 1);
}

void LevelBarTest::barFollowsUndo()
{
    openThreeLevels("Редактор уровня");
    LevelBar* bar = window_->levelBar();
    bar->nextAction()->trigger();
    QCOMPARE(bar->caption(), QStringLiteral("Уровень 2 из 3"));
    // An undo of a step made on level 1 brings level 1 back into view.
    emit window_->levelEditor()->undoShowsLevel(1);
    QCOMPARE(bar->caption(), QStringLiteral("Уровень 1 из 3"));
    QCOMPARE(bar->switcher()->currentIndex(), 0);
    // Undoing «новый уровень» leaves one level fewer to switch to.
    window_->undoStack()->undo();
    QCOMPARE(bar->caption(), QStringLiteral("Уровень 1 из 2"));
    QCOMPARE(bar->switcher()->count(), 2);
}

QTEST_MAIN(LevelBarTest)
#include "level_bar.moc"

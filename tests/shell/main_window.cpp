#include "levels/ui/script_editor_pane.h"
#include "model/program_folder.h"
#include "model/project.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace karvento;

namespace {
const QStringList alwaysUsable = {"Открыть", "Новый", "Выход", "Об авторах"};
const QStringList projectItems = {"Сохранить", "Сохранить как ...", "Настройки игры"};
const QStringList projectMenus = {"Объекты", "Редакторы", "Запуск"};

bool usable(MainWindow& w, const QString& item)
{
    QAction* a = w.action(item);
    return a && a->isEnabled();
}
}

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onlyFourItemsUsableAfterStartUp();
    void menuOrderAndSeparators();
    void cancelledNewKeepsMenusDisabled();
    void newProjectEnablesMenusAndShowsScriptEditor();
    void editorCaptions_data();
    void editorCaptions();
    void errorInACommandIsShownAndTheProgramGoesOn();

private:
    QTemporaryDir* home_ = nullptr;
    Project* project_ = nullptr;
    MainWindow* window_ = nullptr;
};

void MainWindowTest::init()
{
    home_ = new QTemporaryDir;
    const ProgramFolder folder(home_->path());
    folder.ensureFolders();
    project_ = new Project;
    window_ = new MainWindow(*project_, folder);
}

void MainWindowTest::cleanup()
{
    delete window_;
    delete project_;
    delete home_;
}

void MainWindowTest::onlyFourItemsUsableAfterStartUp()
{
    for (const QString& item : alwaysUsable)
        QVERIFY2(usable(*window_, item), qPrintable(item));
    for (const QString& item : projectItems)
        QVERIFY2(!usable(*window_, item), qPrintable(item));
    for (const QString& title : projectMenus)
        QVERIFY2(!window_->menu(title)->menuAction()->isEnabled(), qPrintable(title));
    QCOMPARE(window_->visibleEditor(), nullptr);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Karvento - Редактор сценария"));

    // With no project the rule changes nothing.
    window_->enableProjectMenus();
    QVERIFY(!usable(*window_, "Сохранить"));
}

void MainWindowTest::menuOrderAndSeparators()
{
    QStringList items;
    for (QAction* a : window_->menu("Файл")->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{"Открыть", "Новый", "-", "Сохранить", "Сохранить как ...", "-", "Настройки игры", "-", "Выход"}));
}

void MainWindowTest::cancelledNewKeepsMenusDisabled()
{
    window_->setFileChooser([](QWidget*, const FileRequest&) { return QString(); });
    window_->action("Новый")->trigger();
    QVERIFY(!usable(*window_, "Сохранить"));
    QVERIFY(project_->projectDir.isEmpty());
}

void MainWindowTest::newProjectEnablesMenusAndShowsScriptEditor()
{
    QTemporaryDir place;
    FileRequest asked;
    window_->setFileChooser([&](QWidget*, const FileRequest& r) {
        asked = r;
        return QDir(place.path()).filePath("game.prg");
    });
    window_->action("Новый")->trigger();
    QCOMPARE(asked.folder, ProgramFolder(home_->path()).projects());
    QCOMPARE(asked.defaultSuffix, QStringLiteral("prg"));
    QCOMPARE(QDir::cleanPath(project_->projectDir), QDir::cleanPath(place.path()));
    QVERIFY(QFile::exists(QDir(place.path()).filePath("project.prg")));
    for (const QString& item : projectItems)
        QVERIFY2(usable(*window_, item), qPrintable(item));
    for (const QString& title : projectMenus)
        QVERIFY(window_->menu(title)->menuAction()->isEnabled());
    QCOMPARE(window_->visibleEditor(), static_cast<QWidget*>(window_->scriptEditor()));
}

void MainWindowTest::editorCaptions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("level") << "Редактор уровня" << "Karvento - Редактор уровня";
    QTest::newRow("events") << "Редактор событий" << "Karvento - Редактор событий";
    QTest::newRow("script") << "Редактор сценария" << "Karvento - Редактор сценария";
}

void MainWindowTest::editorCaptions()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QTemporaryDir place;
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return QDir(place.path()).filePath("p.prg"); });
    window_->action("Новый")->trigger();
    window_->action(item)->trigger();
    QCOMPARE(window_->windowTitle(), caption);
    QVERIFY(window_->visibleEditor());
    QVERIFY(window_->visibleEditor()->isVisibleTo(window_));
}

void MainWindowTest::errorInACommandIsShownAndTheProgramGoesOn()
{
    QTemporaryDir place;
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return QDir(place.path()).filePath("p.prg"); });
    window_->action("Новый")->trigger();
    project_->projectDir = QDir(place.path()).filePath("gone/away");
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    window_->action("Сохранить")->trigger();
    QVERIFY2(shown.contains(QStringLiteral("project.prg")), qPrintable(shown));
    QVERIFY(usable(*window_, "Сохранить"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window.moc"

/*
 * Drives the list of level rows over a real project and a temporary folder, and checks what the
 * pane shows, selects and writes. init() rebuilds the fixture before each test function, so a test
 * starts with a new project and a pane already started. Rows are found by object name and clicked
 * as a user would; pictures are checked by grabbing the widget the rows sit on and reading single
 * pixels. The last test builds its own pane, since it needs a level with a placed sprite.
 */
#include "../level_fixture.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace karvento;

class ScriptEditorPaneTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void rowsFollowLevels();
    void selectedCaptionIsRed();
    void thumbnailWrittenAndShown();
    void unwritableThumbnailRaises();
    void levelNeverShownIsDrawnFromItsTables();

private:
    // Rows count from 1. findChild() gives null when no child has the name, so a renamed row
    // crashes the test instead of failing a comparison.
    QPushButton* button(int i) { return pane_->findChild<QPushButton*>(QStringLiteral("levelRow%1").arg(i)); }
    QLabel* label(int i) { return pane_->findChild<QLabel*>(QStringLiteral("rowLabel%1").arg(i)); }

    // Members are destroyed in reverse order, so the pane goes before the folder and project it
    // was built from, and the directory goes last.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptEditorPane> pane_;
};

void ScriptEditorPaneTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    project_ = std::make_unique<Project>();
    folder_ = std::make_unique<ProgramFolder>(dir_->path());
    pane_ = std::make_unique<ScriptEditorPane>(*project_, *folder_);
    pane_->resize(800, 600);
    pane_->start();
}

void ScriptEditorPaneTest::rowsFollowLevels()
{
    QSignalSpy selected(pane_.get(), &ScriptEditorPane::levelSelected);
    // The pane is not shown in this test, so isVisible() would be false for every row; isHidden()
    // tells whether the row itself was hidden.
    QVERIFY(!button(1)->isHidden());
    // One extra row follows the last level: with one level, row 2 is there, 33 pixels high and
    // without a caption, and row 3 is hidden.
    QVERIFY(!button(2)->isHidden());
    QCOMPARE(button(2)->height(), 33);
    QVERIFY(button(3)->isHidden());
    QCOMPARE(label(1)->text(), QStringLiteral("Этап №1"));
    QVERIFY(!label(1)->isHidden());
    QVERIFY(label(2)->isHidden());

    QAction* newLevel = pane_->findChild<QAction*>(QStringLiteral("newLevelAction"));
    QVERIFY(newLevel);
    QCOMPARE(newLevel->text(), QStringLiteral("новый уровень"));
    for (int i = 0; i < 4; ++i)
        newLevel->trigger();
    // One level and four new ones make five, so row 6 is now the extra row and row 5 has the 97
    // pixels of a level.
    QCOMPARE(project_->levelCount, 5);
    QVERIFY(!button(6)->isHidden());
    QCOMPARE(button(5)->height(), 97);
    QVERIFY(!label(5)->isHidden());

    QTest::mouseClick(button(6), Qt::LeftButton);
    // The extra row can be selected too, so the selected level may be one more than levelCount.
    QCOMPARE(pane_->selectedLevel(), 6);
    QCOMPARE(selected.last().first().toInt(), 6);

    // Another project of one level came in.
    *project_ = Project();
    // The project was replaced inside the same object the pane was built from. clear() brings the
    // rows back in line and announces level 1; the last signal before it carried 6.
    pane_->clear();
    QCOMPARE(pane_->selectedLevel(), 1);
    QCOMPARE(selected.last().first().toInt(), 1);
    QVERIFY(!button(2)->isHidden());
    QVERIFY(button(3)->isHidden());
    for (int i = 2; i <= 5; ++i)
        QVERIFY(label(i)->isHidden());
}

void ScriptEditorPaneTest::selectedCaptionIsRed()
{
    pane_->addLevel();
    QTest::mouseClick(button(2), Qt::LeftButton);
    QCOMPARE(button(2)->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    QCOMPARE(button(1)->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

void ScriptEditorPaneTest::thumbnailWrittenAndShown()
{
    // Thumbnails belong to their project, never to the shared library.
    project_->projectDir = dir_->filePath("game");
    QVERIFY(QDir().mkpath(project_->projectDir));
    pane_->addLevel();
    pane_->selectLevelRow(2);
    QImage canvas(1000, 1000, QImage::Format_RGB32);
    canvas.fill(QColor(0, 128, 255));
    pane_->refreshThumbnail(canvas);
    QVERIFY(!QFile::exists(folder_->objectFile("etap2.bmp")));
    QImage saved(QDir(project_->projectDir).filePath("etap2.bmp"));
    // A wholly drawn canvas, reduced to the list's height.
    QCOMPARE(saved.size(), QSize(81, 81));
    QCOMPARE(saved.pixelColor(40, 40), QColor(0, 128, 255));
    // Painted into row 2's view cell.
    QWidget* surface = button(1)->parentWidget();
    const QImage shot = surface->grab().toImage();
    // Row 1 takes the first 97 pixels, so this is the point (60, 60) of row 2; the next check
    // reads the same point of row 1.
    QCOMPARE(shot.pixelColor(60, 97 + 60), QColor(0, 128, 255));
    QCOMPARE(shot.pixelColor(60, 60), QColor(Qt::white));
}

void ScriptEditorPaneTest::unwritableThumbnailRaises()
{
    // A plain file where the project's folder should be.
    project_->projectDir = dir_->filePath("game");
    // With a file at that path no etap picture can be created below it, whatever rights the user
    // has.
    QFile blocker(project_->projectDir);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    QVERIFY_THROWS_EXCEPTION(KarventoError, pane_->refreshThumbnail(canvas));
}

// A project that came without thumbnail files (an example) lists its levels
// with their pictures all the same, and writes nothing for it.
void ScriptEditorPaneTest::levelNeverShownIsDrawnFromItsTables()
{
    LevelFixture f;
    f.project.addLevel();
    f.projectBitmap("hero.bmp", 120, 120, QColor(0, 0, 255));
    f.placeActive(2, f.addActive(2, "hero.bmp"), 0, 0);
    ScriptEditorPane pane(f.project, *f.folder);
    pane.resize(800, 600);
    pane.start();
    pane.loadThumbnails();
    QWidget* surface = pane.findChild<QPushButton*>(QStringLiteral("levelRow1"))->parentWidget();
    const QImage shot = surface->grab().toImage();
    // Row 2's picture cell shows the sprite; level 1 is empty, white.
    QCOMPARE(shot.pixelColor(60, 97 + 60), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(60, 60), QColor(Qt::white));
    QVERIFY(!QFile::exists(QDir(f.project.projectDir).filePath("etap2.bmp")));
}

QTEST_MAIN(ScriptEditorPaneTest)
#include "script_editor_pane.moc"

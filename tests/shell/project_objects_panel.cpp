// The project objects panel in the window: adding from the library, using an
// object on the current level by a double click or a drop on the canvas (one
// undo step each), renaming with undo, deleting refused while used, and
// editing the project's own copy.
#include "authoring/ui/background_editor_window.h"
#include "files/line_file.h"
#include "files/program_folder.h"
#include "formats/project_settings.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/level_views.h"
#include "levels/ui/project_object_use.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "persistence/project_open_save.h"
#include "shell/main_window.h"
#include "shell/project_objects_panel.h"
#include "document/project_document.h"
#include "write_failures.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {

// Drives a real MainWindow on a temporary program folder and project, and checks that the
// project's tables, the files in its objects folder and the panel's list agree. init() builds the
// library object wall.obf and opens a new project; the tests bring the object in with add() and go
// on through the panel, events sent to the canvas or the window's undo stack. Callbacks set on the
// panel answer in place of dialogs. The tables are read from index 1: backgroundTypes[1][1] is the
// first type on level 1. The tests with data rows also read project.prg back from disk.
void writeLines(const QString& path, const QStringList& values)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    for (const QString& v : values)
        f.write(encodeWindows1251(v) + "\r\n");
}

} // namespace

class ProjectObjectsPanelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test runs init() and cleanup() around each test function and each data row, so every row
    // starts with a new window, project and undo stack.
    void init();
    void cleanup();
    void addedObjectIsUsedOnTheLevelInOneStep();
    void droppedObjectIsPlacedWhereItFell();
    void droppedTwiceIsOneTypeTwoCopies();
    void newTypeOnlyOnRequest();
    void renameIsOneUndoStep();
    void deleteIsRefusedWhileUsed();
    void deleteAfterUndoOrRedoNeverBreaksOpening_data();
    void deleteAfterUndoOrRedoNeverBreaksOpening();
    void failedUndoOrRedoOfARenameKeepsStackFilesAndTables_data();
    void failedUndoOrRedoOfARenameKeepsStackFilesAndTables();
    void editorOpensTheProjectCopy();

private:
    QString objects(const QString& name) const { return QDir(window_->session().projectDir() + "/objects").filePath(name); }
    Project& project() { return window_->session().project(); }
    // «Добавить из библиотеки…» with the file chooser answering name.
    void add(const QString& name);

    // home_ and window_ are owned here and live from init() to cleanup(); panel_ is taken from
    // window_ and not deleted separately.
    QTemporaryDir* home_ = nullptr;
    MainWindow* window_ = nullptr;
    ProjectObjectsPanel* panel_ = nullptr;
};

void ProjectObjectsPanelTest::init()
{
    home_ = new QTemporaryDir;
    const ProgramFolder folder(home_->filePath("program"));
    folder.ensureFolders();
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(folder.objectFile("wall.png"), "PNG");
    picture.copy(0, 0, 16, 16).save(folder.objectFile("wall.bmp"), "BMP");
    // The second line names the picture, so renaming the object later means rewriting this line as
    // well as renaming the files.
    writeLines(folder.objectFile("wall.obf"), {"fon", "wall.png", "16", "16", "2", "1", "1", "2"});

    window_ = new MainWindow(folder, home_->filePath("user/karvento.ini"));
    window_->levelEditor()->setProblemBoxesShown(false);
    const QString dir = home_->filePath("game");
    QDir().mkpath(dir);
    Project created;
    createNewProject(created, QDir(dir).filePath("project.prg"));
    writeProjectSettings(dir, defaultProjectSettings(dir));
    // Shown before the panel is checked, since isVisible() is false for a child of a hidden
    // window.
    window_->show();
    window_->openProjectFile(QDir(dir).filePath("project.prg"));
    panel_ = window_->objectsPanel();
    QVERIFY(panel_->isVisible());
    // Answers in place of the file dialog. folder is captured by copy because the callback is used
    // after init() has returned, and a request for another folder gets no file.
    panel_->setFileChooser([folder](QWidget*, const FileRequest& r) {
        return r.folder == folder.objects() ? folder.objectFile("wall.obf") : QString();
    });
}

// The window goes first, while its folder still exists; deleting home_ then removes the folder
// from disk.
void ProjectObjectsPanelTest::cleanup()
{
    delete window_;
    delete home_;
}

// name can only be wall.obf, the one file the chooser returns. The panel leaves the added object
// selected, and callers rely on that when they go on with useSelected(), renameSelected() or
// deleteSelected().
void ProjectObjectsPanelTest::add(const QString& name)
{
    QCOMPARE(name, QStringLiteral("wall.obf"));
    panel_->addFromLibrary();
    QCOMPARE(panel_->selectedObject(), name);
}

void ProjectObjectsPanelTest::addedObjectIsUsedOnTheLevelInOneStep()
{
    QCOMPARE(panel_->list()->count(), 0);
    add("wall.obf");
    QCOMPARE(panel_->list()->count(), 1);
    QVERIFY(panel_->list()->item(0)->text().contains("карта · не используется"));
    QVERIFY(!panel_->list()->item(0)->icon().isNull());
    QVERIFY(QFile::exists(objects("wall.bmp")));
    // Taken after add(), so the comparison below counts the double click alone.
    const int steps = window_->undoStack()->count();

    emit panel_->list()->itemDoubleClicked(panel_->list()->item(0));
    QCOMPARE(project().backgroundState[1].typeCount, 1);
    QCOMPARE(project().backgroundTypes[1][1].fileName, QStringLiteral("wall.obf"));
    QCOMPARE(window_->visibleEditor(), static_cast<QWidget*>(window_->levelEditor()));
    // A type with no copy placed yet: the level holds it but shows nothing of it.
    QVERIFY2(panel_->list()->item(0)->text().contains("карта · без копий на уровне 1"),
             qPrintable(panel_->list()->item(0)->text()));
    QCOMPARE(window_->undoStack()->count(), steps + 1);

    window_->undoStack()->undo();
    QCOMPARE(project().backgroundState[1].typeCount, 0);
    QCOMPARE(project().objectCounter[1], 0);
    QVERIFY(panel_->list()->item(0)->text().contains("не используется"));
}

void ProjectObjectsPanelTest::droppedObjectIsPlacedWhereItFell()
{
    add("wall.obf");
    window_->showLevelEditor();
    PlacementCanvasView* view = window_->levelEditor()->canvasView();
    // At 200 % the view point (120, 80) is (120 / 2, 80 / 2) = (60, 40) on the level, so a drop
    // placed in view coordinates would fail below.
    window_->levelEditor()->setZoomPercent(200);
    // The events keep only a pointer to data, so it must outlive both of them.
    QMimeData data;
    data.setData(projectObjectMimeType, QByteArray("wall.obf"));
    QDragEnterEvent enter(QPoint(120, 80), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(120, 80), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    QCOMPARE(project().backgroundState[1].placedCount, 1);
    const PlacedBackground& placed = project().backgroundPlaced[1][1];
    QCOMPARE(QPoint(placed.x, placed.y), QPoint(60, 40)); // level points at 200 %
    QCOMPARE(placed.bitmapName, QStringLiteral("wall.bmp"));
    QVERIFY(placed.present);
    QVERIFY2(panel_->list()->item(0)->text().endsWith("карта · уровень 1"), qPrintable(panel_->list()->item(0)->text()));
    // Its last copy deleted, the level no longer counts as one it stands on.
    project().backgroundPlaced[1][1].present = false;
    // The flag was changed straight in the table, past the undo stack, so the panel is told by
    // hand.
    panel_->refresh();
    // placedCount is still 1 here; the text has to follow the present flag of the placement.
    QVERIFY2(panel_->list()->item(0)->text().endsWith("карта · без копий на уровне 1"),
             qPrintable(panel_->list()->item(0)->text()));
    project().backgroundPlaced[1][1].present = true;
    // The type and its placement are one step.
    window_->undoStack()->undo();
    QCOMPARE(project().backgroundState[1].placedCount, 0);
    QCOMPARE(project().backgroundState[1].typeCount, 0);
}

// A second drop of the same object reuses its type: placement 2 points at type 1, and the
// palette's second cell stays empty.
void ProjectObjectsPanelTest::droppedTwiceIsOneTypeTwoCopies()
{
    add("wall.obf");
    window_->showLevelEditor();
    PlacementCanvasView* view = window_->levelEditor()->canvasView();
    QMimeData data;
    data.setData(projectObjectMimeType, QByteArray("wall.obf"));
    for (const QPoint& at : {QPoint(120, 80), QPoint(300, 200)}) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
    }
    QCOMPARE(project().backgroundState[1].typeCount, 1);
    QCOMPARE(project().backgroundState[1].placedCount, 2);
    QCOMPARE(project().backgroundPlaced[1][2].typeIndex, 1);
    QCOMPARE(QPoint(project().backgroundPlaced[1][2].x, project().backgroundPlaced[1][2].y), QPoint(300, 200));
    QCOMPARE(window_->levelEditor()->canvasModel().palette().cell(2).kind, ObjectKind::None);

    // After the drops the palette still arms its cell, and a click places one more copy.
    auto* palette = window_->levelEditor()->findChild<ObjectPaletteView*>();
    QVERIFY(palette);
    // On a release the button is already up, so the set of held buttons is empty; on a press it
    // holds the pressed button, and for the move it is NoButton anyway.
    const auto send = [](QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, at, to->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    };
    send(palette, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton);
    QVERIFY(window_->levelEditor()->canvasModel().editing().background.placing);
    send(view, QEvent::MouseMove, QPoint(400, 300), Qt::NoButton);
    send(view, QEvent::MouseButtonPress, QPoint(400, 300), Qt::LeftButton);
    send(view, QEvent::MouseButtonRelease, QPoint(400, 300), Qt::LeftButton);
    QCOMPARE(project().backgroundState[1].placedCount, 3);
    QCOMPARE(project().backgroundState[1].typeCount, 1);
}

// A second type of an object the level has comes only from the list's
// context menu, and the palette shows it at once and after its undo.
void ProjectObjectsPanelTest::newTypeOnlyOnRequest()
{
    add("wall.obf");
    panel_->useSelected();
    panel_->useSelected();
    QCOMPARE(project().backgroundState[1].typeCount, 1);
    QVERIFY(panel_->list()->actions().contains(panel_->newTypeAction()));
    QCOMPARE(panel_->newTypeAction()->text(), QStringLiteral("Использовать как новый тип"));
    panel_->newTypeAction()->trigger();
    QCOMPARE(project().backgroundState[1].typeCount, 2);
    // Bound by reference and read again after the undo, so both checks look at the live palette.
    const ObjectPalette& palette = window_->levelEditor()->canvasModel().palette();
    QCOMPARE(palette.cell(2).kind, ObjectKind::Background);
    window_->undoStack()->undo();
    QCOMPARE(project().backgroundState[1].typeCount, 1);
    QCOMPARE(palette.cell(2).kind, ObjectKind::None);
}

void ProjectObjectsPanelTest::renameIsOneUndoStep()
{
    add("wall.obf");
    panel_->useSelected();
    // The answer is a bare name; the extensions stay with the files, giving стена.obf, стена.png
    // and стена.bmp.
    panel_->setNameQuestion([](QWidget*, const QString&, const QString&) { return QStringLiteral("стена"); });
    panel_->renameSelected();
    QCOMPARE(panel_->selectedObject(), QStringLiteral("стена.obf"));
    QCOMPARE(project().backgroundTypes[1][1].fileName, QStringLiteral("стена.obf"));
    QVERIFY(QFile::exists(objects("стена.png")) && !QFile::exists(objects("wall.png")));

    window_->undoStack()->undo();
    QCOMPARE(project().backgroundTypes[1][1].fileName, QStringLiteral("wall.obf"));
    QCOMPARE(project().backgroundState[1].typeCount, 1); // the use on the level stays
    QVERIFY(QFile::exists(objects("wall.png")) && !QFile::exists(objects("стена.png")));
    window_->undoStack()->redo();
    QCOMPARE(project().backgroundTypes[1][1].bitmapName, QStringLiteral("стена.bmp"));
    QCOMPARE(panel_->list()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("стена.obf"));
}

void ProjectObjectsPanelTest::deleteIsRefusedWhileUsed()
{
    add("wall.obf");
    window_->scriptEditor()->addLevel();
    window_->scriptEditor()->selectLevelRow(2);
    panel_->useSelected();
    bool asked = false;
    // Says yes and records that it was reached. While the object is used, asked must stay false:
    // the refusal comes before the question.
    panel_->setYesNoQuestion([&](QWidget*, const QString&) { return asked = true; });
    try {
        panel_->deleteSelected();
        QFAIL("a used object was deleted");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains("уровне 2"), qPrintable(e.message()));
    }
    QVERIFY(!asked);
    QVERIFY(QFile::exists(objects("wall.obf")));
    // The use leaves the tables, but the undone step is still on the stack, and after a deletion
    // its redo would bring back a type whose files are gone.
    window_->undoStack()->undo();
    // «Повторить» would use it again: still refused, saying so.
    try {
        panel_->deleteSelected();
        QFAIL("an object a redo names was deleted");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains("«Повторить»"), qPrintable(e.message()));
    }
    QVERIFY(!asked);
    // A new step ends what could be redone.
    window_->scriptEditor()->addLevel();
    // addLevel() pushed a step, and QUndoStack then drops the undone ones, so nothing names
    // wall.obf any more.
    panel_->deleteSelected();
    QVERIFY(asked);
    QVERIFY(!QFile::exists(objects("wall.obf")));
    QCOMPARE(panel_->list()->count(), 0);
}

void ProjectObjectsPanelTest::editorOpensTheProjectCopy()
{
    add("wall.obf");
    QString picture;
    panel_->setEditorShower([&](ObjectEditorWindow* window) {
        auto* map = qobject_cast<BackgroundEditorWindow*>(window);
        QVERIFY(map);
        picture = map->editor().picturePath();
    });
    panel_->editSelected();
    // Both paths are made absolute, so it does not matter how each was written. The library has a
    // wall.png too, and an editor that opened that one would fail here.
    QCOMPARE(QFileInfo(picture).absoluteFilePath(), QFileInfo(objects("wall.png")).absoluteFilePath());
}

// Rename, use on level 1, save, then Ctrl+Z (and Ctrl+Y): «Удалить» either
// refuses, or leaves a project that «Открыть» reads.
void ProjectObjectsPanelTest::deleteAfterUndoOrRedoNeverBreaksOpening_data()
{
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("redos");
    // The last two steps on the stack are the rename and the use. One undo takes back the use, two
    // also the rename, and a redo after that brings the rename back without the use.
    QTest::newRow("after an undo") << 1 << 0;
    QTest::newRow("after two undos and a redo") << 2 << 1;
    QTest::newRow("after undoing the rename") << 2 << 0;
}

void ProjectObjectsPanelTest::deleteAfterUndoOrRedoNeverBreaksOpening()
{
    QFETCH(int, undos);
    QFETCH(int, redos);
    add("wall.obf");
    panel_->setNameQuestion([](QWidget*, const QString&, const QString&) { return QStringLiteral("gold"); });
    panel_->renameSelected();
    panel_->useSelected();
    // Saved after the use, so project.prg names the object even when the undos below clear it from
    // the tables in memory.
    window_->document().save();
    for (int i = 0; i < undos; ++i)
        window_->undoStack()->undo();
    for (int i = 0; i < redos; ++i)
        window_->undoStack()->redo();
    panel_->setYesNoQuestion([](QWidget*, const QString&) { return true; });
    // Chosen again by what row 0 now holds: gold.obf, or wall.obf once the rename is undone.
    panel_->selectObject(panel_->list()->item(0)->data(Qt::UserRole).toString());
    const QString name = panel_->selectedObject();
    QString refused;
    try {
        panel_->deleteSelected();
    } catch (const KarventoError& e) {
        refused = e.message();
    }
    // Every row expects a refusal, since the saved file names the object in all three.
    QVERIFY2(!refused.isEmpty(), "an object the saved project names was deleted");
    QVERIFY(QFile::exists(objects(name)));
    const QString projectFile = window_->session().projectDir() + "/project.prg";
    Project reopened;
    readProject(reopened, window_->session().folder(), projectFile);
    // In the last row name is wall.obf although save() wrote gold.obf, so undoing the rename has
    // to update project.prg as well.
    QCOMPARE(reopened.backgroundTypes[1][1].fileName, name);
}

// An undo or redo of a rename whose files cannot be renamed: the error is
// said, files, tables and the saved project stay as they were, and the stack
// comes back to the step that matches them, ready for another try.
void ProjectObjectsPanelTest::failedUndoOrRedoOfARenameKeepsStackFilesAndTables_data()
{
    QTest::addColumn<bool>("redo");
    QTest::addColumn<int>("nth");
    // The three files and project.prg are renamed; the map's picture line is rewritten.
    for (int nth = 1; nth <= 5; ++nth) {
        // addRow() formats the row name, so five positions in two directions give ten distinct
        // rows, such as "redo, rename 3 fails".
        QTest::addRow("undo, rename %d fails", nth) << false << nth;
        QTest::addRow("redo, rename %d fails", nth) << true << nth;
    }
}

void ProjectObjectsPanelTest::failedUndoOrRedoOfARenameKeepsStackFilesAndTables()
{
    QFETCH(bool, redo);
    QFETCH(int, nth);
    add("wall.obf");
    panel_->useSelected();
    panel_->setNameQuestion([](QWidget*, const QString&, const QString&) { return QStringLiteral("стена"); });
    panel_->renameSelected();
    window_->document().save();
    QUndoStack* stack = window_->undoStack();
    // Redo rows start with the rename undone, so the snapshots below hold wall.obf; undo rows hold
    // стена.obf.
    if (redo)
        stack->undo();
    QStringList errors;
    panel_->setStepErrorShower([&](QWidget*, const QString& message) { errors << message; });
    const QString objectsDir = window_->session().projectDir() + "/objects";
    const QString projectFile = window_->session().projectDir() + "/project.prg";
    const QMap<QString, QByteArray> files = folderContents(objectsDir);
    QFile saved(projectFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = saved.readAll();
    // Closed so that it can be opened by name again: a save that renames a new file into place
    // would not show through the old handle.
    saved.close();
    const QString typeName = project().backgroundTypes[1][1].fileName;
    const int index = stack->index();

    // Armed only now, after save() and the snapshots, so that nth counts the renames of this one
    // step. With nth = 1 the first one fails; with 5, four have gone through and must be taken
    // back.
    karvento::testing::failWriteStep(karvento::testing::WriteStep::Rename, nth, EACCES);
    if (redo)
        stack->redo();
    else
        stack->undo();
    karvento::testing::disarmWriteFailures();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("не удалось") && errors.first().contains("нет прав"), qPrintable(errors.first()));
    // QUndoStack moves its index when the command returns, so the command cannot correct it from
    // inside. QTRY_COMPARE runs the event loop until the index has come back.
    QTRY_COMPARE(stack->index(), index);
    QCOMPARE(folderContents(objectsDir), files);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), savedBytes);
    saved.close();
    QCOMPARE(project().backgroundTypes[1][1].fileName, typeName);
    Project reopened;
    readProject(reopened, window_->session().folder(), projectFile);
    QCOMPARE(reopened.backgroundTypes[1][1].fileName, typeName);

    // The step is where it was: tried again without the failure, it goes through.
    if (redo)
        stack->redo();
    else
        stack->undo();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(project().backgroundTypes[1][1].fileName,
             typeName == QStringLiteral("wall.obf") ? QStringLiteral("стена.obf") : QStringLiteral("wall.obf"));
    // No save() is called here, so the name in project.prg can only have been changed by the undo
    // or redo itself.
    readProject(reopened, window_->session().folder(), projectFile);
    QCOMPARE(reopened.backgroundTypes[1][1].fileName, project().backgroundTypes[1][1].fileName);
}

QTEST_MAIN(ProjectObjectsPanelTest)
#include "project_objects_panel.moc"

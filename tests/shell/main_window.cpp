/*
 * Drives the main window as a user would, mostly by triggering menu actions looked up by their
 * captions, and checks the project's tables, the files on disk, the title and the status bar.
 * init() and cleanup() give each test, and each row of a test with data, a fresh window over its
 * own temporary program folder. File dialogs, questions and notices are replaced by callbacks that
 * record what was asked and give a fixed answer, while message boxes that do open are closed by
 * timers that must be running before the command. The two tests at the end start real build tools
 * and skip themselves where these are not installed.
 */
#include "levels/ui/script_editor_pane.h"
#include "files/program_folder.h"
#include "model/errors.h"
#include "model/project.h"
#include "formats/project_format.h"
#include "persistence/project_open_save.h"
#include "formats/project_settings.h"
#include "persistence/recovery.h"
#include "game_build/preview_host.h"
#include "game_settings/ui/game_settings_commands.h"
#include "shell/main_window.h"
#include "events/ui/events_editor_pane.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/level_views.h"
#include "levels/ui/placement_inspector.h"

#include <QAction>
#include <QDockWidget>
#include <QMouseEvent>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTimer>
#include <QUndoStack>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <QVector>

#include <algorithm>

#include <unistd.h>

#include "virtual_display.h"

using namespace karvento;

namespace {
// These captions are the keys for MainWindow::action(), so they have to match to the letter:
// "Новый из примера…" ends in a single ellipsis character, "Сохранить как ..." in a space and
// three dots.
const QStringList alwaysUsable = {"Открыть", "Новый", "Новый из примера…", "Выход", "Об авторах"};
const QStringList projectItems = {"Сохранить", "Сохранить как ...", "Настройки игры"};
const QStringList projectMenus = {"Объекты", "Редакторы", "Вид", "Запуск"};

// A caption without an action counts as not usable, the same as a disabled one. A "not usable"
// check therefore says something only about captions that another test shows to be usable, as
// newProjectEnablesMenusAndShowsScriptEditor does for projectItems.
bool usable(MainWindow& w, const QString& item)
{
    QAction* a = w.action(item);
    return a && a->isEnabled();
}
}

// A function ending in _data fills the rows for the function of the same name. QtTest calls init()
// and cleanup() around each row, so whatever a row does to its window or folder is gone before the
// next.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlyFourItemsUsableAfterStartUp();
    void menuOrderAndSeparators();
    void cancelledNewKeepsMenusDisabled();
    void newProjectEnablesMenusAndShowsScriptEditor();
    void editorCaptions_data();
    void editorCaptions();
    void levelZoomShowsInTheStatusBar();
    void levelEditorBringsInspectorGridAndPointer();
    void errorInACommandIsShownAndTheProgramGoesOn();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void titleShowsTheFolderAndAStarWhileChanged();
    void aSecondProjectStartsFromItsOwnSettingsAndThumbnails();
    void thumbnailsAreSmallAndCurrentWhenSaved();
    void recoveryIsOfferedAfterACrash_data();
    void recoveryIsOfferedAfterACrash();
    void openedProjectsAreListedNewestFirst();
    void foreignCodeIsNamedAndAskedAboutBeforeRunning();
    void undoAndRedoInTheEditMenu();
    void undoShowsTheLevelItChanged();
    void failedOpenOrNewNeverTouchesTheOpenProject_data();
    void failedOpenOrNewNeverTouchesTheOpenProject();
    void phoneBuildLeavesTheWindowAnswering();
    void previewStartsBesideTheWindow();

private:
    // A saved project in its own folder, with the given screen size.
    QString makeProject(QTemporaryDir& place, const QString& name, ScreenSize screen);

    // Goes through window_ at each call, so it follows when a test replaces the window. A
    // reference kept from before such a replacement would be dangling.
    Project& project() { return window_->session().project(); }
    // A window of the test's own, its recent list in the test's folder.
    MainWindow* newWindow() { return new MainWindow(ProgramFolder(home_->path()), home_->filePath("user/karvento.ini")); }

    // cleanup() deletes both pointers after every test, also after one that failed halfway, so a
    // test that replaces window_ must leave a live window in it.
    QTemporaryDir* home_ = nullptr;
    MainWindow* window_ = nullptr;
};

void MainWindowTest::initTestCase()
{
    // Whatever else reaches for the user's folders finds the test's own.
    QStandardPaths::setTestModeEnabled(true);
}

void MainWindowTest::init()
{
    home_ = new QTemporaryDir;
    const ProgramFolder folder(home_->path());
    // The folders are made before the window that is to work in them. newWindow() builds its own
    // ProgramFolder from the same path.
    folder.ensureFolders();
    window_ = newWindow();
}

void MainWindowTest::cleanup()
{
    // The window goes first: deleting the QTemporaryDir removes the folder the window works in.
    delete window_;
    delete home_;
}

void MainWindowTest::onlyFourItemsUsableAfterStartUp()
{
    for (const QString& item : alwaysUsable)
        QVERIFY2(usable(*window_, item), qPrintable(item));
    for (const QString& item : projectItems)
        QVERIFY2(!usable(*window_, item), qPrintable(item));
    // A whole menu is enabled or greyed out through its menuAction(), the entry that stands for it
    // in the menu bar.
    for (const QString& title : projectMenus)
        QVERIFY2(!window_->menu(title)->menuAction()->isEnabled(), qPrintable(title));
    QCOMPARE(window_->visibleEditor(), nullptr);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Karvento - Редактор сценария"));
}

void MainWindowTest::menuOrderAndSeparators()
{
    QStringList items;
    // Separators become "-", so one comparison covers the order and the grouping. A submenu such
    // as "Последние проекты" appears among the actions as an entry with its title.
    for (QAction* a : window_->menu("Файл")->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{"Открыть", "Новый", "Новый из примера…", "Последние проекты", "-", "Сохранить", "Сохранить как ...", "-", "Настройки игры", "Интерфейс игры...", "Переменные игры…", "-", "Выход"}));
}

void MainWindowTest::cancelledNewKeepsMenusDisabled()
{
    window_->setFileChooser([](QWidget*, const FileRequest&) { return QString(); });
    window_->action("Новый")->trigger();
    QVERIFY(!usable(*window_, "Сохранить"));
    // An empty projectDir is the mark of no project being open.
    QVERIFY(project().projectDir.isEmpty());
}

void MainWindowTest::newProjectEnablesMenusAndShowsScriptEditor()
{
    QTemporaryDir place;
    // Keeps the request the window made, so the folder and suffix offered to the user can be
    // checked after the command has finished.
    FileRequest asked;
    window_->setFileChooser([&](QWidget*, const FileRequest& r) {
        asked = r;
        return QDir(place.path()).filePath("game.prg");
    });
    window_->action("Новый")->trigger();
    QCOMPARE(asked.folder, ProgramFolder(home_->path()).projects());
    QCOMPARE(asked.defaultSuffix, QStringLiteral("prg"));
    // Outside проект as well the game gets a folder of its own.
    QCOMPARE(QDir::cleanPath(project().projectDir), QDir::cleanPath(QDir(place.path()).filePath("game")));
    // The chosen name turns into a folder: game.prg in place becomes game/project.prg, and nothing
    // is written beside that folder.
    QVERIFY(QFile::exists(QDir(place.path()).filePath("game/project.prg")));
    QVERIFY(!QFile::exists(QDir(place.path()).filePath("project.prg")));
    for (const QString& item : projectItems)
        QVERIFY2(usable(*window_, item), qPrintable(item));
    for (const QString& title : projectMenus)
        QVERIFY(window_->menu(title)->menuAction()->isEnabled());
    QCOMPARE(window_->visibleEditor(), static_cast<QWidget*>(window_->scriptEditor()));
}

void MainWindowTest::editorCaptions_data()
{
    // The captions leave out the project's name, which the test puts in front: p.prg is saved in
    // the folder p, so the title begins with "p".
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("level") << "Редактор уровня" << "[*] — Karvento - Редактор уровня";
    QTest::newRow("events") << "Редактор событий" << "[*] — Karvento - Редактор событий";
    QTest::newRow("script") << "Редактор сценария" << "[*] — Karvento - Редактор сценария";
}

void MainWindowTest::editorCaptions()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QTemporaryDir place;
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return QDir(place.path()).filePath("p.prg"); });
    window_->action("Новый")->trigger();
    window_->action(item)->trigger();
    // The project's folder comes first; "[*]" is where Qt shows the "*" of unsaved changes.
    QCOMPARE(window_->windowTitle(), QStringLiteral("p") + caption);
    QVERIFY(window_->visibleEditor());
    // The window is not shown in this test, so isVisible() would be false for all of its children.
    // isVisibleTo() asks whether the editor would appear if the window did.
    QVERIFY(window_->visibleEditor()->isVisibleTo(window_));
}

void MainWindowTest::levelZoomShowsInTheStatusBar()
{
    QTemporaryDir place;
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return QDir(place.path()).filePath("p.prg"); });
    window_->action("Новый")->trigger();
    // A label reports itself visible only when its window is shown too; without this the checks
    // for visibility below could not succeed.
    window_->show();
    auto* zoom = window_->findChild<QLabel*>("zoom");
    QVERIFY(zoom);
    QVERIFY(!zoom->isVisible()); // the script editor has no zoom
    window_->action("Редактор уровня")->trigger();
    QVERIFY(zoom->isVisible());
    QCOMPARE(zoom->text(), QStringLiteral("Масштаб: 100 %"));
    window_->action("Увеличить")->trigger();
    QCOMPARE(zoom->text(), QStringLiteral("Масштаб: 150 %"));
    QVERIFY(window_->action("По размеру окна"));
    window_->action("По размеру окна")->trigger();
    // The fitted zoom depends on the size of the window, so the label is compared with the
    // editor's own figure and not with a fixed number.
    QCOMPARE(zoom->text(), QStringLiteral("Масштаб: %1 %").arg(window_->levelEditor()->zoomPercent()));
    window_->action("Редактор событий")->trigger();
    QVERIFY(!zoom->isVisible());
}

void MainWindowTest::levelEditorBringsInspectorGridAndPointer()
{
    QTemporaryDir place;
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return QDir(place.path()).filePath("p.prg"); });
    window_->action("Новый")->trigger();
    window_->show();
    auto* dock = window_->findChild<QDockWidget*>("inspector dock");
    auto* pointer = window_->findChild<QLabel*>("pointer");
    QVERIFY(dock && dock->findChild<PlacementInspector*>() && pointer);
    QVERIFY(!dock->isVisible());
    // The action is hidden outside the level editor, not merely disabled, hence isVisible() and
    // not isEnabled().
    QVERIFY(!window_->action("Копировать")->isVisible());
    window_->action("Редактор уровня")->trigger();
    QVERIFY(dock->isVisible());
    QVERIFY(window_->action("Копировать")->isVisible());
    QVERIFY(window_->action("Удалить выбранное")->isVisible());

    auto* canvas = window_->levelEditor()->findChild<PlacementCanvasView*>();
    // The event is built by hand and sent straight to the canvas, so the real pointer plays no
    // part. At the starting zoom and scroll position the point (30, 40) of the view is also the
    // point (30, 40) of the level.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), canvas->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QVERIFY(pointer->isVisible());
    QCOMPARE(pointer->text(), QStringLiteral("X: 30  Y: 40"));

    // A reference to the live grid: the two checks after the menu commands see the new state
    // without fetching it again.
    const CanvasGrid& grid = window_->levelEditor()->canvasModel().grid();
    QVERIFY(!grid.enabled());
    window_->action("Сетка")->trigger();
    window_->action("32 точек")->trigger();
    QVERIFY(grid.enabled());
    QCOMPARE(grid.size(), 32);

    window_->action("Редактор событий")->trigger();
    QVERIFY(!dock->isVisible());
    QVERIFY(!pointer->isVisible());
    QVERIFY(!window_->action("Копировать")->isVisible());
}

void MainWindowTest::errorInACommandIsShownAndTheProgramGoesOn()
{
    QTemporaryDir place;
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return QDir(place.path()).filePath("p.prg"); });
    window_->action("Новый")->trigger();
    // Neither "gone" nor "away" exists, so the save cannot write its file and has to report an
    // error.
    project().projectDir = QDir(place.path()).filePath("gone/away");
    QString shown;
    // Queued before the command because the message box runs its own event loop inside trigger().
    // The timer fires in that loop and closes the box; set up afterwards it would never be
    // reached. If no box is open, shown stays empty and the check below fails.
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

// Writes the project and its settings to disk without touching window_, so a test can prepare
// several projects while another is open. The returned path lies in place, which has to live as
// long as the project is used.
QString MainWindowTest::makeProject(QTemporaryDir& place, const QString& name, ScreenSize screen)
{
    const QString dir = QDir(place.path()).filePath(name);
    QDir().mkpath(dir);
    Project project;
    createNewProject(project, QDir(dir).filePath("project.prg"));
    ProjectSettings settings = defaultProjectSettings(dir);
    settings.screen = screen;
    writeProjectSettings(dir, settings);
    return QDir(dir).filePath("project.prg");
}

void MainWindowTest::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<QString>("command"); // how the project is left
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    // Four ways of leaving times three answers make twelve rows. "close" is no menu item; the test
    // turns it into a call of the window's close().
    for (const QString command : {"close", "Выход", "Новый", "Открыть"}) {
        QTest::addRow("%s, Отмена", qPrintable(command)) << command << int(Answer::Cancel) << false << false;
        QTest::addRow("%s, Нет", qPrintable(command)) << command << int(Answer::No) << true << false;
        QTest::addRow("%s, Да", qPrintable(command)) << command << int(Answer::Yes) << true << true;
    }
}

void MainWindowTest::unsavedChangesAreAskedAbout()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    QTemporaryDir place;
    const QString file = makeProject(place, "луг", defaultScreenSize);
    window_->show();
    window_->openProjectFile(file);
    QVERIFY(!window_->session().hasUnsavedChanges());
    // Changes the tables directly, not through a command of the script editor, so there is no undo
    // step: the session has to notice the difference in the tables themselves.
    project().addLevel();
    QVERIFY(window_->session().hasUnsavedChanges());

    QStringList asked;
    window_->setYesNoCancelQuestion([&](QWidget*, const QString& question) {
        asked << question;
        return Answer(answer);
    });
    QStringList chooserCalls;
    window_->setFileChooser([&](QWidget*, const FileRequest& r) {
        chooserCalls << r.caption;
        return QString(); // the dialog is cancelled: only the question matters here
    });
    if (command == "close")
        window_->close();
    else
        window_->action(command)->trigger();

    QCOMPARE(asked, QStringList{"Сохранить изменения в проекте «луг»?"});
    // "Отмена" leaves everything as it was: the window, the tables, the file.
    QCOMPARE(window_->isVisible(), !(goesOn && (command == "close" || command == "Выход")));
    // The condition covers the whole expression: "Нет" with "Новый" expects one dialog, "Отмена"
    // with "Новый" none, and "Да" with "close" none, since closing chooses no file.
    QCOMPARE(chooserCalls.size(), goesOn && (command == "Новый" || command == "Открыть") ? 1 : 0);
    // The tables keep the added level in all twelve rows, as the cancelled dialog replaces
    // nothing. Only the file tells a save from a refusal.
    QCOMPARE(project().levelCount, 2);
    // Read into a Project of its own, so the open one is left alone: two levels after "Да", one
    // after the other answers.
    Project onDisk;
    readProjectFile(onDisk, file, [](Project&, int, const QString&) {});
    QCOMPARE(onDisk.levelCount, saved ? 2 : 1);
    QCOMPARE(window_->session().hasUnsavedChanges(), !saved);
}

void MainWindowTest::titleShowsTheFolderAndAStarWhileChanged()
{
    QTemporaryDir place;
    window_->show();
    window_->openProjectFile(makeProject(place, "луг", defaultScreenSize));
    // windowTitle() returns the placeholder "[*]" as it was set, whether or not a star is
    // displayed. The star itself is read from isWindowModified().
    QVERIFY(window_->windowTitle().startsWith("луг[*] — Karvento"));
    QVERIFY(!window_->isWindowModified());
    project().addLevel();
    // The level was added straight to the tables, so a menu command is run before the star is
    // looked at.
    window_->action("Редактор сценария")->trigger();
    QVERIFY(window_->isWindowModified());
    window_->writeRecoveryNow();
    QVERIFY(window_->messageBar()->currentMessage().contains("восстановления"));
    window_->action("Сохранить")->trigger();
    QVERIFY(!window_->isWindowModified());
    QVERIFY(!QFile::exists(recoveryFilePath(project().projectDir)));
    // The status bar no longer speaks of a recovery file that is gone.
    const QString status = window_->messageBar()->currentMessage();
    QVERIFY2(!status.contains("восстановления") && status.contains("project.prg"), qPrintable(status));
    // Nor of a save that the next change made old, or that an opening that failed did not touch.
    window_->scriptEditor()->addLevel();
    QVERIFY(window_->isWindowModified());
    QCOMPARE(window_->messageBar()->currentMessage(), QString());
    window_->action("Сохранить")->trigger();
    QVERIFY(!window_->messageBar()->currentMessage().isEmpty());
    // Called directly, openProjectFile() passes its error on as an exception; only the menu
    // commands turn one into a message box. The macro fails when nothing or another type is
    // thrown.
    QVERIFY_THROWS_EXCEPTION(KarventoError, window_->openProjectFile(place.filePath("нет/project.prg")));
    QCOMPARE(window_->messageBar()->currentMessage(), QString());
}

void MainWindowTest::aSecondProjectStartsFromItsOwnSettingsAndThumbnails()
{
    QTemporaryDir place;
    // A size other than the default, so that anything carried over from this project into the next
    // one would show.
    const QString first = makeProject(place, "first", {128, 128});
    const QString second = makeProject(place, "second", defaultScreenSize);
    // Without a settings file the second project has only the defaults to start from, and the
    // first project's 128 x 128 must not remain in force.
    QFile::remove(projectSettingsPath(QFileInfo(second).absolutePath()));
    window_->openProjectFile(first);
    QCOMPARE(window_->session().screenSize().width, 128);
    // Entering the level editor and leaving it again is what produces etap1.bmp. It belongs in the
    // project's folder, so the program's own objects folder is checked to be without it.
    window_->action("Редактор уровня")->trigger();
    window_->action("Редактор сценария")->trigger(); // writes the level's thumbnail
    QVERIFY(QFile::exists(QDir(QFileInfo(first).absolutePath()).filePath("etap1.bmp")));
    QVERIFY(!QFile::exists(ProgramFolder(home_->path()).objectFile("etap1.bmp")));

    window_->openProjectFile(second);
    QCOMPARE(window_->session().settings().screen, defaultScreenSize);
    // With no settings file to read, the game is named after the project's folder.
    QCOMPARE(window_->session().settings().gameName, QStringLiteral("second"));
    QVERIFY(!QFile::exists(QDir(QFileInfo(second).absolutePath()).filePath("etap1.bmp")));

    // "Новый" as well starts from the defaults, and writes them down.
    window_->openProjectFile(first);
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return QDir(place.path()).filePath("third/third.prg"); });
    QDir(place.path()).mkpath("third");
    window_->action("Новый")->trigger();
    QCOMPARE(window_->session().settings().screen, defaultScreenSize);
    QCOMPARE(readProjectSettings(QDir(place.path()).filePath("third")).screen, defaultScreenSize);
}

// The thumbnail fits the script editor's list, in a few KB, and a save from
// the level editor writes the level as it is then (here: its screen frame,
// 240 x 320, then 128 x 128, the only thing drawn on an empty level).
void MainWindowTest::thumbnailsAreSmallAndCurrentWhenSaved()
{
    QTemporaryDir place;
    const QString file = makeProject(place, "луг", defaultScreenSize);
    const QString thumbnail = QDir(QFileInfo(file).absolutePath()).filePath("etap1.bmp");
    window_->openProjectFile(file);
    window_->action("Редактор уровня")->trigger();
    // Saved while the level editor is still in view: the thumbnail has to be drawn by the save
    // itself, not only on leaving the editor.
    window_->action("Сохранить")->trigger();
    QImage saved(thumbnail);
    QVERIFY(!saved.isNull());
    QVERIFY2(saved.width() <= 137 && saved.height() <= 81, qPrintable(QStringLiteral("%1 x %2").arg(saved.width()).arg(saved.height())));
    QCOMPARE(saved.height(), 81);
    // 240 * 81 / 320 is 60 in whole numbers, so widths from 59 to 61 pass; the margin takes up
    // rounding in the scaling.
    QVERIFY(qAbs(saved.width() - 240 * 81 / 320) <= 1); // the screen's proportions
    // At 24 bits a picture of 61 x 81 takes 184 bytes a row, padding included, which is 14904
    // bytes and a short header. At 32 bits it would take 19764 and fail.
    QVERIFY2(QFileInfo(thumbnail).size() < 16 * 1024, qPrintable(QString::number(QFileInfo(thumbnail).size())));

    window_->settingsCommands().setScreenSize({128, 128});
    window_->action("Сохранить")->trigger();
    saved.load(thumbnail);
    // At least as wide as the list's cell is high: 137 x 128 of the canvas.
    QCOMPARE(saved.height(), 81);
    // 137 * 81 / 128 gives 86, so 85 to 87 pass. A thumbnail left over from the first save would
    // be about 60 wide.
    QVERIFY2(qAbs(saved.width() - 137 * 81 / 128) <= 1, qPrintable(QString::number(saved.width())));
}

void MainWindowTest::recoveryIsOfferedAfterACrash_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("Да") << true;
    QTest::newRow("Нет") << false;
}

void MainWindowTest::recoveryIsOfferedAfterACrash()
{
    QFETCH(bool, restore);
    QTemporaryDir place;
    const QString file = makeProject(place, "луг", defaultScreenSize);
    window_->openProjectFile(file);
    project().addLevel();
    // One change in the tables and one in the settings, because the recovery has to bring back
    // both.
    window_->settingsCommands().setScreenSize({128, 176});
    window_->writeRecoveryNow();
    // The crash: the window goes away without asking anything.
    QVERIFY(QFile::exists(recoveryFilePath(project().projectDir)));
    window_->setYesNoCancelQuestion([](QWidget*, const QString&) { return Answer::No; });
    // window_ dangles from here until newWindow() returns. No check may stand between the two,
    // since one that failed would leave the test and let cleanup() delete the old window again.
    delete window_;

    window_ = newWindow();
    QString asked;
    window_->setRestoreQuestion([&](QWidget*, const QString& question) {
        asked = question;
        return restore;
    });
    window_->openProjectFile(file);
    QVERIFY2(asked.contains("луг"), qPrintable(asked));
    // project() now means the new window's project: two levels if the recovery was taken,
    // otherwise the single level of the file.
    QCOMPARE(project().levelCount, restore ? 2 : 1);
    QCOMPARE(window_->session().screenSize().width, restore ? 128 : 240);
    QCOMPARE(window_->session().hasUnsavedChanges(), restore);
    // After "Нет" the recovery file is gone. After "Да" it stays, because the restored state
    // exists nowhere else on disk until the project is saved.
    QCOMPARE(QFile::exists(recoveryFilePath(project().projectDir)), restore);
    if (restore) {
        window_->action("Сохранить")->trigger();
        QVERIFY(!QFile::exists(recoveryFilePath(project().projectDir)));
        // Restoring alone leaves the work unsaved; it is the save that puts 128 x 176 into the
        // settings file.
        QCOMPARE(readProjectSettings(project().projectDir).screen, (ScreenSize{128, 176}));
    }
}

// A project from elsewhere: its foreign row is named on opening, and "Нет"
// before "Просмотр" or the phone build compiles and runs nothing.
void MainWindowTest::foreignCodeIsNamedAndAskedAboutBeforeRunning()
{
    QTemporaryDir place;
    const QString file = makeProject(place, "чужой", defaultScreenSize);
    QString notice;
    window_->setNotice([&](QWidget*, const QString&, const QString& text) { notice = text; });
    int asked = 0;
    window_->setForeignCodeQuestion([&](QWidget*, const QString& question) {
        ++asked;
        // Refuses only a question that quotes the foreign code. If the window asked without naming
        // it, the answer would be yes, the build would start and the checks at the end would find
        // its output.
        return !question.contains(QLatin1String("System.exit"));
    });
    window_->openProjectFile(file);
    // A project the program made itself opens without a notice, so what arrives later comes from
    // the code added below.
    QVERIFY(notice.isEmpty());

    // The indices are the level and the row, both counted from 1, and 6 is the action's column:
    // the same numbers the notice is expected to name.
    project().events[1][1].conditionCode = QStringLiteral("(obtime>0)");
    project().events[1][1].actionCode[6] = QStringLiteral("System.exit(0);");
    // The cells were filled in directly, so the counts that make row 1 and its action part of the
    // level are raised by hand as well.
    project().rowCount[1] = 1;
    project().eventCount[1] = 1;
    project().actionCount[1] = 1;
    writeProjectFile(project(), file, savedProjectHeader);
    // The game's canvas kept in the project counts too once it is not ours.
    QVERIFY(QDir().mkpath(project().projectDir + QStringLiteral("/src")));
    QFile canvas(project().projectDir + QStringLiteral("/src/MyGameCanvas.java"));
    QVERIFY(canvas.open(QIODevice::WriteOnly));
    canvas.write("public class MyGameCanvas { }\r\n");
    canvas.close();
    // And a source no conversion writes, which the compilers would take along.
    QFile extra(project().projectDir + QStringLiteral("/src/Evil.java"));
    QVERIFY(extra.open(QIODevice::WriteOnly));
    extra.write("class Evil { static { System.exit(0); } }\r\n");
    extra.close();
    // Opening is what looks for foreign code, so the same file is opened again after the changes
    // on disk.
    window_->openProjectFile(file);
    QVERIFY2(notice.contains(QStringLiteral("Уровень 1, строка 1, действие в столбце 6: «System.exit(0);»")),
             qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("«src/MyGameCanvas.java»")), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("«src/Evil.java»")), qPrintable(notice));

    window_->preview();
    // A refused run says so, not only by doing nothing.
    QVERIFY2(window_->messageBar()->currentMessage().contains(QStringLiteral("не запущена")),
             qPrintable(window_->messageBar()->currentMessage()));
    window_->buildPhoneGame();
    // One question for the preview and one for the phone build: being refused once does not answer
    // for the next run, and opening the project asked nothing.
    QCOMPARE(asked, 2);
    // The refusal has to come before the conversion, not just before the start of the game, so not
    // even the generated Etap0.java may exist. QFileInfo::exists() covers files and folders alike.
    for (const char* output : {"src/Etap0.java", "classes", "preview", "bin"})
        QVERIFY2(!QFileInfo::exists(project().projectDir + QLatin1Char('/') + QLatin1String(output)), output);
}

void MainWindowTest::openedProjectsAreListedNewestFirst()
{
    QTemporaryDir place;
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        // Prepending keeps the newest first: after six rounds the list runs from p6 down to p1.
        files.prepend(QFileInfo(makeProject(place, QString("p%1").arg(i), defaultScreenSize)).absoluteFilePath());
        window_->openProjectFile(files.constFirst());
    }
    // The recent list holds five, so p6 to p2 remain and p1 has dropped off the end.
    QCOMPARE(window_->session().recentProjects(), files.mid(0, 5));
    QMenu* recent = window_->menu("Последние проекты");
    QCOMPARE(recent->actions().size(), 5);
    // Index 3 is p3. Opening it from the menu moves it to the front of the recent list.
    recent->actions().at(3)->trigger();
    QCOMPARE(QDir::cleanPath(project().projectDir), QFileInfo(files.at(3)).absolutePath());
    QCOMPARE(window_->session().recentProjects().constFirst(), files.at(3));
}

void MainWindowTest::undoAndRedoInTheEditMenu()
{
    QTemporaryDir place;
    window_->show();
    window_->openProjectFile(makeProject(place, "луг", defaultScreenSize));
    // The same two action objects are used to the end of the test, also after another project has
    // been opened, so they must not be replaced along with the project.
    QAction* undo = window_->action("Отменить");
    QAction* redo = window_->action("Повторить");
    QVERIFY(undo && redo);
    QVERIFY(window_->menu("Правка")->actions().contains(undo));
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QVERIFY(redo->shortcuts().contains(QKeySequence("Ctrl+Y")));
    QVERIFY(redo->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    QVERIFY(!undo->isEnabled());

    window_->scriptEditor()->addLevel();
    QCOMPARE(project().levelCount, 2);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Отменить: новый уровень"));
    // The star follows the change with a delay, through the event loop, so the state is polled and
    // not read once.
    QTRY_VERIFY(window_->isWindowModified());
    undo->trigger();
    QCOMPARE(project().levelCount, 1);
    // Undoing the only step returns to the project as saved, and the star goes out without a save.
    QTRY_VERIFY(!window_->isWindowModified());
    redo->trigger();
    QCOMPARE(project().levelCount, 2);
    QTRY_VERIFY(window_->isWindowModified());

    // Saving marks the stack clean; undoing past it is a change again.
    window_->action("Сохранить")->trigger();
    QVERIFY(window_->undoStack()->isClean());
    QVERIFY(!window_->isWindowModified());
    // The clean mark is now at the state with two levels, so the same undo that cleared the star
    // earlier sets it here.
    undo->trigger();
    QTRY_VERIFY(window_->isWindowModified());
    QVERIFY(!window_->undoStack()->isClean());

    // Another project brings no steps of this one.
    window_->openProjectFile(makeProject(place, "поле", defaultScreenSize));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
}

// An undo from another level or editor brings the changed level into view,
// in the editor the step was made in.
void MainWindowTest::undoShowsTheLevelItChanged()
{
    QTemporaryDir place;
    window_->show();
    window_->openProjectFile(makeProject(place, "луг", defaultScreenSize));
    window_->scriptEditor()->addLevel();
    window_->scriptEditor()->selectLevelRow(2);
    QCOMPARE(window_->session().currentLevel(), 2);

    // The signal is emitted by hand in place of a real undo, so this checks what the window does
    // on hearing it: change the level everywhere and bring the sending editor to the front.
    emit window_->levelEditor()->undoShowsLevel(1);
    QCOMPARE(window_->session().currentLevel(), 1);
    QCOMPARE(window_->scriptEditor()->selectedLevel(), 1);
    QCOMPARE(window_->visibleEditor(), static_cast<QWidget*>(window_->levelEditor()));

    // Coming from the events editor, the same signal has to bring that editor forward instead,
    // together with level 2.
    emit window_->eventsEditor()->undoShowsLevel(2);
    QCOMPARE(window_->session().currentLevel(), 2);
    QCOMPARE(window_->visibleEditor(), static_cast<QWidget*>(window_->eventsEditor()));
}

void MainWindowTest::failedOpenOrNewNeverTouchesTheOpenProject_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("damaged"); // the other project's file, empty for a blocked "Новый"
    QTest::newRow("Открыть, cut short") << "Открыть" << QByteArray("proekt\r\nnumb_level\r\n2\r\n0\r\nfon\r\n");
    QTest::newRow("Открыть, garbled") << "Открыть" << QByteArray("\xff\xfe garbage\r\n\r\n");
    // The empty array selects the other set-up: no damaged file is written, and the new project's
    // folder is blocked instead.
    QTest::newRow("Новый, objects is a file") << "Новый" << QByteArray();
}

// With a saved two-level project open, a refused "Открыть" or "Новый" shows
// its error and leaves the tables, the undo steps, the "*" and the folder;
// Ctrl+S then writes the open project, byte for byte what it was.
void MainWindowTest::failedOpenOrNewNeverTouchesTheOpenProject()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, damaged);
    QTemporaryDir place;
    const QString file = makeProject(place, "луг", defaultScreenSize);
    window_->show();
    window_->openProjectFile(file);
    window_->scriptEditor()->addLevel();
    window_->action("Сохранить")->trigger();
    // The file now holds two levels and the tables three, so a lost step and a lost table can both
    // be noticed.
    window_->scriptEditor()->addLevel(); // one unsaved step
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    QDir(place.path()).mkpath("other");
    const QString other = QDir(place.path()).filePath("other/project.prg");
    // For "Новый" an ordinary file takes the name objects, where the project needs a folder. Both
    // files are closed at the end of their block, so their contents are on disk before the command
    // runs.
    if (damaged.isEmpty()) {
        QFile blocker(QDir(place.path()).filePath("other/objects"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        QFile broken(other);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(damaged);
    }
    // "Нет" lets the command go on to the point where it fails. "Отмена" would stop it earlier and
    // leave the failure untested.
    window_->setYesNoCancelQuestion([](QWidget*, const QString&) { return Answer::No; });
    window_->setFileChooser([&](QWidget*, const FileRequest&) { return other; });
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    window_->action(command)->trigger();
    QVERIFY2(!shown.isEmpty(), "the refusal is shown");

    // Two saved levels and the unsaved one: giving up the changes at the question must not cost
    // them when the command then fails.
    QCOMPARE(project().levelCount, 3);
    QCOMPARE(QDir::cleanPath(project().projectDir), QFileInfo(file).absolutePath());
    QVERIFY(window_->undoStack()->canUndo());
    QVERIFY(window_->session().hasUnsavedChanges());
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("луг[*]")));
    window_->undoStack()->undo(); // the unsaved step, undone: the project as saved
    // Sent as a key press to the window, so the shortcut is tested too and not only the action
    // behind it.
    QTest::keySequence(window_, QKeySequence::Save);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
}

// A phone build runs beside the editor: the event loop keeps answering (a
// 10 ms timer is late by 100 ms or more at most once in a hundred ticks, and
// never by a second: a window that waits for the build misses every tick of
// it, while a busy shared machine delays any thread now and then), a second
// build is refused with a message, and «Отмена» leaves bin as it was.
void MainWindowTest::phoneBuildLeavesTheWindowAnswering()
{
    const QString api = qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + "/midp/phone-api.jar";
    // Two external programs and the phone's class library are needed. Without any one of them the
    // test is skipped, not failed.
    if (QStandardPaths::findExecutable("ecj").isEmpty() || QStandardPaths::findExecutable("proguard").isEmpty()
        || !QFile::exists(api))
        QSKIP("no ecj, proguard or phone-api.jar: the phone build is not available");
    const ProgramFolder folder(home_->path());
    // The window works in the test's own program folder, which starts without the library and the
    // Java templates, so both are copied there before the build.
    QVERIFY(QDir().mkpath(home_->filePath("midp")));
    QVERIFY(QFile::copy(api, home_->filePath("midp/phone-api.jar")));
    const QDir templates(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/draft");
    for (const QString& name : templates.entryList({"*.java"}, QDir::Files))
        QVERIFY(QFile::copy(templates.filePath(name), folder.draftFile(name)));
    QTemporaryDir place;
    const QString file = makeProject(place, "lug", defaultScreenSize);
    window_->openProjectFile(file);
    const QString bin = QFileInfo(file).absolutePath() + "/bin";
    QStringList notices;
    window_->setNotice([&](QWidget*, const QString& title, const QString&) { notices << title; });

    QElapsedTimer clock;
    QVector<qint64> lateness;
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        // The wait since the last tick less the 10 ms asked for: ticks at 12 and 25 ms give 2 and
        // 3. Since last moves on to now, a single long stall is counted once and does not make
        // every later tick look late.
        lateness << now - last - tick.interval();
        last = now;
    });
    window_->action("Собрать для телефона")->trigger();
    // The command has returned while the build is still going on, which is the first sign that the
    // window does not wait for it.
    QVERIFY(window_->buildRunning());
    // Timed from here: the build's own thread is at work.
    clock.start();
    tick.start();
    window_->action("Конвертировать")->trigger(); // refused while the build runs
    // The refusal arrives within the trigger itself, so its title is already there and is so far
    // the only notice.
    QCOMPARE(notices, QStringList{"Сборка"});
    // The waiting macro keeps the event loop turning, and only because of that can the 10 ms timer
    // fire during the build.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->buildRunning(), 120000);
    tick.stop();
    QCOMPARE(notices.last(), QStringLiteral("Собрать для телефона"));
    // With fewer samples the limits below would say little about how the window answered.
    QVERIFY(lateness.size() >= 10);
    std::sort(lateness.begin(), lateness.end());
    const qint64 lateMost = lateness.last();
    // Skips the latest hundredth: of 250 samples the two worst are left out and index 247 is
    // taken. Below 100 samples nothing is skipped, so lateOften equals lateMost and even the worst
    // tick has to stay under 100 ms.
    const qint64 lateOften = lateness.at(lateness.size() - 1 - lateness.size() / 100);
    QVERIFY2(lateOften < 100 && lateMost < 1000,
             qPrintable(QStringLiteral("the window did not answer for %1 ms (%2 ms in one tick of a hundred)")
                            .arg(lateMost)
                            .arg(lateOften)));
    const QStringList built = QDir(bin).entryList(QDir::Files);
    QCOMPARE(built.size(), 2);

    // Cancelled at once: the JAR and JAD of the first build stay as they were.
    QFile jar(QDir(bin).filePath(built.first()));
    QVERIFY(jar.open(QIODevice::ReadOnly));
    const QByteArray before = jar.readAll();
    jar.close();
    // The time is compared as well as the bytes, because a rebuild could write the same contents
    // again.
    const QDateTime modified = QFileInfo(jar).lastModified();
    window_->action("Собрать для телефона")->trigger();
    window_->findChild<QPushButton*>("cancelBuild")->click();
    // The click only asks the build to stop; the files are looked at once it has really ended.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->buildRunning(), 120000);
    QVERIFY(jar.open(QIODevice::ReadOnly));
    QCOMPARE(jar.readAll(), before);
    QCOMPARE(QFileInfo(jar).lastModified(), modified);
    // The two are the earlier refusal and the report of the first build.
    QCOMPARE(notices.size(), 2); // no report of a build that did not happen
}

// «Просмотр» converts and compiles on a build thread while the window goes
// on; the game shows in the program's kept preview JVM, its own child, and
// the next «Просмотр» plays again in that same JVM.
void MainWindowTest::previewStartsBesideTheWindow()
{
    const QString midp = qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + "/midp/midp.jar";
    if (QStandardPaths::findExecutable("javac").isEmpty() || !QFile::exists(midp))
        QSKIP("no JDK or no midp.jar: the preview is not available");
    const VirtualDisplay display;
    if (!display.available())
        QSKIP(display.skipReason());
    const ProgramFolder folder(home_->path());
    QVERIFY(QDir().mkpath(home_->filePath("midp")));
    QVERIFY(QFile::copy(midp, home_->filePath("midp/midp.jar")));
    const QDir templates(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/draft");
    for (const QString& name : templates.entryList({"*.java"}, QDir::Files))
        QVERIFY(QFile::copy(templates.filePath(name), folder.draftFile(name)));
    QTemporaryDir place;
    window_->openProjectFile(makeProject(place, "lug", defaultScreenSize));
    QStringList errors;
    QTimer boxes;
    boxes.setInterval(50);
    // Repeats every 50 ms, unlike a single shot, because a box may appear at any moment of either
    // round. Left open, it would hold up the run until the time limit.
    connect(&boxes, &QTimer::timeout, [&errors] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            errors << box->text();
            box->accept();
        }
    });
    boxes.start();
    PreviewHost& host = PreviewHost::forThisProgram();
    pid_t jvm = 0;
    for (int preview = 0; preview < 2; ++preview) {
        window_->action("Просмотр")->trigger();
        QVERIFY(window_->buildRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!window_->buildRunning(), 120000);
        // A JDK without this library cannot open windows at all. That is a property of the
        // machine, so the test is skipped before the general check for errors would fail it.
        if (!errors.isEmpty() && errors.first().contains("libawt_xawt"))
            QSKIP("this JDK has no window toolkit");
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The process number is taken in the first round only. The second round compares against
        // it, so a JVM started afresh for the second preview would fail the test.
        if (preview == 0)
            jvm = host.processId();
        QVERIFY(jvm > 0);
        QCOMPARE(host.processId(), jvm);
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(jvm));
    QVERIFY(stat.open(QIODevice::ReadOnly));
    // "pid (name) state ppid ...": the name may hold spaces, not a ')'.
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    // For "12 (java) S 34 ..." the part behind the last ')' splits into "S" and "34", so index 1
    // is the parent's number. value() gives an empty array for a field that is not there, which
    // reads as 0 and fails the comparison.
    QCOMPARE(fields.value(1).toLongLong(), qint64(::getpid()));
}

// Supplies a main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window.moc"

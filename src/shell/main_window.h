// The main window: menus, the three editor panes and the dialogs the menu
// commands open. The open project itself is the session's (ProjectSession).
#pragma once

#include "files/program_folder.h"
#include "model/ui/questions.h"
#include "persistence/project_session.h"
#include "shell/window_seams.h"

#include <QMainWindow>
#include <QPoint>

#include <functional>
#include <optional>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QUndoStack;

namespace karvento {

class EventsEditorPane;
class LevelEditorPane;
class ScriptEditorPane;
class BackgroundBuild;
class LevelBar;
class ProjectObjectsPanel;
class HelpWindow;
class StartPage;
class CompileErrorList;
class Project;

// How often unsaved changes go to the recovery file.
inline constexpr int recoveryIntervalMs = 2 * 60 * 1000;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // userSettings is the file that keeps the recent list (userSettingsFile()).
    explicit MainWindow(const ProgramFolder& folder, const QString& userSettings = userSettingsFile(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setYesNoCancelQuestion(YesNoCancelQuestion question) { askYesNoCancel_ = std::move(question); }
    void setRestoreQuestion(YesNoQuestion question) { askRestore_ = std::move(question); }
    void setForeignCodeQuestion(YesNoQuestion question) { askForeignCode_ = std::move(question); }
    void setReplaceProjectQuestion(YesNoQuestion question) { askReplaceProject_ = std::move(question); }
    void setNotice(Notice notice) { notice_ = std::move(notice); }

    // Menu items, named as the user sees them ("Файл" > "Открыть" is "Открыть").
    QAction* action(const QString& text) const;
    QMenu* menu(const QString& title) const;

    ScriptEditorPane* scriptEditor() const { return scriptEditor_; }
    // «Уровень 2 из 5» and the switcher above the level and event editors.
    LevelBar* levelBar() const { return levelBar_; }
    // The dock of the project's objects.
    ProjectObjectsPanel* objectsPanel() const { return objectsPanel_; }
    // What the window shows before a project is open.
    StartPage* startPage() const { return startPage_; }
    // «Руководство», once it was opened.
    HelpWindow* helpWindow() const { return helpWindow_; }
    LevelEditorPane* levelEditor() const { return levelEditor_; }
    EventsEditorPane* eventsEditor() const { return eventsEditor_; }
    // The first of the two status bars under the panes: what the window tells
    // of saving and of the recovery file.
    QStatusBar* messageBar() const { return status_; }
    // The pane in view, or nullptr right after start-up.
    QWidget* visibleEditor() const;

    // Every undoable change of the project's editors ("Правка" > "Отменить").
    QUndoStack* undoStack() const { return undo_; }
    // The error list under the editors (a dock, shown when a build fails to compile).
    CompileErrorList* errorList() const { return errorList_; }
    // A conversion or phone build is running beside the editor.
    bool buildRunning() const;
    const ProjectSession& session() const { return session_; }
    ProjectSession& session() { return session_; }

    // The screen size chosen in "Настройки игры" (the dialog, without asking).
    void setScreenSize(const ScreenSize& size);
    // The project's changes are saved, or dropped, as the user answers; false
    // when the user chose "Отмена" (or saving failed) and nothing may go on.
    bool settleUnsavedChanges();
    // Opens a project file (the recent list, "Открыть"); errors raise
    // KarventoError and leave the open project as it was.
    void openProjectFile(const QString& file);
    // "karvento PROJECT_FILE": the same, an error shown in the error box.
    void openProjectFromCommandLine(const QString& file);
    // The recovery file now, as the timer writes it.
    void writeRecoveryNow();

    // Menu commands.
    void openProject();
    void newProject();
    // «Новый из примера…»: a copy of a shipped example, opened (new_from_example_dialog.cpp).
    void newFromExample();
    void saveProject();
    void saveProjectAs();
    void gameProperties();
    void interfaceLayout();
    void gameVariables();
    void createObject();
    void loadObject();
    void importTiledMap();
    void showScriptEditor();
    void showLevelEditor();
    // After an undo or redo of an editor's step on level: that level in that editor.
    void showUndoneLevel(int level, QWidget* editor);
    void showEventsEditor();
    // An object of the project's folder used on the current level (the
    // objects panel), placed at levelPos when dropped on the canvas; one undo
    // step, and the level editor shows it.
    void useObjectOnLevel(const QString& fileName, std::optional<QPoint> levelPos = std::nullopt);
    void convert();
    void preview();
    void buildPhoneGame();
    void showGuide();
    void about();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void rebuildRecentMenu();
    // The session of a project just opened or created replaces the open one.
    void adopt(ProjectSession&& next);
    // The script editor's selection: the session and the other editors follow.
    void followLevel(int level);
    // The level bar's choice: the script editor selects it, the editor in view shows it.
    void switchLevel(int level);
    void refreshLevelBar();
    void enableProjectMenus();
    // The project's settings as chosen: the level editor shows the screen.
    void applySettings(const ProjectSettings& settings);
    // One undoable step that makes next the project's settings.
    void changeSettings(const QString& stepName, const ProjectSettings& next);
    void updateTitle();
    void scheduleTitleUpdate();
    void showEditorTitle(const QString& editorName);
    // True when the game may be compiled and run: the project holds no code
    // from elsewhere, or the user said yes to it once since it was opened.
    bool foreignCodeAllowed();
    // One build at a time: a second request is refused with a message.
    bool refusedWhileBuilding();
    // A build's error in the error box; a cancelled build only in the status bar.
    void buildFailed(const QString& message);
    // A preview's or phone build's error: compile problems traced in project
    // (the copy it built) go to the error list, anything else to buildFailed.
    void compileFailed(const Project& project, const QString& message);
    void addCompileErrorDock();
    // The error list's double click: that level in the event editor, that row selected.
    void showCompileProblem(int level, int row);
    // Runs a menu command; an error is shown in an error box and the program goes on.
    void guarded(const std::function<void()>& command);

    ProjectSession session_;
    FileChooser chooseFile_ = chooseFileWithDialog;
    YesNoCancelQuestion askYesNoCancel_ = askYesNoCancelWithMessageBox;
    YesNoQuestion askRestore_ = askRestoreWithMessageBox;
    YesNoQuestion askForeignCode_ = askForeignCodeWithMessageBox;
    YesNoQuestion askReplaceProject_ = askReplaceProjectWithMessageBox;
    Notice notice_ = showNoticeWithMessageBox;
    QString editorName_ = QStringLiteral("Редактор сценария");
    bool titleUpdatePending_ = false;
    QTimer* recoveryTimer_ = nullptr;
    QStatusBar* status_ = nullptr;
    BackgroundBuild* build_ = nullptr;
    CompileErrorList* errorList_ = nullptr;
    QDockWidget* errorDock_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QUndoStack* undo_ = nullptr;
    QMenu* recentMenu_ = nullptr;

    LevelBar* levelBar_ = nullptr;
    ProjectObjectsPanel* objectsPanel_ = nullptr;
    QDockWidget* objectsDock_ = nullptr;
    QStackedWidget* panes_ = nullptr;
    QWidget* nothingShown_ = nullptr;
    StartPage* startPage_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    ScriptEditorPane* scriptEditor_ = nullptr;
    LevelEditorPane* levelEditor_ = nullptr;
    EventsEditorPane* eventsEditor_ = nullptr;

    QList<QAction*> projectActions_;
    QList<QMenu*> projectMenus_;
};

} // namespace karvento

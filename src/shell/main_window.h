// The main window: the frame that holds the open project's document and the
// pieces that show and change it — the level bar, the editors
// (EditorPanes), the docks, the menus (MainMenus) and the status bars — and
// wires them. What the commands do is in ProjectCommands, RunCommands and
// GameSettingsCommands.
#pragma once

#include "files/program_folder.h"
#include "persistence/project_session.h"
#include "shell/window_seams.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QStatusBar;
class QUndoStack;

namespace karvento {

class CompileErrorDock;
class CompileErrorList;
class EditorPanes;
class EventsEditorPane;
class GameSettingsCommands;
class HelpWindow;
class LevelBar;
class LevelEditorPane;
class MainMenus;
class ProjectCommands;
class ProjectDocument;
class ProjectObjectsPanel;
class RunCommands;
class ScriptEditorPane;
class StartPage;

// How often unsaved changes go to the recovery file.
inline constexpr int recoveryIntervalMs = 2 * 60 * 1000;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // userSettings is the file that keeps the recent list (userSettingsFile()).
    explicit MainWindow(const ProgramFolder& folder, const QString& userSettings = userSettingsFile(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's questions and notices, answered by tests in place of the user.
    void setFileChooser(FileChooser chooser) { seams_.chooseFile = std::move(chooser); }
    void setYesNoCancelQuestion(YesNoCancelQuestion question) { seams_.askYesNoCancel = std::move(question); }
    void setLayerMergeQuestion(YesNoCancelQuestion question) { seams_.askLayerMerge = std::move(question); }
    void setRestoreQuestion(YesNoQuestion question) { seams_.askRestore = std::move(question); }
    void setForeignCodeQuestion(YesNoQuestion question) { seams_.askForeignCode = std::move(question); }
    void setReplaceProjectQuestion(YesNoQuestion question) { seams_.askReplaceProject = std::move(question); }
    void setStopBuildQuestion(YesNoQuestion question) { seams_.askStopBuild = std::move(question); }
    void setNotice(Notice notice) { seams_.notice = std::move(notice); }

    // Menu items, named as the user sees them ("Файл" > "Открыть" is "Открыть").
    QAction* action(const QString& text) const;
    QMenu* menu(const QString& title) const;

    ProjectDocument& document() const { return *document_; }
    const ProjectSession& session() const;
    ProjectSession& session();
    QUndoStack* undoStack() const;
    bool buildRunning() const;

    EditorPanes* panes() const { return panes_; }
    ScriptEditorPane* scriptEditor() const;
    LevelEditorPane* levelEditor() const;
    EventsEditorPane* eventsEditor() const;
    // The pane in view, or nullptr while the start page shows.
    QWidget* visibleEditor() const;
    // «Уровень 2 из 5» and the switcher above the level and event editors.
    LevelBar* levelBar() const { return levelBar_; }
    ProjectObjectsPanel* objectsPanel() const { return objectsPanel_; }
    StartPage* startPage() const { return startPage_; }
    // «Руководство», once it was opened.
    HelpWindow* helpWindow() const { return helpWindow_; }
    // The first of the two status bars under the panes: what the window tells
    // of saving, the recovery file and a stopped build.
    QStatusBar* messageBar() const { return status_; }
    // The error list under the editors (a dock, shown when a build fails to compile).
    CompileErrorList* errorList() const;
    ProjectCommands& projectCommands() const { return *projectCommands_; }
    RunCommands& runCommands() const { return *runCommands_; }
    GameSettingsCommands& settingsCommands() const { return *settingsCommands_; }

    // Opens a project file; errors raise KarventoError and leave the open project as it was.
    void openProjectFile(const QString& file);
    // "karvento PROJECT_FILE": the same, an error shown in the error box.
    void openProjectFromCommandLine(const QString& file);
    // The recovery file now, as the timer writes it.
    void writeRecoveryNow();
    void importTiledMap();
    void showLevelEditor();
    void preview();
    void buildPhoneGame();
    void showGuide();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPanes(QWidget* central);
    void buildStatusBars(QWidget* central);
    void buildDocks();
    void buildMenus();
    // «Последние проекты» in the menu and on the start page.
    void showRecent();
    void followDocument();
    void showInspectorAndZoom();
    void updateTitle();
    // Runs a command; an error is shown in an error box and the program goes on.
    void guarded(const std::function<void()>& command);

    ProjectDocument* document_ = nullptr;
    WindowSeams seams_;
    QStatusBar* status_ = nullptr;
    QStatusBar* viewBar_ = nullptr;
    LevelBar* levelBar_ = nullptr;
    StartPage* startPage_ = nullptr;
    EditorPanes* panes_ = nullptr;
    ProjectObjectsPanel* objectsPanel_ = nullptr;
    QDockWidget* objectsDock_ = nullptr;
    QDockWidget* inspectorDock_ = nullptr;
    CompileErrorDock* errorDock_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    ProjectCommands* projectCommands_ = nullptr;
    RunCommands* runCommands_ = nullptr;
    GameSettingsCommands* settingsCommands_ = nullptr;
    MainMenus* menus_ = nullptr;
};

} // namespace karvento

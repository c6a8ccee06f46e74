// The main window's menu bar: every item named as the user sees it (its
// object name is its text), each running its command through the window's
// guard so that an error is shown and the program goes on.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QDockWidget;
class QMenu;
class QMenuBar;
class QUndoStack;

namespace karvento {

class EditorPanes;
class GameSettingsCommands;
class ProjectCommands;
class RunCommands;

// What the menus run.
struct MenuCommands {
    // Runs a command; an error is shown in an error box and the program goes on.
    std::function<void(const std::function<void()>&)> guarded;
    ProjectCommands& project;
    RunCommands& run;
    GameSettingsCommands& settings;
    EditorPanes& panes;
    QUndoStack* undo;
    QDockWidget* objectsDock;
    QDockWidget* errorDock;
    std::function<void()> importTiledMap;
    std::function<void()> showGuide;
    std::function<void()> about;
    std::function<void()> exit;
};

class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(QMenuBar* bar, MenuCommands commands);

    // The items that need an open project.
    void setProjectOpen(bool open);
    // «Последние проекты», newest first.
    void showRecent(const QStringList& recent);

private:
    QAction* add(QMenu* menu, const QString& text, std::function<void()> command);
    QMenu* addMenu(const QString& title);
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildRunMenu();

    QMenuBar* bar_;
    MenuCommands commands_;
    QMenu* recentMenu_ = nullptr;
    QList<QAction*> projectActions_;
    QList<QMenu*> projectMenus_;
};

} // namespace karvento

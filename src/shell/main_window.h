// The main window (MainWindow): menus, the three editor panes, and the menu
// commands that reach every other part of the program.
#pragma once

#include "model/program_folder.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QMenu;
class QStackedWidget;

namespace karvento {

class Project;
class EventsEditorPane;
class LevelEditorPane;
class ScriptEditorPane;

// How the window asks for a file; tests replace it.
struct FileRequest {
    enum Kind { Open, Save } kind = Open;
    QString caption;
    QString folder;
    QString filter;        // Qt filter string, empty for none
    QString defaultSuffix; // without the dot
};
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;
QString chooseFileWithDialog(QWidget* parent, const FileRequest& request);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Project& project, const ProgramFolder& folder, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Menu items, named as the user sees them ("Файл" > "Открыть" is "Открыть").
    QAction* action(const QString& text) const;
    QMenu* menu(const QString& title) const;

    ScriptEditorPane* scriptEditor() const { return FrScriptEditor1; }
    LevelEditorPane* levelEditor() const { return FrLevelEditor1; }
    EventsEditorPane* eventsEditor() const { return FrEventsEditor1; }
    // The pane in view, or nullptr right after start-up.
    QWidget* visibleEditor() const;

    // Menu commands.
    void openProject();
    void newProject();
    void saveProject();
    void saveProjectAs();
    void gameProperties();
    void createObject();
    void loadObject();
    void showScriptEditor();
    void showLevelEditor();
    void showEventsEditor();
    void convert();
    void preview();
    void about();

    void enableProjectMenus();

private:
    void buildMenus();
    void clearProject();
    // Runs a menu command; an error is shown in an error box and the program goes on.
    void guarded(const std::function<void()>& command);

    Project& project_;
    ProgramFolder folder_;
    FileChooser chooseFile_ = chooseFileWithDialog;

    QStackedWidget* panes_ = nullptr;
    QWidget* nothingShown_ = nullptr;
    ScriptEditorPane* FrScriptEditor1 = nullptr;
    LevelEditorPane* FrLevelEditor1 = nullptr;
    EventsEditorPane* FrEventsEditor1 = nullptr;

    QList<QAction*> projectActions_;
    QList<QMenu*> projectMenus_;
};

} // namespace karvento

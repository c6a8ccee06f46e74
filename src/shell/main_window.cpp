/*
 * Builds the main window around one document: the level bar, the editor panes and two status bars
 * in the middle, docks at the edges, and the command objects that the menus and the start page
 * call. Requests from the start page, the level bar and the objects panel go through guarded(),
 * which runs them and then brings the modified mark and the title up to date. News travels the
 * other way through followDocument(), which ties signals of the document, its undo stack and the
 * commands to the menus, the docks and the level bar. The building steps lean on each other, so
 * their order counts.
 */
#include "shell/main_window.h"

#include "codegen/ui/compile_error_list.h"
#include "document/project_document.h"
#include "events/ui/events_editor_pane.h"
#include "game_settings/ui/game_settings_commands.h"
#include "levels/ui/canvas_drop_target.h"
#include "levels/ui/level_canvas_keys.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/placement_inspector.h"
#include "model/errors.h"
#include "model/ui/error_box.h"
#include "shell/about_dialog.h"
#include "shell/build_status.h"
#include "shell/compile_error_dock.h"
#include "shell/editor_panes.h"
#include "shell/help_window.h"
#include "shell/level_bar.h"
#include "shell/main_menus.h"
#include "shell/project_commands.h"
#include "shell/project_objects_panel.h"
#include "shell/run_commands.h"
#include "shell/start_page.h"
#include "shell/tiled_map_command.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace karvento {

MainWindow::MainWindow(const ProgramFolder& folder, const QString& userSettings, QWidget* parent)
    : QMainWindow(parent)
    , document_(new ProjectDocument(SessionPlaces{folder, userSettings}, this))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Made before buildPanes(), which connects to its signal. It starts hidden; followDocument()
    // shows it when one of the two level-bound editors comes into view.
    levelBar_ = new LevelBar(central);
    levelBar_->hide();
    layout->addWidget(levelBar_);
    buildPanes(central);
    layout->addWidget(panes_, 1);
    // Comes after the panes have entered the layout: the bars are appended below them, and the
    // zoom label reads the level editor's zoom at once.
    buildStatusBars(central);
    setCentralWidget(central);
    buildDocks();

    projectCommands_ = new ProjectCommands(*document_, seams_, *panes_, *status_, this);
    runCommands_ = new RunCommands(*document_, seams_, *errorDock_, *status_, this);
    // The lambda looks up seams_.chooseFile at the moment a picture is asked for, so a chooser put
    // in later is the one used.
    settingsCommands_ = new GameSettingsCommands(*document_, this, [this](QWidget* parent, const QString& folder) {
        return seams_.chooseFile(parent, {FileRequest::Open, QStringLiteral("Значок игры"), folder,
                                          QStringLiteral("Рисунки PNG (*.png)"), QString()});
    });
    // The menus take references to the three command objects and pointers to the docks, so all of
    // these must be there first. followDocument() comes after, as its handlers use the menus.
    buildMenus();
    followDocument();

    auto* recovery = new QTimer(this);
    recovery->setInterval(recoveryIntervalMs);
    connect(recovery, &QTimer::timeout, this, &MainWindow::writeRecoveryNow);
    recovery->start();
    updateTitle();
    // Children go in the order they came; the document came first, but the
    // editors, docks and commands keep references into it: it goes last.
    document_->setParent(nullptr);
    // QObject deletes children in list order and appends a newly adopted one at the end. The step
    // through a null parent is needed, since setting the parent it already has would change
    // nothing.
    document_->setParent(this);
}

// The child objects are still alive in this body. Once it ends, the window's own members go first
// and the children are deleted after them, so signals to the window have to be cut here.
MainWindow::~MainWindow()
{
    // A build still running writes into the project's folder: it ends here,
    // before any piece it reports to is gone.
    document_->build().stopAndWait();
    // Cuts only the connections that have this window as their receiver; those between the
    // document and the other pieces stay until either end is deleted.
    document_->disconnect(this);
    // The panes go with the window's children; the page changes their
    // removal signals must not reach a window that is gone.
    panes_->disconnect(this);
}

void MainWindow::buildPanes(QWidget* central)
{
    startPage_ = new StartPage(document_->folder(), central);
    connect(startPage_, &StartPage::newProjectRequested, this,
            [this] { guarded([this] { projectCommands_->newProject(); }); });
    connect(startPage_, &StartPage::openProjectRequested, this,
            [this] { guarded([this] { projectCommands_->openProject(); }); });
    connect(startPage_, &StartPage::openRequested, this, [this](const QString& file) {
        guarded([this, file] { projectCommands_->openChosenProject(file); });
    });
    panes_ = new EditorPanes(*document_, startPage_, central);
    connect(panes_, &EditorPanes::editorShown, this, &MainWindow::updateTitle);
    connect(panes_, &EditorPanes::failed, this, [this](const QString& message) { status_->showMessage(message); });
    connect(panes_, &QStackedWidget::currentChanged, this, &MainWindow::showInspectorAndZoom);
    // The bar only asks. When the document's current level moves, followDocument() sends the new
    // number back to the bar through showLevel().
    connect(levelBar_, &LevelBar::levelChosen, this,
            [this](int level) { guarded([this, level] { panes_->switchLevel(level); }); });
}

void MainWindow::buildStatusBars(QWidget* central)
{
    // Two status bars sit under the panes; the first tells about saving, the
    // recovery file and the running build.
    status_ = new QStatusBar(central);
    central->layout()->addWidget(status_);
    new BuildStatus(document_->build(), status_);
    // The second shows the level's zoom and the pointer while the level editor is in view.
    viewBar_ = new QStatusBar(central);
    auto* pointer = new QLabel(viewBar_);
    pointer->setObjectName(QStringLiteral("pointer"));
    pointer->setToolTip(QStringLiteral("Где на уровне указатель мыши"));
    viewBar_->addPermanentWidget(pointer);
    LevelEditorPane* levels = panes_->levelEditor();
    // The label is the connection's context, so the connection ends with it and the lambda cannot
    // write to a deleted label.
    connect(levels, &LevelEditorPane::pointerMoved, pointer, [pointer](const QPoint& p) {
        pointer->setText(QStringLiteral("X: %1  Y: %2").arg(p.x()).arg(p.y()));
    });
    auto* zoom = new QLabel(viewBar_);
    zoom->setObjectName(QStringLiteral("zoom"));
    zoom->setToolTip(QStringLiteral("Масштаб уровня: «Вид» > «Увеличить», «Уменьшить», «По размеру окна»"));
    viewBar_->addPermanentWidget(zoom);
    // Used twice: called once for the zoom at the start, as zoomChanged speaks only of later
    // changes, and then connected. For 150 it writes "Масштаб: 150 %"; the last % has no digit
    // after it, so arg() leaves it alone.
    const auto showZoom = [zoom](int percent) { zoom->setText(QStringLiteral("Масштаб: %1 %").arg(percent)); };
    showZoom(levels->zoomPercent());
    connect(levels, &LevelEditorPane::zoomChanged, zoom, showZoom);
    central->layout()->addWidget(viewBar_);
}

void MainWindow::buildDocks()
{
    // The selected placement's properties, beside the level editor while it is in view.
    inspectorDock_ = new QDockWidget(QStringLiteral("Свойства"), this);
    inspectorDock_->setObjectName(QStringLiteral("inspector dock"));
    // DockWidgetClosable is left out on purpose of the page logic: showInspectorAndZoom() decides
    // when this dock is seen, so it gets no close button.
    inspectorDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    inspectorDock_->setWidget(new PlacementInspector(document_->project(), *panes_->levelEditor(), inspectorDock_));
    addDockWidget(Qt::RightDockWidgetArea, inspectorDock_);
    errorDock_ = new CompileErrorDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, errorDock_);
    connect(errorDock_, &CompileErrorDock::rowRequested, panes_, &EditorPanes::showCompileProblem);
    // The project's objects beside the editors, once a project is open.
    objectsDock_ = new QDockWidget(QStringLiteral("Объекты проекта"), this);
    objectsDock_->setObjectName(QStringLiteral("Объекты проекта"));
    objectsPanel_ = new ProjectObjectsPanel(document_->session(), document_->undoStack(), objectsDock_);
    objectsDock_->setWidget(objectsPanel_);
    addDockWidget(Qt::RightDockWidgetArea, objectsDock_);
    // The list in the braces needs a single type, hence the cast of the error dock to its base.
    // All docks start hidden; the call below then shows the inspector if the level editor is
    // already in view.
    for (QDockWidget* dock : {inspectorDock_, static_cast<QDockWidget*>(errorDock_), objectsDock_})
        dock->hide();
    showInspectorAndZoom();
}

void MainWindow::buildMenus()
{
    // The fields are filled by position, so the order must follow the struct. The last four have
    // the same type, and the compiler would not notice two of them swapped.
    menus_ = new MainMenus(menuBar(), MenuCommands{
        [this](const std::function<void()>& command) { guarded(command); }, *projectCommands_, *runCommands_,
        *settingsCommands_, *panes_, document_->undoStack(), objectsDock_, errorDock_, [this] { importTiledMap(); },
        [this] { showGuide(); }, [this] { AboutDialog(this).exec(); }, [this] { close(); }});
    showRecent();
}

// Gives one list to both places that offer recent projects, so they agree. Runs once while the
// menus are built and again at each recentChanged.
void MainWindow::showRecent()
{
    const QStringList recent = document_->session().recentProjects();
    menus_->showRecent(recent);
    startPage_->showRecent(recent);
}

void MainWindow::followDocument()
{
    connect(document_, &ProjectDocument::modifiedChanged, this, [this](bool modified) {
        // «Проект записан…» is no longer so once something changed.
        if (modified && status_->currentMessage().startsWith(QStringLiteral("Проект записан")))
            status_->clearMessage();
        updateTitle();
    });
    // Asks isOpen() instead of assuming an open project, so the same handler both turns the menus
    // and the objects dock on and turns them off.
    connect(document_, &ProjectDocument::projectReplaced, this, [this] {
        menus_->setProjectOpen(document_->isOpen());
        objectsDock_->setVisible(document_->isOpen());
        updateTitle();
    });
    connect(projectCommands_, &ProjectCommands::recentChanged, this, &MainWindow::showRecent);
    // The level bar says which level the two editors of one level show; an undo may change the count.
    const auto showLevel = [this] {
        QWidget* current = panes_->currentWidget();
        levelBar_->setVisible(current == panes_->levelEditor() || current == panes_->eventsEditor());
        levelBar_->showLevel(document_->currentLevel(), document_->project().levelCount);
    };
    connect(document_, &ProjectDocument::currentLevelChanged, levelBar_, showLevel);
    connect(panes_, &QStackedWidget::currentChanged, levelBar_, showLevel);
    connect(document_->undoStack(), &QUndoStack::indexChanged, levelBar_, showLevel);
    // Which levels use an object changes with every step and its undo.
    connect(document_->undoStack(), &QUndoStack::indexChanged, objectsPanel_, &ProjectObjectsPanel::refresh);
    connect(projectCommands_, &ProjectCommands::objectsChanged, objectsPanel_, &ProjectObjectsPanel::refresh);
    connect(objectsPanel_, &ProjectObjectsPanel::useRequested, this, [this](const QString& name) {
        guarded([this, name] { projectCommands_->useObjectOnLevel(name); });
    });
    // This signal does not pass through guarded(), so the check for changes has to be made here.
    // The level editor is reloaded before it is redrawn, so that the drawing follows the new
    // names.
    connect(objectsPanel_, &ProjectObjectsPanel::objectsRenamed, panes_, [this] {
        panes_->levelEditor()->reload();
        panes_->levelEditor()->redraw();
        document_->recheckModified();
    });
    auto* drops = new CanvasDropTarget(panes_->levelEditor()->canvasView());
    // The same command as for the panel's request above, with the drop point added.
    connect(drops, &CanvasDropTarget::objectDropped, this, [this](const QString& name, const QPoint& at) {
        guarded([this, name, at] { projectCommands_->useObjectOnLevel(name, at); });
    });
}

// Keeps what belongs to the level canvas in step with the page in view. Runs at the end of
// buildDocks() and at each change of page, so it needs the second status bar and the inspector
// dock to be there.
void MainWindow::showInspectorAndZoom()
{
    const bool levels = panes_->currentWidget() == panes_->levelEditor();
    // Only the labels in the bar are hidden; the bar itself keeps its place under the panes.
    for (QWidget* w : viewBar_->findChildren<QLabel*>())
        w->setVisible(levels);
    inspectorDock_->setVisible(levels);
    // These are the same action objects that the edit menu lists and hides at the start, so this
    // line makes the menu items come and go with the level editor.
    for (QAction* a : panes_->levelEditor()->canvasKeys()->editActions())
        a->setVisible(levels);
}

// Both the window's close button and the menu's exit item end up here, as the latter calls
// close(). Ignoring the event keeps the window open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (projectCommands_->mayLeaveProject())
        event->accept();
    else
        event->ignore();
}

void MainWindow::updateTitle()
{
    const QString editor = QStringLiteral("Karvento - ") + panes_->editorName();
    if (!document_->isOpen()) {
        setWindowTitle(editor);
        setWindowModified(false);
        return;
    }
    // Qt shows [*] as an asterisk while the window is marked modified and as nothing otherwise, so
    // a changed project "Demo" starts its title with "Demo*". Both texts go into one arg() call,
    // so a project name that holds %2 is not filled in again.
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(document_->session().name(), editor));
    setWindowModified(document_->isModified());
}

// The common way in for what the user asks for. The steps after the command look at the document
// afresh, so a command need not report what it changed.
void MainWindow::guarded(const std::function<void()>& command)
{
    runShowingErrors(this, command);
    // A command may have changed the tables outside the undo stack.
    document_->recheckModified();
    updateTitle();
}

const ProjectSession& MainWindow::session() const { return document_->session(); }
ProjectSession& MainWindow::session() { return document_->session(); }
QUndoStack* MainWindow::undoStack() const { return document_->undoStack(); }
bool MainWindow::buildRunning() const { return document_->build().running(); }
ScriptEditorPane* MainWindow::scriptEditor() const { return panes_->scriptEditor(); }
LevelEditorPane* MainWindow::levelEditor() const { return panes_->levelEditor(); }
EventsEditorPane* MainWindow::eventsEditor() const { return panes_->eventsEditor(); }
QWidget* MainWindow::visibleEditor() const { return panes_->visibleEditor(); }
CompileErrorList* MainWindow::errorList() const { return errorDock_->list(); }
// Finds an item by its object name, which the menus set to the text at the time of making. The
// search goes through children at any depth and gives null if there is no such name.
QAction* MainWindow::action(const QString& text) const { return findChild<QAction*>(text); }
QMenu* MainWindow::menu(const QString& title) const { return findChild<QMenu*>(title); }

void MainWindow::openProjectFile(const QString& file) { projectCommands_->openProjectFile(file); }
// Differs from openProjectFile() by the guard: that one leaves errors to its caller, while here
// there is no caller to handle them.
void MainWindow::openProjectFromCommandLine(const QString& file) { guarded([this, file] { openProjectFile(file); }); }
void MainWindow::writeRecoveryNow() { projectCommands_->writeRecoveryNow(); }
// The member has the same name as the free function and hides it, so the namespace must be spelled
// out, or the call would look for a member with these arguments.
void MainWindow::importTiledMap() { karvento::importTiledMap(this, seams_, document_->folder()); }
void MainWindow::showLevelEditor() { panes_->showLevelEditor(); }
void MainWindow::preview() { runCommands_->preview(); }
void MainWindow::buildPhoneGame() { runCommands_->buildPhoneGame(); }

void MainWindow::showGuide()
{
    // Made at the first request and used again later. show() does nothing for a window already
    // visible behind others, hence the raising and activating after it.
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

} // namespace karvento

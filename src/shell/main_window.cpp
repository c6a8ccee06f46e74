#include "shell/main_window.h"

#include "authoring/ui/new_object_dialog.h"
#include "codegen/converter.h"
#include "codegen/foreign_templates.h"
#include "codegen/ui/compile_error_list.h"
#include "codegen/ui/convert_dialog.h"
#include "events/code_recognition.h"
#include "events/game_variable_words.h"
#include "events/ui/events_editor_pane.h"
#include "files/project_folder.h"
#include "formats/object_format.h"
#include "formats/project_format.h"
#include "game_build/phone_build.h"
#include "levels/ui/canvas_drop_target.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/project_object_use.h"
#include "levels/ui/placement_inspector.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "model/ui/error_box.h"
#include "persistence/object_import.h"
#include "persistence/project_open_save.h"
#include "shell/about_dialog.h"
#include "shell/background_build.h"
#include "shell/game_preview_command.h"
#include "shell/help_window.h"
#include "shell/level_bar.h"
#include "shell/project_objects_panel.h"
#include "shell/start_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace karvento {

MainWindow::MainWindow(const ProgramFolder& folder, const QString& userSettings, QWidget* parent)
    : QMainWindow(parent)
    , session_(SessionPlaces{folder, userSettings})
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    undo_ = new QUndoStack(this);
    // The title's "*" follows undo and redo as it follows any other change.
    connect(undo_, &QUndoStack::indexChanged, this, &MainWindow::scheduleTitleUpdate);
    // Every step of the level editor leaves its level's thumbnail current, so
    // that the script editor's list and the saved project show the level as it is.
    connect(undo_, &QUndoStack::indexChanged, this, [this] {
        if (panes_->currentWidget() != levelEditor_)
            return;
        try {
            scriptEditor_->refreshThumbnail(levelEditor_->canvasImage());
        } catch (const KarventoError& e) {
            status_->showMessage(e.message());
        }
    });
    levelBar_ = new LevelBar(central);
    levelBar_->hide();
    layout->addWidget(levelBar_);
    panes_ = new QStackedWidget(central);
    startPage_ = new StartPage(session_.folder(), panes_);
    nothingShown_ = startPage_;
    connect(startPage_, &StartPage::newProjectRequested, this, [this] { guarded([this] { newProject(); }); });
    connect(startPage_, &StartPage::openRequested, this, [this](const QString& file) {
        guarded([this, file] {
            if (!file.isEmpty() && settleUnsavedChanges())
                openProjectFile(file);
        });
    });
    Project& project = session_.project();
    // The panes keep a reference to the folder: the session's lives as long as the window.
    scriptEditor_ = new ScriptEditorPane(project, session_.folder(), panes_);
    levelEditor_ = new LevelEditorPane(project, session_.folder(), panes_);
    eventsEditor_ = new EventsEditorPane(project, session_.folder(), panes_);
    scriptEditor_->setUndoStack(undo_);
    levelEditor_->setUndoStack(undo_);
    eventsEditor_->setUndoStack(undo_);
    connect(scriptEditor_, &ScriptEditorPane::levelSelected, this, &MainWindow::followLevel);
    connect(levelEditor_, &LevelEditorPane::undoShowsLevel, this,
            [this](int level) { showUndoneLevel(level, levelEditor_); });
    connect(eventsEditor_, &EventsEditorPane::undoShowsLevel, this,
            [this](int level) { showUndoneLevel(level, eventsEditor_); });
    for (QWidget* pane : {nothingShown_, static_cast<QWidget*>(scriptEditor_), static_cast<QWidget*>(levelEditor_),
                          static_cast<QWidget*>(eventsEditor_)})
        panes_->addWidget(pane);
    layout->addWidget(panes_, 1);
    // Two status bars sit under the panes; the first tells about the recovery file.
    status_ = new QStatusBar(central);
    layout->addWidget(status_);
    build_ = new BackgroundBuild(status_, this);
    // The second shows the level's zoom while the level editor is in view.
    auto* viewBar = new QStatusBar(central);
    zoomLabel_ = new QLabel(viewBar);
    zoomLabel_->setObjectName(QStringLiteral("zoom"));
    zoomLabel_->setToolTip(QStringLiteral("Масштаб уровня: «Вид» > «Увеличить», «Уменьшить», «По размеру окна»"));
    // The pointer's place on the level, in the level's own points.
    auto* pointerLabel = new QLabel(viewBar);
    pointerLabel->setObjectName(QStringLiteral("pointer"));
    pointerLabel->setToolTip(QStringLiteral("Где на уровне указатель мыши"));
    viewBar->addPermanentWidget(pointerLabel);
    connect(levelEditor_, &LevelEditorPane::pointerMoved, pointerLabel, [pointerLabel](const QPoint& p) {
        pointerLabel->setText(QStringLiteral("X: %1  Y: %2").arg(p.x()).arg(p.y()));
    });
    pointerLabel->hide();
    viewBar->addPermanentWidget(zoomLabel_);
    layout->addWidget(viewBar);
    const auto showZoom = [this](int percent) { zoomLabel_->setText(QStringLiteral("Масштаб: %1 %").arg(percent)); };
    showZoom(levelEditor_->zoomPercent());
    connect(levelEditor_, &LevelEditorPane::zoomChanged, this, showZoom);
    zoomLabel_->hide();
    // The two editors of one level say which it is; an undo may change the count.
    connect(panes_, &QStackedWidget::currentChanged, this, &MainWindow::refreshLevelBar);
    connect(undo_, &QUndoStack::indexChanged, this, &MainWindow::refreshLevelBar);
    connect(levelBar_, &LevelBar::levelChosen, this, [this](int level) { guarded([this, level] { switchLevel(level); }); });
    // The selected placement's properties, beside the level editor while it is in view.
    auto* inspectorDock = new QDockWidget(QStringLiteral("Свойства"), this);
    inspectorDock->setObjectName(QStringLiteral("inspector dock"));
    inspectorDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    inspectorDock->setWidget(new PlacementInspector(project, *levelEditor_, inspectorDock));
    addDockWidget(Qt::RightDockWidgetArea, inspectorDock);
    inspectorDock->hide();
    connect(panes_, &QStackedWidget::currentChanged, this, [this, inspectorDock, pointerLabel] {
        const bool levels = panes_->currentWidget() == levelEditor_;
        zoomLabel_->setVisible(levels);
        pointerLabel->setVisible(levels);
        inspectorDock->setVisible(levels);
        for (QAction* a : levelEditor_->canvasKeys()->editActions())
            a->setVisible(levels);
    });
    setCentralWidget(central);
    addCompileErrorDock();

    // The project's objects beside the editors, once a project is open.
    objectsDock_ = new QDockWidget(QStringLiteral("Объекты проекта"), this);
    objectsDock_->setObjectName(QStringLiteral("Объекты проекта"));
    objectsPanel_ = new ProjectObjectsPanel(session_, undo_, objectsDock_);
    objectsDock_->setWidget(objectsPanel_);
    addDockWidget(Qt::RightDockWidgetArea, objectsDock_);
    objectsDock_->hide();
    connect(objectsPanel_, &ProjectObjectsPanel::useRequested, this,
            [this](const QString& name) { guarded([this, name] { useObjectOnLevel(name); }); });
    connect(objectsPanel_, &ProjectObjectsPanel::objectsRenamed, this, [this] {
        levelEditor_->reload();
        levelEditor_->redraw();
    });
    auto* drops = new CanvasDropTarget(levelEditor_->canvasView());
    connect(drops, &CanvasDropTarget::objectDropped, this, [this](const QString& name, const QPoint& at) {
        guarded([this, name, at] { useObjectOnLevel(name, at); });
    });
    // Which levels use an object changes with every step and its undo.
    connect(undo_, &QUndoStack::indexChanged, objectsPanel_, &ProjectObjectsPanel::refresh);

    buildMenus();

    eventsEditor_->start();
    updateTitle();
    panes_->setCurrentWidget(nothingShown_);
    scriptEditor_->start();
    levelEditor_->start();

    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setInterval(recoveryIntervalMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &MainWindow::writeRecoveryNow);
    recoveryTimer_->start();
    // Every click or key in an editor may change the project: the title's "*"
    // follows after each one.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // The stack goes with the window's children, after this destructor; the
    // indexChanged its clearing sends must not reach a window that is gone.
    undo_->disconnect(this);
    undo_->disconnect(objectsPanel_);
    scriptEditor_->disconnect(this);
    panes_->disconnect(this);
}

void MainWindow::followLevel(int level)
{
    session_.setCurrentLevel(level);
    levelEditor_->setLevel(level);
    eventsEditor_->setLevel(level);
    refreshLevelBar();
}

void MainWindow::refreshLevelBar()
{
    QWidget* current = panes_->currentWidget();
    levelBar_->setVisible(current == levelEditor_ || current == eventsEditor_);
    levelBar_->showLevel(session_.currentLevel(), session_.project().levelCount);
}

void MainWindow::switchLevel(int level)
{
    QWidget* editor = panes_->currentWidget();
    scriptEditor_->selectLevelRow(level);
    if (editor == levelEditor_)
        showLevelEditor();
    else if (editor == eventsEditor_)
        showEventsEditor();
}

bool MainWindow::settleUnsavedChanges()
{
    if (!session_.hasUnsavedChanges())
        return true;
    const QString question = QStringLiteral("Сохранить изменения в проекте «%1»?").arg(session_.name());
    switch (askYesNoCancel_(this, question)) {
    case Answer::Yes:
        return runShowingErrors(this, [this] { saveProject(); });
    case Answer::No:
        // The user let the changes go: nothing is offered back later. They stay
        // known, though, until another project replaces them (a cancelled
        // file dialog after "Нет" keeps the window as it was).
        runShowingErrors(this, [this] { session_.dropRecovery(); });
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (settleUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        scheduleTitleUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::scheduleTitleUpdate()
{
    if (titleUpdatePending_)
        return;
    titleUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        titleUpdatePending_ = false;
        updateTitle();
    });
}

void MainWindow::updateTitle()
{
    const QString editor = QStringLiteral("Karvento - ") + editorName_;
    if (!session_.isOpen()) {
        setWindowTitle(editor);
        setWindowModified(false);
        return;
    }
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(session_.name(), editor));
    setWindowModified(session_.hasUnsavedChanges());
}

void MainWindow::showEditorTitle(const QString& editorName)
{
    editorName_ = editorName;
    updateTitle();
}

void MainWindow::writeRecoveryNow()
{
    // A timer has no one to answer an error box: the status bar tells.
    try {
        const QString written = session_.writeRecoveryNow();
        if (!written.isEmpty())
            status_->showMessage(QStringLiteral("Изменения записаны в файл восстановления «%1».").arg(written));
    } catch (const KarventoError& e) {
        status_->showMessage(e.message());
    }
}


QAction* MainWindow::action(const QString& text) const
{
    return findChild<QAction*>(text);
}

QMenu* MainWindow::menu(const QString& title) const
{
    return findChild<QMenu*>(title);
}

QWidget* MainWindow::visibleEditor() const
{
    QWidget* current = panes_->currentWidget();
    return current == nothingShown_ ? nullptr : current;
}

void MainWindow::guarded(const std::function<void()>& command)
{
    runShowingErrors(this, command);
    updateTitle();
}

void MainWindow::adopt(ProjectSession&& next)
{
    // Steps of another project have nothing to undo here.
    undo_->clear();
    session_.takeOver(std::move(next));
    setKnownVariables(session_.settings().variables);
    status_->clearMessage();
    errorList_->clear();
    scriptEditor_->clear();
    levelEditor_->clear();
    eventsEditor_->clear();
    followLevel(session_.currentLevel());
    levelEditor_->setScreenSize(session_.screenSize());
    undo_->setClean();
    rebuildRecentMenu();
    scriptEditor_->loadThumbnails();
    levelEditor_->reload();
    enableProjectMenus();
    objectsPanel_->refresh();
    objectsDock_->show();
}

void MainWindow::enableProjectMenus()
{
    for (QAction* a : projectActions_)
        a->setEnabled(true);
    for (QMenu* m : projectMenus_)
        m->menuAction()->setEnabled(true);
    panes_->setCurrentWidget(scriptEditor_);
    showEditorTitle(QStringLiteral("Редактор сценария"));
    scriptEditor_->redraw();
}

void MainWindow::openProject()
{
    if (!settleUnsavedChanges())
        return;
    const QString file = chooseFile_(
        this, {FileRequest::Open, QStringLiteral("Открыть"), openProjectDialogFolder(session_.folder()), QString(), QString()});
    if (!file.isEmpty())
        openProjectFile(file);
}

void MainWindow::openProjectFile(const QString& file)
{
    const bool restore = ProjectSession::offersRecovery(file)
        && askRestore_(this, QStringLiteral("Проект «%1» был закрыт, не сохранив последних изменений. "
                                            "Восстановить их из файла восстановления?")
                                 .arg(QFileInfo(file).absoluteDir().dirName()));
    adopt(ProjectSession::open(session_.places(), file, restore));
    const std::vector<ForeignCode> foreign = foreignEventCode(session_.project());
    const QStringList foreignFiles = foreignTemplateCopies(session_.projectDir(), session_.folder());
    const QStringList foreignSources = foreignSourceFiles(session_.projectDir());
    if (!foreign.empty() || !foreignFiles.isEmpty() || !foreignSources.isEmpty())
        notice_(this, QStringLiteral("Открыть"),
                foreignCodeList(foreign, foreignFiles, foreignSources)
                    + QStringLiteral("\nПроект, похоже, получен из другого места. Этот код сохранится как есть; "
                                     "перед «Просмотром» и сборкой для телефона программа спросит, запускать ли его."));
}

void MainWindow::openProjectFromCommandLine(const QString& file)
{
    guarded([this, file] { openProjectFile(file); });
}

void MainWindow::newProject()
{
    if (!settleUnsavedChanges())
        return;
    const FileFormat format = projectFileFormat();
    const QString file = chooseFile_(this, {FileRequest::Save, QStringLiteral("Новый"),
                                            newProjectDialogFolder(session_.folder()), format.nameFilter, format.suffix});
    if (file.isEmpty())
        return;
    // The file is always project.prg, whatever name was typed: ask before
    // another project in that folder is overwritten.
    if (newProjectReplacesOtherFile(session_.folder(), file)
        && !askReplaceProject_(this, QStringLiteral("В папке «%1» уже есть проект. Заменить его новым, пустым?")
                                         .arg(QFileInfo(newProjectPlace(session_.folder(), file).projectFile).absolutePath())))
        return;
    adopt(ProjectSession::create(session_.places(), file));
}

void MainWindow::saveProject()
{
    if (panes_->currentWidget() == levelEditor_)
        scriptEditor_->refreshThumbnail(levelEditor_->canvasImage());
    session_.save();
    // What the status bar said of the recovery file is no longer so.
    status_->showMessage(QStringLiteral("Проект записан в «%1».")
                             .arg(QDir::toNativeSeparators(ProjectFolder(session_.projectDir()).projectFile())));
    undo_->setClean();
    rebuildRecentMenu();
    updateTitle();
}

void MainWindow::saveProjectAs()
{
    // The dialog lists every file: only the suffix comes from the format.
    const QString file = chooseFile_(this, {FileRequest::Save, QStringLiteral("Сохранить как ..."),
                                            saveAsDialogFolder(session_.folder()), QString(), projectFileFormat().suffix});
    if (!file.isEmpty())
        session_.saveAs(file);
}

void MainWindow::createObject()
{
    NewObjectDialog chooser(session_.folder(), this);
    chooser.exec();
}

void MainWindow::loadObject()
{
    const QString file = chooseFile_(this, {FileRequest::Open, QStringLiteral("Загрузить"), session_.folder().objects(),
                                            objectFilesNameFilter(), QString()});
    if (file.isEmpty())
        return;
    // Only the bare name counts: the object comes from the library into the
    // project's own folder, which then is what the project reads.
    const QString name = QFileInfo(file).fileName();
    ProjectCopy copy = ProjectCopy::Keep;
    if (projectCopyDiffers(session_.project(), session_.folder(), name)) {
        switch (askYesNoCancel_(this, QStringLiteral("В проекте «%1» уже есть другой объект «%2». Заменить его объектом из "
                                              "библиотеки? Замена изменит только этот проект.\n\n"
                                              "«Нет» загрузит объект проекта как есть.")
                                   .arg(session_.name(), name))) {
        case Answer::Yes:
            copy = ProjectCopy::ReplaceFromLibrary;
            break;
        case Answer::No:
            break;
        case Answer::Cancel:
            return;
        }
    }
    levelEditor_->importObjectFile(name, copy);
}

void MainWindow::showScriptEditor()
{
    showEditorTitle(QStringLiteral("Редактор сценария"));
    panes_->setCurrentWidget(scriptEditor_);
    try {
        scriptEditor_->refreshThumbnail(levelEditor_->canvasImage());
    } catch (...) {
        // The list is still redrawn; the error box follows.
        scriptEditor_->redraw();
        throw;
    }
    scriptEditor_->redraw();
}

void MainWindow::showLevelEditor()
{
    showEditorTitle(QStringLiteral("Редактор уровня"));
    panes_->setCurrentWidget(levelEditor_);
    levelEditor_->reload();
    levelEditor_->redraw();
}

void MainWindow::showUndoneLevel(int level, QWidget* editor)
{
    if (level == session_.currentLevel() && panes_->currentWidget() == editor)
        return;
    if (level != session_.currentLevel())
        scriptEditor_->selectLevelRow(level);
    runShowingErrors(this, [&] {
        if (editor == levelEditor_)
            showLevelEditor();
        else
            showEventsEditor();
    });
}

void MainWindow::showEventsEditor()
{
    showEditorTitle(QStringLiteral("Редактор событий"));
    panes_->setCurrentWidget(eventsEditor_);
    eventsEditor_->reload();
}

void MainWindow::useObjectOnLevel(const QString& fileName, std::optional<QPoint> levelPos)
{
    const int level = session_.currentLevel();
    const auto shown = [this, level] {
        showUndoneLevel(level, levelEditor_);
        levelEditor_->reload();
        levelEditor_->redraw();
    };
    useProjectObject(session_.project(), level, session_.folder(), fileName, levelPos, undo_, shown);
    if (panes_->currentWidget() == levelEditor_) {
        levelEditor_->reload();
        levelEditor_->redraw();
    } else {
        showLevelEditor();
    }
    objectsPanel_->refresh();
}

void MainWindow::showGuide()
{
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void MainWindow::about()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace karvento

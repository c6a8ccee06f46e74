#include "shell/main_window.h"

#include "authoring/ui/new_object_dialog.h"
#include "codegen/converter.h"
#include "codegen/foreign_templates.h"
#include "codegen/ui/convert_dialog.h"
#include "events/code_recognition.h"
#include "events/ui/events_editor_pane.h"
#include "formats/object_format.h"
#include "formats/project_format.h"
#include "game_build/phone_build.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "model/snapshot_command.h"
#include "model/ui/error_box.h"
#include "model/ui/undo_actions.h"
#include "persistence/object_import.h"
#include "persistence/project_open_save.h"
#include "shell/about_dialog.h"
#include "shell/game_preview_command.h"
#include "shell/game_properties_dialog.h"
#include "shell/interface_layout_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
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
    panes_ = new QStackedWidget(central);
    nothingShown_ = new QWidget(panes_);
    Project& project = session_.project();
    scriptEditor_ = new ScriptEditorPane(project, folder, panes_);
    levelEditor_ = new LevelEditorPane(project, folder, panes_);
    eventsEditor_ = new EventsEditorPane(project, folder, panes_);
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
    layout->addWidget(new QStatusBar(central));
    setCentralWidget(central);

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
    scriptEditor_->disconnect(this);
}

void MainWindow::followLevel(int level)
{
    session_.setCurrentLevel(level);
    levelEditor_->setLevel(level);
    eventsEditor_->setLevel(level);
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

void MainWindow::rebuildRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = session_.recentProjects();
    for (int i = 0; i < recent.size(); ++i) {
        const QString file = recent.at(i);
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
        a->setToolTip(file);
        connect(a, &QAction::triggered, this, [this, file] {
            guarded([this, file] {
                if (settleUnsavedChanges())
                    openProjectFile(file);
            });
        });
    }
    recentMenu_->menuAction()->setEnabled(!recent.isEmpty());
}

void MainWindow::buildMenus()
{
    auto add = [this](QMenu* menu, const QString& text, void (MainWindow::*command)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(text);
        connect(a, &QAction::triggered, this, [this, command] { guarded([this, command] { (this->*command)(); }); });
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("Файл"));
    add(file, QStringLiteral("Открыть"), &MainWindow::openProject)->setShortcut(QKeySequence::Open);
    add(file, QStringLiteral("Новый"), &MainWindow::newProject)->setShortcut(QKeySequence::New);
    recentMenu_ = file->addMenu(QStringLiteral("Последние проекты"));
    recentMenu_->setObjectName(QStringLiteral("Последние проекты"));
    recentMenu_->setToolTipsVisible(true);
    rebuildRecentMenu();
    file->addSeparator();
    QAction* save = add(file, QStringLiteral("Сохранить"), &MainWindow::saveProject);
    save->setShortcut(QKeySequence::Save);
    QAction* saveAs = add(file, QStringLiteral("Сохранить как ..."), &MainWindow::saveProjectAs);
    file->addSeparator();
    QAction* settings = add(file, QStringLiteral("Настройки игры"), &MainWindow::gameProperties);
    QAction* hud = add(file, QStringLiteral("Интерфейс игры..."), &MainWindow::interfaceLayout);
    hud->setToolTip(QStringLiteral("Где игра рисует жизни, очки и время уровня"));
    file->addSeparator();
    file->setToolTipsVisible(true);
    QAction* exit = file->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("Выход"));
    exit->setShortcut(QKeySequence::Quit);
    // Closing asks about unsaved changes (closeEvent).
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Правка"));
    edit->setObjectName(QStringLiteral("Правка"));
    addUndoActions(edit, undo_);
    projectActions_ = {saveAs, settings, hud, save};

    QMenu* objects = menuBar()->addMenu(QStringLiteral("Объекты"));
    objects->setObjectName(QStringLiteral("Объекты"));
    add(objects, QStringLiteral("Создать"), &MainWindow::createObject);
    add(objects, QStringLiteral("Загрузить"), &MainWindow::loadObject);

    QMenu* editors = menuBar()->addMenu(QStringLiteral("Редакторы"));
    editors->setObjectName(QStringLiteral("Редакторы"));
    add(editors, QStringLiteral("Редактор сценария"), &MainWindow::showScriptEditor);
    add(editors, QStringLiteral("Редактор уровня"), &MainWindow::showLevelEditor);
    add(editors, QStringLiteral("Редактор событий"), &MainWindow::showEventsEditor);

    // The level canvas zoom; the pane owns the actions and their shortcuts.
    QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
    view->setObjectName(QStringLiteral("Вид"));
    view->setToolTipsVisible(true);
    for (QAction* a : levelEditor_->zoomActions()) {
        a->setObjectName(a->text());
        view->addAction(a);
    }

    QMenu* run = menuBar()->addMenu(QStringLiteral("Запуск"));
    run->setObjectName(QStringLiteral("Запуск"));
    add(run, QStringLiteral("Конвертировать"), &MainWindow::convert);
    QAction* play = add(run, QStringLiteral("Просмотр"), &MainWindow::preview);
    play->setShortcut(Qt::Key_F9);
    play->setToolTip(QStringLiteral("Собрать игру для телефона и сыграть в неё в окне"));
    QAction* phone = add(run, QStringLiteral("Собрать для телефона"), &MainWindow::buildPhoneGame);
    phone->setShortcut(Qt::CTRL | Qt::Key_F9);
    phone->setToolTip(QStringLiteral("Записать игру в файлы .jar и .jad в папке bin проекта"));
    run->setToolTipsVisible(true);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("Справка"));
    add(help, QStringLiteral("Об авторах"), &MainWindow::about);

    projectMenus_ = {objects, editors, view, run};
    for (QAction* a : projectActions_)
        a->setEnabled(false);
    for (QMenu* m : projectMenus_)
        m->menuAction()->setEnabled(false);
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

bool MainWindow::foreignCodeAllowed()
{
    // Asked afresh each time: rows deleted in the sheet since opening no longer count.
    const std::vector<ForeignCode> foreign = foreignEventCode(session_.project());
    const QStringList foreignFiles = foreignTemplateCopies(session_.projectDir(), session_.folder());
    if ((foreign.empty() && foreignFiles.isEmpty()) || session_.foreignCodeAccepted())
        return true;
    if (!askForeignCode_(this, foreignCodeList(foreign, foreignFiles)
                                   + QStringLiteral("\nИгра выполнит этот код на вашем компьютере. "
                                                    "Запускайте, только если доверяете автору проекта.\n\n"
                                                    "Запустить?")))
        return false;
    session_.acceptForeignCode();
    return true;
}

void MainWindow::adopt(ProjectSession&& next)
{
    // Steps of another project have nothing to undo here.
    undo_->clear();
    session_.takeOver(std::move(next));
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
    if (!foreign.empty() || !foreignFiles.isEmpty())
        notice_(this, QStringLiteral("Открыть"),
                foreignCodeList(foreign, foreignFiles)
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
    if (newProjectReplacesOtherFile(file)
        && !askReplaceProject_(this, QStringLiteral("В папке «%1» уже есть проект. Заменить его новым, пустым?")
                                         .arg(QFileInfo(file).absolutePath())))
        return;
    adopt(ProjectSession::create(session_.places(), file));
}

void MainWindow::saveProject()
{
    session_.save();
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

void MainWindow::applySettings(const ProjectSettings& settings)
{
    session_.setSettings(settings);
    levelEditor_->setScreenSize(settings.screen);
    levelEditor_->redraw();
}

void MainWindow::changeSettings(const QString& stepName, const ProjectSettings& next)
{
    SnapshotAccess<ProjectSettings> settings;
    settings.capture = [this] { return session_.settings(); };
    settings.apply = [this](const ProjectSettings& chosen) { applySettings(chosen); };
    recordChange(undo_, stepName, settings, [&] { applySettings(next); });
    updateTitle();
}

void MainWindow::setScreenSize(const ScreenSize& size)
{
    ProjectSettings next = session_.settings();
    next.screen = size;
    applySettings(next);
    updateTitle();
}

void MainWindow::gameProperties()
{
    GamePropertiesDialog dialog(this);
    dialog.setGameProperties(session_.settings());
    dialog.setIconChooser([this](QWidget* parent) {
        return chooseFile_(parent, {FileRequest::Open, QStringLiteral("Значок игры"), session_.projectDir(),
                                    QStringLiteral("Рисунки PNG (*.png)"), QString()});
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    ProjectSettings chosen = session_.settings();
    dialog.applyGameProperties(chosen);
    // A PNG chosen just now joins the project's res folder, the JAR's root.
    if (!chosen.icon.isEmpty() && chosen.icon != session_.settings().icon)
        chosen.icon = importGameIcon(session_.projectDir(), chosen.icon);
    // Nothing chosen keeps the size the project has.
    if (dialog.chosenWidth() > 0 && dialog.chosenHeight() > 0)
        chosen.screen = {dialog.chosenWidth(), dialog.chosenHeight()};
    // One step to undo, the screen size included.
    changeSettings(QStringLiteral("настройки игры"), chosen);
}

void MainWindow::interfaceLayout()
{
    InterfaceLayoutDialog dialog(session_.settings().screen, session_.settings().layout, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ProjectSettings next = session_.settings();
    next.layout = dialog.layout();
    changeSettings(QStringLiteral("интерфейс игры"), next);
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

void MainWindow::convert()
{
    const ConversionResult result = convertGame(session_.project(), session_.folder(), session_.settings().layout);
    ConvertDialog dialog(this, result.notices);
    dialog.exec();
}

void MainWindow::preview()
{
    if (!foreignCodeAllowed())
        return;
    runGamePreview(this, session_.project(), session_.folder(), session_.settings());
}

void MainWindow::buildPhoneGame()
{
    if (!foreignCodeAllowed())
        return;
    const PhoneBuild build = buildForPhone(session_.project(), session_.folder(), session_.settings());
    notice_(this, QStringLiteral("Собрать для телефона"), phoneBuildReport(build));
}

void MainWindow::about()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace karvento

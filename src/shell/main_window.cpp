#include "shell/main_window.h"

#include "authoring/ui/new_object_dialog.h"
#include "codegen/converter.h"
#include "codegen/foreign_templates.h"
#include "codegen/ui/convert_dialog.h"
#include "events/code_recognition.h"
#include "events/ui/events_editor_pane.h"
#include "formats/object_format.h"
#include "formats/project_format.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "model/project.h"
#include "files/project_folder.h"
#include "model/ui/error_box.h"
#include "model/ui/questions.h"
#include "model/ui/undo_actions.h"
#include "model/snapshot_command.h"
#include "persistence/object_import.h"
#include "persistence/project_open_save.h"
#include "persistence/recent_projects.h"
#include "persistence/recovery.h"
#include "shell/about_dialog.h"
#include "game_build/phone_build.h"
#include "shell/game_preview_command.h"
#include "shell/game_properties_dialog.h"
#include "shell/interface_layout_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace karvento {

QString chooseFileWithDialog(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(request.kind == FileRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == FileRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void showNoticeWithMessageBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // The paths can be copied from the box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

namespace {
// A Да/Нет question; Esc answers Нет.
bool askYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& question, bool yesByDefault)
{
    QMessageBox box(icon, title, question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yesByDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
} // namespace

bool askRestoreWithMessageBox(QWidget* parent, const QString& question)
{
    return askYesNo(parent, QMessageBox::Question, QStringLiteral("Восстановление"), question, true);
}

bool askForeignCodeWithMessageBox(QWidget* parent, const QString& question)
{
    // Running what a stranger wrote is never the default.
    return askYesNo(parent, QMessageBox::Warning, QStringLiteral("Код не из редактора"), question, false);
}

namespace {
// The user's own settings file (the recent projects), apart from any project.
QString userSettingsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("karvento/karvento.ini"));
}

QString projectName(const QString& projectDir)
{
    return QDir(QDir::cleanPath(projectDir)).dirName();
}

// "Открыть" and "Новый" end by enabling the project menus whatever happened:
// a cancelled dialog or a refused file leaves projectDir to decide.
struct EnableProjectMenusAfter {
    MainWindow* window;
    ~EnableProjectMenusAfter() { window->enableProjectMenus(); }
};
}

MainWindow::MainWindow(Project& project, const ProgramFolder& folder, QWidget* parent)
    : QMainWindow(parent)
    , project_(project)
    , folder_(folder)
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
    FrScriptEditor1 = new ScriptEditorPane(project_, folder_, panes_);
    FrLevelEditor1 = new LevelEditorPane(project_, folder_, panes_);
    FrEventsEditor1 = new EventsEditorPane(project_, folder_, panes_);
    FrScriptEditor1->setUndoStack(undo_);
    FrLevelEditor1->setUndoStack(undo_);
    FrEventsEditor1->setUndoStack(undo_);
    connect(FrLevelEditor1, &LevelEditorPane::undoShowsLevel, this,
            [this](int level) { showUndoneLevel(level, FrLevelEditor1); });
    connect(FrEventsEditor1, &EventsEditorPane::undoShowsLevel, this,
            [this](int level) { showUndoneLevel(level, FrEventsEditor1); });
    panes_->addWidget(nothingShown_);
    panes_->addWidget(FrScriptEditor1);
    panes_->addWidget(FrLevelEditor1);
    panes_->addWidget(FrEventsEditor1);
    layout->addWidget(panes_, 1);
    // Two status bars sit under the panes; the first tells about the recovery file.
    status_ = new QStatusBar(central);
    layout->addWidget(status_);
    layout->addWidget(new QStatusBar(central));
    setCentralWidget(central);

    buildMenus();

    project_.currentLevel = 1;
    FrEventsEditor1->start();
    updateTitle();
    panes_->setCurrentWidget(nothingShown_);
    FrScriptEditor1->start();
    FrLevelEditor1->start();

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
}

bool MainWindow::hasUnsavedChanges() const
{
    return saved_.hasUnsavedChanges(project_, settings_);
}

void MainWindow::setScreenSize(const ScreenSize& size)
{
    settings_.screen = size;
    project_.screenWidth = size.width;
    project_.screenHeight = size.height;
    updateTitle();
}

bool MainWindow::settleUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    const QString question = QStringLiteral("Сохранить изменения в проекте «%1»?").arg(projectName(project_.projectDir));
    switch (askYesNoCancel_(this, question)) {
    case Answer::Yes:
        return runShowingErrors(this, [this] { saveProject(); });
    case Answer::No:
        // The user let the changes go: nothing is offered back later. They stay
        // known, though, until another project replaces them (a cancelled
        // file dialog after "Нет" keeps the window as it was).
        runShowingErrors(this, [this] { removeRecovery(project_.projectDir); });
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
    if (project_.projectDir.isEmpty()) {
        setWindowTitle(editor);
        setWindowModified(false);
        return;
    }
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(projectName(project_.projectDir), editor));
    setWindowModified(hasUnsavedChanges());
}

void MainWindow::showEditorTitle(const QString& editorName)
{
    editorName_ = editorName;
    updateTitle();
}

void MainWindow::writeRecoveryNow()
{
    if (project_.projectDir.isEmpty() || !hasUnsavedChanges())
        return;
    // A timer has no one to answer an error box: the status bar tells.
    try {
        writeRecovery(project_, settings_);
        status_->showMessage(QStringLiteral("Изменения записаны в файл восстановления «%1».")
                                 .arg(recoveryFilePath(project_.projectDir)));
    } catch (const KarventoError& e) {
        status_->showMessage(e.message());
    }
}

QStringList MainWindow::recentProjects() const
{
    const QSettings settings(userSettingsFile(), QSettings::IniFormat);
    return readRecentProjects(settings);
}

void MainWindow::rememberRecent(const QString& file)
{
    QSettings settings(userSettingsFile(), QSettings::IniFormat);
    writeRecentProjects(settings, withRecentProject(readRecentProjects(settings), file));
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = recentProjects();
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

void MainWindow::projectSaved()
{
    saved_.remember(project_, settings_);
    undo_->setClean();
    updateTitle();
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
    for (QAction* a : FrLevelEditor1->zoomActions()) {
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
    const std::vector<ForeignCode> foreign = foreignEventCode(project_);
    const QStringList foreignFiles = foreignTemplateCopies(project_.projectDir, folder_);
    if ((foreign.empty() && foreignFiles.isEmpty()) || foreignCodeAccepted_)
        return true;
    foreignCodeAccepted_ = askForeignCode_(this, foreignCodeList(foreign, foreignFiles)
                                                     + QStringLiteral("\nИгра выполнит этот код на вашем компьютере. "
                                                                      "Запускайте, только если доверяете автору проекта.\n\n"
                                                                      "Запустить?"));
    return foreignCodeAccepted_;
}

void MainWindow::clearProject()
{
    foreignCodeAccepted_ = false;
    // Steps of another project have nothing to undo here.
    undo_->clear();
    FrScriptEditor1->clear();
    FrLevelEditor1->clear();
    FrEventsEditor1->clear();
}

void MainWindow::enableProjectMenus()
{
    if (project_.projectDir.isEmpty())
        return;
    for (QAction* a : projectActions_)
        a->setEnabled(true);
    for (QMenu* m : projectMenus_)
        m->menuAction()->setEnabled(true);
    panes_->setCurrentWidget(FrScriptEditor1);
    showEditorTitle(QStringLiteral("Редактор сценария"));
    FrScriptEditor1->redraw();
}

void MainWindow::openProject()
{
    if (!settleUnsavedChanges())
        return;
    const QString file = chooseFile_(
        this, {FileRequest::Open, QStringLiteral("Открыть"), openProjectDialogFolder(folder_), QString(), QString()});
    if (file.isEmpty())
        return;
    openProjectFile(file);
}

void MainWindow::openProjectFile(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        throw KarventoError(QStringLiteral("Файл проекта «%1» не найден.").arg(file));
    const QString dir = QDir::toNativeSeparators(info.absolutePath());
    const bool restore = hasRecovery(dir)
        && askRestore_(this, QStringLiteral("Проект «%1» был закрыт, не сохранив последних изменений. "
                                            "Восстановить их из файла восстановления?")
                                 .arg(projectName(dir)));
    // Read everything before anything is cleared: a refused file leaves the
    // open project as it was.
    const ProjectSettings settings = restore ? readRecoverySettings(dir) : readProjectSettings(dir);
    clearProject();
    const EnableProjectMenusAfter enableAfter{this};
    readProject(project_, folder_, restore ? recoveryFilePath(dir) : info.absoluteFilePath());
    settings_ = settings;
    setScreenSize(settings_.screen);
    if (restore) {
        saved_.rememberAsUnsaved();
    } else {
        saved_.remember(project_, settings_);
        removeRecovery(dir);
    }
    rememberRecent(info.absoluteFilePath());
    FrScriptEditor1->redraw();
    FrScriptEditor1->loadThumbnails();
    FrLevelEditor1->reload();
    updateTitle();
    const std::vector<ForeignCode> foreign = foreignEventCode(project_);
    const QStringList foreignFiles = foreignTemplateCopies(project_.projectDir, folder_);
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
    const QString file = chooseFile_(this, {FileRequest::Save, QStringLiteral("Новый"), newProjectDialogFolder(folder_),
                                            format.nameFilter, format.suffix});
    if (file.isEmpty())
        return;
    // The file is always project.prg, whatever name was typed: ask before
    // another project in that folder is overwritten.
    if (newProjectReplacesOtherFile(file)
        && QMessageBox::question(this, QStringLiteral("Новый"),
                                 QStringLiteral("В папке «%1» уже есть проект. Заменить его новым, пустым?")
                                     .arg(QFileInfo(file).absolutePath()))
            != QMessageBox::Yes)
        return;
    clearProject();
    const EnableProjectMenusAfter enableAfter{this};
    const QString previousDir = project_.projectDir;
    createNewProject(project_, file);
    // A new project starts from the defaults, never from the previous project.
    const ProjectSettings settings = defaultProjectSettings(project_.projectDir);
    try {
        writeProjectSettings(project_.projectDir, settings);
    } catch (...) {
        project_.projectDir = previousDir;
        throw;
    }
    settings_ = settings;
    setScreenSize(settings_.screen);
    removeRecovery(project_.projectDir);
    projectSaved();
    rememberRecent(ProjectFolder(project_.projectDir).projectFile());
}

void MainWindow::saveProject()
{
    karvento::saveProject(project_);
    writeProjectSettings(project_.projectDir, settings_);
    projectSaved();
    removeRecovery(project_.projectDir);
    rememberRecent(ProjectFolder(project_.projectDir).projectFile());
}

void MainWindow::saveProjectAs()
{
    // The dialog lists every file: only the suffix comes from the format.
    const QString file = chooseFile_(this, {FileRequest::Save, QStringLiteral("Сохранить как ..."),
                                            saveAsDialogFolder(folder_), QString(), projectFileFormat().suffix});
    if (!file.isEmpty()) {
        karvento::saveProjectAs(project_, file);
        // The copy carries its settings along (unless it lands in the project itself).
        const QString copyDir = QFileInfo(file).absolutePath();
        if (QDir(copyDir) != QDir(project_.projectDir))
            writeProjectSettings(copyDir, settings_);
    }
}

void MainWindow::gameProperties()
{
    GamePropertiesDialog dialog(this);
    dialog.setGameProperties(settings_);
    dialog.setIconChooser([this](QWidget* parent) {
        return chooseFile_(parent, {FileRequest::Open, QStringLiteral("Значок игры"), project_.projectDir,
                                    QStringLiteral("Рисунки PNG (*.png)"), QString()});
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    ProjectSettings chosen = settings_;
    dialog.applyGameProperties(chosen);
    // A PNG chosen just now joins the project's res folder, the JAR's root.
    if (!chosen.icon.isEmpty() && chosen.icon != settings_.icon)
        chosen.icon = importGameIcon(project_.projectDir, chosen.icon);
    // One step to undo, the screen size included.
    SnapshotAccess<ProjectSettings> properties;
    properties.capture = [this] { return settings_; };
    properties.apply = [this](const ProjectSettings& settings) {
        settings_ = settings;
        setScreenSize(settings.screen);
        FrLevelEditor1->redraw();
    };
    recordChange(undo_, QStringLiteral("настройки игры"), properties, [&] {
        settings_.gameName = chosen.gameName;
        settings_.vendor = chosen.vendor;
        settings_.version = chosen.version;
        settings_.icon = chosen.icon;
        settings_.layout = chosen.layout;
        // Nothing chosen keeps the size the project has.
        if (dialog.chosenWidth() > 0 && dialog.chosenHeight() > 0)
            setScreenSize({dialog.chosenWidth(), dialog.chosenHeight()});
    });
    updateTitle();
    FrLevelEditor1->redraw();
}

void MainWindow::interfaceLayout()
{
    InterfaceLayoutDialog dialog(settings_.screen, settings_.layout, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SnapshotAccess<InterfaceLayout> layout;
    layout.capture = [this] { return settings_.layout; };
    layout.apply = [this](const InterfaceLayout& chosen) { settings_.layout = chosen; };
    recordChange(undo_, QStringLiteral("интерфейс игры"), layout, [&] { settings_.layout = dialog.layout(); });
    updateTitle();
}

void MainWindow::createObject()
{
    NewObjectDialog chooser(folder_, this);
    chooser.exec();
}

void MainWindow::loadObject()
{
    const QString file = chooseFile_(this, {FileRequest::Open, QStringLiteral("Загрузить"), folder_.objects(),
                                            objectFilesNameFilter(), QString()});
    if (file.isEmpty())
        return;
    // Only the bare name counts: the object comes from the library into the
    // project's own folder, which then is what the project reads.
    const QString name = QFileInfo(file).fileName();
    ProjectCopy copy = ProjectCopy::Keep;
    if (projectCopyDiffers(project_, folder_, name)) {
        switch (askYesNoCancel_(this, QStringLiteral("В проекте «%1» уже есть другой объект «%2». Заменить его объектом из "
                                              "библиотеки? Замена изменит только этот проект.\n\n"
                                              "«Нет» загрузит объект проекта как есть.")
                                   .arg(projectName(project_.projectDir), name))) {
        case Answer::Yes:
            copy = ProjectCopy::ReplaceFromLibrary;
            break;
        case Answer::No:
            break;
        case Answer::Cancel:
            return;
        }
    }
    FrLevelEditor1->importObjectFile(name, copy);
}

void MainWindow::showScriptEditor()
{
    showEditorTitle(QStringLiteral("Редактор сценария"));
    panes_->setCurrentWidget(FrScriptEditor1);
    try {
        FrScriptEditor1->refreshThumbnail(FrLevelEditor1->canvasImage());
    } catch (...) {
        // The list is still redrawn; the error box follows.
        FrScriptEditor1->redraw();
        throw;
    }
    FrScriptEditor1->redraw();
}

void MainWindow::showLevelEditor()
{
    showEditorTitle(QStringLiteral("Редактор уровня"));
    panes_->setCurrentWidget(FrLevelEditor1);
    FrLevelEditor1->reload();
    FrLevelEditor1->redraw();
}

void MainWindow::showUndoneLevel(int level, QWidget* editor)
{
    if (level == project_.currentLevel && panes_->currentWidget() == editor)
        return;
    if (level != project_.currentLevel)
        FrScriptEditor1->levelsRowClick(level);
    runShowingErrors(this, [&] {
        if (editor == FrLevelEditor1)
            showLevelEditor();
        else
            showEventsEditor();
    });
}

void MainWindow::showEventsEditor()
{
    showEditorTitle(QStringLiteral("Редактор событий"));
    panes_->setCurrentWidget(FrEventsEditor1);
    FrEventsEditor1->reload();
}

void MainWindow::convert()
{
    const ConversionResult result = convertGame(project_, folder_, settings_.layout);
    ConvertDialog dialog(this, result.notices);
    dialog.exec();
}

void MainWindow::preview()
{
    if (!foreignCodeAllowed())
        return;
    runGamePreview(this, project_, folder_, settings_);
}

void MainWindow::buildPhoneGame()
{
    if (!foreignCodeAllowed())
        return;
    const PhoneBuild build = buildForPhone(project_, folder_, settings_);
    notice_(this, QStringLiteral("Собрать для телефона"), phoneBuildReport(build));
}

void MainWindow::about()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace karvento

#include "shell/main_window.h"

#include "authoring/ui/new_object_dialog.h"
#include "codegen/converter.h"
#include "codegen/ui/convert_dialog.h"
#include "events/ui/events_editor_pane.h"
#include "formats/object_format.h"
#include "formats/project_format.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "model/project.h"
#include "persistence/project_open_save.h"
#include "shell/about_dialog.h"
#include "shell/game_preview_command.h"
#include "shell/game_properties_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStatusBar>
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

namespace {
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
    panes_ = new QStackedWidget(central);
    nothingShown_ = new QWidget(panes_);
    FrScriptEditor1 = new ScriptEditorPane(project_, folder_, panes_);
    FrLevelEditor1 = new LevelEditorPane(project_, folder_, panes_);
    FrEventsEditor1 = new EventsEditorPane(project_, folder_, panes_);
    panes_->addWidget(nothingShown_);
    panes_->addWidget(FrScriptEditor1);
    panes_->addWidget(FrLevelEditor1);
    panes_->addWidget(FrEventsEditor1);
    layout->addWidget(panes_, 1);
    // Two status bars sit under the panes; nothing writes into them.
    layout->addWidget(new QStatusBar(central));
    layout->addWidget(new QStatusBar(central));
    setCentralWidget(central);

    buildMenus();

    project_.currentLevel = 1;
    FrEventsEditor1->start();
    setWindowTitle(QStringLiteral("Karvento - Редактор сценария"));
    panes_->setCurrentWidget(nothingShown_);
    FrScriptEditor1->start();
    FrLevelEditor1->start();
}

MainWindow::~MainWindow() = default;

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
    add(file, QStringLiteral("Открыть"), &MainWindow::openProject);
    add(file, QStringLiteral("Новый"), &MainWindow::newProject);
    file->addSeparator();
    QAction* save = add(file, QStringLiteral("Сохранить"), &MainWindow::saveProject);
    QAction* saveAs = add(file, QStringLiteral("Сохранить как ..."), &MainWindow::saveProjectAs);
    file->addSeparator();
    QAction* settings = add(file, QStringLiteral("Настройки игры"), &MainWindow::gameProperties);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("Выход"));
    // Nothing is saved and nothing is asked.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    projectActions_ = {saveAs, settings, save};

    QMenu* objects = menuBar()->addMenu(QStringLiteral("Объекты"));
    objects->setObjectName(QStringLiteral("Объекты"));
    add(objects, QStringLiteral("Создать"), &MainWindow::createObject);
    add(objects, QStringLiteral("Загрузить"), &MainWindow::loadObject);

    QMenu* editors = menuBar()->addMenu(QStringLiteral("Редакторы"));
    editors->setObjectName(QStringLiteral("Редакторы"));
    add(editors, QStringLiteral("Редактор сценария"), &MainWindow::showScriptEditor);
    add(editors, QStringLiteral("Редактор уровня"), &MainWindow::showLevelEditor);
    add(editors, QStringLiteral("Редактор событий"), &MainWindow::showEventsEditor);

    QMenu* run = menuBar()->addMenu(QStringLiteral("Запуск"));
    run->setObjectName(QStringLiteral("Запуск"));
    add(run, QStringLiteral("Конвертировать"), &MainWindow::convert);
    add(run, QStringLiteral("Просмотр"), &MainWindow::preview);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("Справка"));
    add(help, QStringLiteral("Об авторах"), &MainWindow::about);

    projectMenus_ = {objects, editors, run};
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
    try {
        command();
    } catch (const KarventoError& e) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), e.message());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QString::fromUtf8(e.what()));
    }
}

void MainWindow::clearProject()
{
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
    setWindowTitle(QStringLiteral("Karvento - Редактор сценария"));
    FrScriptEditor1->redraw();
}

void MainWindow::openProject()
{
    clearProject();
    const EnableProjectMenusAfter enableAfter{this};
    const QString file = chooseFile_(
        this, {FileRequest::Open, QStringLiteral("Открыть"), openProjectDialogFolder(folder_), QString(), QString()});
    if (file.isEmpty())
        return;
    readProject(project_, folder_, file);
    FrScriptEditor1->redraw();
    FrLevelEditor1->reload();
}

void MainWindow::newProject()
{
    clearProject();
    const EnableProjectMenusAfter enableAfter{this};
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
    createNewProject(project_, file);
}

void MainWindow::saveProject()
{
    karvento::saveProject(project_);
}

void MainWindow::saveProjectAs()
{
    // The dialog lists every file: only the suffix comes from the format.
    const QString file = chooseFile_(this, {FileRequest::Save, QStringLiteral("Сохранить как ..."),
                                            saveAsDialogFolder(folder_), QString(), projectFileFormat().suffix});
    if (!file.isEmpty())
        karvento::saveProjectAs(project_, file);
}

void MainWindow::gameProperties()
{
    GamePropertiesDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    project_.screenWidth = dialog.chosenWidth();
    project_.screenHeight = dialog.chosenHeight();
    FrLevelEditor1->redraw();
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
    // Only the bare name counts: the import reads from the object library.
    FrLevelEditor1->importObjectFile(QFileInfo(file).fileName());
}

void MainWindow::showScriptEditor()
{
    setWindowTitle(QStringLiteral("Karvento - Редактор сценария"));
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
    setWindowTitle(QStringLiteral("Karvento - Редактор уровня"));
    panes_->setCurrentWidget(FrLevelEditor1);
    FrLevelEditor1->reload();
    FrLevelEditor1->redraw();
}

void MainWindow::showEventsEditor()
{
    setWindowTitle(QStringLiteral("Karvento - Редактор событий"));
    panes_->setCurrentWidget(FrEventsEditor1);
    FrEventsEditor1->reload();
}

void MainWindow::convert()
{
    convertProject(project_, folder_);
    ConvertDialog dialog(this);
    dialog.exec();
}

void MainWindow::preview()
{
    runGamePreview(this, project_, folder_);
}

void MainWindow::about()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace karvento

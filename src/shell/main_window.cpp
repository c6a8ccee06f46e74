#include "shell/main_window.h"

#include "authoring/ui/new_object_dialog.h"
#include "codegen/converter.h"
#include "codegen/ui/convert_dialog.h"
#include "events/ui/events_editor_pane.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "model/project.h"
#include "persistence/project_file.h"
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
    TMainform* window;
    ~EnableProjectMenusAfter() { window->enableProjectMenus(); }
};
}

TMainform::TMainform(Project& project, const ProgramFolder& folder, QWidget* parent)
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
    FrScriptEditor1 = new TFrScriptEditor(project_, folder_, panes_);
    FrLevelEditor1 = new TFrLevelEditor(project_, folder_, panes_);
    FrEventsEditor1 = new TFrEventsEditor(project_, folder_, panes_);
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

TMainform::~TMainform() = default;

void TMainform::buildMenus()
{
    auto add = [this](QMenu* menu, const QString& text, void (TMainform::*command)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(text);
        connect(a, &QAction::triggered, this, [this, command] { guarded([this, command] { (this->*command)(); }); });
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("Файл"));
    add(file, QStringLiteral("Открыть"), &TMainform::openProject);
    add(file, QStringLiteral("Новый"), &TMainform::newProject);
    file->addSeparator();
    QAction* save = add(file, QStringLiteral("Сохранить"), &TMainform::saveProject);
    QAction* saveAs = add(file, QStringLiteral("Сохранить как ..."), &TMainform::saveProjectAs);
    file->addSeparator();
    QAction* settings = add(file, QStringLiteral("Настройки игры"), &TMainform::gameProperties);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("Выход"));
    // Nothing is saved and nothing is asked.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    projectActions_ = {saveAs, settings, save};

    QMenu* objects = menuBar()->addMenu(QStringLiteral("Объекты"));
    objects->setObjectName(QStringLiteral("Объекты"));
    add(objects, QStringLiteral("Создать"), &TMainform::createObject);
    add(objects, QStringLiteral("Загрузить"), &TMainform::loadObject);

    QMenu* editors = menuBar()->addMenu(QStringLiteral("Редакторы"));
    editors->setObjectName(QStringLiteral("Редакторы"));
    add(editors, QStringLiteral("Редактор сценария"), &TMainform::showScriptEditor);
    add(editors, QStringLiteral("Редактор уровня"), &TMainform::showLevelEditor);
    add(editors, QStringLiteral("Редактор событий"), &TMainform::showEventsEditor);

    QMenu* run = menuBar()->addMenu(QStringLiteral("Запуск"));
    run->setObjectName(QStringLiteral("Запуск"));
    add(run, QStringLiteral("Конвертировать"), &TMainform::convert);
    add(run, QStringLiteral("Просмотр"), &TMainform::preview);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("Справка"));
    add(help, QStringLiteral("Об авторах"), &TMainform::about);

    projectMenus_ = {objects, editors, run};
    for (QAction* a : projectActions_)
        a->setEnabled(false);
    for (QMenu* m : projectMenus_)
        m->menuAction()->setEnabled(false);
}

QAction* TMainform::action(const QString& text) const
{
    return findChild<QAction*>(text);
}

QMenu* TMainform::menu(const QString& title) const
{
    return findChild<QMenu*>(title);
}

QWidget* TMainform::visibleEditor() const
{
    QWidget* current = panes_->currentWidget();
    return current == nothingShown_ ? nullptr : current;
}

void TMainform::guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const KarventoError& e) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), e.message());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QString::fromUtf8(e.what()));
    }
}

void TMainform::clearProject()
{
    FrScriptEditor1->clear();
    FrLevelEditor1->clear();
    FrEventsEditor1->clear();
}

void TMainform::enableProjectMenus()
{
    if (project_.projectDir.isEmpty())
        return;
    for (QAction* a : projectActions_)
        a->setEnabled(true);
    for (QMenu* m : projectMenus_)
        m->menuAction()->setEnabled(true);
    panes_->setCurrentWidget(FrScriptEditor1);
    setWindowTitle(QStringLiteral("Karvento - Редактор сценария"));
    FrScriptEditor1->pereris();
}

void TMainform::openProject()
{
    clearProject();
    const EnableProjectMenusAfter enableAfter{this};
    const QString file = chooseFile_(this, {FileRequest::Open, QStringLiteral("Открыть"), folder_.projects(), QString(), QString()});
    if (file.isEmpty())
        return;
    readProject(project_, folder_, file);
    FrScriptEditor1->pereris();
    FrLevelEditor1->start1();
}

void TMainform::newProject()
{
    clearProject();
    const EnableProjectMenusAfter enableAfter{this};
    const QString file = chooseFile_(this, {FileRequest::Save, QStringLiteral("Новый"), folder_.projects(),
                                            QStringLiteral("файл проекта (*.prg)"), QStringLiteral("prg")});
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

void TMainform::saveProject()
{
    project_.saveAsFlag = false;
    ::saveProject(project_);
}

void TMainform::saveProjectAs()
{
    project_.saveAsFlag = true;
    const QString file = chooseFile_(this, {FileRequest::Save, QStringLiteral("Сохранить как ..."), folder_.src(),
                                            QString(), QStringLiteral("prg")});
    if (!file.isEmpty())
        writeProject(project_, file, QStringLiteral("fdgdf"));
    project_.saveAsFlag = false;
}

void TMainform::gameProperties()
{
    TfmGameProperties dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    project_.screenWidth = dialog.chosenWidth();
    project_.screenHeight = dialog.chosenHeight();
    FrLevelEditor1->pereris();
}

void TMainform::createObject()
{
    TFmNewObject chooser(folder_, this);
    chooser.exec();
}

void TMainform::loadObject()
{
    const QString file = chooseFile_(this, {FileRequest::Open, QStringLiteral("Загрузить"), folder_.objects(),
                                            QStringLiteral("файл фонового объекта (*.obf);;"
                                                           "файл активного объекта (*.oba);;"
                                                           "файл  объекта полосы (*.obl)"),
                                            QString()});
    if (file.isEmpty())
        return;
    // Only the bare name counts: the import reads from the object library.
    FrLevelEditor1->importObject(QFileInfo(file).fileName());
}

void TMainform::showScriptEditor()
{
    setWindowTitle(QStringLiteral("Karvento - Редактор сценария"));
    panes_->setCurrentWidget(FrScriptEditor1);
    try {
        FrScriptEditor1->refreshThumbnail(FrLevelEditor1->canvasImage());
    } catch (...) {
        // The list is still redrawn; the error box follows.
        FrScriptEditor1->pereris();
        throw;
    }
    FrScriptEditor1->pereris();
}

void TMainform::showLevelEditor()
{
    setWindowTitle(QStringLiteral("Karvento - Редактор уровня"));
    panes_->setCurrentWidget(FrLevelEditor1);
    FrLevelEditor1->start1();
    FrLevelEditor1->pereris();
}

void TMainform::showEventsEditor()
{
    setWindowTitle(QStringLiteral("Karvento - Редактор событий"));
    panes_->setCurrentWidget(FrEventsEditor1);
    FrEventsEditor1->start1();
}

void TMainform::convert()
{
    convertProject(project_, folder_);
    TfmConvert dialog(this);
    dialog.exec();
}

void TMainform::preview()
{
    runGamePreview(this, project_, folder_);
}

void TMainform::about()
{
    TfmAbout dialog(this);
    dialog.exec();
}

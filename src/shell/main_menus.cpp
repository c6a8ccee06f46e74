// The main window's menu bar: every item named as the user sees it, each
// running its command through guarded() so that an error is shown and the
// program goes on.
#include "shell/main_window.h"

#include "levels/ui/level_canvas_keys.h"
#include "levels/ui/level_editor_pane.h"
#include "model/ui/undo_actions.h"
#include "shell/start_page.h"

#include <QDir>
#include <QDockWidget>
#include <QMenuBar>

namespace karvento {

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
    add(file, QStringLiteral("Новый из примера…"), &MainWindow::newFromExample);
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
    QAction* variables = add(file, QStringLiteral("Переменные игры…"), &MainWindow::gameVariables);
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
    // The level canvas's selection; the pane owns the actions and their keys.
    edit->addSeparator();
    for (QAction* a : levelEditor_->canvasKeys()->editActions()) {
        a->setObjectName(a->text());
        a->setVisible(false); // shown with the level editor
        edit->addAction(a);
    }
    projectActions_ = {saveAs, settings, hud, variables, save};

    QMenu* objects = menuBar()->addMenu(QStringLiteral("Объекты"));
    objects->setObjectName(QStringLiteral("Объекты"));
    add(objects, QStringLiteral("Создать"), &MainWindow::createObject);
    add(objects, QStringLiteral("Загрузить"), &MainWindow::loadObject);
    add(objects, QStringLiteral("Импорт карты Tiled (.tmx)…"), &MainWindow::importTiledMap);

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
    // The level canvas's grid: on or off, and how fine.
    view->addSeparator();
    QAction* grid = levelEditor_->canvasKeys()->gridAction();
    grid->setObjectName(grid->text());
    view->addAction(grid);
    QMenu* gridSize = view->addMenu(QStringLiteral("Размер сетки"));
    gridSize->setObjectName(QStringLiteral("Размер сетки"));
    for (QAction* a : levelEditor_->canvasKeys()->gridSizeActions()) {
        a->setObjectName(a->text());
        gridSize->addAction(a);
    }
    view->addAction(objectsDock_->toggleViewAction());
    // The error list hides when closed; the last build's problems stay in it.
    view->addAction(errorDock_->toggleViewAction());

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
    add(help, QStringLiteral("Руководство"), &MainWindow::showGuide)->setShortcut(Qt::Key_F1);
    add(help, QStringLiteral("Об авторах"), &MainWindow::about);

    projectMenus_ = {objects, editors, view, run};
    for (QAction* a : projectActions_)
        a->setEnabled(false);
    for (QMenu* m : projectMenus_)
        m->menuAction()->setEnabled(false);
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
    startPage_->showRecent(recent);
}

} // namespace karvento

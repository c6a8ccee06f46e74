/*
 * Fills the menu bar and ties its items to the commands handed over in MenuCommands. Items made by
 * add() run through the window's guard, while the level canvas and the docks lend actions of their
 * own, which are only placed here. Menus stand on the bar in the order the constructor makes them.
 * Afterwards the window steers the result through two calls: setProjectOpen() turns the project's
 * items on or off, and showRecent() refills the list of recent projects.
 */
#include "shell/main_menus.h"

#include "game_settings/ui/game_settings_commands.h"
#include "levels/ui/level_canvas_keys.h"
#include "levels/ui/level_editor_pane.h"
#include "model/ui/undo_actions.h"
#include "shell/editor_panes.h"
#include "shell/project_commands.h"
#include "shell/run_commands.h"

#include <QDir>
#include <QDockWidget>
#include <QMenuBar>

namespace karvento {

// The commands are kept as references and bare pointers, so what they point to must outlive any
// use of the menus. The level editor and both docks are asked for their actions while the menus
// are built, so they must exist before this runs.
MainMenus::MainMenus(QMenuBar* bar, MenuCommands commands)
    : QObject(bar)
    , bar_(bar)
    , commands_(std::move(commands))
{
    buildFileMenu();
    buildEditMenu();

    QMenu* objects = addMenu(QStringLiteral("Объекты"));
    add(objects, QStringLiteral("Создать"), [this] { commands_.project.createObject(); });
    add(objects, QStringLiteral("Загрузить"), [this] { commands_.project.loadObject(); });
    add(objects, QStringLiteral("Импорт карты Tiled (.tmx)…"), commands_.importTiledMap);

    QMenu* editors = addMenu(QStringLiteral("Редакторы"));
    // The lambdas capture this reference, which stands for the panes object itself and not for the
    // local name, so they stay valid after the constructor returns.
    EditorPanes& panes = commands_.panes;
    add(editors, QStringLiteral("Редактор сценария"), [&panes] { panes.showScriptEditor(); });
    add(editors, QStringLiteral("Редактор уровня"), [&panes] { panes.showLevelEditor(); });
    add(editors, QStringLiteral("Редактор событий"), [&panes] { panes.showEventsEditor(); });

    buildViewMenu();
    buildRunMenu();

    QMenu* help = addMenu(QStringLiteral("Справка"));
    add(help, QStringLiteral("Руководство"), commands_.showGuide)->setShortcut(Qt::Key_F1);
    add(help, QStringLiteral("Об авторах"), commands_.about);

    // Found by the object names that addMenu() gave them, so these titles must match the ones in
    // buildViewMenu() and buildRunMenu() to the letter. findChild returns null for an unknown
    // name, and setProjectOpen() uses each entry unchecked.
    projectMenus_ = {objects, editors, bar_->findChild<QMenu*>(QStringLiteral("Вид")),
                     bar_->findChild<QMenu*>(QStringLiteral("Запуск"))};
    setProjectOpen(false);
}

// The title doubles as the object name, by which the constructor finds menus again. QMenu shows no
// tool tips unless told to, hence the switch.
QMenu* MainMenus::addMenu(const QString& title)
{
    QMenu* menu = bar_->addMenu(title);
    menu->setObjectName(title);
    menu->setToolTipsVisible(true);
    return menu;
}

// The text doubles as the object name, so rewording an item also changes the key it is looked up
// by. The lambda keeps its own copy of the command, and the action is returned so that a caller
// can add a shortcut or a tool tip.
QAction* MainMenus::add(QMenu* menu, const QString& text, std::function<void()> command)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(text);
    connect(a, &QAction::triggered, this, [this, command] { commands_.guarded(command); });
    return a;
}

void MainMenus::buildFileMenu()
{
    ProjectCommands& project = commands_.project;
    GameSettingsCommands& settings = commands_.settings;
    QMenu* file = addMenu(QStringLiteral("Файл"));
    add(file, QStringLiteral("Открыть"), [&project] { project.openProject(); })->setShortcut(QKeySequence::Open);
    add(file, QStringLiteral("Новый"), [&project] { project.newProject(); })->setShortcut(QKeySequence::New);
    add(file, QStringLiteral("Новый из примера…"), [&project] { project.newFromExample(); });
    // A submenu of the file menu, so it is not made by addMenu(), which puts menus on the bar. It
    // stays empty until showRecent() fills it.
    recentMenu_ = file->addMenu(QStringLiteral("Последние проекты"));
    recentMenu_->setObjectName(QStringLiteral("Последние проекты"));
    recentMenu_->setToolTipsVisible(true);
    file->addSeparator();
    QAction* save = add(file, QStringLiteral("Сохранить"), [&project] { project.saveProject(); });
    save->setShortcut(QKeySequence::Save);
    QAction* saveAs = add(file, QStringLiteral("Сохранить как ..."), [&project] { project.saveProjectAs(); });
    file->addSeparator();
    QAction* properties = add(file, QStringLiteral("Настройки игры"), [&settings] { settings.gameProperties(); });
    QAction* hud = add(file, QStringLiteral("Интерфейс игры..."), [&settings] { settings.interfaceLayout(); });
    hud->setToolTip(QStringLiteral("Где игра рисует жизни, очки и время уровня"));
    QAction* variables = add(file, QStringLiteral("Переменные игры…"), [&settings] { settings.gameVariables(); });
    file->addSeparator();
    // Connected by hand and not through add(), so this command runs outside the guard and the
    // object name has to be set here.
    QAction* exit = file->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("Выход"));
    exit->setShortcut(QKeySequence::Quit);
    // Closing asks about a running build and unsaved changes (the window's closeEvent).
    connect(exit, &QAction::triggered, this, [this] { commands_.exit(); });
    // Opening, creating, the recent projects and leaving are not in this list: they must work
    // while no project is open.
    projectActions_ = {saveAs, properties, hud, variables, save};
}

void MainMenus::buildEditMenu()
{
    QMenu* edit = addMenu(QStringLiteral("Правка"));
    addUndoActions(edit, commands_.undo);
    // The level canvas's selection; the pane owns the actions and their keys.
    edit->addSeparator();
    for (QAction* a : commands_.panes.levelEditor()->canvasKeys()->editActions()) {
        a->setObjectName(a->text());
        a->setVisible(false); // shown with the level editor
        edit->addAction(a);
    }
}

void MainMenus::buildViewMenu()
{
    // The level canvas zoom; the pane owns the actions and their shortcuts.
    LevelEditorPane* levels = commands_.panes.levelEditor();
    QMenu* view = addMenu(QStringLiteral("Вид"));
    // Adding an action to a menu does not hand over its ownership. The menu shows the pane's own
    // object, so its enabled and checked state is the same in both places.
    for (QAction* a : levels->zoomActions()) {
        a->setObjectName(a->text());
        view->addAction(a);
    }
    // The level canvas's grid: on or off, and how fine.
    view->addSeparator();
    QAction* grid = levels->canvasKeys()->gridAction();
    grid->setObjectName(grid->text());
    view->addAction(grid);
    QMenu* gridSize = view->addMenu(QStringLiteral("Размер сетки"));
    gridSize->setObjectName(QStringLiteral("Размер сетки"));
    for (QAction* a : levels->canvasKeys()->gridSizeActions()) {
        a->setObjectName(a->text());
        gridSize->addAction(a);
    }
    // A dock's toggle action follows the dock's visibility by itself, so the tick stays right also
    // when the window shows or hides the dock.
    view->addAction(commands_.objectsDock->toggleViewAction());
    // The error list hides when closed; the last build's problems stay in it.
    view->addAction(commands_.errorDock->toggleViewAction());
}

void MainMenus::buildRunMenu()
{
    RunCommands& run = commands_.run;
    QMenu* menu = addMenu(QStringLiteral("Запуск"));
    add(menu, QStringLiteral("Конвертировать"), [&run] { run.convert(); });
    QAction* play = add(menu, QStringLiteral("Просмотр"), [&run] { run.preview(); });
    play->setShortcut(Qt::Key_F9);
    play->setToolTip(QStringLiteral("Собрать игру для телефона и сыграть в неё в окне"));
    QAction* phone = add(menu, QStringLiteral("Собрать для телефона"), [&run] { run.buildPhoneGame(); });
    phone->setShortcut(Qt::CTRL | Qt::Key_F9);
    phone->setToolTip(QStringLiteral("Записать игру в файлы .jar и .jad в папке bin проекта"));
    QAction* install = add(menu, QStringLiteral("Установить на телефон"), [&run] { run.installOnPhone(); });
    install->setShortcut(Qt::SHIFT | Qt::Key_F9);
    install->setToolTip(QStringLiteral("Собрать игру и раздать её по Wi-Fi: телефон скачает её по ссылке или QR-коду"));
    QAction* computer = add(menu, QStringLiteral("Собрать для компьютера"), [&run] { run.buildComputerGame(); });
    computer->setToolTip(
        QStringLiteral("Записать игру в файл НАЗВАНИЕ-pc.jar в папке bin: он запускается на любом компьютере с Java"));
}

void MainMenus::setProjectOpen(bool open)
{
    for (QAction* a : projectActions_)
        a->setEnabled(open);
    // Switching off the menu's own action greys its title on the bar; the items inside keep their
    // own state for when it is switched on again.
    for (QMenu* m : projectMenus_)
        m->menuAction()->setEnabled(open);
}

void MainMenus::showRecent(const QStringList& recent)
{
    // Deletes the actions made by the last call, and their connections with them, so a refill
    // leaves no doubles.
    recentMenu_->clear();
    for (int i = 0; i < recent.size(); ++i) {
        const QString file = recent.at(i);
        // The digit after & is the item's access key, so the first project gets 1. The path goes
        // in last, so a path that holds a marker such as %1 is not filled in by mistake.
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
        a->setToolTip(file);
        connect(a, &QAction::triggered, this,
                [this, file] { commands_.guarded([this, file] { commands_.project.openChosenProject(file); }); });
    }
    // With no recent projects the submenu is greyed instead of opening empty.
    recentMenu_->menuAction()->setEnabled(!recent.isEmpty());
}

} // namespace karvento

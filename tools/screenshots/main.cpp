// Takes the README's pictures of the start page and the three editors from the real main window,
// and of the expression constructor with the shipped lists and the layout of
// the game's display.
// Usage: karvento_screenshots PROJECT_FILE OUTPUT_FOLDER (program folder from
// KARVENTO_HOME or beside the executable).
#include "events/token_lists.h"
#include "events/ui/events_editor_pane.h"
#include "events/ui/expression_constructor_dialog.h"
#include "levels/ui/level_editor_pane.h"
#include "levels/ui/level_views.h"
#include "levels/ui/script_editor_pane.h"
#include "model/errors.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "game_settings/ui/interface_layout_dialog.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QDir>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

using namespace karvento;

namespace {
bool shoot(QWidget& window, const QString& file)
{
    QApplication::processEvents();
    const bool ok = window.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// A left click as the user makes it, in the view's own coordinates.
void press(QWidget& view, const QPoint& at)
{
    QApplication::processEvents();
    const QPointF local(at);
    const QPointF global(view.mapToGlobal(at));
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &up);
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: karvento_screenshots PROJECT_FILE OUTPUT_FOLDER\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString projectFile = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const ProgramFolder folder = ProgramFolder::locate(QApplication::applicationDirPath());
    // The pictures must not leave the example in the user's recent list.
    QTemporaryDir userSettings;
    MainWindow window(folder, userSettings.filePath(QStringLiteral("karvento.ini")));
    window.resize(1280, 800);
    window.show();
    bool ok = true;
    ok &= shoot(window, out.filePath("start-page.png"));
    window.setFileChooser([&](QWidget*, const FileRequest&) { return projectFile; });
    window.action(QStringLiteral("Открыть"))->trigger();
    if (!window.session().isOpen()) {
        std::fprintf(stderr, "could not open %s\n", argv[1]);
        return 1;
    }
    window.action(QStringLiteral("Редактор уровня"))->trigger();
    // The player selected, so that «Свойства» shows a placement.
    const PlacedActive& player = window.session().project().activePlaced[1][1];
    press(*window.levelEditor()->canvasView(), QPoint(player.x + 4, player.y + 4));
    ok &= shoot(window, out.filePath("level-editor.png"));
    window.action(QStringLiteral("Редактор событий"))->trigger();
    // A selected row, so that the panel under the sheet reads it.
    window.eventsEditor()->selectRow(2);
    ok &= shoot(window, out.filePath("event-editor.png"));
    window.action(QStringLiteral("Редактор сценария"))->trigger();
    ok &= shoot(window, out.filePath("script-editor.png"));
    ExpressionConstructorDialog constructor(readTokenLists(folder.lists()), QStringLiteral("жизни + 1"), &window);
    constructor.show();
    constructor.insertToken(QStringLiteral("*"));
    constructor.insertToken(QStringLiteral("уровень"));
    ok &= shoot(constructor, out.filePath("expression-constructor.png"));
    constructor.hide();
    InterfaceLayout layout;
    layout.livesPlaced = true;
    layout.livesX = 150;
    layout.livesY = 6;
    layout.score = {true, 6, 4, qRgb(0, 0x80, 0)};
    layout.time = {true, 196, 300, qRgb(0x80, 0, 0xFF)};
    GameVariables variables = defaultGameVariables();
    variables.push_back({QStringLiteral("монеты"), 0, true});
    layout.variables.push_back({QStringLiteral("монеты"), 6, 300, qRgb(0xC0, 0x80, 0)});
    InterfaceLayoutDialog hud({240, 320}, layout, variables, &window);
    hud.show();
    ok &= shoot(hud, out.filePath("interface-layout.png"));
    return ok ? 0 : 1;
}

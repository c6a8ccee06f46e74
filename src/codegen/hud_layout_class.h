// HudLayout.java: the layout of the game's display (model/interface_layout.h)
// as constants the canvas draws by. Written on every conversion, so a canvas
// made before the layout existed and one made after both compile.
#pragma once

#include "model/game_variables.h"
#include "model/interface_layout.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvento {

inline const QString hudLayoutFileName = QStringLiteral("HudLayout.java");
// The title screen, menu, pause and end screens (draft/GameShell.java): copied
// into src only for a game with the shell, which qorn then finds by name.
inline const QString gameShellFileName = QStringLiteral("GameShell.java");

// A level's placed lives indicator as the game draws it: the picture's
// resource name ("/lives3.png"; empty for a level without one), the top left
// corner, one life's size and whether the lives go down rather than across.
struct PlacedLives {
    QString picture;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool vertical = false;
};

// The class's source, CR LF lines. The variables' start values and whether
// each is kept across levels go there as two arrays, the score's first; the placed indicators as three,
// by the game's level number. The variables the layout shows besides the
// score add three arrays and the class HudVariables only when there are any.
// A game with the shell (ProjectSettings::gameShell) gets GAME_SHELL = true,
// GAME_NAME, the name its title screen shows, and the menu's sound switch
// (shellSoundSwitch, working when gameSounds: src has the Sounds class); one
// without has no such lines, so its class stays as it was before the shell.
// UNTOUCHABLE_MS is how long the player cannot be hit after losing a life.
QByteArray hudLayoutClass(const InterfaceLayout& layout, const GameVariables& variables = defaultGameVariables(),
                          const std::vector<PlacedLives>& placedLives = {}, bool gameShell = false,
                          const QString& gameName = QString(), bool gameSounds = false, int untouchableMs = 0);

} // namespace karvento

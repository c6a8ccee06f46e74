// What project.prg has no place for: the screen size, the game's name, vendor,
// version and icon for the phone build, the game shell, the display's layout
// and the game's variables. Kept in project.ini and its neighbours
// (formats/project_settings.h reads and writes them).
#pragma once

#include "model/game_variables.h"
#include "model/interface_layout.h"
#include "model/screen_size.h"

#include <QString>

namespace karvento {

constexpr int untouchableForNewProjects = 1500;
constexpr int untouchableMostMs = 60000;

struct ProjectSettings {
    ScreenSize screen = defaultScreenSize;
    QString gameName;
    QString vendor;
    QString version = QStringLiteral("1.0");
    QString icon; // a picture file name in the project's res folder, or empty
    // The title screen, menu, pause and end screens around the levels. A
    // project saved before the shell existed has no key and starts the game
    // directly, as it always did; a new project gets it on.
    bool gameShell = false;
    // How long the player cannot be hit again after losing a life, blinking
    // meanwhile. Projects from before it have none, so their games do not
    // change; a new project gets untouchableForNewProjects.
    int untouchableMs = 0;
    // Kept in interface.ini beside project.ini (formats/interface_layout_file.h).
    InterfaceLayout layout;
    // Kept in variables.ini beside project.ini (formats/variables_file.h).
    GameVariables variables = defaultGameVariables();

    bool operator==(const ProjectSettings& other) const;
    bool operator!=(const ProjectSettings& other) const { return !(*this == other); }
};

} // namespace karvento

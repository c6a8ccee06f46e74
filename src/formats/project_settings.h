// The project's settings file project.ini beside project.prg: what project.prg
// has no place for (the screen size, and the game's name, vendor, version and
// icon for the phone build). UTF-8 "key=value" lines read with QSettings.
#pragma once

#include "model/game_variables.h"
#include "model/interface_layout.h"
#include "model/screen_size.h"

#include <QString>

namespace karvento {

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
    // Kept in interface.ini beside project.ini (formats/interface_layout_file.h).
    InterfaceLayout layout;
    // Kept in variables.ini beside project.ini (formats/variables_file.h).
    GameVariables variables = defaultGameVariables();

    bool operator==(const ProjectSettings& other) const;
    bool operator!=(const ProjectSettings& other) const { return !(*this == other); }
};

// The settings file of a project folder (ProjectFolder::settingsFile).
QString projectSettingsPath(const QString& projectDir);

// The settings a project without a settings file opens with: the default
// screen and the folder's name as the game's name.
ProjectSettings defaultProjectSettings(const QString& projectDir);

// Reads the settings file of projectDir; a missing file, or a missing or
// unusable value in it, gives the default for that value. A file that exists
// but cannot be read raises KarventoError.
ProjectSettings readProjectSettings(const QString& projectDir);

// Writes the settings file of projectDir; the old file is replaced only once
// the new one is complete. Failure raises KarventoError.
void writeProjectSettings(const QString& projectDir, const ProjectSettings& settings);

// The same for a settings file of any name (the recovery copy), which holds
// the layout and the variables too, in their groups "interface" and "game_variables".
ProjectSettings readProjectSettingsFile(const QString& path, const ProjectSettings& defaults);
void writeProjectSettingsFile(const QString& path, const ProjectSettings& settings);

} // namespace karvento

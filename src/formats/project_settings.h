// The project's settings file project.ini beside project.prg (the struct is
// model/project_settings.h): UTF-8 "key=value" lines read with QSettings.
#pragma once

#include "model/project_settings.h"

#include <QByteArray>
#include <QString>

namespace karvento {

// The settings file of a project folder (ProjectFolder::settingsFile).
QString projectSettingsPath(const QString& projectDir);

// The settings a project without a settings file opens with: the default
// screen and the folder's name as the game's name.
ProjectSettings defaultProjectSettings(const QString& projectDir);

// A settings file is read whole from a regular file, never past this cap.
constexpr qint64 maxSettingsFileBytes = 1024 * 1024;

// The three settings files of a project folder.
enum class SettingsFile { Project, Interface, Variables };

// Reads the bytes of one settings file (named name in messages) over
// settings: what the bytes hold replaces, the rest stays. A file over the cap
// raises KarventoError.
void readSettingsBytes(ProjectSettings& settings, SettingsFile kind, const QByteArray& bytes, const QString& name);

// Reads the settings file of projectDir; a missing file, or a missing or
// unusable value in it, gives the default for that value. A file that exists
// but is no regular file (a FIFO, a device), is over maxSettingsFileBytes or
// cannot be read raises KarventoError.
ProjectSettings readProjectSettings(const QString& projectDir);

// Writes the settings file of projectDir; the old file is replaced only once
// the new one is complete. Failure raises KarventoError.
void writeProjectSettings(const QString& projectDir, const ProjectSettings& settings);

// The same for a settings file of any name (the recovery copy), which holds
// the layout and the variables too, in their groups "interface" and "game_variables".
ProjectSettings readProjectSettingsFile(const QString& path, const ProjectSettings& defaults);
void writeProjectSettingsFile(const QString& path, const ProjectSettings& settings);

} // namespace karvento

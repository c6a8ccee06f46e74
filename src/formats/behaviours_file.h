// behaviours.ini beside project.prg: what the behaviour dialogs set that
// project.prg has no place for, by level: which 8-direction types are
// platformers and their rules, and which background types are platforms.
// UTF-8 "key=value" lines read with QSettings, as project.ini is.
#pragma once

#include "model/project.h"

#include <QString>

namespace karvento {

// behaviours.ini in the folder of the project file projectFile.
QString behavioursPath(const QString& projectFile);

// Applies the file beside projectFile to the project just read from it. A
// missing file changes nothing; a type becomes a platformer only where
// project.prg still says 8 directions (an older program may have changed it
// since); a value out of range is brought within the game's limits, and an
// entry for a level or type past the capacities is left out. A file that
// exists but cannot be read raises KarventoError.
void readBehaviours(Project& project, const QString& projectFile);

// Writes the file beside projectFile, replacing the old one only when
// complete; with nothing to keep and no old file, none is made. Failure
// raises KarventoError.
void writeBehaviours(const Project& project, const QString& projectFile);

} // namespace karvento

// The recovery file: while a project has unsaved changes the window writes it
// beside project.prg (never over it), so that a crash loses at most a few
// minutes; the next "Открыть" of that project offers to restore it.
#pragma once

#include "model/project.h"
#include "formats/project_settings.h"

#include <QString>

namespace karvento {

// projectDir + "/project.prg.recovery" and its settings beside it.
QString recoveryFilePath(const QString& projectDir);
QString recoverySettingsPath(const QString& projectDir);

// Writes the tables as project.prg would hold them, and the settings.
void writeRecovery(const Project& project, const ProjectSettings& settings);
// True when projectDir holds a recovery file that differs from its project.prg.
bool hasRecovery(const QString& projectDir);
// Reads the recovered settings (defaults where the file lacks them).
ProjectSettings readRecoverySettings(const QString& projectDir);
// After a save, or when the user declines to restore. A file that cannot be
// removed raises KarventoError: it would be offered again.
void removeRecovery(const QString& projectDir);

} // namespace karvento

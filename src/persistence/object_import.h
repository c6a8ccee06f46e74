// Importing an object file of the library into the current level: a new
// background or active type (with the next palette slot), or the level's
// indicator strip.
#pragma once

#include "model/program_folder.h"
#include "model/project.h"

#include <QString>

namespace karvento {

enum class ImportedKind { None, Background, Active, Indicator };

// Imports the object file named file (a bare name, as "Загрузить" and the
// project file give it) into project.currentLevel. The file is read from the
// library (folder.objects()); when it is missing there, from the project's own
// "objects" folder. All or nothing: a missing, damaged or
// oversized file, a full level or a name with a folder in it raises
// KarventoError and the project stays exactly as it was. A file whose first
// line is no known kind word changes nothing and gives ImportedKind::None.
// Background and active imports copy the object file and its .png and .bmp into
// the project's "objects" folder, never replacing a file already there.
// The palette is not rebuilt here: it is computed from the tables by the pane.
ImportedKind importObject(Project& project, const ProgramFolder& folder, const QString& file);

} // namespace karvento

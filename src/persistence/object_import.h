// Importing an object file of the library into the current level: a new
// background or active type (with the next palette slot), or the level's
// indicator strip.
#pragma once

#include "model/file_names.h"

#include "files/program_folder.h"
#include "model/project.h"

#include <QString>

namespace karvento {

enum class ImportedKind { None, Background, Active, Indicator };

// What an import does with the project's own copy of the object.
enum class ProjectCopy {
    Keep,               // the project's copy is used; the library's only when the project has none
    ReplaceFromLibrary, // the library's file replaces the project's copy first
};

// Imports the object file named file (a bare name, as "Загрузить" and the
// project file give it) into level of project from the project's own "objects" folder, which is the project's asset store: a library
// object edited or replaced later never changes a project that imported it.
// When the project has no copy (or ProjectCopy::ReplaceFromLibrary), the
// library's object file and its .png and .bmp are copied in first. Without a
// project folder the library is read directly. All or nothing: a missing,
// damaged or oversized file, a full level, a failed copy or a name with a
// folder in it raises KarventoError, and the project and its folder stay
// exactly as they were. A file whose first line is no known kind word changes
// nothing in the tables and gives ImportedKind::None.
// The palette is not rebuilt here: it is computed from the tables by the pane.
ImportedKind importObject(Project& project, int level, const ProgramFolder& folder, const QString& file,
                          ProjectCopy copy = ProjectCopy::Keep);

// True when the project's "objects" folder holds an object of that name that
// differs from the library's (the object file or one of its pictures):
// "Загрузить" then asks whether to replace it.
bool projectCopyDiffers(const Project& project, const ProgramFolder& folder, const QString& name);

} // namespace karvento

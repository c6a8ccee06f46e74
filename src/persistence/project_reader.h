// Reading project.prg into the project tables. The object types named in the
// file are brought back by an importer, so the reading itself needs no object
// library (tests and the command line hand in their own).
#pragma once

#include "model/project.h"

#include <functional>

namespace karvento {

// Imports the object file project.importFile into project.currentLevel.
using TypeImporter = std::function<void(Project& project)>;

// Header words: "Новый" writes the first, the saves the second; the reader
// accepts anything there.
inline const char* const newProjectHeader = "proekt";
inline const char* const savedProjectHeader = "fdgdf";

// Reads the file at path into a copy of project and, only when every line was
// read and every type imported, replaces project with it. The copy gets
// projectDir = the file's folder before any import, so imports can fall back to
// the project's own objects folder. On any error throws KarventoError naming
// the file and the line, and project is left exactly as it was.
void readProjectWith(Project& project, const QString& path, const TypeImporter& importType);

} // namespace karvento

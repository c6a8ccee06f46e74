// The project file project.prg: every level's tables as CR LF lines in
// Windows-1251, after a header word and "numb_level". Writing it and reading it
// back; the object types it names are brought back by an importer that the
// caller hands in, so the format itself needs no object library.
#pragma once

#include "formats/file_format.h"
#include "model/project.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace karvento {

// Header words: "Новый" writes the first, the saves the second; the reader
// accepts anything there.
inline const QString newProjectHeader = QStringLiteral("proekt");
inline const QString savedProjectHeader = QStringLiteral("fdgdf");
FileFormat projectFileFormat(); // "файл проекта (*.prg)", "prg"

// The file's bytes. A text that the code page cannot hold or that contains a
// line break raises KarventoError, since it would not read back as written.
QByteArray projectFileBytes(const Project& project, const QString& headerWord);
// Writes through a temporary file, so a failed write keeps the previous file.
void writeProjectFile(const Project& project, const QString& path, const QString& headerWord);

// Imports the object file fileName (a bare name) into level of project.
using TypeImporter = std::function<void(Project& project, int level, const QString& fileName)>;

// Reads the file at path into a copy of project and, only when every line was
// read and every type imported, replaces project with it. The copy gets
// projectDir = the file's folder before any import, so imports can fall back to
// the project's own objects folder; object lists are rebuilt, objectCounter is
// restored from the file. On any error throws
// KarventoError naming the file and the line, and project is left exactly as it was.
void readProjectFile(Project& project, const QString& path, const TypeImporter& importType);
// The same for text already in memory, read as if it were the file at path.
void readProjectBytes(Project& project, const QByteArray& bytes, const QString& path, const TypeImporter& importType);

} // namespace karvento

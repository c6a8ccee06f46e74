// The objects a project holds: the object files of its own "objects" folder,
// which levels use each one, and renaming or deleting one together with the
// tables that name it. The project objects panel is built on these.
#pragma once

#include "files/program_folder.h"
#include "model/project.h"
#include "persistence/object_import.h"

#include <QList>
#include <QString>

#include <vector>

class QUndoStack;

namespace karvento {

struct ProjectObject {
    QString fileName;   // "meadow.obf"
    ImportedKind kind = ImportedKind::None; // by the file's suffix
    QString thumbnail;  // the object's .bmp in the project's folder (it may be missing)
    QList<int> levels;  // the levels that use it, ascending
    QList<int> placedOn; // those of them with a copy of it placed
};

// «карта», «спрайт», «индикатор».
QString objectKindName(ImportedKind kind);
// The kind an object file's suffix stands for (.obf, .oba, .obl), None otherwise.
ImportedKind objectKindOf(const QString& fileName);

// Every object file of the project's "objects" folder, by name; empty
// without a project folder.
std::vector<ProjectObject> listProjectObjects(const Project& project);
// The levels (1..levelCount) whose types or indicator come from fileName.
QList<int> levelsUsing(const Project& project, const QString& fileName);
// Those of them where a copy of it stands: a type stays in a level's tables
// (its event rows name it by number) after its last copy was deleted.
QList<int> levelsPlacing(const Project& project, const QString& fileName);

// «Переименовать»: the object file and its .png and .bmp in the project's
// folder get newName's base, and so does every name of them in the tables
// (the types, their placements, the indicator), the picture line inside the
// object file included. newName keeps the object's suffix. Refused with
// KarventoError, changing nothing, when newName is no bare file name, has
// another suffix, is taken, or when another object shares the pictures.
// The project's saved project.prg is rewritten with the new name at once
// (read with library as «Открыть» reads it), so that the file on disk never
// names an object file that is gone, saved or not; a saved file that cannot
// be read refuses the rename. Any step that fails puts back the ones before
// it; what cannot be put back is named in the message.
void renameProjectObject(Project& project, const ProgramFolder& library, const QString& oldName, const QString& newName);

// «Добавить из библиотеки…»: the library's object file named fileName and
// its pictures are copied into the project's "objects" folder; no level uses
// it yet. A project object of that name that differs is refused with
// KarventoError (it may be in use): «Загрузить» asks about replacing it.
void addObjectFromLibrary(const Project& project, const ProgramFolder& folder, const QString& fileName);

// Whether «Удалить» may take fileName away without breaking the project:
// refused with KarventoError, saying why, while a level's tables use it (one
// past the level count too), a step of history (the document's undo stack,
// when given) names it, or the saved project.prg or the recovery file names
// it, since «Открыть» would then fail on the missing file.
void checkObjectDeletable(const Project& project, const QString& fileName, const QUndoStack* history = nullptr);

// «Удалить»: the object file and its pictures go from the project's folder,
// after checkObjectDeletable.
void deleteProjectObject(const Project& project, const QString& fileName, const QUndoStack* history = nullptr);

} // namespace karvento

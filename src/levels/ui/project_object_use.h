// Using an object of the project's own "objects" folder on a level, as the
// project objects panel does: an object the level has already is placed once
// more as a copy of that type; otherwise it becomes a type of the level as
// «Загрузить» makes it, and, when dropped on the canvas, is placed where it
// fell. A second type of one object only on request («как новый тип»), as
// each type needs its own rows in the events. The whole of it is one undo step.
#pragma once

#include "files/program_folder.h"
#include "model/project.h"
#include "model/snapshot_command.h"
#include "persistence/object_import.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QUndoStack;

namespace karvento {

// What using an object may touch on one level: its types with their counts
// and palette numbers, its placements and its indicator.
struct LevelObjectTables {
    int level = 0;
    int objectCounter = 0;
    BackgroundLevelState backgroundState;
    OneBased<BackgroundType, capacity::backgroundTypes> backgroundTypes;
    OneBased<PlacedBackground, capacity::backgroundPlaced> backgroundPlaced;
    ActiveLevelState activeState;
    OneBased<ActiveType, capacity::activeTypes> activeTypes;
    OneBased<PlacedActive, capacity::activePlaced> activePlaced;
    IndicatorStrip indicator;
};

// Whether the copy's types or indicator come from the object file fileName:
// such a step keeps «Удалить» of that object refused (model/snapshot_command.h).
bool namesObjectFile(const LevelObjectTables& tables, const QString& fileName);

// shown runs after every undo and redo (the level editor reloads).
SnapshotAccess<LevelObjectTables> levelObjectsAccess(Project& project, int level, std::function<void()> shown);

// The mime type of an object dragged from the panel: its file name, UTF-8.
inline const QString projectObjectMimeType = QStringLiteral("application/x-karvento-project-object");

enum class ObjectUse {
    SameType, // a copy of the level's type of that object, a new type only when it has none
    NewType,  // always a new type («как новый тип»)
};

// The level's type of the map or sprite fileName: its kind and number in the
// table of that kind (the last such type); ImportedKind::None and 0 for none.
struct LevelType {
    ImportedKind kind = ImportedKind::None;
    int number = 0;
};
LevelType levelTypeOf(const Project& project, int level, const QString& fileName);

// fileName (a bare name of the project's "objects" folder) used on level,
// placed at dropAt when given; one step on stack named «объект из проекта».
// Without dropAt a copy of a type the level has stands a little right and
// down of that type's last placement (at the level's corner when it has none
// yet), and a new type is only added to the palette. Errors propagate as
// KarventoError, and nothing stays changed.
ImportedKind useProjectObject(Project& project, int level, const ProgramFolder& folder, const QString& fileName,
                              std::optional<QPoint> dropAt, QUndoStack* stack, std::function<void()> shown,
                              ObjectUse use = ObjectUse::SameType);

} // namespace karvento

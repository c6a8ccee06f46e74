// Using an object of the project's own "objects" folder on a level, as the
// project objects panel does: it becomes a type of the level as «Загрузить»
// makes it, and, when dropped on the canvas, is placed where it fell. The
// whole of it is one undo step.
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

// shown runs after every undo and redo (the level editor reloads).
SnapshotAccess<LevelObjectTables> levelObjectsAccess(Project& project, int level, std::function<void()> shown);

// The mime type of an object dragged from the panel: its file name, UTF-8.
inline const QString projectObjectMimeType = QStringLiteral("application/x-karvento-project-object");

// fileName (a bare name of the project's "objects" folder) used on level,
// placed at dropAt when given; one step on stack named «объект из проекта».
// Errors propagate as KarventoError, and nothing stays changed.
ImportedKind useProjectObject(Project& project, int level, const ProgramFolder& folder, const QString& fileName,
                              std::optional<QPoint> dropAt, QUndoStack* stack, std::function<void()> shown);

} // namespace karvento

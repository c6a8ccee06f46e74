// What an undo of the level editor puts back: one level's placements, the
// movement kinds and obstacle flags its dialogs set, and where its indicator
// stands. The types themselves are left out on purpose: "Загрузить" adds types
// without an undo of its own, and undoing a placement must not take them away.
#pragma once

#include "model/project.h"
#include "model/snapshot_command.h"

#include <array>

namespace karvento {

struct PlacementTables {
    int level = 0;
    int backgroundCount = 0;
    OneBased<PlacedBackground, capacity::backgroundPlaced> backgrounds;
    int activeCount = 0;
    OneBased<PlacedActive, capacity::activePlaced> actives;
    OneBased<int, capacity::activeTypes> moveKinds;
    std::array<int, capacity::backgroundTypes> obstacles{};
    // The platformer rules and platform marks the same dialogs set.
    LevelBehaviours behaviours;
    // Where the indicator was dragged to; its picture comes with "Загрузить".
    int indicatorX = 0;
    int indicatorY = 0;

    bool operator==(const PlacementTables& o) const
    {
        return level == o.level && backgroundCount == o.backgroundCount && activeCount == o.activeCount
            && obstacles == o.obstacles && behaviours == o.behaviours && moveKinds == o.moveKinds && backgrounds == o.backgrounds
            && actives == o.actives && indicatorX == o.indicatorX && indicatorY == o.indicatorY;
    }
};

// level is one the level editor works on (1..20).
PlacementTables capturePlacements(const Project& project, int level);
void restorePlacements(Project& project, const PlacementTables& placements);

// The name of a pointer gesture's step: «размещение объекта» where a
// placement was added, «перемещение объекта» where one moved, and so on.
QString describePlacementChange(const PlacementTables& before, const PlacementTables& after);

// The access for recordChange and PendingChange on level; shown runs after
// every undo and redo (the pane redraws).
SnapshotAccess<PlacementTables> placementsAccess(Project& project, int level, std::function<void()> shown);

// "новый уровень" in the script editor: the level count alone changes.
SnapshotAccess<int> levelCountAccess(Project& project, std::function<void()> shown);

} // namespace karvento

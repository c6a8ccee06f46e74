// What an undo of the event editor puts back: the rows and the three counters
// of one level's sheet, copied whole (fifty rows of shared strings).
#pragma once

#include "model/project.h"
#include "model/snapshot_command.h"

namespace karvento {

struct SheetTables {
    int level = 0;
    OneBased<EventRow, capacity::eventRowsStored> rows;
    int rowCount = 0;
    int eventCount = 0;
    int actionCount = 0;

    bool operator==(const SheetTables& o) const
    {
        return level == o.level && rowCount == o.rowCount && eventCount == o.eventCount
            && actionCount == o.actionCount && rows == o.rows;
    }
};

SheetTables captureSheet(const Project& project, int level);
void restoreSheet(Project& project, const SheetTables& tables);

// The access for recordChange on level's sheet; shown runs after every undo
// and redo (the pane redraws).
SnapshotAccess<SheetTables> sheetAccess(Project& project, int level, std::function<void()> shown);

} // namespace karvento

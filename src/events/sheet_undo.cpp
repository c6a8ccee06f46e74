/*
 * Copies one level's rows and counters out of the project and back, and wraps the two as a
 * snapshot's capture and apply. The copy carries its level, so restoring needs no other.
 */
#include "events/sheet_undo.h"

namespace karvento {

SheetTables captureSheet(const Project& project, int level)
{
    SheetTables t;
    t.level = level;
    t.rows = project.events[level];
    t.rowCount = project.rowCount[level];
    t.eventCount = project.eventCount[level];
    t.actionCount = project.actionCount[level];
    return t;
}

void restoreSheet(Project& project, const SheetTables& t)
{
    project.events[t.level] = t.rows;
    project.rowCount[t.level] = t.rowCount;
    project.eventCount[t.level] = t.eventCount;
    project.actionCount[t.level] = t.actionCount;
}

SnapshotAccess<SheetTables> sheetAccess(Project& project, int level, std::function<void()> shown)
{
    SnapshotAccess<SheetTables> access;
    // project is held by reference and must outlive the access.
    access.capture = [&project, level] { return captureSheet(project, level); };
    access.apply = [&project, shown](const SheetTables& t) {
        restoreSheet(project, t);
        // Runs after the tables are back, so it sees the restored rows.
        if (shown)
            shown();
    };
    return access;
}

} // namespace karvento

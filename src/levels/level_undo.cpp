/*
 * Copies one level's placement tables out of the project and back, and wraps that pair, like the
 * level count, as capture and apply functions for undo. capturePlacements and restorePlacements
 * mirror each other and operator== compares the same fields: a field added to one must be added to
 * all, or an undo loses it. The access objects refer to the project, which must outlive them.
 */
#include "levels/level_undo.h"

namespace karvento {

PlacementTables capturePlacements(const Project& project, int level)
{
    PlacementTables p;
    p.level = level;
    p.backgroundCount = project.backgroundState[level].placedCount;
    p.backgrounds = project.backgroundPlaced[level];
    p.activeCount = project.activeState[level].placedCount;
    p.actives = project.activePlaced[level];
    p.moveKinds = project.activeState[level].typeMoveKind;
    // Type numbers start at 1 and the array at 0, so type 1 goes to element 0.
    for (int t = 1; t <= capacity::backgroundTypes; ++t)
        p.obstacles[static_cast<size_t>(t - 1)] = project.backgroundTypes[level][t].obstacle;
    p.behaviours = project.behaviours[level];
    p.indicatorX = project.indicators[level].x;
    p.indicatorY = project.indicators[level].y;
    return p;
}

void restorePlacements(Project& project, const PlacementTables& p)
{
    // The snapshot names its own level, so an undo reaches that one whichever is on show.
    const int level = p.level;
    project.backgroundState[level].placedCount = p.backgroundCount;
    project.backgroundPlaced[level] = p.backgrounds;
    project.activeState[level].placedCount = p.activeCount;
    project.activePlaced[level] = p.actives;
    project.activeState[level].typeMoveKind = p.moveKinds;
    for (int t = 1; t <= capacity::backgroundTypes; ++t)
        project.backgroundTypes[level][t].obstacle = p.obstacles[static_cast<size_t>(t - 1)];
    project.behaviours[level] = p.behaviours;
    project.indicators[level].x = p.indicatorX;
    project.indicators[level].y = p.indicatorY;
}

QString describePlacementChange(const PlacementTables& before, const PlacementTables& after)
{
    // Counts are compared first because an added placement changes the tables too: activeCount
    // going from 3 to 4 is a placing, not a move.
    if (after.backgroundCount > before.backgroundCount || after.activeCount > before.activeCount)
        return QStringLiteral("размещение объекта");
    if (before.indicatorX != after.indicatorX || before.indicatorY != after.indicatorY)
        return QStringLiteral("перемещение индикатора");
    if (before.backgrounds != after.backgrounds || before.actives != after.actives)
        return QStringLiteral("перемещение объекта");
    return QStringLiteral("изменение уровня");
}

SnapshotAccess<PlacementTables> placementsAccess(Project& project, int level, std::function<void()> shown)
{
    SnapshotAccess<PlacementTables> access;
    access.capture = [&project, level] { return capturePlacements(project, level); };
    // shown may be empty; it runs after the restore so that a redraw sees the restored tables.
    access.apply = [&project, shown](const PlacementTables& p) {
        restorePlacements(project, p);
        if (shown)
            shown();
    };
    return access;
}

SnapshotAccess<int> levelCountAccess(Project& project, std::function<void()> shown)
{
    SnapshotAccess<int> access;
    access.capture = [&project] { return project.levelCount; };
    access.apply = [&project, shown](const int& count) {
        project.levelCount = count;
        if (shown)
            shown();
    };
    return access;
}

} // namespace karvento

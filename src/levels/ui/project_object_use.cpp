#include "levels/ui/project_object_use.h"

#include "levels/type_placement.h"

namespace karvento {

namespace {

LevelObjectTables captureLevelObjects(const Project& project, int level)
{
    LevelObjectTables t;
    t.level = level;
    t.objectCounter = project.objectCounter[level];
    t.backgroundState = project.backgroundState[level];
    t.backgroundTypes = project.backgroundTypes[level];
    t.backgroundPlaced = project.backgroundPlaced[level];
    t.activeState = project.activeState[level];
    t.activeTypes = project.activeTypes[level];
    t.activePlaced = project.activePlaced[level];
    t.indicator = project.indicators[level];
    return t;
}

void restoreLevelObjects(Project& project, const LevelObjectTables& t)
{
    const int level = t.level;
    project.objectCounter[level] = t.objectCounter;
    project.backgroundState[level] = t.backgroundState;
    project.backgroundTypes[level] = t.backgroundTypes;
    project.backgroundPlaced[level] = t.backgroundPlaced;
    project.activeState[level] = t.activeState;
    project.activeTypes[level] = t.activeTypes;
    project.activePlaced[level] = t.activePlaced;
    project.indicators[level] = t.indicator;
}

// Types are only ever added here, so their counts tell whether they changed.
bool sameLevelObjects(const LevelObjectTables& a, const LevelObjectTables& b)
{
    return a.level == b.level && a.objectCounter == b.objectCounter
        && a.backgroundState.typeCount == b.backgroundState.typeCount
        && a.backgroundState.placedCount == b.backgroundState.placedCount
        && a.activeState.typeCount == b.activeState.typeCount && a.activeState.placedCount == b.activeState.placedCount
        && a.activeState.typeMoveKind == b.activeState.typeMoveKind && a.backgroundPlaced == b.backgroundPlaced
        && a.activePlaced == b.activePlaced && a.indicator == b.indicator;
}

} // namespace

SnapshotAccess<LevelObjectTables> levelObjectsAccess(Project& project, int level, std::function<void()> shown)
{
    return {[&project, level] { return captureLevelObjects(project, level); },
            [&project, shown = std::move(shown)](const LevelObjectTables& t) {
                restoreLevelObjects(project, t);
                if (shown)
                    shown();
            },
            sameLevelObjects};
}

ImportedKind useProjectObject(Project& project, int level, const ProgramFolder& folder, const QString& fileName,
                              std::optional<QPoint> dropAt, QUndoStack* stack, std::function<void()> shown)
{
    const SnapshotAccess<LevelObjectTables> access = levelObjectsAccess(project, level, std::move(shown));
    LevelObjectTables before = access.capture();
    ImportedKind kind = ImportedKind::None;
    try {
        kind = importObject(project, level, folder, fileName);
        if (dropAt && kind == ImportedKind::Background)
            placeBackgroundAt(project, level, project.backgroundState[level].typeCount, dropAt->x(), dropAt->y());
        else if (dropAt && kind == ImportedKind::Active)
            placeActiveAt(project, level, project.activeState[level].typeCount, dropAt->x(), dropAt->y());
        else if (dropAt && kind == ImportedKind::Indicator)
            placeIndicatorAt(project, level, dropAt->x(), dropAt->y());
    } catch (...) {
        // A full level may take the type and refuse the placement: all or nothing.
        restoreLevelObjects(project, before);
        throw;
    }
    LevelObjectTables after = access.capture();
    if (stack && !access.unchanged(before, after))
        stack->push(new SnapshotCommand<LevelObjectTables>(QStringLiteral("объект из проекта"), std::move(before),
                                                           std::move(after), access.apply));
    return kind;
}

} // namespace karvento

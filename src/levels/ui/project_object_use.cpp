/*
 * Puts an object file on one level as a single undoable change. useProjectObject copies the
 * level's tables, lets use() place a type the level has or import the file as a new one, then
 * copies the tables again and pushes the pair as one step if they differ. The first copy also
 * rolls back an attempt that throws. Tables are numbered from 1, so type number 0 means none.
 */
#include "levels/ui/project_object_use.h"

#include "levels/type_placement.h"
#include "model/file_names.h"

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

// Writes to the level stored in the copy, so a step returns to its own level whichever one is on
// screen. Only what LevelObjectTables holds is put back; a new per-level table that an import
// changes has to be added to the struct, the capture and this method.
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
    // Placements and the indicator are compared by value, type tables only by count. typeMoveKind
    // is compared as well, since a change of movement leaves the counts equal.
    return a.level == b.level && a.objectCounter == b.objectCounter
        && a.backgroundState.typeCount == b.backgroundState.typeCount
        && a.backgroundState.placedCount == b.backgroundState.placedCount
        && a.activeState.typeCount == b.activeState.typeCount && a.activeState.placedCount == b.activeState.placedCount
        && a.activeState.typeMoveKind == b.activeState.typeMoveKind && a.backgroundPlaced == b.backgroundPlaced
        && a.activePlaced == b.activePlaced && a.indicator == b.indicator;
}

// How far right and down of the last copy another one lands, so that it shows.
constexpr int copyStep = 16;

// Entries that are not present are skipped, and a later match overwrites an earlier one, so the
// highest numbered copy decides. A last copy at (40, 100) gives (56, 116); with no copy the point
// stays (0, 0).
QPoint besideLastCopy(const Project& project, int level, const LevelType& type)
{
    QPoint at(0, 0);
    if (type.kind == ImportedKind::Background) {
        for (int i = 1; i <= qMin(project.backgroundState[level].placedCount, capacity::backgroundPlaced); ++i) {
            const PlacedBackground& placed = project.backgroundPlaced[level][i];
            if (placed.present && placed.typeIndex == type.number)
                at = QPoint(placed.x + copyStep, placed.y + copyStep);
        }
    } else {
        for (int i = 1; i <= qMin(project.activeState[level].placedCount, capacity::activePlaced); ++i) {
            const PlacedActive& placed = project.activePlaced[level][i];
            if (placed.present && placed.typeIndex == type.number)
                at = QPoint(placed.x + copyStep, placed.y + copyStep);
        }
    }
    // The cap keeps a row of copies within the coordinate limit: 999990 + 16 is cut from 1000006
    // to 1000000.
    return QPoint(qMin(at.x(), capacity::levelCoordinate), qMin(at.y(), capacity::levelCoordinate));
}

void placeType(Project& project, int level, const LevelType& type, const QPoint& at)
{
    if (type.kind == ImportedKind::Background)
        placeBackgroundAt(project, level, type.number, at.x(), at.y());
    else if (type.kind == ImportedKind::Active)
        placeActiveAt(project, level, type.number, at.x(), at.y());
}

ImportedKind use(Project& project, int level, const ProgramFolder& folder, const QString& fileName,
                 std::optional<QPoint> dropAt, ObjectUse how)
{
    // For NewType the lookup is skipped and the empty LevelType, of kind None, leads on to the
    // import. Indicators also end up there each time, because levelTypeOf searches only
    // backgrounds and active types.
    const LevelType existing = how == ObjectUse::SameType ? levelTypeOf(project, level, fileName) : LevelType();
    if (existing.kind != ImportedKind::None) {
        placeType(project, level, existing, dropAt.value_or(besideLastCopy(project, level, existing)));
        return existing.kind;
    }
    // The count is read after the import and taken as the new type's number, which holds as long
    // as importObject appends: a level with 3 types gets number 4. Without dropAt none of the
    // branches below places anything.
    const ImportedKind kind = importObject(project, level, folder, fileName);
    if (dropAt && kind == ImportedKind::Background)
        placeType(project, level, {kind, project.backgroundState[level].typeCount}, *dropAt);
    else if (dropAt && kind == ImportedKind::Active)
        placeType(project, level, {kind, project.activeState[level].typeCount}, *dropAt);
    else if (dropAt && kind == ImportedKind::Indicator)
        placeIndicatorAt(project, level, dropAt->x(), dropAt->y());
    return kind;
}

} // namespace

// Neither loop stops at a match, so the last one wins, and an active type wins over a background
// of the same name. The two tables cover different numbers of levels: for level 25 only the active
// types are searched, for level 0 neither.
LevelType levelTypeOf(const Project& project, int level, const QString& fileName)
{
    LevelType found;
    if (level >= 1 && level <= capacity::backgroundTableLevels)
        for (int j = 1; j <= qMin(project.backgroundState[level].typeCount, capacity::backgroundTypes); ++j)
            if (project.backgroundTypes[level][j].fileName == fileName)
                found = {ImportedKind::Background, j};
    if (level >= 1 && level <= capacity::activeTableLevels)
        for (int t = 1; t <= qMin(project.activeState[level].typeCount, capacity::activeTypes); ++t)
            if (project.activeTypes[level][t].fileName == fileName)
                found = {ImportedKind::Active, t};
    return found;
}

bool namesObjectFile(const LevelObjectTables& tables, const QString& fileName)
{
    for (int t = 1; t <= tables.backgroundState.typeCount; ++t)
        if (tables.backgroundTypes[t].fileName == fileName)
            return true;
    for (int t = 1; t <= tables.activeState.typeCount; ++t)
        if (tables.activeTypes[t].fileName == fileName)
            return true;
    // An indicator is stored under its bitmap's name, not the object file's, so fileName is given
    // the .bmp extension before comparing. An empty bitmapName never matches.
    return !tables.indicator.bitmapName.isEmpty()
        && tables.indicator.bitmapName == withExtension(fileName, QStringLiteral(".bmp"));
}

// The functions returned hold a reference to project, so it must outlive each undo step made from
// them. The level is copied into capture, while apply takes it from the tables it is given.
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
                              std::optional<QPoint> dropAt, QUndoStack* stack, std::function<void()> shown,
                              ObjectUse how)
{
    const SnapshotAccess<LevelObjectTables> access = levelObjectsAccess(project, level, std::move(shown));
    LevelObjectTables before = access.capture();
    ImportedKind kind = ImportedKind::None;
    try {
        kind = use(project, level, folder, fileName, dropAt, how);
    } catch (...) {
        // A full level may take the type and refuse the placement: all or nothing.
        restoreLevelObjects(project, before);
        // The rollback bypasses access.apply, so shown is not called. The bare throw passes the
        // same exception on to the caller.
        throw;
    }
    LevelObjectTables after = access.capture();
    // Without a stack the change stays but cannot be undone. push takes ownership of the command
    // and calls its redo at once; the project is already in the after state, so applying that
    // again alters no table.
    if (stack && !access.unchanged(before, after))
        stack->push(new SnapshotCommand<LevelObjectTables>(QStringLiteral("объект из проекта"), std::move(before),
                                                           std::move(after), access.apply));
    return kind;
}

} // namespace karvento

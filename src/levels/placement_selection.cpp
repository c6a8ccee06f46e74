/*
 * Finds placements on a level by point or rectangle, keeps the list the user has selected, and
 * removes or moves those listed. A reference holds only a kind and an index, so it can outlive the
 * placement it named; removing, moving and measuring a box therefore ask placementPresent first.
 * Removal marks entries as not present and leaves them in the tables, which keeps the other
 * references valid.
 */
#include "levels/placement_selection.h"

#include <algorithm>

namespace karvento {

namespace {

int backgroundCount(const Project& project, int level)
{
    // Entries run from 1 to this number; the cap keeps loops and checks within the table's
    // capacity if placedCount is larger.
    return std::min(project.backgroundState[level].placedCount, capacity::backgroundPlaced);
}

int activeCount(const Project& project, int level)
{
    return std::min(project.activeState[level].placedCount, capacity::activePlaced);
}

bool meets(const Box& a, const Box& b)
{
    // Edges are inclusive: a box whose right is 10 meets one whose left is 10, if they also meet
    // vertically.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool encloses(const Box& outer, const Box& inner)
{
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top
        && inner.bottom <= outer.bottom;
}

int keptOnLevel(int coordinate)
{
    return std::clamp(coordinate, -capacity::levelCoordinate, capacity::levelCoordinate);
}

} // namespace

PlacementRef placementAt(const Project& project, int level, int x, int y)
{
    const QVector<int> actives = activeHits(project, level, x, y);
    if (!actives.isEmpty())
        return {PlacementKind::Active, actives.last()};
    const QVector<int> backgrounds = backgroundHits(project, level, x, y);
    if (!backgrounds.isEmpty())
        return {PlacementKind::Background, backgrounds.last()};
    return {};
}

bool placementPresent(const Project& project, int level, const PlacementRef& ref)
{
    // The range test must stay in front of the table read. It also turns away index 0, the value
    // placementAt gives for an empty spot.
    if (ref.kind == PlacementKind::Background)
        return ref.index >= 1 && ref.index <= backgroundCount(project, level)
            && project.backgroundPlaced[level][ref.index].present;
    return ref.index >= 1 && ref.index <= activeCount(project, level) && project.activePlaced[level][ref.index].present;
}

QPoint placementCorner(const Project& project, int level, const PlacementRef& ref)
{
    if (ref.kind == PlacementKind::Background)
        return QPoint(project.backgroundPlaced[level][ref.index].x, project.backgroundPlaced[level][ref.index].y);
    return QPoint(project.activePlaced[level][ref.index].x, project.activePlaced[level][ref.index].y);
}

Box placementBox(const Project& project, int level, const PlacementRef& ref)
{
    if (!placementPresent(project, level, ref))
        return {};
    if (ref.kind == PlacementKind::Active)
        return activeBox(project.activePlaced[level][ref.index]);
    const PlacedBackground& placed = project.backgroundPlaced[level][ref.index];
    const BackgroundType* type = backgroundTypeOf(project, level, placed);
    return type ? backgroundFullBox(placed, *type) : Box();
}

QVector<PlacementRef> placementsInRect(const Project& project, int level, const Box& rect, BandMaps maps)
{
    QVector<PlacementRef> found;
    for (int i = 1; i <= backgroundCount(project, level); ++i) {
        const PlacementRef ref{PlacementKind::Background, i};
        const Box box = placementBox(project, level, ref);
        // Box() stands for a map that is gone or has no type; the test below drops it whatever
        // either comparison says.
        const bool taken = maps == BandMaps::Touched ? meets(box, rect) : encloses(rect, box);
        if (!(box == Box()) && taken)
            found.append(ref);
    }
    for (int i = 1; i <= activeCount(project, level); ++i) {
        const PlacementRef ref{PlacementKind::Active, i};
        if (placementPresent(project, level, ref) && meets(placementBox(project, level, ref), rect))
            found.append(ref);
    }
    return found;
}

void PlacementSelection::select(const PlacementRef& ref)
{
    items_.clear();
    add(ref);
}

void PlacementSelection::add(const PlacementRef& ref)
{
    // Other methods depend on both conditions: select with index 0 ends up empty, and toggle and
    // nudgePlacements need each reference listed once, since a second one would survive removeOne
    // or move the placement twice.
    if (ref.index > 0 && !items_.contains(ref))
        items_.append(ref);
}

void PlacementSelection::toggle(const PlacementRef& ref)
{
    if (!items_.removeOne(ref))
        add(ref);
}

void PlacementSelection::prune(const Project& project, int level)
{
    items_.removeIf([&](const PlacementRef& ref) { return !placementPresent(project, level, ref); });
}

void removePlacements(Project& project, int level, const PlacementSelection& selection)
{
    // Neither placedCount nor the selection changes here; the removed references stay listed until
    // something such as prune drops them.
    for (const PlacementRef& ref : selection.items()) {
        if (!placementPresent(project, level, ref))
            continue;
        if (ref.kind == PlacementKind::Background)
            project.backgroundPlaced[level][ref.index].present = false;
        else
            project.activePlaced[level][ref.index].present = false;
    }
}

void nudgePlacements(Project& project, int level, const PlacementSelection& selection, int dx, int dy)
{
    for (const PlacementRef& ref : selection.items()) {
        if (!placementPresent(project, level, ref))
            continue;
        int& x = ref.kind == PlacementKind::Background ? project.backgroundPlaced[level][ref.index].x
                                                       : project.activePlaced[level][ref.index].x;
        int& y = ref.kind == PlacementKind::Background ? project.backgroundPlaced[level][ref.index].y
                                                       : project.activePlaced[level][ref.index].y;
        // With x at levelCoordinate - 2 and dx 5, this placement moves by 2 while others further
        // in move by 5, and nudging back does not restore the spacing.
        x = keptOnLevel(x + dx);
        y = keptOnLevel(y + dy);
    }
}

} // namespace karvento

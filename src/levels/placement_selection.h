// The placements the user has selected on the level canvas (rubber band,
// Shift-click) and what the keys do to them: remove, nudge. The selection is
// editing state of one level; the tables stay the project's.
#pragma once

#include "levels/hit_boxes.h"
#include "model/project.h"

#include <QPoint>
#include <QVector>

namespace karvento {

enum class PlacementKind { Background, Active };

// One placement of a level by its kind and its index in that kind's table.
struct PlacementRef {
    PlacementKind kind = PlacementKind::Background;
    int index = 0;
    bool operator==(const PlacementRef& o) const { return kind == o.kind && index == o.index; }
    bool operator!=(const PlacementRef& o) const { return !(*this == o); }
};

// The placement a press at (x, y) means: the topmost active, else the topmost
// background; index 0 when nothing is there.
PlacementRef placementAt(const Project& project, int level, int x, int y);
// The box a placement covers on the canvas (empty for one that is gone or
// whose type is missing).
Box placementBox(const Project& project, int level, const PlacementRef& ref);
bool placementPresent(const Project& project, int level, const PlacementRef& ref);
// Where a placement stands (x, y of its table entry).
QPoint placementCorner(const Project& project, int level, const PlacementRef& ref);
// What a rubber band takes of the maps. Every real level lies under maps, so
// a band that took each map it touched could never box sprites alone.
enum class BandMaps { Enclosed, Touched };

// Every present placement a rubber band takes, backgrounds first, each kind
// in index order: a sprite whose box meets the rectangle, a map whose box
// lies wholly inside it (or only meets it, with BandMaps::Touched).
QVector<PlacementRef> placementsInRect(const Project& project, int level, const Box& rect,
                                       BandMaps maps = BandMaps::Enclosed);

class PlacementSelection {
public:
    const QVector<PlacementRef>& items() const { return items_; }
    bool isEmpty() const { return items_.isEmpty(); }
    int size() const { return static_cast<int>(items_.size()); }
    bool contains(const PlacementRef& ref) const { return items_.contains(ref); }

    void clear() { items_.clear(); }
    // Only ref is selected.
    void select(const PlacementRef& ref);
    void add(const PlacementRef& ref);
    // Shift-click: in if it was out, out if it was in.
    void toggle(const PlacementRef& ref);
    // Forgets placements that are gone (an undo took them away, another level
    // is shown).
    void prune(const Project& project, int level);

private:
    QVector<PlacementRef> items_;
};

// Del: every selected placement goes (present false, as "удалить" does).
void removePlacements(Project& project, int level, const PlacementSelection& selection);
// The arrow keys: every selected placement moves by (dx, dy), kept within
// the coordinates a level allows.
void nudgePlacements(Project& project, int level, const PlacementSelection& selection, int dx, int dy);

} // namespace karvento

// Copy, paste and duplicate of placements on the level canvas. A paste adds
// copies of the placements within the level's capacities, all of them or
// none; copies land on another level only where that level has the same
// object loaded.
#pragma once

#include "levels/placement_selection.h"
#include "model/project.h"

#include <QString>
#include <QVector>

namespace karvento {

struct PlacementClipboard {
    int level = 0; // the level copied from
    QVector<PlacedBackground> backgrounds;
    QVector<PlacedActive> actives;
    // The object file of each copy's type, for a paste on another level.
    QStringList backgroundFiles;
    QStringList activeFiles;
    int pastes = 0; // how many times it was pasted: each paste lands further off

    bool isEmpty() const { return backgrounds.isEmpty() && actives.isEmpty(); }
};

// The selected placements that are present, backgrounds first, each kind in
// index order (the copies keep their drawing order).
PlacementClipboard copyPlacements(const Project& project, int level, const PlacementSelection& selection);

// Adds the clipboard's placements to level moved by (dx, dy) and returns the
// new ones. Refuses with KarventoError, changing nothing, when they do not
// all fit the level's capacities or a type is not loaded on the level.
QVector<PlacementRef> pastePlacements(Project& project, int level, const PlacementClipboard& clipboard, int dx,
                                      int dy);

} // namespace karvento

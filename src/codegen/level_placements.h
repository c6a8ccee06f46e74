// The placed objects of a level that reach its game, each with the type its
// typeText names: what the data class, its size estimate and the level's
// resource are all made from.
#pragma once

#include "model/project.h"

#include <vector>

namespace karvento {

// A placed object that goes into the game: its number in the level's table and
// the type its typeText names.
struct GamePlacement {
    int placed = 0;
    int type = 0;
};

// The placements of one level that the game gets, in table order. Deleted
// placements (present false) are left out.
struct LevelPlacements {
    std::vector<GamePlacement> active;
    std::vector<GamePlacement> background;
};

// Collects the present placements of level (1-based) and resolves their types.
// A typeText that is not a number or names no type of the level raises
// KarventoError naming the level and the object.
LevelPlacements levelPlacements(const Project& project, int level);

} // namespace karvento

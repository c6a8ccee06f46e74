// The lives indicator the level editor places on a level: where a level has
// one, the game draws the lives with its picture (in res under its own name),
// its orientation and size, at the place it stands. A level without one keeps
// the drawing its data class gives it.
#pragma once

#include "codegen/hud_layout_class.h"
#include "model/project.h"

#include <vector>

namespace karvento {

// The level's placed indicator, or nullptr when it has none.
const IndicatorStrip* placedIndicator(const Project& project, int level);

// Every level's indicator as HudLayout.java lists them, by the game's level
// number (level K at K - 1); a level without one gets an empty picture.
std::vector<PlacedLives> placedLivesOf(const Project& project);

} // namespace karvento

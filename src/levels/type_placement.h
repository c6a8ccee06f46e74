// Placing a type of a level at a point without the palette: what arming the
// type in the palette and clicking the canvas there does, for an object
// dropped onto the canvas from the project objects panel.
#pragma once

#include "model/project.h"

namespace karvento {

// type is the type's number in the level's table of its kind. A full level
// raises KarventoError and changes nothing.
void placeBackgroundAt(Project& project, int level, int type, int x, int y);
void placeActiveAt(Project& project, int level, int type, int x, int y);
// The level's indicator stops following the pointer and stands at (x, y).
void placeIndicatorAt(Project& project, int level, int x, int y);

} // namespace karvento

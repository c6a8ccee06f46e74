// Placing a type of a level at a point without the palette: what arming the
// type in the palette and clicking the canvas there does, for an object
// dropped onto the canvas from the project objects panel.
#pragma once

#include "model/project.h"

namespace karvento {

// A placement names its type by number and carries the type's file and
// palette slot with it; placing and pasting both name the type this way.
template <typename Placed, typename Type>
void nameType(Placed& placed, const Type& type, int number)
{
    placed.typeText = QString::number(number);
    placed.objectId = type.objectId;
    placed.typeIndex = type.typeIndex;
    placed.bitmapName = type.bitmapName;
}

// type is the type's number in the level's table of its kind. A full level
// raises KarventoError and changes nothing.
void placeBackgroundAt(Project& project, int level, int type, int x, int y);
void placeActiveAt(Project& project, int level, int type, int x, int y);
// The level's indicator stops following the pointer and stands at (x, y).
void placeIndicatorAt(Project& project, int level, int x, int y);

} // namespace karvento

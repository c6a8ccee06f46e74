/*
 * Adds a placement of a loaded type at a given point, or moves the indicator there; each of the
 * three functions also stops the indicator following the pointer.
 */
#include "levels/type_placement.h"

namespace karvento {

void placeBackgroundAt(Project& project, int level, int type, int x, int y)
{
    const BackgroundType& source = project.backgroundTypes[level][type];
    PlacedBackground& placed = project.addBackgroundPlacement(level);
    // Wiping the new entry first leaves the fields not set below at their defaults.
    placed = PlacedBackground();
    placed.x = x;
    placed.y = y;
    nameType(placed, source, type);
    placed.present = true;
    // This comes after the add, so a full level leaves it unchanged.
    project.indicators[level].following = false;
}

void placeActiveAt(Project& project, int level, int type, int x, int y)
{
    const ActiveType& source = project.activeTypes[level][type];
    PlacedActive& placed = project.addActivePlacement(level);
    placed = PlacedActive();
    placed.x = x;
    placed.y = y;
    nameType(placed, source, type);
    placed.present = true;
    project.indicators[level].following = false;
}

void placeIndicatorAt(Project& project, int level, int x, int y)
{
    IndicatorStrip& lives = project.indicators[level];
    lives.x = x;
    lives.y = y;
    lives.following = false;
}

} // namespace karvento

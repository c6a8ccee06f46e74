/*
 * Finds which placed objects of a level cover a point, by building each one's rectangle from its
 * placement and, for backgrounds, its type. The hit lists hold placement numbers, counted from 1
 * and in rising order. The level number is used as an index unchecked throughout, so callers must
 * pass a valid one.
 */
#include "levels/hit_boxes.h"

namespace karvento {

// Null when the placement's type number lies outside 1..typeCount; otherwise a pointer into the
// project's own table, not a copy.
const BackgroundType* backgroundTypeOf(const Project& project, int level, const PlacedBackground& placed)
{
    if (placed.typeIndex < 1 || placed.typeIndex > project.backgroundState[level].typeCount)
        return nullptr;
    return &project.backgroundTypes[level][placed.typeIndex];
}

const ActiveType* activeTypeOf(const Project& project, int level, const PlacedActive& placed)
{
    if (placed.typeIndex < 1 || placed.typeIndex > project.activeState[level].typeCount)
        return nullptr;
    return &project.activeTypes[level][placed.typeIndex];
}

// The size is that of the whole tiled block: x = 10 with tiles 16 wide in 3 columns gives a right
// edge of 58.
Box backgroundFullBox(const PlacedBackground& placed, const BackgroundType& type)
{
    return {placed.x, placed.y, placed.x + placed.tileWidth * type.columns, placed.y + placed.tileHeight * type.rows};
}

Box activeBox(const PlacedActive& placed)
{
    return {placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
}

Box indicatorBox(const IndicatorStrip& lives)
{
    return {lives.x, lives.y, lives.x + lives.width, lives.y + lives.height};
}

QVector<int> backgroundHits(const Project& project, int level, int x, int y)
{
    QVector<int> hits;
    // The stored count is capped at the capacity, so a larger one can't lead the loop past it.
    const int count = qMin(project.backgroundState[level].placedCount, capacity::backgroundPlaced);
    for (int i = 1; i <= count; ++i) {
        const PlacedBackground& placed = project.backgroundPlaced[level][i];
        const BackgroundType* type = backgroundTypeOf(project, level, placed);
        if (!placed.present || !type)
            continue;
        if (backgroundFullBox(placed, *type).contains(x, y))
            hits.append(i);
    }
    return hits;
}

QVector<int> activeHits(const Project& project, int level, int x, int y)
{
    QVector<int> hits;
    const int count = qMin(project.activeState[level].placedCount, capacity::activePlaced);
    for (int i = 1; i <= count; ++i) {
        const PlacedActive& placed = project.activePlaced[level][i];
        // The type isn't consulted, as the placement holds its own width and height; unlike a
        // background, an active with an out-of-range type number is still hit.
        if (placed.present && activeBox(placed).contains(x, y))
            hits.append(i);
    }
    return hits;
}

} // namespace karvento

/*
 * Turns the lives indicators of a project into a list the game can index by level number minus
 * one. placedIndicator decides whether a level has one, and placedLivesOf copies its data or
 * leaves an empty place.
 */
#include "codegen/placed_indicators.h"

#include "codegen/java_text.h"
#include "model/capacities.h"

namespace karvento {

const IndicatorStrip* placedIndicator(const Project& project, int level)
{
    // The range is checked before indicators is indexed.
    if (level < 1 || level > capacity::backgroundTableLevels || level > project.levelCount)
        return nullptr;
    const IndicatorStrip& lives = project.indicators[level];
    return lives.bitmapName.isEmpty() ? nullptr : &lives;
}

std::vector<PlacedLives> placedLivesOf(const Project& project)
{
    std::vector<PlacedLives> placed;
    for (int level = 1; level <= project.levelCount; ++level) {
        PlacedLives p;
        if (const IndicatorStrip* lives = placedIndicator(project, level)) {
            p.picture = QLatin1Char('/') + gamePictureName(lives->bitmapName);
            p.x = lives->x;
            p.y = lives->y;
            p.width = lives->width;
            p.height = lives->height;
            p.vertical = lives->orientation == QLatin1String("vert");
        }
        // Added for a level without an indicator too, to keep positions: with indicators on levels
        // 2 and 4 of 5, the list ends with four entries, the first and third empty.
        placed.push_back(p);
    }
    // Trailing levels without an indicator need no entry.
    while (!placed.empty() && placed.back().picture.isEmpty())
        placed.pop_back();
    return placed;
}

} // namespace karvento

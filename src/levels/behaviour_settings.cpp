/*
 * Reads and writes the per-type settings kept in the project's tables for each level. Level and
 * type numbers count from 1, and the functions that take them check both against the table
 * capacities before indexing, not against the number of types in use.
 */
#include "levels/behaviour_settings.h"

namespace karvento {

void applyMoveKind(Project& project, int level, int typeIndex, int moveKind)
{
    if (level < 1 || level > capacity::activeTableLevels || typeIndex < 1 || typeIndex > capacity::activeTypes)
        return;
    if (moveKind != movement::none)
        project.activeState[level].typeMoveKind[typeIndex] = moveKind;
}

void applyObstacleChoice(BackgroundType& type, ObstacleChoice choice)
{
    if (choice == ObstacleChoice::Obstacle)
        type.obstacle = 1;
    else if (choice == ObstacleChoice::NotObstacle)
        type.obstacle = 0;
}

namespace {
bool activeTypeIndex(int level, int typeIndex)
{
    return level >= 1 && level <= capacity::activeTableLevels && typeIndex >= 1 && typeIndex <= capacity::activeTypes;
}
} // namespace

// The type number is bounded by capacity::backgroundTypes here, not by activeTypes as in the
// movement and platformer functions.
void applyPlatformMark(Project& project, int level, int typeIndex, bool platform)
{
    if (level < 1 || level > capacity::activeTableLevels || typeIndex < 1 || typeIndex > capacity::backgroundTypes)
        return;
    // The marks are stored from index 0 while types count from 1: type 1 is platform[0].
    project.behaviours[level].platform[static_cast<size_t>(typeIndex - 1)] = platform;
}

bool isPlatform(const Project& project, int level, int typeIndex)
{
    if (level < 1 || level > capacity::activeTableLevels || typeIndex < 1 || typeIndex > capacity::backgroundTypes)
        return false;
    return project.behaviours[level].platform[static_cast<size_t>(typeIndex - 1)];
}

void applyPlatformerRules(Project& project, int level, int typeIndex, const PlatformerRules& rules)
{
    if (activeTypeIndex(level, typeIndex))
        project.behaviours[level].platformer[typeIndex] = keptWithinLimits(rules);
}

// Out-of-range indexes give default-constructed rules, so a caller can't tell them from a type
// left at its defaults.
PlatformerRules platformerRulesOf(const Project& project, int level, int typeIndex)
{
    return activeTypeIndex(level, typeIndex) ? project.behaviours[level].platformer[typeIndex] : PlatformerRules();
}

} // namespace karvento

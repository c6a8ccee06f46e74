#include "levels/behaviour_settings.h"

namespace karvento {

void applyMoveKind(Project& project, int level, int typeIndex)
{
    if (level < 1 || level > capacity::activeLevels || typeIndex < 1 || typeIndex > capacity::activeTypes)
        return;
    ActiveLevelState& state = project.activeState[level];
    if (state.moveKind != movement::none)
        state.typeMoveKind[typeIndex] = state.moveKind;
    // The keyboard mode follows the same rule: an empty mode was never chosen.
    if (!state.controlMode.isEmpty())
        project.activeTypes[level][typeIndex].controlMode = state.controlMode;
}

void applyObstacleChoice(BackgroundType& type, ObstacleChoice choice)
{
    if (choice == ObstacleChoice::Obstacle)
        type.obstacle = 1;
    else if (choice == ObstacleChoice::NotObstacle)
        type.obstacle = 0;
}

} // namespace karvento

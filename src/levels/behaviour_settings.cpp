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

} // namespace karvento

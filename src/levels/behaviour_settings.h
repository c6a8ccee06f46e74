// The two behaviour settings of placed objects: the movement kind of an
// active type and the obstacle flag of a background type. Both belong to the
// type, so every placement of it shares them.
#pragma once

#include "model/project.h"

namespace karvento {

namespace movement {
constexpr int none = 0;
constexpr int eightDirections = 1; // "8 направлений"
constexpr int planned = 2;         // "Запланированное"
constexpr int staticObject = 3;    // "Статический"
constexpr int platformer = platformerMoveKind; // "Платформер"
}

// The movement kind last chosen on the level (the level canvas keeps it)
// given to active type typeIndex, as a release on a placement or a closed
// movement dialog does. Nothing is given while no kind has been chosen
// (movement::none): the project file keeps only the types' kinds, and handing
// out 0 would wipe the kinds a loaded project holds.
void applyMoveKind(Project& project, int level, int typeIndex, int moveKind);

enum class ObstacleChoice { None, Obstacle, NotObstacle };
// "Да" of the background settings dialog.
void applyObstacleChoice(BackgroundType& type, ObstacleChoice choice);

// The «платформа» mark of background type typeIndex on level (passable from
// below, solid from above for platformers); out-of-range indexes change nothing.
void applyPlatformMark(Project& project, int level, int typeIndex, bool platform);
bool isPlatform(const Project& project, int level, int typeIndex);

// The rules of a platformer type, each value kept within what the game can
// take (platformerLimits); out-of-range indexes change nothing.
void applyPlatformerRules(Project& project, int level, int typeIndex, const PlatformerRules& rules);
PlatformerRules platformerRulesOf(const Project& project, int level, int typeIndex);

} // namespace karvento

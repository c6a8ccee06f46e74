// The class PlatformerRules that goes into HudLayout.java: the rules of the
// platformer types and the platform maps of every level, which the game
// finds by name (draft/README.md, "Platformers").
#pragma once

#include "model/project.h"

#include <QByteArray>

namespace karvento {

// The class's source, CR LF lines, or nothing when no level of the game has
// a platformer or a platform map. Levels 1..project.levelCount; the maps of
// each in the order of its data class (levelPlacements).
QByteArray platformerRulesClass(const Project& project);

} // namespace karvento

// The data class of one game level ("Etap<K>data"): the placed objects of the
// level as Java array initialisers, fixed game constants and the key handlers.
#pragma once

#include "model/project.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvento {

// A placed object that goes into the game: its number in the level's table and
// the type its typeText names.
struct GamePlacement {
    int placed = 0;
    int type = 0;
};

// The placements of one level that the game gets, in table order. Deleted
// placements (present false) are left out.
struct LevelPlacements {
    std::vector<GamePlacement> active;
    std::vector<GamePlacement> fon;
};

// Collects the present placements of level (1-based) and resolves their types.
// A typeText that is not a number or names no type of the level raises
// KarventoError naming the level and the object.
LevelPlacements levelPlacements(const Project& project, int level);

// "Etap" + K + "data": the class and file name of level (1-based), K = level - 1.
QString levelDataClassName(int level);

// The 32 lines of the data class of level, CR LF after each, Windows-1251.
QByteArray levelDataClass(const Project& project, int level, const LevelPlacements& placements);

} // namespace karvento

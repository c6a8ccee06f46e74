// The data class of one game level ("Etap<K>data"): the placed objects of the
// level as Java array initialisers, fixed game constants and the key handlers.
// A level too big for initialisers (a JVM method holds 64 KB of bytecode) gets
// its biggest arrays from a binary resource of the level instead.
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
    std::vector<GamePlacement> background;
};

// Collects the present placements of level (1-based) and resolves their types.
// A typeText that is not a number or names no type of the level raises
// KarventoError naming the level and the object.
LevelPlacements levelPlacements(const Project& project, int level);

// "Etap" + K + "data": the class and file name of level (1-based), K = level - 1.
QString levelDataClassName(int level);

// "etap" + K + ".dat": the resource of level (1-based) in the big form.
QString levelResourceName(int level);

// Where the small form ends. Array initialisers compile into the data class's
// constructor: the form is kept while that constructor stays within
// constructorBytes of bytecode and the class within constants constant-pool
// entries, three quarters of the JVM's limits (65 535 each), which leaves room
// for compilers that encode a little less tightly than the estimate.
struct DataClassLimits {
    qint64 constructorBytes = 49152;
    qint64 constants = 49152;
};

// What javac makes of the small form of a level's data class.
struct DataClassSize {
    qint64 constructorBytes = 0;
    qint64 constants = 0;
};
DataClassSize smallFormSize(const Project& project, int level, const LevelPlacements& placements);

// The generated pieces of one level's data.
struct LevelData {
    QByteArray dataClass;    // Etap<K>data.java
    QByteArray resource;     // res/etap<K>.dat; empty in the small form
    QByteArray levelMembers; // members the level class gets after events(); empty in the small form
};

// The small form while it fits limits: the 32 lines of the data class, CR LF
// after each, Windows-1251. Beyond them the tile maps, then the next biggest
// arrays, leave the class for the resource, read at level start with CLDC 1.1
// calls into the same fields; the maps go straight into the level's tiled
// layers, so a map cell never takes more than its layer's share of memory.
LevelData levelData(const Project& project, int level, const LevelPlacements& placements,
                    const DataClassLimits& limits = DataClassLimits());

// levelData(...).dataClass.
QByteArray levelDataClass(const Project& project, int level, const LevelPlacements& placements);

} // namespace karvento

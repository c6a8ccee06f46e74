// The text of one game level's data class ("Etap<K>data"): the placed objects
// of the level as Java array initialisers, fixed game constants and the key
// handlers. A level too big for initialisers (a JVM method holds 64 KB of
// bytecode, see level_data_size.h) gets its biggest arrays from its resource
// (level_resource.h) instead.
#pragma once

#include "codegen/level_data_size.h"
#include "codegen/level_placements.h"
#include "model/project.h"

#include <QByteArray>
#include <QString>

namespace karvento {

// The picture every data class names for the lives ("/lives.png" in the game).
inline const QString livesPictureName = QStringLiteral("lives.png");

// "Etap" + K + "data": the class and file name of level (1-based), K = level - 1.
QString levelDataClassName(int level);

// The generated pieces of one level's data.
struct LevelData {
    QByteArray dataClass;    // Etap<K>data.java
    bool bigForm = false;    // the level's data is read from res/etap<K>.dat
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

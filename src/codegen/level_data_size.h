// How big a level's data class would come out in the small form, as javac
// compiles its array initialisers, and so which form the level takes: the
// numeric arrays of the class, each with its estimated bytecode and constant
// pool entries, and the choice of the arrays that leave the class for the
// level's resource when the small form does not fit.
#pragma once

#include "codegen/level_placements.h"
#include "model/project.h"

#include <vector>

namespace karvento {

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

// A numeric array of the data class nested as the game reads it: depth 1 is
// int[] (or boolean[]) of leaves, deeper arrays have items.
struct NestedArray {
    std::vector<long long> leaves;
    std::vector<NestedArray> items;
};

// One numeric array field: "int[]columns={...};" in the small form.
struct ArrayField {
    const char* javaType; // "int[]"
    const char* name;     // "columns"
    int depth = 1;
    bool isBoolean = false;
    NestedArray values;
    qint64 bytecode = 0;  // aload_0, the array, putfield
    qint64 constants = 0;
    bool moved = false;   // read from the level's resource instead of initialised
};

// Everything of a level's data class apart from its fixed lines.
struct DataClassParts {
    std::vector<ArrayField> fields; // in the order of their lines
    // Bytecode of the map array and of the rest of the constructor.
    qint64 mapBytecode = 0;
    qint64 mapConstants = 0;
    qint64 otherBytecode = 0;
    qint64 otherConstants = 0;
};

DataClassParts dataClassParts(const Project& project, int level, const LevelPlacements& placements);

// Whether the level takes the big form, its small form not fitting limits. If
// so, the maps leave the class, then the biggest of the other arrays (marked
// moved) until the rest fits.
bool chooseBigForm(DataClassParts& parts, const DataClassLimits& limits);

} // namespace karvento

// The resource of a level in the big form, res/etap<K>.dat: the arrays that
// left the data class and the tile maps, and the Java members that read them
// back at level start. The writer and the readers are kept together because
// each follows the other's layout byte for byte.
#pragma once

#include "codegen/level_data_size.h"
#include "codegen/level_placements.h"
#include "model/project.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvento {

// "etap" + K + ".dat": the resource of level (1-based) in the big form.
QString levelResourceName(int level);

// The bytes of the resource: the moved arrays of fields in the order of their
// lines, then one block per map, shared by all the placements of its type.
QByteArray levelResource(const Project& project, int level, const LevelPlacements& placements,
                         const std::vector<ArrayField>& fields);

// The members the data class of level gets in the big form: the block that
// fills the moved fields, the readers, and fillMaps, which the level class
// calls once its tiled layers exist.
QByteArray resourceReaders(int level, const std::vector<ArrayField>& fields);

// The members the level class of level gets in the big form: a build override
// that hands the tiled layers to the data class's fillMaps.
QByteArray levelBuildOverride(int level);

} // namespace karvento

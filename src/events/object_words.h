// Objects by name where the sheet keeps a number: a condition or an action as
// stored, read with the names of the level's active types beside their
// numbers («столкновение «hero» (1) с «coin» (2)»). For the eye only: the
// project keeps its texts with the bare numbers, byte for byte.
#pragma once

#include "model/project.h"

#include <QString>

namespace karvento {

// The name of active type number of level: its file's name without the
// suffix («hero» of hero.oba); empty where the level has no such type.
QString activeTypeName(const Project& project, int level, int number);
// «hero» (1); the bare number where the level has no such type.
QString namedObjectNumber(const Project& project, int level, int number);

// The row's condition with each object number it holds named; the objects an
// entry records without showing them (the detection's two) follow in
// brackets. A text no entry of the catalogue made stays as it is.
QString conditionInWords(const Project& project, int level, const EventRow& row);
// The action of column: the second object of «преследование» and «атака»,
// which the stored text leaves out, follows it by name.
QString actionInWords(const Project& project, int level, const EventRow& row, int column);

} // namespace karvento

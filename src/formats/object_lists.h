// The object lists of event rows, rebuilt from their Java fragments: the
// project file does not store them, yet the converter needs them to open the
// instance loops around each statement.
#pragma once

#include "model/project.h"

#include <QStringList>

namespace karvento {

// Numbers of the loop variables ("kr" followed by digits, not part of a longer
// name) that fragment names, each number once, in order of first appearance.
QStringList loopObjectNumbers(const QString& fragment);

// Refills conditionObjects from conditionCode and every actionObjects[c] from
// actionCode[c]. A list keeps at most the five slots a row has.
void rebuildObjectLists(EventRow& row);

} // namespace karvento

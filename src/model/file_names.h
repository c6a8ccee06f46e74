// File names that the tables and object files hold: bare names, no folder.
#pragma once

#include <QString>

namespace karvento {

// True for a plain file name: no folder separator, no drive, no "..". Names
// from files and dialogs pass through this before they become paths, so a
// stored name can never reach outside its folder.
bool isBareFileName(const QString& name);

// name with its extension (from the last dot) replaced by extension (".png").
QString withExtension(const QString& name, const QString& extension);

} // namespace karvento

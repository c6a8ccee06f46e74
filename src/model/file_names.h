// File names that the tables and object files hold: bare names, no folder.
#pragma once

#include <QString>

namespace karvento {

// The one rule for a plain file name, used wherever a name from a file or a
// dialog becomes a path: not empty, not "." or "..", no folder separator, no
// drive colon, no control character or NUL. Dots inside a name are fine
// ("a..b.oba"): only a whole ".." name leaves the folder.
bool isBareFileName(const QString& name);

// name with its extension (from the last dot) replaced by extension (".png").
QString withExtension(const QString& name, const QString& extension);

} // namespace karvento

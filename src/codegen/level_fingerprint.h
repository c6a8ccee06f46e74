// One number for everything a level's generated files are made of: the
// level's tables, the level template, the size limits of its data class and
// the code that writes them. A conversion makes a level again only when its
// fingerprint, or one of the files it wrote, changed.
#pragma once

#include "codegen/level_data_size.h"
#include "model/project.h"

#include <QByteArray>

namespace karvento {

quint64 levelFingerprint(const Project& project, int level, const QByteArray& levelTemplate,
                         const DataClassLimits& limits);

} // namespace karvento

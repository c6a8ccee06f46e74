// What a file dialog needs of a file format: the name filter it lists and the
// suffix added to a name typed without one. Each format's header
// (project_format.h, obf_format.h, ...) gives its own.
#pragma once

#include <QString>

namespace karvento {

struct FileFormat {
    QString nameFilter; // "файл проекта (*.prg)"
    QString suffix;     // "prg", without the dot
};

} // namespace karvento

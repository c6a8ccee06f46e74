// What the three object files (.obf, .oba, .obl) share: line 1 is a header
// word that names the kind of object, and "Объекты" > "Загрузить" lists all
// three in one dialog.
#pragma once

#include "files/line_file.h"

#include <QString>

namespace karvento {

// Line 1 of an object file ("fon", "active", "lives" or anything else; empty
// for an empty file). A file that cannot be opened raises KarventoError.
QString readObjectKindWord(const QString& path);

// The name filter of the "Загрузить" dialog: the three object formats.
QString objectFilesNameFilter();

// For the readers: line 1 must be word, else KarventoError naming the file.
void expectObjectKindWord(LineReader& reader, const QString& word);
} // namespace karvento

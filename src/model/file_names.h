// File names that the tables and object files hold: bare names, no folder.
#pragma once

#include <QString>

namespace karvento {

// The one rule for a plain file name, used wherever a name from a file or a
// dialog becomes a path or a picture the game loads: not empty, not "." or
// "..", no folder separator, no drive colon, no control character or NUL, no
// quote ('"' or '\''), and only characters a Windows-1251 file can store.
// Dots inside a name are fine ("a..b.oba"): only a whole ".." name leaves the
// folder.
bool isBareFileName(const QString& name);

// Why name breaks that rule, as a Russian phrase ("в имени есть кавычка «"»"),
// or an empty string when it is a bare file name.
QString fileNameFault(const QString& name);

// Raises KarventoError «Имя файла «name» не подходит: <fault>.» when name is
// not a bare file name.
void requireBareFileName(const QString& name);

// name with its extension (from the last dot) replaced by extension (".png").
QString withExtension(const QString& name, const QString& extension);

} // namespace karvento

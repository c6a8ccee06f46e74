// The background object file .obf: a tile map cut from one picture. Written by
// the map editor, read by it and by the import.
//   fon / picture name / tile width / tile height / columns / rows / cells row by row
#pragma once

#include "formats/file_format.h"
#include "model/capacities.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvento {

inline const QString obfHeaderWord = QStringLiteral("fon");
FileFormat obfFileFormat(); // "файл фонового объекта (*.obf)", "obf"

struct ObfFile {
    QString picture;
    int tileWidth = 0, tileHeight = 0, columns = 0, rows = 0;
    std::vector<int> cells; // rows*columns values, file order: row-major, index (r-1)*columns + (c-1)
    int cell(int row, int column) const; // 1-based
};

// Highest tile number a cell may hold.
constexpr int maxTileNumber = capacity::tileGridSide * capacity::tileGridSide;

// Raises KarventoError naming the file and the line on a missing file, a wrong
// header word, a file cut short, a value that is not a number or a number the
// game cannot draw: tile sizes 1..capacity::pictureSide, a map of at most
// capacity::mapColumns × capacity::mapRows (checked before a cell is read),
// cells 0..maxTileNumber. readObfBytes reads text in memory; name stands for
// the file in messages.
ObfFile readObf(const QString& path);
ObfFile readObfBytes(const QByteArray& bytes, const QString& name);
// The bytes writeObf puts on disk; a cell count that does not match the map
// raises KarventoError.
QByteArray obfBytes(const ObfFile& file);
// Writes through a temporary file, so a failed save keeps the old file.
void writeObf(const QString& path, const ObfFile& file);

} // namespace karvento

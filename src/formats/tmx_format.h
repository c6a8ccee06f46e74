// Tiled maps (.tmx): the orthogonal map with one tile layer and one tileset
// cut from one PNG that a background object (.obf) can become, and the map a
// background object is written out as. Everything else a .tmx can hold is
// refused with a sentence that says what.
#pragma once

#include "formats/file_format.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

namespace karvento {

FileFormat tmxFileFormat(); // "карта Tiled (*.tmx)", "tmx"

struct TmxMap {
    int columns = 0, rows = 0;
    int tileWidth = 0, tileHeight = 0;
    // The tileset's picture. readTmx gives the file's absolute path; for
    // tmxBytes it is written as it is, so callers pass it relative to the map.
    QString picture;
    QSize pictureSize;
    // Row by row; a tile's number in the picture (Tiled's tile id + 1, the
    // fragment numbering of the map editor), 0 for an empty cell.
    std::vector<int> cells;
};

// How many tiles of tileSide pixels Tiled cuts from side pixels, when the map
// editor cuts the same side into the same number of fragments of the same
// size and it is at most capacity::tileGridSide; 0 otherwise. A strip
// narrower than a tile at the right or bottom is left out by both.
int tmxTilesAlong(int side, int tileSide);

// Reads the map, its tileset (embedded or an external .tsx) and the size of
// its picture. Raises KarventoError naming the file and what is refused: a
// map that is not orthogonal or is infinite, more than capacity::mapColumns ×
// capacity::mapRows cells, more than one layer or tileset, a tileset without
// one PNG picture or with margins or spacing, a missing picture, tiles not
// cut evenly from it (tmxTilesAlong), a transparent colour key, tiles of
// another size than the map's cells, flipped or rotated tiles, tile ids
// outside the tileset, and data in an encoding or compression other than CSV,
// base64, zlib and gzip.
// Elements nested deeper than Tiled ever nests them are refused too.
TmxMap readTmx(const QString& path);
// The same from the map's bytes; path names the map in messages and is where
// an external tileset and the picture are looked for from.
TmxMap readTmxBytes(const QByteArray& bytes, const QString& path);

// A map Tiled opens: CSV data and one tileset with the picture. A cell count
// that does not match the map raises KarventoError.
QByteArray tmxBytes(const TmxMap& map);
// Writes through a temporary file, so a failed save keeps the old file.
void writeTmx(const QString& path, const TmxMap& map);

} // namespace karvento

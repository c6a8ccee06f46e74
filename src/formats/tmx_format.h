// Tiled maps (.tmx): the orthogonal maps of fixed size that background
// objects (.obf) can be made from, with any number of tile layers and of
// tilesets cut from one picture each (margin, spacing and a colour key
// included), and the map a background object is written out as. Everything
// else a .tmx can hold is refused with a sentence that says what.
#pragma once

#include "formats/file_format.h"

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace karvento {

FileFormat tmxFileFormat(); // "карта Tiled (*.tmx)", "tmx"

// Tiled's flags in the top bits of a cell's global tile id.
namespace tmx_flag {
constexpr quint32 horizontal = 0x80000000u;
constexpr quint32 vertical = 0x40000000u;
constexpr quint32 diagonal = 0x20000000u; // x and y swapped, before the other two
constexpr quint32 hexagonal120 = 0x10000000u;
constexpr quint32 all = horizontal | vertical | diagonal | hexagonal120;
} // namespace tmx_flag

struct TmxTileset {
    quint32 firstGid = 1;
    QString name;
    int tileWidth = 0, tileHeight = 0;
    int margin = 0, spacing = 0;
    // The picture. readTmx gives the file's absolute path; for tmxBytes it is
    // written as it is, so callers pass it relative to the map.
    QString picture;
    QSize pictureSize;
    QColor transparent; // invalid when the tileset has no colour key
    // Tiles as Tiled cuts them: columns across, tileCount in all (row by row).
    int columns = 0;
    int tileCount = 0;

    // Where tile id (from 0) lies in the picture.
    QPoint tileOrigin(int id) const;
};

struct TmxLayer {
    QString name;
    // Row by row: the global tile id with Tiled's flags, 0 for an empty cell.
    std::vector<quint32> gids;
};

struct TmxMap {
    int columns = 0, rows = 0;
    int tileWidth = 0, tileHeight = 0;
    std::vector<TmxTileset> tilesets; // by rising firstGid
    std::vector<TmxLayer> layers;     // visible tile layers, bottom first
    // What the map has that is not carried over, as phrases for the user
    // ("скрытый слой «Заметки»", "слой объектов «Монеты»").
    QStringList leftOut;

    // The tileset a global tile id (flags cleared) belongs to, or nullptr.
    const TmxTileset* tilesetOf(quint32 gid) const;
};

// How many tiles of tileSide pixels Tiled cuts from side pixels, when the map
// editor cuts the same side into the same number of fragments of the same
// size and it is at most capacity::tileGridSide; 0 otherwise. A strip
// narrower than a tile at the right or bottom is left out by both.
int tmxTilesAlong(int side, int tileSide);

// Reads the map, its tilesets (embedded or external .tsx) and the sizes of
// their pictures. Raises KarventoError naming the file and what is refused: a
// map that is not orthogonal or is infinite, more than capacity::mapColumns ×
// capacity::mapRows cells, no visible tile layer, a layer with an offset, a
// tint or transparency, a tileset of separate pictures or with tiles of
// another size than the map's cells, a missing picture, flipped tiles that are
// not square when turned, tile ids outside their tileset, elements nested
// deeper than Tiled nests them, and data in an encoding or compression other
// than CSV, XML, base64, zlib and gzip. Hidden layers, object and image
// layers are left out and named in leftOut.
TmxMap readTmx(const QString& path);
// The same from the map's bytes; path names the map in messages and is where
// an external tileset and the pictures are looked for from.
TmxMap readTmxBytes(const QByteArray& bytes, const QString& path);

// A map Tiled opens: its tilesets and layers with CSV data. A layer whose
// cell count does not match the map raises KarventoError.
QByteArray tmxBytes(const TmxMap& map);
// Writes through a temporary file, so a failed save keeps the old file.
void writeTmx(const QString& path, const TmxMap& map);

} // namespace karvento

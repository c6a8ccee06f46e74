// Tiled maps and the map editor: a .tmx becomes background objects exactly as
// the map editor would have saved them, and the editor's map becomes a .tmx
// with its picture beside it.
#pragma once

#include <QString>
#include <QStringList>

namespace karvento {

class BackgroundEditor;
struct TmxMap;

// What becomes of a map with several tile layers: an object per layer, or
// one object whose tiles are the layers drawn over each other («Слить слои»).
enum class TmxLayers { Separate, Merged };

// The .obf files an import of map into obfPath writes, bottom layer first:
// obfPath itself for one layer or a merged map, else <base>_<layer>.obf
// beside it (the layer's name made a file name, told apart when two agree).
QStringList tmxObjectFiles(const TmxMap& map, const QString& obfPath, TmxLayers layers);

struct TmxImport {
    QStringList objects; // the .obf files, bottom layer first
    QStringList written; // every file written: each .obf with its .png and .bmp
    QStringList leftOut; // what the map had that was not carried over
};

// Reads the .tmx (readTmx refuses what cannot be carried over) and writes
// background objects as the map editor saves them. Each gets a picture of
// the tiles it uses: the tileset's own picture when the editor cuts it as
// Tiled does, else a strip of the tiles cut out of their tilesets (margins,
// spacing and colour keys applied, flipped and turned tiles drawn turned,
// merged layers drawn over each other). More different tiles than a map
// picture holds raises KarventoError naming the limit; nothing is written
// unless every object could be made.
TmxImport importTmx(const QString& tmxPath, const QString& obfPath, TmxLayers layers = TmxLayers::Separate);

// Where exportTmx puts the picture: the editor's own when it lies in the
// .tmx's folder already, else <map's base name>.<picture's suffix> there.
QString tmxPicturePath(const BackgroundEditor& editor, const QString& tmxPath);

// Writes the editor's map: CSV data, one tileset whose image is the picture
// beside the .tmx (tmxPicturePath, written there from the editor's picture),
// and gives both paths. Refused with KarventoError: no picture, a cut Tiled
// would number otherwise (fragments past the picture's edge), a cell holding a
// fragment the picture does not have, and another file at the picture's place
// unless replacePicture.
QStringList exportTmx(const BackgroundEditor& editor, const QString& tmxPath, bool replacePicture = false);

// The .obf opened as the map editor opens it, with its picture from beside it,
// then written by exportTmx.
QStringList exportObfAsTmx(const QString& obfPath, const QString& tmxPath, bool replacePicture = false);

} // namespace karvento

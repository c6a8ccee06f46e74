// Tiled maps and the map editor: a .tmx becomes a background object exactly as
// the map editor would have saved it, and the editor's map becomes a .tmx
// whose tileset is the editor's picture.
#pragma once

#include <QString>

namespace karvento {

class BackgroundEditor;

// Reads the .tmx (readTmx refuses what cannot be carried over), cuts its
// picture as the map editor does and writes obfPath with its .png and .bmp
// beside it, named after the .obf.
void importTmx(const QString& tmxPath, const QString& obfPath);

// Writes the editor's map: CSV data, one tileset whose image is the editor's
// picture, given relative to the .tmx. Refused with KarventoError: no picture,
// a cut Tiled would number otherwise (fragments past the picture's edge), a
// cell holding a fragment the picture does not have.
void exportTmx(const BackgroundEditor& editor, const QString& tmxPath);

// The .obf opened as the map editor opens it, with its picture from beside it,
// then written by exportTmx.
void exportObfAsTmx(const QString& obfPath, const QString& tmxPath);

} // namespace karvento

// Pictures: the PNG sheets and strips the editors cut up, and the BMP previews
// and strips. A picture is held as the file's bytes, kept to be written out
// again unchanged, and the decoded image that fragments and frames come from.
#pragma once

#include "formats/file_format.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace karvento {

// The names Qt's image reader and writer know the two formats by.
inline constexpr char pngImageFormat[] = "PNG";
inline constexpr char bmpImageFormat[] = "BMP";

FileFormat pngFileFormat();      // "PNG Image File (*.png)", "png": the sprite editor's dialog
QString mapPictureNameFilter(); // "PNG image (*.png)": the map editor spells it its own way
FileFormat bmpFileFormat();      // "Bitmaps (*.bmp)", "bmp": the strip editor's dialog

struct PictureFile {
    QString path;
    QByteArray bytes;
    QImage image;
    bool isNull() const { return image.isNull(); }
};

// format is pngImageFormat or bmpImageFormat; a file that cannot be read or is
// not a picture of that format raises KarventoError naming the file.
PictureFile loadPictureFile(const QString& path, const char* format);

// The picture encoded in memory (pngImageFormat or bmpImageFormat); failure
// raises KarventoError naming path.
QByteArray encodePicture(const QImage& image, const char* format, const QString& path);

} // namespace karvento

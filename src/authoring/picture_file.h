// A picture as the editors hold it: the file's bytes, kept to be written out
// again unchanged, and the decoded image that fragments and frames come from.
#pragma once

#include "model/file_names.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace karvento {

struct PictureFile {
    QString path;
    QByteArray bytes;
    QImage image;
    bool isNull() const { return image.isNull(); }
};

// format is "PNG" or "BMP"; a file that cannot be read or is not a picture of
// that format raises KarventoError naming the file.
PictureFile loadPictureFile(const QString& path, const char* format);

class ProgramFolder;
// The picture encoded in memory ("BMP" or "PNG"); failure raises KarventoError naming path.
QByteArray encodePicture(const QImage& image, const char* format, const QString& path);
// Makes sure the object library exists before the editors write into it.
void makeObjectLibrary(const ProgramFolder& folder);

} // namespace karvento

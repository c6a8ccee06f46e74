/*
 * Loads a picture as raw bytes plus decoded image, and encodes images in memory. loadPictureFile
 * decodes the very bytes it has read instead of opening the path again, so bytes and image cannot
 * come from different states of the file.
 */
#include "formats/picture_format.h"

#include "files/capped_read.h"
#include "model/errors.h"
#include "files/safe_save.h"
#include "files/line_file.h"
#include "formats/picture_reading.h"

#include <QFile>

namespace karvento {

FileFormat pngFileFormat() { return {QStringLiteral("PNG Image File (*.png)"), QStringLiteral("png")}; }
QString mapPictureNameFilter() { return QStringLiteral("PNG image (*.png)"); }
FileFormat bmpFileFormat() { return {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("bmp")}; }

PictureFile loadPictureFile(const QString& path, const char* format)
{
    requireReadableFile(path, maxPictureFileBytes, QStringLiteral("рисунок"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось открыть рисунок «%1»: нет доступа или файл исчез.").arg(path));
    PictureFile picture;
    picture.path = path;
    // The limit is given again here because the file may have grown since the check above.
    picture.bytes = readAtMost(file, maxPictureFileBytes);
    // A disk error can leave only part of the data, so it is reported before decoding could blame
    // the picture.
    if (file.error() != QFileDevice::NoError)
        throw KarventoError(QStringLiteral("Не удалось прочитать рисунок «%1»: ошибка чтения с диска.").arg(path));
    picture.image = PictureReader(picture.bytes, format, path).read();
    return picture;
}

QByteArray encodePicture(const QImage& image, const char* format, const QString& path)
{
    return encodeImage(image, format, path);
}

} // namespace karvento

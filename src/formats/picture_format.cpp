#include "formats/picture_format.h"

#include "model/errors.h"
#include "model/safe_save.h"

#include <QFile>

namespace karvento {

FileFormat pngFileFormat() { return {QStringLiteral("PNG Image File (*.png)"), QStringLiteral("png")}; }
QString mapPictureNameFilter() { return QStringLiteral("PNG image (*.png)"); }
FileFormat bmpFileFormat() { return {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("bmp")}; }

PictureFile loadPictureFile(const QString& path, const char* format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось открыть рисунок «%1»: %2").arg(path, file.errorString()));
    PictureFile picture;
    picture.path = path;
    picture.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KarventoError(QStringLiteral("Не удалось прочитать рисунок «%1»: %2").arg(path, file.errorString()));
    if (!picture.image.loadFromData(picture.bytes, format) || picture.image.isNull()) {
        throw KarventoError(QStringLiteral("Файл «%1» не является рисунком %2 или повреждён.")
                                .arg(path, QString::fromLatin1(format)));
    }
    return picture;
}

QByteArray encodePicture(const QImage& image, const char* format, const QString& path)
{
    return encodeImage(image, format, path);
}

} // namespace karvento

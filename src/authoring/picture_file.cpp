/*
 * Moves pictures between files and memory: loading reads the whole file and decodes those same
 * bytes, so bytes and image come from one read; encoding works in memory and leaves the writing to
 * the caller. Failures are thrown, so a returned picture is one that decoded.
 */
#include "authoring/picture_file.h"

#include "model/errors.h"

#include "model/program_folder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

namespace karvento {

PictureFile loadPictureFile(const QString& path, const char* format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось открыть рисунок «%1»: %2").arg(path, file.errorString()));
    PictureFile picture;
    picture.path = path;
    picture.bytes = file.readAll();
    // readAll reports no failure itself, so a read that broke off shows only in the file's error
    // state.
    if (file.error() != QFileDevice::NoError)
        throw KarventoError(QStringLiteral("Не удалось прочитать рисунок «%1»: %2").arg(path, file.errorString()));
    if (!picture.image.loadFromData(picture.bytes, format) || picture.image.isNull()) {
        throw KarventoError(QStringLiteral("Файл «%1» не является рисунком %2 или повреждён.")
                                .arg(path, QString::fromLatin1(format)));
    }
    return picture;
}

// path serves only the error text; nothing is written there.
QByteArray encodePicture(const QImage& image, const char* format, const QString& path)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (image.isNull() || !writer.write(image))
        throw KarventoError(QStringLiteral("Не удалось записать рисунок «%1»: %2").arg(path, writer.errorString()));
    return encoded;
}

void makeObjectLibrary(const ProgramFolder& folder)
{
    if (!QDir().mkpath(folder.objects()))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(folder.objects()));
}

} // namespace karvento

/*
 * Replaces a file as a whole or leaves it alone. Pictures are first encoded in memory and copies
 * are first read in full; both then go through writeFileAtomically, so a failed encoding or read
 * never reaches the target.
 */
#include "model/safe_save.h"

#include "model/errors.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

namespace karvento {

void writeFileAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw KarventoError(QStringLiteral("Не удалось создать файл «%1»: %2").arg(path, file.errorString()));
    // A short write counts as a failure too. Without a successful commit QSaveFile drops its
    // temporary file and the old target stays.
    if (file.write(data) != data.size() || !file.commit())
        throw KarventoError(QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
}

void saveImageAtomically(const QImage& image, const QString& path, const char* format)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (image.isNull() || !writer.write(image))
        throw KarventoError(QStringLiteral("Не удалось записать рисунок «%1»: %2").arg(path, writer.errorString()));
    writeFileAtomically(path, encoded);
}

void copyFileAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(source, in.errorString()));
    const QByteArray data = in.readAll();
    // readAll does not report a failure by itself: without this check a broken read would be saved
    // as a shorter file.
    if (in.error() != QFileDevice::NoError)
        throw KarventoError(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(source, in.errorString()));
    writeFileAtomically(target, data);
}

} // namespace karvento

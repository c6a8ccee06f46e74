/*
 * Decodes pictures from a path or from memory, applying the limits before any pixel is decoded.
 * The path constructor hands its bytes to the other one, which sets up a buffer and an image
 * reader and runs checkHeader; read() then decodes. The file also installs a message handler that
 * filters out libpng warnings.
 */
#include "formats/picture_reading.h"

#include "model/capacities.h"
#include "model/errors.h"
#include "files/line_file.h"

#include <QFile>

namespace karvento {

QString pictureReadFailure(QImageReader::ImageReaderError error)
{
    // There is no default, so a compiler can warn when an enumerator is not handled. UnknownError
    // leaves the switch for the general sentence below.
    switch (error) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("файл не найден.");
    case QImageReader::DeviceError:
        return QStringLiteral("ошибка чтения файла.");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("файл не является рисунком этого вида.");
    case QImageReader::InvalidDataError:
        return QStringLiteral("данные рисунка повреждены.");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("рисунок повреждён или не является рисунком этого вида.");
}

QByteArray readPictureFile(const QString& path)
{
    return readCheckedFile(path, maxPictureFileBytes, QStringLiteral("рисунок"));
}

QImage readShownPicture(const QString& path, const char* format)
{
    // Only KarventoError becomes a null image; other exceptions still reach the caller.
    try {
        return PictureReader(path, format).read();
    } catch (const KarventoError&) {
        return QImage();
    }
}

// Read whole through the capped read, never opened by path by the image
// reader: a file checked and then swapped for a FIFO must not hang it.
PictureReader::PictureReader(const QString& path, const char* format)
    : PictureReader(readPictureFile(path), format, path)
{
}

PictureReader::PictureReader(const QByteArray& bytes, const char* format, const QString& name)
    : name_(name), formatName_(QString::fromLatin1(format)), bytes_(bytes)
{
    // Bytes handed in from memory have passed no file check, so the limit is tested here too.
    if (bytes_.size() > maxPictureFileBytes) {
        throw KarventoError(QStringLiteral("Не удалось открыть рисунок «%1»: в нём %2 байт, а допустимо не больше %3.")
                                .arg(name)
                                .arg(bytes_.size())
                                .arg(maxPictureFileBytes));
    }
    // The buffer points at the member bytes_, not at the parameter, because the reader goes on
    // using it after the constructor returns.
    buffer_ = std::make_unique<QBuffer>(&bytes_);
    buffer_->open(QIODevice::ReadOnly);
    reader_ = std::make_unique<QImageReader>(buffer_.get(), format);
    checkHeader();
}

void PictureReader::checkHeader()
{
    // With no rotation from metadata applied, the image from read() keeps the orientation that
    // size_ describes.
    reader_->setAutoTransform(false);
    if (!reader_->canRead()) {
        // The space belongs to the word: "PNG" becomes " PNG", and an empty format leaves no gap
        // in the sentence.
        const QString kind = formatName_.isEmpty() ? QString() : QLatin1Char(' ') + formatName_;
        throw KarventoError(QStringLiteral("Файл «%1» не является рисунком%2 или повреждён.").arg(name_, kind));
    }
    size_ = reader_->size();
    // Without a declared size the limit below could not be tested before decoding, so such a
    // picture is refused.
    if (!size_.isValid() || size_.isEmpty()) {
        throw KarventoError(QStringLiteral("Не удалось прочитать рисунок «%1»: в файле не указан его размер.").arg(name_));
    }
    // A side of exactly pictureSide passes, so decodedBytes() is at most pictureSide × pictureSide
    // × 4.
    if (size_.width() > capacity::pictureSide || size_.height() > capacity::pictureSide) {
        throw KarventoError(QStringLiteral("Рисунок «%1» размером %2 × %3 точек слишком велик: допустимо не больше "
                                           "%4 точек по каждой стороне.")
                                .arg(name_)
                                .arg(size_.width())
                                .arg(size_.height())
                                .arg(capacity::pictureSide));
    }
}

QImage PictureReader::read()
{
    QImage image = reader_->read();
    if (image.isNull()) {
        throw KarventoError(QStringLiteral("Не удалось прочитать рисунок «%1»: %2")
                                .arg(name_, pictureReadFailure(reader_->error())));
    }
    return image;
}

namespace {

QtMessageHandler previousHandler = nullptr;

void dropImageLibraryWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("libpng")))
        return;
    // previousHandler stays null until the install call has returned, and calling it then would
    // crash.
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void silenceImageLibraryWarnings()
{
    // The static initialiser runs once, however often the function is called. A second install
    // would return dropImageLibraryWarnings itself as the previous handler, and it would then call
    // itself without end.
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(dropImageLibraryWarnings);
        return true;
    }();
    (void)installed;
}

} // namespace karvento

// Reading pictures from files the user handed in: the file and the picture's
// declared size are checked before anything is decoded, and every failure is a
// Russian sentence (Qt's image readers speak English).
#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <memory>

namespace karvento {

// Largest picture file read: a 4096 × 4096 PNG of noise stays below it.
constexpr qint64 maxPictureFileBytes = 80 * 1024 * 1024;

class PictureReader {
public:
    // Opens the picture and reads its header. A missing or irregular file, a
    // file over maxPictureFileBytes, a file that is no picture of format
    // ("PNG", "BMP"; "" takes any format Qt recognises) and a picture over capacity::pictureSide a side raise
    // KarventoError naming path.
    PictureReader(const QString& path, const char* format);
    // The same for bytes in memory; name stands for the file in messages.
    PictureReader(const QByteArray& bytes, const char* format, const QString& name);

    QSize size() const { return size_; }
    // Memory the decoded picture takes at 32 bits a pixel.
    qint64 decodedBytes() const { return qint64(size_.width()) * size_.height() * 4; }
    // Decodes the picture; a damaged one raises KarventoError naming the file.
    QImage read();

private:
    void checkHeader();

    QString name_;
    QString formatName_;
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QImageReader> reader_;
    QSize size_;
};

// The bytes of a picture file, checked as PictureReader checks the file
// (missing, irregular, over maxPictureFileBytes), for callers that need the
// file's own bytes as well as the picture.
QByteArray readPictureFile(const QString& path);

// The picture of a file the program only shows (a level's thumbnail), or a
// null image when it is missing, no regular file, too big or no picture:
// never a wait on a FIFO or a device.
QImage readShownPicture(const QString& path, const char* format);

// The Russian reason for a failed QImageReader, for "Не удалось прочитать рисунок «…»: <reason>".
QString pictureReadFailure(QImageReader::ImageReaderError error);

// Keeps the image plug-ins' own English warnings ("libpng error: …") off the
// user's terminal: the program reports every failed picture itself, in
// Russian. Other messages go to the handler that was there before.
void silenceImageLibraryWarnings();

} // namespace karvento

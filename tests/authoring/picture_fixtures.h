// Pictures made on the spot for the authoring tests: each fragment or frame a
// solid colour, so a drawn piece can be recognised by one pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

using namespace karvento;

// Colour of piece number k (from 1) in a picture cut across × down.
inline QColor pieceColour(int k)
{
    return QColor((k * 53) % 256, (k * 97) % 256, (k * 31 + 40) % 256);
}

inline QImage piecesPicture(int width, int height, int across, int down)
{
    QImage image(width, height, QImage::Format_RGB32);
    const int fw = width / across;
    const int fh = height / down;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, pieceColour(qMin(y / fh, down - 1) * across + qMin(x / fw, across - 1) + 1));
    return image;
}

inline QString savePicture(const QImage& image, const QString& path, const char* format)
{
    return image.save(path, format) ? path : QString();
}

// Telling a PNG that any phone reads as it is from one that is better made
// again: a picture that passes is copied into the game byte for byte, which
// saves encoding it, most of the time a conversion of new pictures takes.
#pragma once

#include <QByteArray>

namespace karvento {

// true for a well-formed PNG of 8-bit grey, RGB, palette or RGBA without
// interlacing, whose chunks are only IHDR, PLTE, tRNS, pHYs (the pixel size
// Qt writes, which a phone leaves aside), IDAT and IEND, each
// with its right checksum, and nothing after IEND. Says nothing about the
// compressed pixels: the caller decodes the picture to know it is whole.
bool isPlainPng(const QByteArray& bytes);

// The checksum a PNG chunk ends with, over its type and data.
quint32 pngChunkChecksum(const QByteArray& typeAndData);

} // namespace karvento

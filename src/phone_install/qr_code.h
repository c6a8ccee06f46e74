// A QR code of a link, for a phone's camera: as a picture for the window and
// as text of block characters for a terminal.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace karvento {

// Black modules on white with the four-module quiet border, each module
// moduleSize pixels. Raises KarventoError when the text cannot be encoded.
QImage qrCodeImage(const QByteArray& text, int moduleSize);

// The same for a terminal: two rows of modules per line of half blocks.
QString qrCodeText(const QByteArray& text);

} // namespace karvento

// Appending the pieces of generated Java text to a byte buffer. Generated files
// are Windows-1251 with CR LF; numbers are plain decimal whatever the locale.
#pragma once

#include <QByteArray>
#include <QString>

#include <charconv>

namespace karvento {

inline void appendNumber(QByteArray& out, long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<qsizetype>(result.ptr - digits));
}

inline void endLine(QByteArray& out) { out.append("\r\n", 2); }

// The name of a picture as the game loads it: no folder (either separator),
// extension replaced by ".png" ("maps\\hero.bmp" gives "hero.png").
QString gamePictureName(const QString& pictureName);

} // namespace karvento

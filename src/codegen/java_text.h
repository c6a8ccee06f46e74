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

// text as a Java string literal, quotes included, in the bytes of a generated
// file. Every string the converter puts into Java goes through here, so that no
// stored text can end its literal: '"' and '\\' are escaped, control characters
// become octal escapes (a "\\u000a" would end the line before the compiler
// reads the literal), and a character Windows-1251 cannot store becomes
// "\\uXXXX". A backslash is always doubled, so "\\u0022" typed in a name
// stays six characters and never turns into a quote.
void appendJavaString(QByteArray& out, const QString& text);
inline QByteArray javaString(const QString& text)
{
    QByteArray out;
    appendJavaString(out, text);
    return out;
}

// The name of a picture as the game loads it: no folder (either separator),
// extension replaced by ".png" ("maps\\hero.bmp" gives "hero.png").
QString gamePictureName(const QString& pictureName);

} // namespace karvento

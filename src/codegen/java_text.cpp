#include "codegen/java_text.h"

#include "files/line_file.h"

#include <algorithm>

namespace karvento {

namespace {

// The C1 controls (U+0080..U+009F) too: one of them is what Windows-1251 makes
// of its undefined byte, and none is anything a reader of the source should get.
bool isC1Control(char16_t u)
{
    return u >= 0x80 && u <= 0x9f;
}

bool needsEscape(char16_t u)
{
    return u == u'"' || u == u'\\' || u < 0x20 || u == 0x7f || isC1Control(u);
}

void appendHex(QByteArray& out, char16_t u)
{
    static const char digits[] = "0123456789abcdef";
    out.append("\\u", 2);
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(digits[(u >> shift) & 0xf]);
}

} // namespace

void appendJavaString(QByteArray& out, const QString& text)
{
    out.append('"');
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) { return needsEscape(c.unicode()); })
        && firstNonWindows1251(text).isEmpty();
    if (plain) {
        // Every name an editor makes: its bytes as they are.
        out.append(encodeWindows1251(text));
        out.append('"');
        return;
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out.append('\\');
            out.append(static_cast<char>(u));
        } else if (u < 0x20 || u == 0x7f) {
            // Octal: Java 1.3 knows it, and unlike \\u it is read inside the literal.
            out.append('\\');
            out.append(static_cast<char>('0' + ((u >> 6) & 7)));
            out.append(static_cast<char>('0' + ((u >> 3) & 7)));
            out.append(static_cast<char>('0' + (u & 7)));
        } else if (const QString one(c); !isC1Control(u) && firstNonWindows1251(one).isEmpty()) {
            out.append(encodeWindows1251(one));
        } else {
            appendHex(out, u);
        }
    }
    out.append('"');
}

QString gamePictureName(const QString& pictureName)
{
    // Names in a project may come from either platform, so both separators count.
    const qsizetype slash = std::max(pictureName.lastIndexOf(QLatin1Char('/')),
                                     pictureName.lastIndexOf(QLatin1Char('\\')));
    QString name = pictureName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".png");
}

} // namespace karvento

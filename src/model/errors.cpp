/*
 * Cuts and escapes text for use in an error message, in one pass over its UTF-16 units.
 */
#include "model/errors.h"

#include <algorithm>

namespace karvento {

QString briefQuote(const QString& text)
{
    QString quoted;
    const qsizetype shown = std::min<qsizetype>(text.size(), briefQuoteLength);
    // Just a starting size: an escaped character takes four places, as a tab becomes \x09.
    quoted.reserve(shown + 8);
    for (qsizetype i = 0; i < shown; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            quoted += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    if (text.size() > shown)
        quoted += QStringLiteral("…");
    return quoted;
}

} // namespace karvento

/*
 * Reads a typed screen side and replaces unusable sizes by the default. Zero and negative numbers
 * still parse; screenSizeOrDefault turns them away.
 */
#include "model/screen_size.h"

#include "model/rounding.h"

#include <QRegularExpression>

#include <cmath>

namespace karvento {

std::optional<int> parseScreenDimension(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    const double value = t.toDouble();
    // Keeps the result inside int: 2147483647 passes, 2147483648 gives nothing, as does 1e400,
    // which becomes infinite.
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        return std::nullopt;
    return roundHalfEven(value);
}

ScreenSize screenSizeOrDefault(int width, int height)
{
    if (width <= 0 || height <= 0)
        return defaultScreenSize;
    return {width, height};
}

} // namespace karvento

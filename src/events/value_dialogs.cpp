/*
 * Turns the texts typed into the dialogs into the pairs they return: the text to show and the code
 * or number behind it. The value and comparison functions all pass through translateEnteredValue,
 * which refuses blank text and leaves the rest to translateValue. The timer function parses its
 * three fields itself and adds them up in milliseconds. A refused input is reported by throwing
 * KarventoError, and no function here keeps state between calls.
 */
#include "events/value_dialogs.h"

#include "events/value_translation.h"
#include "model/errors.h"
#include "files/line_file.h"
#include "model/rounding.h"

#include <cmath>
#include <limits>

namespace karvento {

// The radio buttons use the positions in this table as their ids, so its order is also the order
// on screen, and the first entry is the fallback when nothing is checked.
const std::array<Relation, 6>& relations()
{
    static const std::array<Relation, 6> table{{
        {"равно", "=="},
        {"не равно", "!="},
        {"больше", ">"},
        {"больше или равно", ">="},
        {"меньше", "<"},
        {"меньше или равно", "<="},
    }};
    return table;
}

QString translateEnteredValue(const QString& typed)
{
    // Blank text has to be stopped here, because translateValue itself returns an empty string for
    // it.
    if (typed.trimmed().isEmpty())
        throw KarventoError(QStringLiteral("Введите значение."));
    return translateValue(typed);
}

ComparisonParts compareOne(const QString& sign, const QString& typed)
{
    const QString code = translateEnteredValue(typed);
    // With "==" and "жизни" the parts are "==жизни" and "==life".
    return {sign + typed, sign + code};
}

ComparisonParts compareTwo(const QString& first, const QString& sign, const QString& second)
{
    const QString firstCode = translateEnteredValue(first);
    const QString secondCode = translateEnteredValue(second);
    return {first + sign + second, firstCode + sign + secondCode};
}

EnteredValue enterValue(const QString& typed)
{
    return {typed, translateEnteredValue(typed)};
}

namespace {

double timerField(const QString& text, const QString& caption)
{
    QString t = text.trimmed();
    // The Russian decimal comma and the point are both taken.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        const QString bad = firstNonWindows1251(text);
        if (!bad.isEmpty())
            throw KarventoError(QStringLiteral("Поле «%1»: знак «%2» нельзя сохранить в проекте.").arg(caption, bad));
        throw KarventoError(QStringLiteral("Поле «%1»: «%2» не является числом.").arg(caption, text));
    }
    return value;
}

} // namespace

TimerSetup timerSetup(const QString& minutes, const QString& seconds, const QString& hundredths)
{
    // Fractions are allowed in each field and only the sum is judged: 1, 30 and 50 give 60000 +
    // 30000 + 500 = 90500 ms, and -1 minute with 90 seconds gives 30000.
    const double total = timerField(minutes, QStringLiteral("минут")) * 60000.0
        + timerField(seconds, QStringLiteral("секунд")) * 1000.0
        + timerField(hundredths, QStringLiteral("сотых")) * 10.0;
    // Tested while still a double, so that the rounded result below fits an int.
    if (std::fabs(total) > std::numeric_limits<int>::max())
        throw KarventoError(QStringLiteral("Слишком большое значение времени: %1 мс.").arg(total, 0, 'f', 0));
    const QString partText = minutes + QLatin1Char('/') + seconds + QLatin1Char('/') + hundredths;
    const int milliseconds = roundHalfEven(total);
    // "Каждую..." divides the level time by this value, and the other timer
    // conditions with no time or less are always or never true.
    if (milliseconds <= 0) {
        throw KarventoError(QStringLiteral("Время «%1» — это %2 мс: укажите время больше нуля "
                                           "(«Каждую...» с нулём делило бы в игре на ноль).")
                                .arg(briefQuote(partText))
                                .arg(milliseconds));
    }
    return {partText, milliseconds};
}

// The radii are written in the order given; keeping the smaller one first is up to the caller.
QString detectionPartText(int minRadius, int maxRadius)
{
    return QStringLiteral("обнаружение от ") + plainNumber(minRadius) + QStringLiteral(" до ") + plainNumber(maxRadius);
}

} // namespace karvento

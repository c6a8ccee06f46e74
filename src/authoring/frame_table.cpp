/*
 * Keeps animation frame numbers as typed text in one flat array and turns them into numbers only
 * when they are read. text() and setText() find their entry through index(), which throws for a
 * slot, direction or kind out of range; the number methods and toAnim() build on those two.
 */
#include "authoring/frame_table.h"

#include "model/errors.h"
#include "model/rounding.h"

#include <cmath>

namespace karvento {

FrameTable::FrameTable()
{
    entries_.fill(QStringLiteral("0"));
}

size_t FrameTable::index(int slot, int direction, int kind)
{
    if (slot < 1 || slot > capacity::frameSlots || direction < 1 || direction > capacity::directions
        || kind < 1 || kind > capacity::animKinds) {
        throw KarventoError(QStringLiteral("Нет ячейки анимации: слот %1, направление %2, вид %3.")
                                .arg(slot)
                                .arg(direction)
                                .arg(kind));
    }
    // Kind varies fastest, then direction, then slot: with 4 directions and 4 kinds, slot 2,
    // direction 3, kind 4 is entry (1 * 4 + 2) * 4 + 3 = 27.
    return static_cast<size_t>(((slot - 1) * capacity::directions + (direction - 1)) * capacity::animKinds + (kind - 1));
}

const QString& FrameTable::text(int slot, int direction, int kind) const
{
    return entries_[index(slot, direction, kind)];
}

void FrameTable::setText(int slot, int direction, int kind, const QString& text)
{
    entries_[index(slot, direction, kind)] = text;
}

void FrameTable::setNumber(int slot, int direction, int kind, int number)
{
    setText(slot, direction, kind, plainNumber(number));
}

int FrameTable::number(int slot, int direction, int kind) const
{
    bool ok = false;
    const double value = text(slot, direction, kind).trimmed().toDouble(&ok);
    // The limit keeps the value within int before it is rounded; an infinity or NaN counts as an
    // empty slot too.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 2e9)
        return 0;
    return roundHalfEven(value);
}

AnimTable FrameTable::toAnim() const
{
    AnimTable anim;
    for (int s = 1; s <= capacity::frameSlots; ++s)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                anim(s, d, k) = number(s, d, k);
    return anim;
}

QStringList animationKindTexts()
{
    return {QStringLiteral("Спокойствие"), QStringLiteral("Перемещение"), QStringLiteral("Атака"),
            QStringLiteral("Уничтожение")};
}

} // namespace karvento

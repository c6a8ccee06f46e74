/*
 * Places display elements, finds room for new ones, carries renames into the layout and formats
 * the time. The functions share no state of their own and work on the layout they are passed.
 * moveElement clamps a position through keepOnScreen before storing it, while
 * newShownVariablePosition just returns a point and leaves the layout unchanged.
 */
#include "model/interface_layout.h"

#include "model/screen_size.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace karvento {

bool HudNumber::operator==(const HudNumber& other) const
{
    return shown == other.shown && x == other.x && y == other.y && colour == other.colour;
}

bool ShownVariable::operator==(const ShownVariable& other) const
{
    return name == other.name && x == other.x && y == other.y && colour == other.colour;
}

bool InterfaceLayout::operator==(const InterfaceLayout& other) const
{
    return livesShown == other.livesShown && livesPlaced == other.livesPlaced && livesX == other.livesX
        && livesY == other.livesY && score == other.score && time == other.time && variables == other.variables;
}

QPoint keepOnScreen(QPoint wanted, QSize size, const ScreenSize& screen)
{
    // An element wider than the screen makes the difference negative, and the outer max brings it
    // back to 0, so min must run first. On a 240-wide screen, a 14-wide element wanted at 235
    // lands at 226.
    const int x = std::max(0, std::min(wanted.x(), screen.width - size.width()));
    const int y = std::max(0, std::min(wanted.y(), screen.height - size.height()));
    return {x, y};
}

void moveElement(InterfaceLayout& layout, HudElement element, QPoint position, QSize size, const ScreenSize& screen)
{
    const QPoint at = keepOnScreen(position, size, screen);
    switch (element) {
    case HudElement::Lives:
        // livesX and livesY count only while this flag is set; without it the move would have no
        // effect.
        layout.livesPlaced = true;
        layout.livesX = at.x();
        layout.livesY = at.y();
        break;
    case HudElement::Score:
        layout.score.x = at.x();
        layout.score.y = at.y();
        break;
    case HudElement::Time:
        layout.time.x = at.x();
        layout.time.y = at.y();
        break;
    }
}

QPoint newShownVariablePosition(const InterfaceLayout& layout, const ScreenSize& screen)
{
    // The first line of the phone's small font, from the top, that nothing
    // shown crosses (wherever across the screen it stands); the top line
    // when every line is taken.
    constexpr int lineHeight = 14;
    std::vector<std::pair<int, int>> taken; // top, bottom past the end
    const auto number = [&](int y) { taken.emplace_back(y, y + lineHeight); };
    if (layout.livesShown) {
        const int top = layout.livesPlaced ? layout.livesY : levelLivesPosition.y();
        taken.emplace_back(top, top + lifeMarkSize.height());
    }
    if (layout.score.shown)
        number(layout.score.y);
    if (layout.time.shown)
        number(layout.time.y);
    for (const ShownVariable& shown : layout.variables)
        number(shown.y);
    for (int y = 2; y + lineHeight <= screen.height; y += lineHeight) {
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const auto& t) { return t.first < y + lineHeight && y < t.second; }))
            return {2, y};
    }
    return {2, 2};
}

void renameShownVariables(InterfaceLayout& layout, const QHash<QString, QString>& newNames)
{
    std::vector<ShownVariable> kept;
    for (ShownVariable shown : layout.variables) {
        // Each entry is looked up once, by its old name, so two variables can swap names in one
        // call.
        const auto renamed = newNames.constFind(shown.name);
        if (renamed == newNames.constEnd())
            continue;
        shown.name = *renamed;
        kept.push_back(shown);
    }
    layout.variables = kept;
}

QString timeText(int milliseconds)
{
    // Part seconds are dropped and negative time counts as zero: 61999 gives 61 seconds, shown as
    // 1:01.
    const int seconds = std::max(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace karvento

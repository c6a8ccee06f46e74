#include "model/interface_layout.h"

#include "model/screen_size.h"

#include <QString>

#include <algorithm>

namespace karvento {

bool HudNumber::operator==(const HudNumber& other) const
{
    return shown == other.shown && x == other.x && y == other.y && colour == other.colour;
}

bool InterfaceLayout::operator==(const InterfaceLayout& other) const
{
    return livesShown == other.livesShown && livesPlaced == other.livesPlaced && livesX == other.livesX
        && livesY == other.livesY && score == other.score && time == other.time;
}

QPoint keepOnScreen(QPoint wanted, QSize size, const ScreenSize& screen)
{
    const int x = std::max(0, std::min(wanted.x(), screen.width - size.width()));
    const int y = std::max(0, std::min(wanted.y(), screen.height - size.height()));
    return {x, y};
}

void moveElement(InterfaceLayout& layout, HudElement element, QPoint position, QSize size, const ScreenSize& screen)
{
    const QPoint at = keepOnScreen(position, size, screen);
    switch (element) {
    case HudElement::Lives:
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

QString timeText(int milliseconds)
{
    const int seconds = std::max(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace karvento

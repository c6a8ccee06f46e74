/*
 * Turns a mouse point into one of four directions by its larger distance from the picker's centre,
 * and builds the line that shows a direction from that same centre.
 */
#include "authoring/direction_picker.h"

#include "model/rounding.h"

#include <cstdlib>

namespace karvento {

QPoint pickerCentre(QSize picker)
{
    return QPoint(roundHalfEven(picker.width() / 2.0), roundHalfEven(picker.height() / 2.0));
}

int pickDirection(QSize picker, QPoint point, int current)
{
    const QPoint centre = pickerCentre(picker);
    const int dx = point.x() - centre.x();
    const int dy = point.y() - centre.y();
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    // y grows downwards. In a 137 × 129 picker the point (100, 70) is 32 across and 6 down from
    // the centre, so it chooses right.
    if (ax > ay)
        return dx > 0 ? direction::right : direction::left;
    if (ay > ax)
        return dy > 0 ? direction::down : direction::up;
    return current;
}

QLine directionLine(QSize picker, int dir)
{
    const QPoint c = pickerCentre(picker);
    switch (dir) {
    case direction::up:
        return QLine(c, QPoint(c.x(), 20));
    case direction::left:
        return QLine(c, QPoint(20, c.y()));
    case direction::down:
        return QLine(c, QPoint(c.x(), picker.height() - 20));
    // Right, and also any number that is no direction.
    default:
        return QLine(c, QPoint(picker.width() - 20, c.y()));
    }
}

} // namespace karvento

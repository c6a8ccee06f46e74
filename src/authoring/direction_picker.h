// The direction picker of the active object editor: which direction a mouse
// release chooses, and the line that shows the chosen one.
#pragma once

#include <QLine>
#include <QPoint>
#include <QSize>

namespace karvento {

namespace direction {
constexpr int right = 1;
constexpr int up = 2;
constexpr int left = 3;
constexpr int down = 4;
}

// Centre of the picker: half its size, halves to even (137 × 129 -> (68, 64)).
QPoint pickerCentre(QSize picker);
// Direction chosen by a release at `point`; a point on a diagonal (the centre
// included) keeps `current`.
int pickDirection(QSize picker, QPoint point, int current);
// The line from the centre towards the edge, 20 pixels short of it.
QLine directionLine(QSize picker, int direction);

} // namespace karvento

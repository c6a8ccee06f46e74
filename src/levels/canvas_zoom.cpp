#include "levels/canvas_zoom.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace karvento {

void CanvasZoom::setPercent(int percent)
{
    percent_ = std::clamp(percent, minPercent, maxPercent);
}

int CanvasZoom::stepUp() const
{
    for (int step : steps)
        if (step > percent_)
            return step;
    return maxPercent;
}

int CanvasZoom::stepDown() const
{
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (*it < percent_)
            return *it;
    return minPercent;
}

QPoint CanvasZoom::toLevel(QPointF view) const
{
    // Multiplying first keeps whole points exact: x * (100 / 75) would give
    // 3.9999… for x = 3 and land one pixel short.
    return QPoint(static_cast<int>(std::floor(view.x() * 100 / percent_)),
                  static_cast<int>(std::floor(view.y() * 100 / percent_)));
}

QRect CanvasZoom::levelArea(const QRect& view) const
{
    if (view.isEmpty())
        return QRect();
    const auto down = [this](int v) { return static_cast<int>(std::floor(v * 100.0 / percent_)); };
    const auto up = [this](int v) { return static_cast<int>(std::ceil(v * 100.0 / percent_)); };
    return QRect(QPoint(down(view.left()), down(view.top())), QPoint(up(view.right() + 1) - 1, up(view.bottom() + 1) - 1));
}

int CanvasZoom::viewSide(int levelSide) const
{
    return static_cast<int>(std::ceil(levelSide * percent_ / 100.0));
}

void paintZoomedCanvas(QPainter& painter, const QImage& canvas, const CanvasZoom& zoom, const QRect& exposed)
{
    if (zoom.percent() == 100) {
        painter.drawImage(exposed, canvas, exposed);
        return;
    }
    const QRect source = zoom.levelArea(exposed).intersected(canvas.rect());
    if (source.isEmpty())
        return;
    painter.save();
    painter.setClipRect(exposed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom.percent() < 100);
    painter.scale(zoom.percent() / 100.0, zoom.percent() / 100.0);
    painter.drawImage(source.topLeft(), canvas, source);
    painter.restore();
}

} // namespace karvento

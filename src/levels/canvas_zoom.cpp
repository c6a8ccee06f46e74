#include "levels/canvas_zoom.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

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

QRect CanvasZoom::viewArea(const QRect& level) const
{
    if (level.isEmpty())
        return QRect();
    const auto down = [this](int v) { return static_cast<int>(std::floor(v * percent_ / 100.0)); };
    const auto up = [this](int v) { return static_cast<int>(std::ceil(v * percent_ / 100.0)); };
    return QRect(QPoint(down(level.left()), down(level.top())), QPoint(up(level.right() + 1) - 1, up(level.bottom() + 1) - 1))
        .adjusted(-1, -1, 1, 1);
}

QRegion CanvasZoom::viewArea(const QRegion& level) const
{
    QRegion view;
    for (const QRect& r : level)
        view += viewArea(r);
    return view;
}

int CanvasZoom::viewSide(int levelSide) const
{
    return static_cast<int>(std::ceil(levelSide * percent_ / 100.0));
}

namespace {

// Whole-number enlargement by copying pixels: each view row is its level row's
// pixels repeated `factor` times, and the rows under it are copies of it. This
// is about twice as fast as a scaled QPainter draw, which matters as a pointer
// move repaints the whole window.
void paintEnlarged(QPainter& painter, const QImage& canvas, int factor, const QRect& exposed)
{
    const QRect area = exposed.intersected(QRect(0, 0, canvas.width() * factor, canvas.height() * factor));
    if (area.isEmpty())
        return;
    // Kept between paints: a window-sized picture is megabytes to allocate.
    thread_local QImage buffer;
    if (buffer.width() < area.width() || buffer.height() < area.height())
        buffer = QImage(std::max(buffer.width(), area.width()), std::max(buffer.height(), area.height()),
                        QImage::Format_RGB32);
    std::vector<int> sourceColumn(static_cast<size_t>(area.width()));
    for (int x = 0; x < area.width(); ++x)
        sourceColumn[static_cast<size_t>(x)] = (area.left() + x) / factor;
    const size_t rowBytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    for (int y = 0; y < area.height(); ++y) {
        const int viewY = area.top() + y;
        auto* row = reinterpret_cast<QRgb*>(buffer.scanLine(y));
        if (y > 0 && viewY / factor == (viewY - 1) / factor) {
            std::memcpy(row, buffer.constScanLine(y - 1), rowBytes);
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(canvas.constScanLine(viewY / factor));
        for (int x = 0; x < area.width(); ++x)
            row[x] = source[sourceColumn[static_cast<size_t>(x)]];
    }
    painter.drawImage(area.topLeft(), buffer, QRect(QPoint(0, 0), area.size()));
}

// Whole-number reduction by averaging each square of factor × factor level
// pixels into one view pixel: one-pixel frames still show, faintly, and a
// part painted alone gives the same pixels as the whole (Qt's smoothed
// scaling rounds a part differently).
void paintReduced(QPainter& painter, const QImage& canvas, int factor, const QRect& exposed)
{
    const QRect area = exposed.intersected(QRect(0, 0, canvas.width() / factor, canvas.height() / factor));
    if (area.isEmpty())
        return;
    QImage reduced(area.size(), QImage::Format_RGB32);
    const int count = factor * factor;
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        const int top = (area.top() + y) * factor;
        for (int x = 0; x < area.width(); ++x) {
            const int left = (area.left() + x) * factor;
            int red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const auto* source = reinterpret_cast<const QRgb*>(canvas.constScanLine(top + dy)) + left;
                for (int dx = 0; dx < factor; ++dx) {
                    red += qRed(source[dx]);
                    green += qGreen(source[dx]);
                    blue += qBlue(source[dx]);
                }
            }
            row[x] = qRgb((red + count / 2) / count, (green + count / 2) / count, (blue + count / 2) / count);
        }
    }
    painter.drawImage(area.topLeft(), reduced);
}

} // namespace

void paintZoomedCanvas(QPainter& painter, const QImage& canvas, const CanvasZoom& zoom, const QRect& exposed)
{
    if (zoom.percent() == 100) {
        painter.drawImage(exposed, canvas, exposed);
        return;
    }
    if (zoom.percent() % 100 == 0 && canvas.format() == QImage::Format_RGB32) {
        paintEnlarged(painter, canvas, zoom.percent() / 100, exposed);
        return;
    }
    if (100 % zoom.percent() == 0 && canvas.format() == QImage::Format_RGB32) {
        paintReduced(painter, canvas, 100 / zoom.percent(), exposed);
        return;
    }
    // A part repainted alone must match the whole: a level pixel more round
    // the area, which smoothing blends in, and the source starting and ending
    // where a level pixel starts a view pixel, so that the scaling samples
    // the level at the same points as a whole paint does.
    const int grid = 100 / std::gcd(zoom.percent(), 100);
    const QRect near = zoom.levelArea(exposed).adjusted(-1, -1, 1, 1);
    const auto down = [grid](int v) { return v >= 0 ? v / grid * grid : -((-v + grid - 1) / grid * grid); };
    const QRect source = QRect(QPoint(down(near.left()), down(near.top())),
                               QPoint(down(near.right() + grid) - 1, down(near.bottom() + grid) - 1))
                             .intersected(canvas.rect());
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

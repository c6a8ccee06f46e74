/*
 * Draws the grid, the selection frames and the rubber band over the level picture, and works out
 * which part of the view the frames and the band cover. Level coordinates are scaled to view
 * pixels here, so the painter needs no scaling of its own. Both functions walk the selection under
 * the same conditions and have to change together, or old frames would stay behind after a move.
 */
#include "levels/ui/level_canvas_overlay.h"

#include "levels/level_canvas.h"

#include <QPainter>
#include <QPen>

namespace karvento {

namespace {

// At 50 percent a box from 100 to 300 starts at 50 and is 100 wide.
QRectF inView(const Box& box, const CanvasZoom& zoom)
{
    const qreal k = zoom.percent() / 100.0;
    return QRectF(box.left * k, box.top * k, (box.right - box.left) * k, (box.bottom - box.top) * k);
}

void paintGrid(QPainter& painter, const CanvasGrid& grid, const CanvasZoom& zoom, const QRect& exposed)
{
    const qreal k = zoom.percent() / 100.0;
    const qreal step = grid.size() * k;
    // Lines closer than this would grey the level over instead of helping.
    if (step < 4)
        return;
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0));
    const int side = zoom.viewSide(LevelRenderer::canvasSize);
    // Starts one step in and stops before the far edge, so no line falls on the level's border.
    // Lines outside the exposed strip are skipped, with a pixel to spare for rounding.
    for (int x = grid.size(); x < LevelRenderer::canvasSize; x += grid.size()) {
        const qreal at = x * k;
        if (at >= exposed.left() - 1 && at <= exposed.right() + 1)
            painter.drawLine(QPointF(at, 0), QPointF(at, side));
    }
    for (int y = grid.size(); y < LevelRenderer::canvasSize; y += grid.size()) {
        const qreal at = y * k;
        if (at >= exposed.top() - 1 && at <= exposed.bottom() + 1)
            painter.drawLine(QPointF(0, at), QPointF(side, at));
    }
}

} // namespace

void paintCanvasOverlay(QPainter& painter, const LevelCanvas& canvas, const CanvasZoom& zoom, const QRect& exposed)
{
    painter.save();
    if (canvas.grid().enabled())
        paintGrid(painter, canvas.grid(), zoom, exposed);
    const int level = canvas.level();
    // Placements are looked up only for levels within the tables; the grid and the band do not
    // depend on that.
    if (level >= 1 && level <= capacity::backgroundTableLevels) {
        QPen dashed(QColor(0, 120, 215), 0, Qt::DashLine);
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        for (const PlacementRef& ref : canvas.selected().items()) {
            const Box box = placementBox(canvas.project(), level, ref);
            // The frame reaches one pixel further left and up than the placement. A box equal to
            // Box() has nothing to frame.
            if (!(box == Box()))
                painter.drawRect(inView(box, zoom).adjusted(-1, -1, 0, 0));
        }
    }
    if (canvas.banding()) {
        painter.setPen(QPen(QColor(0, 120, 215), 0));
        painter.setBrush(QColor(0, 120, 215, 40));
        painter.drawRect(inView(canvas.band(), zoom));
    }
    painter.restore();
}

QRegion canvasOverlayArea(const LevelCanvas& canvas, const CanvasZoom& zoom)
{
    QRegion area;
    // A pixel round each shape covers its pen and the frame's outward shift.
    const auto add = [&](const Box& box) { area += inView(box, zoom).toAlignedRect().adjusted(-2, -2, 2, 2); };
    const int level = canvas.level();
    if (level >= 1 && level <= capacity::backgroundTableLevels)
        for (const PlacementRef& ref : canvas.selected().items()) {
            const Box box = placementBox(canvas.project(), level, ref);
            if (!(box == Box()))
                add(box);
        }
    if (canvas.banding())
        add(canvas.band());
    return area;
}

} // namespace karvento

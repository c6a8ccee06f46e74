#include "levels/ui/level_views.h"

#include "model/errors.h"

#include <QMouseEvent>
#include <QPainter>

namespace karvento {

ObjectPaletteView::ObjectPaletteView(LevelCanvas& canvas, QWidget* parent)
    : QWidget(parent)
    , canvas_(canvas)
{
    setMouseTracking(true);
    setFixedWidth(ObjectPalette::panelWidth);
}

void ObjectPaletteView::setPicture(const QImage& picture)
{
    picture_ = picture;
    setFixedHeight(picture.height());
    update();
}

void ObjectPaletteView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void ObjectPaletteView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    canvas_.paletteMove(p.x(), p.y());
}

// The release position itself is tested (with the 5-pixel margin), as every
// move over the cells reaches this one widget anyway.
void ObjectPaletteView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    canvas_.paletteMove(p.x(), p.y());
    canvas_.paletteRelease();
}

PlacementCanvasView::PlacementCanvasView(LevelCanvas& canvas, QWidget* parent)
    : QWidget(parent)
    , canvas_(canvas)
{
    setMouseTracking(true);
    setFixedSize(LevelRenderer::canvasSize, LevelRenderer::canvasSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlacementCanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.image(), event->rect());
}

void PlacementCanvasView::mousePressEvent(QMouseEvent* event)
{
    emit gestureStarted();
    const QPoint p = event->position().toPoint();
    canvas_.mouseDown(p.x(), p.y());
    update();
}

void PlacementCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    canvas_.mouseMove(p.x(), p.y());
    update();
}

void PlacementCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    QString refused;
    if (event->button() == Qt::LeftButton && rect().contains(p)) {
        try {
            canvas_.click();
        } catch (const KarventoError& e) {
            refused = e.message();
        }
    }
    canvas_.mouseUp(p.x(), p.y());
    update();
    emit gestureFinished();
    if (!refused.isEmpty())
        emit placementRefused(refused);
    if (event->button() == Qt::RightButton)
        emit contextMenuRequested(p);
}

} // namespace karvento

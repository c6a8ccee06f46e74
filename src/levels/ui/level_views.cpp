#include "levels/ui/level_views.h"

#include "levels/ui/level_canvas_overlay.h"
#include "model/errors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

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
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click gives the canvas the focus, so that the selection's keys work.
    setFocusPolicy(Qt::ClickFocus);
    setZoomPercent(100);
}

void PlacementCanvasView::setZoomPercent(int percent)
{
    zoom_.setPercent(percent);
    const int side = zoom_.viewSide(LevelRenderer::canvasSize);
    setFixedSize(side, side);
    update();
}

void PlacementCanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        paintZoomedCanvas(painter, canvas_.image(), zoom_, r);
    paintCanvasOverlay(painter, canvas_, zoom_, event->rect());
}

void PlacementCanvasView::mousePressEvent(QMouseEvent* event)
{
    emit gestureStarted();
    const QPoint p = zoom_.toLevel(event->position());
    // Shift-click (left button) adds to the selection or takes out of it.
    const bool extend = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier);
    canvas_.mouseDown(p.x(), p.y(), extend);
    update();
}

void PlacementCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = zoom_.toLevel(event->position());
    canvas_.mouseMove(p.x(), p.y());
    // What the canvas says changed, and the selection's frames and the
    // rubber band where they were and where they are now.
    const QRegion overlay = canvasOverlayArea(canvas_, zoom_);
    update(zoom_.viewArea(canvas_.changedArea()) + overlay + overlayShown_);
    overlayShown_ = overlay;
    emit pointerMoved(p);
}

void PlacementCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = zoom_.toLevel(event->position());
    QString refused;
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        try {
            canvas_.click();
        } catch (const KarventoError& e) {
            refused = e.message();
        }
    }
    // With Alt the band takes the maps it crosses: a map larger than the view
    // could not be enclosed.
    const bool touchMaps = event->modifiers() & Qt::AltModifier;
    canvas_.mouseUp(p.x(), p.y(), touchMaps ? BandMaps::Touched : BandMaps::Enclosed);
    update();
    emit gestureFinished();
    if (!refused.isEmpty())
        emit placementRefused(refused);
    if (event->button() == Qt::RightButton)
        emit contextMenuRequested(p, event->position().toPoint());
}

void PlacementCanvasView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    emit zoomStepped(event->angleDelta().y() > 0 ? 1 : -1, event->position().toPoint());
    event->accept();
}

} // namespace karvento

// The two drawing surfaces of the level editor: the object palette column and
// the 1000 x 1000 placement canvas. Both paint pictures the core computed and
// forward the pointer to the canvas model.
#pragma once

#include "levels/canvas_zoom.h"
#include "levels/level_canvas.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace karvento {

// The palette column: the cells, 65 pixels wide, as tall as its slots.
class ObjectPaletteView : public QWidget {
    Q_OBJECT
public:
    explicit ObjectPaletteView(LevelCanvas& canvas, QWidget* parent = nullptr);
    // Takes the freshly rendered panel picture (after reload).
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LevelCanvas& canvas_;
    QImage picture_;
};

// The placement canvas: shows the canvas picture at the chosen zoom. A press,
// move or release is passed on, in level coordinates, as the canvas model's
// handlers; a left release is first a click.
class PlacementCanvasView : public QWidget {
    Q_OBJECT
public:
    explicit PlacementCanvasView(LevelCanvas& canvas, QWidget* parent = nullptr);

    const CanvasZoom& zoom() const { return zoom_; }
    // Resizes the view to the zoomed canvas.
    void setZoomPercent(int percent);

signals:
    // A click refused a placement (full level): the message for the user.
    void placementRefused(const QString& message);
    // A right button was released at levelPos (view pixel viewPos): time for the context menu.
    void contextMenuRequested(const QPoint& levelPos, const QPoint& viewPos);
    // Ctrl + wheel at a view point: one zoom step in (+1) or out (-1).
    void zoomStepped(int step, const QPoint& viewPos);
    // A gesture begins with a press and ends after its release was handled:
    // what it changed in between is one step of the undo.
    void gestureStarted();
    void gestureFinished();
    // The pointer is over level point levelPos (the status bar shows it).
    void pointerMoved(const QPoint& levelPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    LevelCanvas& canvas_;
    CanvasZoom zoom_;
    // The overlay's area at the last pointer move, to be repainted at the next.
    QRegion overlayShown_;
};

} // namespace karvento

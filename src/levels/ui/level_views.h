// The two drawing surfaces of the level editor: the object palette column and
// the 1000 x 1000 placement canvas. Both paint pictures the core computed and
// forward the pointer to the canvas model.
#pragma once

#include "levels/level_canvas.h"

#include <QImage>
#include <QWidget>

namespace karvento {

// pnObjectsList: the palette cells, 65 pixels wide, as tall as its slots.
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

// ImPositionObjects: shows the canvas picture. A press, move or release is
// passed on as the canvas model's handlers; a left release is first a click.
class PlacementCanvasView : public QWidget {
    Q_OBJECT
public:
    explicit PlacementCanvasView(LevelCanvas& canvas, QWidget* parent = nullptr);

signals:
    // A click refused a placement (full level): the message for the user.
    void placementRefused(const QString& message);
    // A right button was released at pos: time for the context menu.
    void contextMenuRequested(const QPoint& pos);
    // A gesture begins with a press and ends after its release was handled:
    // what it changed in between is one step of the undo.
    void gestureStarted();
    void gestureFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LevelCanvas& canvas_;
};

} // namespace karvento

// The two grids of the background editor: the fragment palette (DrawGrid1)
// and the map (DrawGrid2). Both paint what BackgroundEditor holds and report
// the user's pointer and keys; the window changes the editor.
#pragma once

#include "authoring/map_painting.h"

#include <QPoint>
#include <QWidget>

#include <vector>

namespace karvento {

class BackgroundEditor;

class FragmentPaletteGrid : public QWidget {
    Q_OBJECT

public:
    // Large enough to tell fragments apart and to carry their number.
    static constexpr int cellSide = 32;

    explicit FragmentPaletteGrid(const BackgroundEditor& editor, QWidget* parent = nullptr);
    // Call after the split changed the number of fragments.
    void refresh();
    QRect cellRect(int column, int row) const;
    QPoint currentCell() const { return current_; }

signals:
    void cellChosen(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(QPoint cell);
    const BackgroundEditor& editor_;
    QPoint current_{-1, -1};
};

class MapGrid : public QWidget {
    Q_OBJECT

public:
    explicit MapGrid(const BackgroundEditor& editor, QWidget* parent = nullptr);
    // Call after the map size or the cell size changed.
    void refresh();
    int zoom() const { return zoom_; }
    // Kept within MapGridLayout::minZoom..maxZoom.
    void setZoom(int zoom);
    MapGridLayout layout() const;
    QRect cellRect(int column, int row) const;
    QPoint cellAt(QPoint pos) const; // (-1, -1) outside the cells
    QPoint currentCell() const { return current_; }
    // Repaints only these cells (after a pointer step changed them).
    void repaintCells(const std::vector<QPoint>& cells);
    // The Shift rectangle being dragged, outlined over the cells.
    void showRectangle(const QRect& cells);

signals:
    // An arrow key made a cell current.
    void cellActivated(int column, int row);
    // The left button's gesture, in cell units (MapGridLayout::cellUnits).
    void pointerPressed(QPointF at, bool rectangle);
    void pointerMoved(QPointF at);
    void pointerReleased(QPointF at);
    // Ctrl + wheel: one step in (+1) or out (-1).
    void zoomStepped(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(QPoint cell);
    void makeCurrent(QPoint cell);
    const BackgroundEditor& editor_;
    QPoint current_{0, 0};
    int zoom_ = 1;
    bool pressed_ = false;
    QRect rectangle_;
};

} // namespace karvento

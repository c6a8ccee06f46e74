// Painting a background map with the pointer: the zoomed map grid and where
// the pointer is on it, the cells a drag crosses, the flood fill, and the
// gesture from press to release (brush, fill, eraser, Shift rectangle).
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;

namespace karvento {

class BackgroundEditor;

// The map grid as drawn: cells of the fragment size times the zoom, with a
// one-pixel line before each column and row and after the last.
struct MapGridLayout {
    static constexpr int minZoom = 1;
    static constexpr int maxZoom = 4;
    static constexpr int line = 1;

    QSize cell{10, 10}; // unzoomed
    int zoom = 1;
    int columns = 1;
    int rows = 1;

    static MapGridLayout of(const BackgroundEditor& editor, int zoom);
    int pitchX() const { return cell.width() * zoom + line; }
    int pitchY() const { return cell.height() * zoom + line; }
    QSize size() const { return QSize(columns * pitchX() + line, rows * pitchY() + line); }
    QRect cellRect(int column, int row) const;
    // The cell under a widget point; (-1, -1) outside the cells.
    QPoint cellAt(QPoint pos) const;
    // The point in cell units: cell (c, r) covers c..c+1 across and r..r+1 down.
    QPointF cellUnits(QPointF pos) const;
    // The widget rectangle covering the given cells, lines included.
    QRect area(const QRect& cells) const;
};

// The cells the straight segment from `from` to `to` (cell units) passes
// through, from the cell of `from` to the cell of `to`, each once and each
// sharing an edge with the one before, so a fast drag leaves no gap.
std::vector<QPoint> cellsCrossed(QPointF from, QPointF to);

// The cells connected to start through edges that hold the same number as
// start, within the editor's map; empty when start lies outside it.
std::vector<QPoint> floodRegion(const BackgroundEditor& editor, QPoint start);

// Draws the cells of the map grid that meet `exposed` (widget pixels): white,
// grid lines, fragments scaled by the zoom without smoothing.
void paintMapGrid(QPainter& painter, const BackgroundEditor& editor, const MapGridLayout& layout, const QRect& exposed,
                  const QColor& lineColour);

enum class MapTool { Brush, Fill, Eraser };

// One pointer gesture on the map. With the brush, a press and release on one
// cell is the click that toggles it; as soon as the pointer reaches another
// cell every cell it crosses gets the brush (a drag never empties). The
// eraser empties every cell it touches, the fill floods from the pressed
// cell, and a press with Shift drags a rectangle that the release fills with
// the brush (with the eraser: empties). Each call returns the cells whose
// look may have changed, for repainting.
class MapPaintGesture {
public:
    std::vector<QPoint> press(BackgroundEditor& editor, QPointF at, MapTool tool, bool rectangle);
    std::vector<QPoint> move(BackgroundEditor& editor, QPointF at);
    std::vector<QPoint> release(BackgroundEditor& editor, QPointF at);
    bool active() const { return active_; }
    // The cells of the rectangle being dragged; empty when there is none.
    QRect rectangle() const;

private:
    std::vector<QPoint> paintAlong(BackgroundEditor& editor, QPointF to);

    bool active_ = false;
    MapTool tool_ = MapTool::Brush;
    bool rectangle_ = false;
    bool dragged_ = false;
    QPoint startCell_;
    QPoint endCell_;
    QPointF last_;
};

} // namespace karvento

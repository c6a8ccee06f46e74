/*
 * Converts between pixels and cells of the tile map, draws the map grid, and runs the brush,
 * eraser, fill and rectangle strokes. A stroke starts with press(), goes on through move() and
 * ends with release(); without a press the latter two do nothing. Each of them writes straight
 * into the BackgroundEditor and returns a list of cells for the caller. Between calls, last_ holds
 * where the stroke has got to, and dragged_ tells a brush drag from a click, which is settled only
 * at release.
 */
#include "authoring/map_painting.h"

#include "authoring/background_editor.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvento {

namespace {

// Floors instead of truncating, so that -0.3 falls in cell -1, outside the map, and not in cell 0.
QPoint cellOf(QPointF at)
{
    return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

} // namespace

MapGridLayout MapGridLayout::of(const BackgroundEditor& editor, int zoom)
{
    MapGridLayout layout;
    layout.cell = editor.mapCellSize();
    layout.zoom = std::clamp(zoom, minZoom, maxZoom);
    layout.columns = editor.mapColumns();
    layout.rows = editor.mapRows();
    return layout;
}

QRect MapGridLayout::cellRect(int column, int row) const
{
    return QRect(line + column * pitchX(), line + row * pitchY(), cell.width() * zoom, cell.height() * zoom);
}

QPoint MapGridLayout::cellAt(QPoint pos) const
{
    // Needed before the division, which truncates towards zero and would put a point just left of
    // or above the first cell into column or row 0.
    if (pos.x() < line || pos.y() < line)
        return QPoint(-1, -1);
    const int c = (pos.x() - line) / pitchX();
    const int r = (pos.y() - line) / pitchY();
    if (c >= columns || r >= rows)
        return QPoint(-1, -1);
    return QPoint(c, r);
}

QPointF MapGridLayout::cellUnits(QPointF pos) const
{
    return QPointF((pos.x() - line) / pitchX(), (pos.y() - line) / pitchY());
}

QRect MapGridLayout::area(const QRect& cells) const
{
    if (cells.isEmpty())
        return QRect();
    return QRect(cells.left() * pitchX(), cells.top() * pitchY(), cells.width() * pitchX() + line,
                 cells.height() * pitchY() + line);
}

// Walks the grid from the cell of one point to the cell of the other, crossing the nearer boundary
// each time, so neighbours in the result share a side. From (0.5, 0.5) to (2.5, 1.5), nextX is
// 0.25 and nextY 0.5, which gives the cells (0, 0), (1, 0), (1, 1), (2, 1). When both boundaries
// are equally near, the row step comes first.
std::vector<QPoint> cellsCrossed(QPointF from, QPointF to)
{
    QPoint cell = cellOf(from);
    const QPoint end = cellOf(to);
    std::vector<QPoint> cells{cell};
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const int stepX = dx > 0 ? 1 : -1;
    const int stepY = dy > 0 ? 1 : -1;
    constexpr double never = std::numeric_limits<double>::infinity();
    // The segment's parameter (0..1) at the next column and row boundary.
    double nextX = dx != 0 ? (stepX > 0 ? cell.x() + 1 - from.x() : from.x() - cell.x()) / std::abs(dx) : never;
    double nextY = dy != 0 ? (stepY > 0 ? cell.y() + 1 - from.y() : from.y() - cell.y()) / std::abs(dy) : never;
    // The share of the segment that crossing one whole cell takes; an axis without movement never
    // comes due.
    const double deltaX = dx != 0 ? 1 / std::abs(dx) : never;
    const double deltaY = dy != 0 ? 1 / std::abs(dy) : never;
    // Each step moves one cell towards the end along one axis, so rounding
    // can never overshoot it: the walk ends after exactly that many steps.
    while (cell != end) {
        const bool alongX = cell.x() != end.x() && (cell.y() == end.y() || nextX < nextY);
        if (alongX) {
            cell.rx() += stepX;
            nextX += deltaX;
        } else {
            cell.ry() += stepY;
            nextY += deltaY;
        }
        cells.push_back(cell);
    }
    return cells;
}

// Breadth-first search over cells that hold the start cell's number and touch by a side; diagonals
// do not connect. An empty area counts as a region like any other, and a start outside the map
// gives no cells.
std::vector<QPoint> floodRegion(const BackgroundEditor& editor, QPoint start)
{
    const int columns = editor.mapColumns();
    const int rows = editor.mapRows();
    if (start.x() < 0 || start.y() < 0 || start.x() >= columns || start.y() >= rows)
        return {};
    const int number = editor.mapCell(start.x(), start.y());
    std::vector<char> seen(static_cast<size_t>(columns) * rows, 0);
    const auto mark = [&](QPoint p) { seen[static_cast<size_t>(p.y()) * columns + p.x()] = 1; };
    std::vector<QPoint> region{start};
    mark(start);
    // region is both the result and the queue. The loop goes by index and copies each point,
    // because push_back() may move the elements.
    for (size_t i = 0; i < region.size(); ++i) {
        const QPoint p = region[i];
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + step;
            if (n.x() < 0 || n.y() < 0 || n.x() >= columns || n.y() >= rows)
                continue;
            if (seen[static_cast<size_t>(n.y()) * columns + n.x()] || editor.mapCell(n.x(), n.y()) != number)
                continue;
            // Marked when queued, not when visited, so a cell reached from two neighbours enters
            // once.
            mark(n);
            region.push_back(n);
        }
    }
    return region;
}

void paintMapGrid(QPainter& painter, const BackgroundEditor& editor, const MapGridLayout& layout, const QRect& exposed,
                  const QColor& lineColour)
{
    const QRect all(QPoint(0, 0), layout.size());
    const QRect area = exposed.intersected(all);
    if (area.isEmpty())
        return;
    painter.fillRect(area, Qt::white);
    // Only the columns and rows that meet the exposed area: a zoomed 100 × 100
    // map is far larger than the window.
    const int firstColumn = std::max(0, area.left() / layout.pitchX());
    // The closing grid line lies past the last cell, so the division can give layout.columns
    // there; min() brings it back to a real column.
    const int lastColumn = std::min(layout.columns - 1, area.right() / layout.pitchX());
    const int firstRow = std::max(0, area.top() / layout.pitchY());
    const int lastRow = std::min(layout.rows - 1, area.bottom() / layout.pitchY());
    // One line more than there are columns shown, to close the last one on its right; the rows
    // below do the same.
    for (int c = firstColumn; c <= lastColumn + 1; ++c)
        painter.fillRect(QRect(c * layout.pitchX(), area.top(), layout.line, area.height()), lineColour);
    for (int r = firstRow; r <= lastRow + 1; ++r)
        painter.fillRect(QRect(area.left(), r * layout.pitchY(), area.width(), layout.line), lineColour);
    if (!editor.hasPicture())
        return;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            // An empty cell, or a number past the current cut, gives an empty rectangle and stays
            // white.
            const QRect source = editor.fragmentSource(editor.mapCell(c, r));
            if (!source.isEmpty())
                painter.drawImage(layout.cellRect(c, r), editor.picture(), source);
        }
    }
}

std::vector<QPoint> MapPaintGesture::press(BackgroundEditor& editor, QPointF at, MapTool tool, bool rectangle)
{
    active_ = true;
    tool_ = tool;
    rectangle_ = rectangle;
    dragged_ = false;
    startCell_ = endCell_ = cellOf(at);
    last_ = at;
    if (rectangle_)
        return {};
    // The eraser acts at once, on the single cell under the point since last_ equals at. The brush
    // waits, because a click toggles a cell while a drag only paints.
    if (tool_ == MapTool::Eraser)
        return paintAlong(editor, at);
    if (tool_ == MapTool::Fill) {
        // Filling with nothing chosen would empty a region: the eraser does that.
        if (editor.brush() == 0 || editor.mapCell(startCell_.x(), startCell_.y()) == editor.brush())
            return {};
        // The whole region is found before a cell changes, as the search compares against the
        // numbers still in the map.
        const std::vector<QPoint> region = floodRegion(editor, startCell_);
        for (const QPoint& p : region)
            editor.setCell(p.x(), p.y(), editor.brush());
        return region;
    }
    return {};
}

std::vector<QPoint> MapPaintGesture::move(BackgroundEditor& editor, QPointF at)
{
    if (!active_)
        return {};
    const QPoint cell = cellOf(at);
    if (rectangle_) {
        endCell_ = cell;
        return {};
    }
    if (tool_ == MapTool::Fill)
        return {};
    // Movement inside the start cell is still a click. Once the pointer has left it, dragged_
    // stays set, so coming back does not turn the stroke into a click again.
    if (tool_ == MapTool::Brush && !dragged_ && cell == startCell_) {
        last_ = at;
        return {};
    }
    dragged_ = true;
    return paintAlong(editor, at);
}

std::vector<QPoint> MapPaintGesture::release(BackgroundEditor& editor, QPointF at)
{
    if (!active_)
        return {};
    // Takes in the last stretch up to the release point, or the final corner of a rectangle. It
    // must come before active_ is cleared, since move() ignores an ended stroke.
    std::vector<QPoint> changed = move(editor, at);
    active_ = false;
    if (rectangle_) {
        const QRect cells = QRect(startCell_, endCell_).normalized();
        // Within a rectangle the fill tool works like the brush: both write the chosen fragment,
        // and with none chosen nothing is written.
        const int value = tool_ == MapTool::Eraser ? 0 : editor.brush();
        if (tool_ != MapTool::Eraser && value == 0)
            return changed;
        for (int r = cells.top(); r <= cells.bottom(); ++r) {
            for (int c = cells.left(); c <= cells.right(); ++c) {
                // The stroke may run off the map; the cells out there are left out of the result
                // as well.
                if (c < 0 || r < 0 || c >= editor.mapColumns() || r >= editor.mapRows())
                    continue;
                editor.setCell(c, r, value);
                changed.emplace_back(c, r);
            }
        }
        return changed;
    }
    // A click goes through paintCell(), so it empties a painted cell, which a brush drag does not
    // do.
    if (tool_ == MapTool::Brush && !dragged_) {
        editor.paintCell(startCell_.x(), startCell_.y());
        changed.push_back(startCell_);
    }
    return changed;
}

QRect MapPaintGesture::rectangle() const
{
    if (!active_ || !rectangle_)
        return QRect();
    return QRect(startCell_, endCell_).normalized();
}

std::vector<QPoint> MapPaintGesture::paintAlong(BackgroundEditor& editor, QPointF to)
{
    const int value = tool_ == MapTool::Eraser ? 0 : editor.brush();
    std::vector<QPoint> changed;
    // A brush with no fragment chosen would empty cells; a drag never does.
    if (tool_ != MapTool::Eraser && value == 0) {
        // Moves on even though nothing is painted, so that a later call does not draw a line from
        // an old point.
        last_ = to;
        return changed;
    }
    // Following the line from last_ leaves no gaps when the pointer jumps several cells between
    // two calls. The walk goes on over cells outside the map, so a line that leaves and comes back
    // paints both parts.
    for (const QPoint& p : cellsCrossed(last_, to)) {
        if (p.x() < 0 || p.y() < 0 || p.x() >= editor.mapColumns() || p.y() >= editor.mapRows())
            continue;
        // The first cell of each stretch is the last of the one before and usually holds value
        // already; skipping it keeps the result to cells that really changed.
        if (editor.mapCell(p.x(), p.y()) == value)
            continue;
        editor.setCell(p.x(), p.y(), value);
        changed.push_back(p);
    }
    last_ = to;
    return changed;
}

} // namespace karvento

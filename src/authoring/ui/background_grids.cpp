/*
 * Paints two grids from a const BackgroundEditor and turns clicks and keys into signals carrying
 * cells or positions. The palette works out its own geometry from a fixed pitch, while the map
 * asks layout() for a fresh MapGridLayout at the current zoom, so drawing, hit testing and
 * reported positions agree. Neither grid notices a change in the editor by itself: its owner calls
 * refresh() or, for painted map cells, repaintCells(). On the map a left press opens a gesture,
 * moves are reported while it lasts and the release ends it; arrow keys go through activate()
 * instead.
 */
#include "authoring/ui/background_grids.h"

#include "authoring/background_editor.h"
#include "authoring/object_geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace karvento {

namespace {

// Grids draw a one-pixel line between cells, as the editor's grids always did.
constexpr int gridLine = 1;

// A key other than an arrow gives (-1, -1). A step off the edge makes just one coordinate
// negative, as Left from (0, 3) gives (-1, 3), so callers test both to tell a foreign key from a
// blocked step.
QPoint movedByKey(QPoint cell, int key)
{
    switch (key) {
    case Qt::Key_Left: return cell + QPoint(-1, 0);
    case Qt::Key_Right: return cell + QPoint(1, 0);
    case Qt::Key_Up: return cell + QPoint(0, -1);
    case Qt::Key_Down: return cell + QPoint(0, 1);
    default: return QPoint(-1, -1);
    }
}

} // namespace

FragmentPaletteGrid::FragmentPaletteGrid(const BackgroundEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setFocusPolicy(Qt::StrongFocus);
    refresh();
}

void FragmentPaletteGrid::refresh()
{
    const int pitch = cellSide + gridLine;
    // The extra line closes the right and bottom edges: 5 columns take 5 * 33 + 1 = 166 pixels.
    setFixedSize(editor_.paletteColumns() * pitch + gridLine, geometry::paletteRows * pitch + gridLine);
    update();
}

QRect FragmentPaletteGrid::cellRect(int column, int row) const
{
    const int pitch = cellSide + gridLine;
    // Column 2 starts at 1 + 2 * 33 = 67 and ends at 98, leaving pixel 99 for the line that
    // paintEvent() draws at 3 * 33.
    return QRect(gridLine + column * pitch, gridLine + row * pitch, cellSide, cellSide);
}

void FragmentPaletteGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().color(QPalette::Mid));
    const int pitch = cellSide + gridLine;
    for (int x = 0; x < width(); x += pitch)
        p.drawLine(x, 0, x, height() - 1);
    for (int y = 0; y < height(); y += pitch)
        p.drawLine(0, y, width() - 1, y);
    if (editor_.hasPicture()) {
        for (int c = 0; c < editor_.paletteColumns(); ++c) {
            for (int r = 0; r < geometry::paletteRows; ++r) {
                const int k = editor_.paletteFragment(c, r);
                // Slots with a number of zero or less hold no fragment and stay blank.
                if (k > 0)
                    p.drawImage(cellRect(c, r), editor_.picture(), editor_.fragmentSource(k));
            }
        }
    }
    // The fragment's number in the corner, on a light patch so it reads over
    // any picture: the map and the game speak of fragments by number.
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    const QFontMetrics metrics(small);
    // A second pass, after all images, keeps the numbers on top; it runs without a picture too.
    for (int c = 0; c < editor_.paletteColumns(); ++c) {
        for (int r = 0; r < geometry::paletteRows; ++r) {
            const int k = editor_.paletteFragment(c, r);
            if (k <= 0)
                continue;
            const QString text = QString::number(k);
            const QRect cell = cellRect(c, r);
            const QRect patch(cell.left(), cell.top(), metrics.horizontalAdvance(text) + 3, metrics.height());
            p.fillRect(patch, QColor(255, 255, 255, 200));
            p.setPen(Qt::black);
            p.drawText(patch, Qt::AlignCenter, text);
        }
    }
    if (current_.x() >= 0) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1));
        // Grown by one pixel to the left and top, the frame falls on the grid lines around the
        // cell and covers none of the fragment.
        p.drawRect(cellRect(current_.x(), current_.y()).adjusted(-1, -1, 0, 0));
    }
}

void FragmentPaletteGrid::choose(QPoint cell)
{
    // Clicks and arrow steps both end here, so this one check covers them; a cell outside leaves
    // the choice unchanged and sends no signal.
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= editor_.paletteColumns() || cell.y() >= geometry::paletteRows)
        return;
    current_ = cell;
    emit cellChosen(cell.x(), cell.y());
    update();
}

void FragmentPaletteGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int pitch = cellSide + gridLine;
    // A click on a line counts for the cell before it: x = 33 gives 32 / 33 = 0, x = 34 gives 1.
    // At x = 0 the division -1 / 33 truncates to 0.
    choose(QPoint((pos.x() - gridLine) / pitch, (pos.y() - gridLine) / pitch));
}

void FragmentPaletteGrid::keyPressEvent(QKeyEvent* event)
{
    // With nothing chosen yet, the step is counted from the first cell, so Right selects (1, 0).
    const QPoint next = movedByKey(current_.x() < 0 ? QPoint(0, 0) : current_, event->key());
    if (next.x() < 0 && next.y() < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    choose(next);
}

MapGrid::MapGrid(const BackgroundEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent() has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh();
}

MapGridLayout MapGrid::layout() const
{
    return MapGridLayout::of(editor_, zoom_);
}

void MapGrid::refresh()
{
    setFixedSize(layout().size());
    // After the map shrinks, the current cell is pulled back inside: column 9 becomes 4 on a map
    // of 5 columns.
    current_.setX(qMin(current_.x(), editor_.mapColumns() - 1));
    current_.setY(qMin(current_.y(), editor_.mapRows() - 1));
    update();
}

void MapGrid::setZoom(int zoom)
{
    zoom_ = qBound(MapGridLayout::minZoom, zoom, MapGridLayout::maxZoom);
    refresh();
}

QRect MapGrid::cellRect(int column, int row) const
{
    return layout().cellRect(column, row);
}

QPoint MapGrid::cellAt(QPoint pos) const
{
    return layout().cellAt(pos);
}

void MapGrid::repaintCells(const std::vector<QPoint>& cells)
{
    if (cells.empty())
        return;
    // One rectangle around all the cells, in cell units, so two distant cells also repaint
    // everything between them.
    QRect bounds(cells.front(), cells.front());
    for (const QPoint& p : cells)
        bounds |= QRect(p, p);
    update(layout().area(bounds).adjusted(-1, -1, 1, 1));
}

void MapGrid::showRectangle(const QRect& cells)
{
    if (cells == rectangle_)
        return;
    const MapGridLayout grid = layout();
    // The old outline is invalidated before rectangle_ changes, or it would stay on screen; the
    // margin leaves room for the two-pixel pen.
    update(grid.area(rectangle_).adjusted(-2, -2, 2, 2));
    rectangle_ = cells;
    update(grid.area(rectangle_).adjusted(-2, -2, 2, 2));
}

void MapGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const MapGridLayout grid = layout();
    paintMapGrid(p, editor_, grid, event->rect(), palette().color(QPalette::Mid));
    if (!rectangle_.isEmpty()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(grid.area(rectangle_).adjusted(1, 1, -1, -1));
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(cellRect(current_.x(), current_.y()).adjusted(0, 0, -1, -1));
    }
}

// Moves the focus mark without a signal, repainting the cells it leaves and enters. It has no
// upper bound check, so callers pass a cell already known to be on the map.
void MapGrid::makeCurrent(QPoint cell)
{
    if (cell.x() < 0 || cell.y() < 0 || cell == current_)
        return;
    update(cellRect(current_.x(), current_.y()).adjusted(-1, -1, 1, 1));
    current_ = cell;
    update(cellRect(current_.x(), current_.y()).adjusted(-1, -1, 1, 1));
}

void MapGrid::activate(QPoint cell)
{
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= editor_.mapColumns() || cell.y() >= editor_.mapRows())
        return;
    makeCurrent(cell);
    emit cellActivated(cell.x(), cell.y());
    update();
}

void MapGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressed_)
        return;
    const QPoint pos = event->position().toPoint();
    // A gesture starts on a cell; the lines and the space beyond belong to none.
    if (cellAt(pos).x() < 0)
        return;
    // From here moves and the release are reported even beyond the cells, until the left button
    // goes up.
    pressed_ = true;
    makeCurrent(cellAt(pos));
    emit pointerPressed(layout().cellUnits(event->position()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void MapGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_)
        emit pointerMoved(layout().cellUnits(event->position()));
}

void MapGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    emit pointerReleased(layout().cellUnits(event->position()));
}

void MapGrid::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    // Only the sign of the delta counts, so a fast turn is still one step per event.
    emit zoomStepped(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

void MapGrid::keyPressEvent(QKeyEvent* event)
{
    const QPoint next = movedByKey(current_, event->key());
    if (next.x() < 0 && next.y() < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A step off the map is dropped in activate(), yet the key counts as handled and does not
    // reach the parent.
    activate(next);
}

} // namespace karvento

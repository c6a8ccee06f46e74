#include "authoring/ui/background_grids.h"

#include "authoring/background_editor.h"
#include "authoring/object_geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace karvento {

namespace {

// Grids draw a one-pixel line between cells, as the editor's grids always did.
constexpr int gridLine = 1;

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
    setFixedSize(editor_.paletteColumns() * pitch + gridLine, geometry::paletteRows * pitch + gridLine);
    update();
}

QRect FragmentPaletteGrid::cellRect(int column, int row) const
{
    const int pitch = cellSide + gridLine;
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
                if (k > 0)
                    p.drawImage(cellRect(c, r), editor_.picture(), editor_.fragmentSource(k));
            }
        }
    }
    if (current_.x() >= 0) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1));
        p.drawRect(cellRect(current_.x(), current_.y()).adjusted(-1, -1, 0, 0));
    }
}

void FragmentPaletteGrid::choose(QPoint cell)
{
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
    choose(QPoint((pos.x() - gridLine) / pitch, (pos.y() - gridLine) / pitch));
}

void FragmentPaletteGrid::keyPressEvent(QKeyEvent* event)
{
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
    refresh();
}

void MapGrid::refresh()
{
    const QSize cell = editor_.mapCellSize();
    setFixedSize(editor_.mapColumns() * (cell.width() + gridLine) + gridLine,
                 editor_.mapRows() * (cell.height() + gridLine) + gridLine);
    current_.setX(qMin(current_.x(), editor_.mapColumns() - 1));
    current_.setY(qMin(current_.y(), editor_.mapRows() - 1));
    update();
}

QRect MapGrid::cellRect(int column, int row) const
{
    const QSize cell = editor_.mapCellSize();
    return QRect(gridLine + column * (cell.width() + gridLine), gridLine + row * (cell.height() + gridLine),
                 cell.width(), cell.height());
}

QPoint MapGrid::cellAt(QPoint pos) const
{
    const QSize cell = editor_.mapCellSize();
    const int c = (pos.x() - gridLine) / (cell.width() + gridLine);
    const int r = (pos.y() - gridLine) / (cell.height() + gridLine);
    if (pos.x() < gridLine || pos.y() < gridLine || c >= editor_.mapColumns() || r >= editor_.mapRows())
        return QPoint(-1, -1);
    return QPoint(c, r);
}

void MapGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(palette().color(QPalette::Mid));
    const QSize cell = editor_.mapCellSize();
    for (int c = 0; c <= editor_.mapColumns(); ++c) {
        const int x = c * (cell.width() + gridLine);
        p.drawLine(x, 0, x, height() - 1);
    }
    for (int r = 0; r <= editor_.mapRows(); ++r) {
        const int y = r * (cell.height() + gridLine);
        p.drawLine(0, y, width() - 1, y);
    }
    if (editor_.hasPicture()) {
        for (int r = 0; r < editor_.mapRows(); ++r) {
            for (int c = 0; c < editor_.mapColumns(); ++c) {
                const QRect target = cellRect(c, r);
                if (!event->rect().intersects(target))
                    continue;
                const int k = editor_.mapCell(c, r);
                const QRect source = editor_.fragmentSource(k);
                if (!source.isEmpty())
                    p.drawImage(target, editor_.picture(), source);
            }
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(cellRect(current_.x(), current_.y()).adjusted(0, 0, -1, -1));
    }
}

void MapGrid::activate(QPoint cell)
{
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= editor_.mapColumns() || cell.y() >= editor_.mapRows())
        return;
    current_ = cell;
    emit cellActivated(cell.x(), cell.y());
    update();
}

void MapGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        activate(cellAt(event->position().toPoint()));
}

void MapGrid::keyPressEvent(QKeyEvent* event)
{
    const QPoint next = movedByKey(current_, event->key());
    if (next.x() < 0 && next.y() < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    activate(next);
}

} // namespace karvento

/*
 * Shows the sheet and turns mouse presses and releases into its current cell. Painting draws the
 * sheet first and the search matches over it. The EventSheet is held by reference, so it must
 * outlive this widget.
 */
#include "events/ui/sheet_surface.h"

#include "events/event_sheet.h"
#include "events/sheet_geometry.h"

#include <QMouseEvent>
#include <QPainter>

namespace karvento {

SheetSurface::SheetSurface(EventSheet& sheet, QWidget* parent)
    : QWidget(parent)
    , sheet_(sheet)
{
    setObjectName(QStringLiteral("sheetSurface"));
    setFixedSize(sheet::surfaceWidth, sheet::surfaceHeight);
    // Lets the hint be refreshed by moves with no button held.
    setMouseTracking(true);
}

void SheetSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawSheet(painter, sheet_.project(), sheet_.level(), mark_);
    // See-through, so that the marks and lines stay readable under the colour.
    for (int i = 0; i < highlights_.size(); ++i) {
        const bool current = i == currentHighlight_;
        painter.fillRect(sheetMatchRect(highlights_[i]), current ? QColor(255, 140, 0, 140) : QColor(255, 230, 0, 110));
        if (current) {
            painter.setPen(QPen(QColor(255, 110, 0), 2));
            // Drawn one pixel inside, so that the two-pixel pen stays within the coloured area.
            painter.drawRect(sheetMatchRect(highlights_[i]).adjusted(1, 1, -1, -1));
        }
    }
}

void SheetSurface::setHighlights(const QVector<SheetMatch>& matches, int current)
{
    highlights_ = matches;
    currentHighlight_ = current;
    update();
}

void SheetSurface::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    sheet_.setCurrentCell(pos.x(), pos.y());
    emit pressed(event->globalPosition().toPoint());
}

void SheetSurface::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The release sets the cell again, so after a drag the cell under the release becomes the
    // current one. It emits no signal of its own.
    sheet_.setCurrentCell(pos.x(), pos.y());
}

void SheetSurface::mouseMoveEvent(QMouseEvent*)
{
    // The hint follows the cell of the last press or release, not the pointer.
    if (sheet_.currentCell().row > 0)
        setToolTip(sheet_.hintText());
}

} // namespace karvento

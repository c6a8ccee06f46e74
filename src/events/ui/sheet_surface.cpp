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
    setMouseTracking(true);
}

void SheetSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawSheet(painter, sheet_.project(), sheet_.level(), mark_);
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
    sheet_.setCurrentCell(pos.x(), pos.y());
}

void SheetSurface::mouseMoveEvent(QMouseEvent*)
{
    // The hint follows the cell of the last press or release, not the pointer.
    if (sheet_.currentCell().row > 0)
        setToolTip(sheet_.hintText());
}

} // namespace karvento

/*
 * Filters the events of the level canvas view and turns a dropped project object into
 * objectDropped, with its file name and the place in level points. Entering and moving drags are
 * accepted as copies first, without which Qt would deliver no drop. Drags of other formats go on
 * to the view unhandled.
 */
#include "levels/ui/canvas_drop_target.h"

#include "levels/ui/level_views.h"
#include "levels/ui/project_object_use.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace karvento {

CanvasDropTarget::CanvasDropTarget(PlacementCanvasView* view)
    : QObject(view)
    , view_(view)
{
    view->setAcceptDrops(true);
    view->installEventFilter(this);
}

bool CanvasDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData()->hasFormat(projectObjectMimeType))
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(projectObjectMimeType))
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        const QString name = QString::fromUtf8(drop->mimeData()->data(projectObjectMimeType));
        emit objectDropped(name, view_->zoom().toLevel(drop->position()));
        return true;
    }
    default:
        return false;
    }
}

} // namespace karvento

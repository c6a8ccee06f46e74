// The level canvas as a drop target for objects dragged from the project
// objects panel: it tells where on the level (in level points) which object
// fell. Kept apart from the canvas view, which knows nothing of the panel.
#pragma once

#include <QObject>
#include <QPoint>

namespace karvento {

class PlacementCanvasView;

class CanvasDropTarget : public QObject {
    Q_OBJECT
public:
    // Makes view accept drops of projectObjectMimeType; the target is the view's child.
    explicit CanvasDropTarget(PlacementCanvasView* view);

signals:
    void objectDropped(const QString& fileName, const QPoint& levelPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlacementCanvasView* view_;
};

} // namespace karvento

// SheetSurface: the sheet's drawing surface. It paints what drawSheet computes
// and hands presses, releases and moves to the pane.
#pragma once

#include <QImage>
#include <QWidget>

namespace karvento {

class EventSheet;

class SheetSurface : public QWidget {
    Q_OBJECT
public:
    SheetSurface(EventSheet& sheet, QWidget* parent = nullptr);
    void setMark(const QImage& mark) { mark_ = mark; }

signals:
    // A press anywhere on the surface, after the current cell was set.
    void pressed(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    EventSheet& sheet_;
    QImage mark_;
};

} // namespace karvento

// SheetSurface: the sheet's drawing surface. It paints what drawSheet computes
// and hands presses, releases and moves to the pane.
#pragma once

#include "events/sheet_search.h"

#include <QImage>
#include <QVector>
#include <QWidget>

namespace karvento {

class EventSheet;

class SheetSurface : public QWidget {
    Q_OBJECT
public:
    SheetSurface(EventSheet& sheet, QWidget* parent = nullptr);
    void setMark(const QImage& mark) { mark_ = mark; }
    // The search's matches, painted over their cells; current (an index into
    // matches, -1 for none) stands out. Empty matches paint nothing.
    void setHighlights(const QVector<SheetMatch>& matches, int current);
    const QVector<SheetMatch>& highlights() const { return highlights_; }
    int currentHighlight() const { return currentHighlight_; }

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
    QVector<SheetMatch> highlights_;
    int currentHighlight_ = -1;
};

} // namespace karvento

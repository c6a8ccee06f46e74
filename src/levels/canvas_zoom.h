// The zoom of the level canvas: its steps from 25 % to 400 %, and the mapping
// between the zoomed view and level coordinates, so that a placement lands on
// the same level point whatever the zoom.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <array>

class QImage;
class QPainter;

namespace karvento {

class CanvasZoom {
public:
    static constexpr std::array<int, 8> steps{25, 50, 75, 100, 150, 200, 300, 400};
    static constexpr int minPercent = 25;
    static constexpr int maxPercent = 400;

    int percent() const { return percent_; }
    // Kept within 25..400.
    void setPercent(int percent);
    // The next step up or down from the present zoom (one that lies between
    // steps goes to the nearest step in that direction); the same at the ends.
    int stepUp() const;
    int stepDown() const;

    // A view point (pixels of the zoomed canvas) as the level point under it.
    QPoint toLevel(QPointF view) const;
    // The level pixels a view rectangle shows, enlarged to whole pixels.
    QRect levelArea(const QRect& view) const;
    // The view pixels that show any of the level rectangle, with a pixel more
    // round it, which a smoothed reduction blends in.
    QRect viewArea(const QRect& level) const;
    // The same for every rectangle of a level region.
    QRegion viewArea(const QRegion& level) const;
    // The side of the zoomed canvas for a level side.
    int viewSide(int levelSide) const;

private:
    int percent_ = 100;
};

// Paints the part `exposed` (view pixels) of the zoomed canvas picture: only
// the level pixels under it are scaled. Enlarged pixels stay sharp; a reduced
// canvas is smoothed so that one-pixel frames still show.
void paintZoomedCanvas(QPainter& painter, const QImage& canvas, const CanvasZoom& zoom, const QRect& exposed);

} // namespace karvento

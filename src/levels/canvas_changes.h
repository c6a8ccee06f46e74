// What the level canvas shows over its background layer, as one redraw drew
// it, and the area that the next redraw has to repaint: the old and the new
// rectangles of whatever moved, appeared, vanished or changed colour. A
// pointer move over a full level repaints only that area, not the whole
// 1000 x 1000 canvas.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include <vector>

namespace karvento {

// An active placement as drawn: where, and from which picture.
struct DrawnSprite {
    int placement = 0;
    QRect rect;
    QString bitmapName;
    QImage picture;
};

// A one-pixel frame as drawn: its outer rectangle and colour.
struct DrawnFrame {
    QRect rect;
    QColor colour;
    bool operator==(const DrawnFrame& o) const { return rect == o.rect && colour == o.colour; }
};

// Everything a redraw puts over the background layer, in drawing order:
// the actives, the frames (selection and phone screen), the indicator; and
// the faint previews laid over after the redraw.
struct CanvasOverlay {
    std::vector<DrawnSprite> actives; // by placement number
    std::vector<DrawnFrame> frames;
    QRect indicator;
    QImage indicatorPicture;
    std::vector<QRect> previews;
};

// The four one-pixel lines of a frame; empty for an empty rectangle.
QRegion frameLines(const QRect& frame);

// Where `after` differs from `before`, so that repainting only there gives
// the picture of drawing `after` whole: the old and new rectangles of actives
// that moved, changed picture, appeared or went, of frames that moved or
// changed colour, of a moved or changed indicator, and the old previews
// (previews are drawn anew after every redraw). Clipped to the canvas.
QRegion changedArea(const CanvasOverlay& before, const CanvasOverlay& after, const QRect& canvas);

} // namespace karvento

/*
 * Draws a background map in two sizes, small for a preview and full size. Both renderers walk the
 * cells row by row, turn each number into a source rectangle and copy that piece of the picture.
 * The preview goes through a fixed working picture first and then shrinks it to the size
 * previewDrawingSize gives; the full-size one needs no scaling.
 */
#include "authoring/map_preview.h"

#include "model/rounding.h"

#include <QPainter>

#include <algorithm>

namespace karvento {

namespace {

// The longer side picks the divisor: 1370 × 600 is divided by 10 to 137 × 60, and 600 × 1290 by 10
// to 60 × 129.
double previewScale(int a, int b)
{
    return a >= b ? static_cast<double>(a) / preview::width : static_cast<double>(b) / preview::height;
}

} // namespace

QSize previewDrawingSize(int a, int b)
{
    const double s = previewScale(a, b);
    // A map with both sides 0 has scale 0, which must not reach the divisions below.
    if (s <= 0)
        return QSize(0, 0);
    return QSize(roundHalfEven(a / s), roundHalfEven(b / s));
}

QImage renderMapPreview(const QImage& picture, const std::vector<QRect>& sources, const ObfFile& map)
{
    QImage work(preview::workSide, preview::workSide, QImage::Format_RGB32);
    {
        // The inner block ends this painter before work is read as a source below.
        QPainter p(&work);
        p.fillRect(work.rect(), preview::background());
        p.setPen(Qt::black);
        p.drawRect(0, 0, preview::workSide - 1, preview::workSide - 1);
        const int fw = map.tileWidth;
        const int fh = map.tileHeight;
        for (int r = 0; r < map.rows; ++r) {
            for (int c = 0; c < map.columns; ++c) {
                const int k = map.cells[static_cast<size_t>(r) * map.columns + c];
                if (k < 1 || k >= static_cast<int>(sources.size()))
                    continue;
                const QRect target(c * fw, r * fh, fw, fh);
                if (target.left() >= preview::workSide || target.top() >= preview::workSide)
                    continue;
                p.drawImage(target, picture, sources[static_cast<size_t>(k)]);
            }
        }
    }

    QImage result(preview::width, preview::height, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter p(&result);
    // The outline starts at (0, 0) and runs past the picture, so only its top
    // and left edges show.
    p.setPen(Qt::black);
    p.drawLine(0, 0, preview::width - 1, 0);
    p.drawLine(0, 0, 0, preview::height - 1);

    const int a = map.columns * map.tileWidth;
    const int b = map.rows * map.tileHeight;
    const QSize drawing = previewDrawingSize(a, b);
    // A very thin map can round to a zero side; it gets the bare frame. Past this point a and b
    // are nonzero, so they can divide.
    if (drawing.isEmpty())
        return result;
    // Only the working picture's 1500 × 1500 pixels hold the map; whatever
    // lies beyond them is cut off and shows the background colour.
    const double sx = static_cast<double>(drawing.width()) / a;
    const double sy = static_cast<double>(drawing.height()) / b;
    // For 3000 × 600 the drawing is 137 × 27, but work holds only the left 1500 pixels, which land
    // on 68.5 of the 137.
    const int wa = std::min(a, preview::workSide);
    const int wb = std::min(b, preview::workSide);
    p.fillRect(QRect(QPoint(0, 0), drawing), preview::background());
    p.drawImage(QRectF(0, 0, wa * sx, wb * sy), work, QRectF(0, 0, wa, wb));
    return result;
}

QImage renderMapPicture(const QImage& picture, const std::vector<QRect>& sources, const ObfFile& map)
{
    QImage result(map.columns * map.tileWidth, map.rows * map.tileHeight, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter p(&result);
    // Pixels are copied as they are, the picture's own transparency included.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int r = 0; r < map.rows; ++r) {
        for (int c = 0; c < map.columns; ++c) {
            const int k = map.cells[static_cast<size_t>(r) * map.columns + c];
            if (k < 1 || k >= static_cast<int>(sources.size()))
                continue;
            // Drawn at a point, so a fragment keeps its own size; it fills the cell exactly when
            // that equals the tile size.
            p.drawImage(QPoint(c * map.tileWidth, r * map.tileHeight), picture, sources[static_cast<size_t>(k)]);
        }
    }
    return result;
}

} // namespace karvento

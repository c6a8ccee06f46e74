// The small picture of a whole background map that the object library shows
// (`redraw`): the map drawn on a 1500 × 1500 working picture and shrunk so
// that its longer side, measured against the preview's, fills the preview.
#pragma once

#include "formats/obf_format.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

namespace karvento {

namespace preview {
constexpr int width = 137;
constexpr int height = 129;
constexpr int workSide = 1500;
inline QColor background() { return QColor(255, 245, 255); }
}

// Size of the map's drawing inside the preview for a map of a × b pixels.
QSize previewDrawingSize(int a, int b);

// map gives the fragment size, the map size and the cells (row-major); sources
// are the fragments' rectangles in picture, indexed by fragment number
// (entry 0 and numbers past the end draw nothing).
QImage renderMapPreview(const QImage& picture, const std::vector<QRect>& sources, const ObfFile& map);

// The whole map at its own size (columns × tile width by rows × tile height),
// transparent where a cell is empty: what another map program shows of it.
QImage renderMapPicture(const QImage& picture, const std::vector<QRect>& sources, const ObfFile& map);

} // namespace karvento

// What the level canvas view draws over the level picture at its zoom: the
// grid while it is on, a frame round every selected placement and the rubber
// band being dragged out. Drawn in view pixels, so the lines stay thin at any zoom.
#pragma once

#include "levels/canvas_zoom.h"

#include <QRegion>

class QPainter;
class QRect;

namespace karvento {

class LevelCanvas;

void paintCanvasOverlay(QPainter& painter, const LevelCanvas& canvas, const CanvasZoom& zoom, const QRect& exposed);
// Where the selection's frames and the rubber band stand in the view (the
// grid never moves): what a pointer move must repaint of them, old and new.
QRegion canvasOverlayArea(const LevelCanvas& canvas, const CanvasZoom& zoom);

} // namespace karvento

// What the level canvas view draws over the level picture at its zoom: the
// grid while it is on, a frame round every selected placement and the rubber
// band being dragged out. Drawn in view pixels, so the lines stay thin at any zoom.
#pragma once

#include "levels/canvas_zoom.h"

class QPainter;
class QRect;

namespace karvento {

class LevelCanvas;

void paintCanvasOverlay(QPainter& painter, const LevelCanvas& canvas, const CanvasZoom& zoom, const QRect& exposed);

} // namespace karvento

/*
 * Compares two overlays part by part and gathers into one region whatever has to be repainted to
 * get from the first to the second.
 */
#include "levels/canvas_changes.h"

#include <algorithm>

namespace karvento {

QRegion frameLines(const QRect& frame)
{
    if (frame.isEmpty())
        return QRegion();
    QRegion lines(frame.left(), frame.top(), frame.width(), 1);
    // QRect's bottom() and right() are the last pixels inside, so the lines stay within the frame:
    // one 10 pixels high from y = 0 has its lower line at y = 9.
    lines += QRect(frame.left(), frame.bottom(), frame.width(), 1);
    lines += QRect(frame.left(), frame.top(), 1, frame.height());
    lines += QRect(frame.right(), frame.top(), 1, frame.height());
    return lines;
}

QRegion changedArea(const CanvasOverlay& before, const CanvasOverlay& after, const QRect& canvas)
{
    QRegion area;
    // Both lists are ordered by placement number: walk them side by side.
    auto b = before.actives.begin();
    auto a = after.actives.begin();
    while (b != before.actives.end() || a != after.actives.end()) {
        // The smaller number is the one missing from the other list. With 1, 3 before and 1, 4
        // after, 1 is compared, 3 is found gone and 4 new. Lists out of order would pair wrongly.
        if (a == after.actives.end() || (b != before.actives.end() && b->placement < a->placement)) {
            area += b++->rect;
        } else if (b == before.actives.end() || a->placement < b->placement) {
            area += a++->rect;
        } else {
            // cacheKey() compares pictures without reading pixels; equal pixels under different
            // keys only cost an extra repaint.
            if (a->rect != b->rect || a->picture.cacheKey() != b->picture.cacheKey()) {
                area += b->rect;
                area += a->rect;
            }
            ++a;
            ++b;
        }
    }
    // Frames have no number, so they are paired by position; those past the end of the shorter
    // list have appeared or gone.
    const size_t frames = std::max(before.frames.size(), after.frames.size());
    for (size_t i = 0; i < frames; ++i) {
        const bool inBefore = i < before.frames.size(), inAfter = i < after.frames.size();
        if (inBefore && inAfter && before.frames[i] == after.frames[i])
            continue;
        if (inBefore)
            area += frameLines(before.frames[i].rect);
        if (inAfter)
            area += frameLines(after.frames[i].rect);
    }
    if (before.indicator != after.indicator || before.indicatorPicture.cacheKey() != after.indicatorPicture.cacheKey()) {
        area += before.indicator;
        area += after.indicator;
    }
    for (const QRect& r : before.previews)
        area += r;
    return area & canvas;
}

} // namespace karvento

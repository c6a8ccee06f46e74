#include "levels/canvas_grid.h"

namespace karvento {

int CanvasGrid::snap(int coordinate) const
{
    if (!enabled_)
        return coordinate;
    // Floor division, so that the left and upper side of the level (negative
    // coordinates) snap as the rest does.
    const long long shifted = static_cast<long long>(coordinate) + size_ / 2;
    long long cells = shifted / size_;
    if (shifted % size_ != 0 && shifted < 0)
        --cells;
    return static_cast<int>(cells * size_);
}

} // namespace karvento

// The optional grid of the level canvas: placing and dragging put an object's
// corner on the nearest grid point while it is on.
#pragma once

#include <array>

namespace karvento {

class CanvasGrid {
public:
    // The sizes «Вид» > «Размер сетки» offers, in level pixels.
    static constexpr std::array<int, 4> sizes{8, 16, 32, 64};

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int size() const { return size_; }
    // Sizes below 2 are taken as 2: a grid of one pixel snaps nothing.
    void setSize(int size) { size_ = size < 2 ? 2 : size; }

    // The nearest grid coordinate while the grid is on (halves round up),
    // the coordinate itself while it is off.
    int snap(int coordinate) const;

private:
    bool enabled_ = false;
    int size_ = 16;
};

} // namespace karvento

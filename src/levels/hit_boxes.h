// The boxes the level canvas tests a pointer position against. A point lies in
// a box only strictly inside it: a press on the left edge misses.
#pragma once

#include "model/project.h"

#include <QVector>

namespace karvento {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
    bool operator==(const Box& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};

// The type a placement refers to, or nullptr when its typeIndex lies outside
// the level's types (a damaged project must not crash the canvas).
const BackgroundType* backgroundTypeOf(const Project& project, int level, const PlacedBackground& placed);
const ActiveType* activeTypeOf(const Project& project, int level, const PlacedActive& placed);

// A background's box is the whole map as drawn: the placement's own tile size
// copies times its type's map size. A press, a release (selection), the
// context menu and "свойства" all test this one box, so that every point of
// the map answers alike.
Box backgroundFullBox(const PlacedBackground& placed, const BackgroundType& type);
Box activeBox(const PlacedActive& placed);
Box indicatorBox(const IndicatorStrip& lives);

// Every present placement whose box holds (x, y), in index order; the last one
// is the one a single hit means.
QVector<int> backgroundHits(const Project& project, int level, int x, int y);
QVector<int> activeHits(const Project& project, int level, int x, int y);

} // namespace karvento

// Where fragments of a background picture and frames of an active strip lie,
// and how the fragment palette orders them.
#pragma once

#include "model/capacities.h"

#include <QPoint>
#include <QRect>

namespace karvento {

namespace geometry {
constexpr int paletteRows = 15;        // fragments per palette column
constexpr int paletteMinColumns = 5;   // the palette never shows fewer columns
constexpr int maxFramesAcross = capacity::tileGridSide;    // frames across or down of a background picture
}

// Size of one of `parts` equal pieces of `side` pixels, halves to even
// (45 / 2 -> 22, 30 / 4 -> 8). Zero pieces give size 0.
int fragmentSize(int side, int parts);

// Source rectangle of fragment `number` (from 1, numbered row by row) when the
// picture is cut `across` fragments wide into fw × fh pieces; right and bottom
// exclusive, not clipped to the picture. Number 0 (no fragment) gives an empty rectangle.
QRect fragmentRect(int number, int across, int fw, int fh);

// The palette lists fragments column by column, 15 to a column.
int paletteColumnCount(int fragmentCount);
// Fragment shown by palette cell (column, row), both from 0; 0 where the cell shows none.
int paletteFragmentAt(int column, int row, int fragmentCount);
// Palette cell (column, row) that shows fragment `number` (from 1).
QPoint paletteCellOf(int number);

// Frame v (from 1) of an active strip of fw × fh frames; v below 1 gives an empty rectangle.
QRect frameRect(int v, int fw, int fh);

} // namespace karvento

/*
 * Converts numbers counted from 1 into pixel rectangles and palette cells and back, with 0 meaning
 * no fragment; pure arithmetic on the arguments.
 */
#include "authoring/object_geometry.h"

#include "model/rounding.h"

namespace karvento {

int fragmentSize(int side, int parts)
{
    if (parts <= 0)
        return 0;
    return roundHalfEven(static_cast<double>(side) / parts);
}

QRect fragmentRect(int number, int across, int fw, int fh)
{
    if (number < 1 || across < 1)
        return QRect();
    // With 3 across, number 8 gives column 1, row 2.
    const int c = (number - 1) % across;
    const int r = (number - 1) / across;
    return QRect(c * fw, r * fh, fw, fh);
}

int paletteColumnCount(int fragmentCount)
{
    // Rounds up: 76 fragments need 6 columns, 75 need 5.
    const int needed = (fragmentCount + geometry::paletteRows - 1) / geometry::paletteRows;
    return needed > geometry::paletteMinColumns ? needed : geometry::paletteMinColumns;
}

int paletteFragmentAt(int column, int row, int fragmentCount)
{
    if (column < 0 || row < 0 || row >= geometry::paletteRows)
        return 0;
    // Column 1, row 2 gives p = 17, so fragment 18; paletteCellOf(18) leads back.
    const int p = column * geometry::paletteRows + row;
    return p < fragmentCount ? p + 1 : 0;
}

QPoint paletteCellOf(int number)
{
    const int p = number - 1;
    return QPoint(p / geometry::paletteRows, p % geometry::paletteRows);
}

QRect frameRect(int v, int fw, int fh)
{
    if (v < 1)
        return QRect();
    return QRect((v - 1) * fw, 0, fw, fh);
}

} // namespace karvento

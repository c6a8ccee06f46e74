/*
 * Converts between sheet cells and pixels and paints the surface from the same measures, so the
 * marks and lines fall where sheetCellAt finds the cells. Row 0 is the header strip, and event
 * rows start at 1, each 33 pixels high.
 */
#include "events/sheet_geometry.h"

#include "model/project.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace karvento {

namespace sheet {

// Column 1 starts at 33 + 168 = 201, the first pixel right of the condition area.
QRect headerCell(int column) { return QRect(cellSize * column + 168, 0, cellSize, cellSize); }
QRect rowButton(int row) { return QRect(0, cellSize * row, cellSize, cellSize); }
QPoint rowLabel(int row) { return QPoint(40, cellSize * row + 10); }
QPoint markPosition(int row, int column) { return QPoint(cellSize * column + 176, cellSize * row + 8); }
// The last pixel of the last shown row: three rows give 99 + 32 = 131, and an empty level gives
// 32, the foot of the header.
int columnLineBottom(int rowCount) { return cellSize * shownRows(rowCount) + 32; }
int shownRows(int rowCount) { return std::clamp(rowCount, 0, rowSlots); }

QString columnPictureName(int column)
{
    if (isObjectColumn(column))
        return QStringLiteral("event7.bmp");
    return column == fixedColumns ? QStringLiteral("event8.bmp") : QStringLiteral("event%1.bmp").arg(column);
}

} // namespace sheet

// x = 201 to 233 gives column 1 and 234 gives column 2; x = 861 would be column 21 and so becomes
// 0. The row has no upper limit here, so a point below the last row gives a row number the level
// may not have.
SheetCell sheetCellAt(int x, int y)
{
    SheetCell cell;
    const double cellSize = sheet::cellSize;
    cell.column = static_cast<int>(std::trunc((x - sheet::conditionAreaWidth) / cellSize + 1));
    cell.row = static_cast<int>(std::trunc(y / cellSize));
    if (cell.row < 0)
        cell.row = 0;
    if (cell.column < 0 || cell.column > sheet::columns)
        cell.column = 0;
    return cell;
}

// The level indexes the project's tables unchecked, so the caller must pass a valid one. The
// painter gets its own pen and brush back at the end.
void drawSheet(QPainter& painter, const Project& project, int level, const QImage& mark)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, 1500, 1500);

    const int rows = sheet::shownRows(project.rowCount[level]);
    for (int i = 1; i <= rows; ++i) {
        const EventRow& row = project.events[level][i];
        if (row.kind == QLatin1String("group") || row.kind == QLatin1String("comment")
            || row.kind == QLatin1String("event"))
            painter.drawLine(0, sheet::cellSize * i + 32, sheet::surfaceWidth, sheet::cellSize * i + 32);
        // Marks do not depend on the row's kind, unlike the line under the row.
        for (int c = 1; c <= sheet::columns; ++c)
            if (!row.actionText[c].isEmpty())
                painter.drawImage(sheet::markPosition(i, c), mark);
    }

    const int bottom = sheet::columnLineBottom(project.rowCount[level]);
    // Each line runs one pixel left of its column's cell: x = 200 for column 1.
    for (int c = 1; c <= sheet::columns; ++c)
        painter.drawLine(sheet::cellSize * c + 167, 0, sheet::cellSize * c + 167, bottom);
    painter.restore();
}

} // namespace karvento

// Where things are on the event sheet's drawing surface, which cell a point
// falls in, which object a column (or a picture of the catalogue window)
// stands for, and the drawing of the surface itself (lines and action marks).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace karvento {

class Project;

namespace sheet {
constexpr int cellSize = 33;
constexpr int surfaceWidth = 860;
constexpr int surfaceHeight = 1000;
constexpr int conditionAreaWidth = 201; // x 0..200
constexpr int columns = 20;
constexpr int rowSlots = 20;

// Columns 1..7 are the fixed categories: special, sound, script, object,
// control, player and timer. From column 8 on each column is one active object
// of the level, in import order: column 8 is object 1. The pictures of the
// catalogue window ("Новое событие") are numbered the same way: pictures 1..7
// are the categories, picture 8 is object 1.
constexpr int fixedColumns = 7;
constexpr int objectColumns = columns - fixedColumns; // objects 1..13 have a column
constexpr bool isObjectColumn(int column) { return column > fixedColumns; }
constexpr int objectOfColumn(int column) { return column - fixedColumns; }
constexpr int columnOfObject(int object) { return object + fixedColumns; }
// The picture of the images folder that column (or catalogue picture) shows
// when no object picture replaces it: event1.bmp .. event6.bmp for columns
// 1..6, event8.bmp for the timer column 7, event7.bmp for an object column.
QString columnPictureName(int column);

// Header picture cell of action column c (1..20): (33c+168, 0), 33 x 33.
QRect headerCell(int column);
// Row slot r: the number button at (0, 33r) and the label at (40, 33r+10).
QRect rowButton(int row);
QPoint rowLabel(int row);
// Top-left corner of the action mark in cell (row, column).
QPoint markPosition(int row, int column);
// Bottom of the vertical column lines for a level with rowCount rows.
int columnLineBottom(int rowCount);
// The rows the sheet shows of a level that has rowCount rows.
int shownRows(int rowCount);
}

// The cell under a point of the surface: column 0 is the condition area, and
// anything left of x = 201 or right of column 20 counts as column 0.
struct SheetCell {
    int column = 0;
    int row = 0;
};
SheetCell sheetCellAt(int x, int y);

// Paints the surface of level's sheet: white ground, the horizontal line under
// every group, comment or event row, the mark in every cell holding an action,
// and the vertical column lines. Texts are the row slots' business.
void drawSheet(QPainter& painter, const Project& project, int level, const QImage& mark);

} // namespace karvento

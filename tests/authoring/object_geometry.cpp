// Fragment and frame geometry, palette order, direction picker and map preview.
#include "authoring/direction_picker.h"
#include "authoring/map_preview.h"
#include "authoring/object_geometry.h"

#include <QtTest>

using namespace karvento;

// Checks the arithmetic behind the editors with worked numbers: how a side is cut into fragments,
// where a numbered fragment or frame lies, how the palette is ordered, which direction a click
// picks and how a map shrinks into the preview. The functions are called directly with plain
// sizes, and the preview tests build a small picture and an ObfFile in memory, so no test needs a
// disk file or depends on another. Fragments and frames are numbered from 1, and 0 stands for
// none.
class ObjectGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void fragmentSizes_data();
    void fragmentSizes();
    void fragmentRects_data();
    void fragmentRects();
    void paletteOrder();
    void frameRects();
    void picker_data();
    void picker();
    void pickerLines();
    void previewSizes_data();
    void previewSizes();
    void previewPixels();
    void previewOfHugeMapIsCutNotCrashed();
};

void ObjectGeometryTest::fragmentSizes_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("size");
    QTest::newRow("100/5 -> 20") << 100 << 5 << 20;
    QTest::newRow("60/5 -> 12") << 60 << 5 << 12;
    // Halves round to the even neighbour: 22.5 gives 22 and 12.5 gives 12, but 7.5 gives 8 and 1.5
    // gives 2. Plain integer division or rounding halves up would fail some of these rows.
    QTest::newRow("45/2 -> 22") << 45 << 2 << 22;
    QTest::newRow("30/4 -> 8") << 30 << 4 << 8;
    QTest::newRow("160/16 -> 10") << 160 << 16 << 10;
    QTest::newRow("100/8 -> 12") << 100 << 8 << 12;
    QTest::newRow("3/2 -> 2") << 3 << 2 << 2;
    // 0.2 rounds to 0, so a side shorter than its number of parts can give a fragment with no
    // size.
    QTest::newRow("1/5 -> 0") << 1 << 5 << 0;
    // Zero parts must give 0 instead of a division by zero.
    QTest::newRow("no parts") << 100 << 0 << 0;
}

void ObjectGeometryTest::fragmentSizes()
{
    QFETCH(int, side);
    QFETCH(int, parts);
    QFETCH(int, size);
    QCOMPARE(fragmentSize(side, parts), size);
}

void ObjectGeometryTest::fragmentRects_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("fw");
    QTest::addColumn<int>("fh");
    QTest::addColumn<QRect>("rect");
    // Fragment 7 has index 6; with 5 across that is column 1, row 1, so it starts at (20, 12).
    QTest::newRow("100x60 5x5 fragment 7") << 7 << 5 << 20 << 12 << QRect(QPoint(20, 12), QSize(20, 12));
    QTest::newRow("fragment 1") << 1 << 5 << 20 << 12 << QRect(0, 0, 20, 12);
    QTest::newRow("last of a row") << 5 << 5 << 20 << 12 << QRect(80, 0, 20, 12);
    QTest::newRow("first of row 2") << 6 << 5 << 20 << 12 << QRect(0, 12, 20, 12);
    // Two fragments of 22 come from a side of 45. The function is never told the picture size, so
    // it can't trim a rectangle to it.
    QTest::newRow("not clipped") << 3 << 2 << 22 << 10 << QRect(0, 10, 22, 10);
    QTest::newRow("no fragment") << 0 << 5 << 20 << 12 << QRect();
}

void ObjectGeometryTest::fragmentRects()
{
    QFETCH(int, number);
    QFETCH(int, across);
    QFETCH(int, fw);
    QFETCH(int, fh);
    QFETCH(QRect, rect);
    const QRect got = fragmentRect(number, across, fw, fh);
    QCOMPARE(got, rect);
    // QRect::right() is x + width - 1, so the exclusive edges are added up by hand.
    if (number == 7) { // (20, 12)–(40, 24), right and bottom exclusive
        QCOMPARE(got.x() + got.width(), 40);
        QCOMPARE(got.y() + got.height(), 24);
    }
}

void ObjectGeometryTest::paletteOrder()
{
    // 20 × 20 = 400 fragments: column by column, 15 to a column, all reachable.
    QCOMPARE(paletteColumnCount(400), 27);
    // 25 fragments fill only two columns of 15, but the palette is never narrower than 5.
    QCOMPARE(paletteColumnCount(25), 5);
    QCOMPARE(paletteColumnCount(0), 5);
    QCOMPARE(paletteFragmentAt(0, 0, 400), 1);
    QCOMPARE(paletteFragmentAt(0, 14, 400), 15);
    QCOMPARE(paletteFragmentAt(1, 0, 400), 16);
    // 26 full columns hold 390 fragments, and row 9 is the tenth cell of the next: 390 + 10 = 400.
    QCOMPARE(paletteFragmentAt(26, 9, 400), 400);
    QCOMPARE(paletteFragmentAt(26, 10, 400), 0);
    QCOMPARE(paletteFragmentAt(1, 10, 25), 0);  // 26th cell of a 5 × 5 split
    QCOMPARE(paletteFragmentAt(1, 9, 25), 25);
    // Rows end at 14. Without a row check the formula would give 16 here, the fragment that
    // belongs to cell (1, 0).
    QCOMPARE(paletteFragmentAt(0, 15, 400), 0);
    // The two functions must undo each other for each fragment, or a chosen number would be marked
    // in the wrong cell.
    for (int k = 1; k <= 400; ++k) {
        const QPoint cell = paletteCellOf(k);
        QCOMPARE(paletteFragmentAt(cell.x(), cell.y(), 400), k);
    }
}

void ObjectGeometryTest::frameRects()
{
    // 160 × 32 strip of 16 frames: frame 3 is (20, 0)–(30, 32).
    const int fw = fragmentSize(160, 16);
    // Frame 3 starts after two frames of 10 pixels, at x = 20.
    QCOMPARE(frameRect(3, fw, 32), QRect(20, 0, 10, 32));
    QCOMPARE(frameRect(1, fw, 32), QRect(0, 0, 10, 32));
    QVERIFY(frameRect(0, fw, 32).isNull());
    QVERIFY(frameRect(-2, fw, 32).isNull());
}

void ObjectGeometryTest::picker_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("chosen");
    QTest::newRow("(100,70) right") << QPoint(100, 70) << direction::down << direction::right;
    QTest::newRow("(80,10) up") << QPoint(80, 10) << direction::right << direction::up;
    // Measured from the centre (68, 64) the point is 10 right and 12 up, so the vertical distance
    // wins.
    QTest::newRow("(78,52) up") << QPoint(78, 52) << direction::right << direction::up;
    // 10 right and 10 up is a tie, which keeps the current direction; left is neither of the two
    // candidates, so a wrong pick would show.
    QTest::newRow("(78,54) diagonal keeps") << QPoint(78, 54) << direction::left << direction::left;
    QTest::newRow("centre keeps") << QPoint(68, 64) << direction::down << direction::down;
    QTest::newRow("left") << QPoint(10, 60) << direction::right << direction::left;
    QTest::newRow("down") << QPoint(70, 120) << direction::right << direction::down;
}

void ObjectGeometryTest::picker()
{
    QFETCH(QPoint, point);
    QFETCH(int, current);
    QFETCH(int, chosen);
    QCOMPARE(pickerCentre(QSize(137, 129)), QPoint(68, 64));
    QCOMPARE(pickDirection(QSize(137, 129), point, current), chosen);
}

void ObjectGeometryTest::pickerLines()
{
    const QSize s(137, 129);
    // The four arms differ in length: 49 right, 48 left, 44 up and 45 down, so one can't be
    // mirrored from another.
    QCOMPARE(directionLine(s, direction::right), QLine(68, 64, 117, 64));
    QCOMPARE(directionLine(s, direction::left), QLine(68, 64, 20, 64));
    QCOMPARE(directionLine(s, direction::up), QLine(68, 64, 68, 20));
    QCOMPARE(directionLine(s, direction::down), QLine(68, 64, 68, 109));
}

void ObjectGeometryTest::previewSizes_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QSize>("size");
    // The longer side fills its limit and the other follows: 137 × 160 / 640 = 34.25, cut to 34.
    // For the tall map below, 129 × 160 / 640 = 32.25 gives 32.
    QTest::newRow("40x10 of 16 px -> 137x34") << 640 << 160 << QSize(137, 34);
    QTest::newRow("tall 10x40 of 16 px") << 160 << 640 << QSize(32, 129);
    // A square map takes the full width, which makes it 137 high, more than the 129 rows of the
    // preview picture.
    QTest::newRow("square fills width") << 100 << 100 << QSize(137, 137);
    QTest::newRow("empty map") << 0 << 0 << QSize(0, 0);
}

void ObjectGeometryTest::previewSizes()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QSize, size);
    QCOMPARE(previewDrawingSize(a, b), size);
}

void ObjectGeometryTest::previewPixels()
{
    // A 32 × 16 picture of two red and blue 16-pixel fragments; a 40 × 10 map
    // whose first row is painted with fragment 1 (red) and the rest is empty.
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixelColor(x, y, Qt::red);
    // Index 0 is a blank entry, so a fragment number can be used as the index directly.
    std::vector<QRect> sources{QRect(), QRect(0, 0, 16, 16), QRect(16, 0, 16, 16)};
    ObfFile map;
    map.tileWidth = map.tileHeight = 16;
    map.columns = 40;
    map.rows = 10;
    map.cells.assign(400, 0);
    for (int c = 0; c < 40; ++c)
        map.cells[static_cast<size_t>(c)] = 1;
    // Cells are stored row by row, so index 399 is column 39 of row 9.
    map.cells[399] = 2; // bottom right: blue

    const QImage p = renderMapPreview(picture, sources, map);
    QCOMPARE(p.size(), QSize(137, 129));
    QCOMPARE(p.pixelColor(60, 1), QColor(Qt::red));           // first map row
    QCOMPARE(p.pixelColor(60, 20), preview::background());     // empty cells
    // Drawn at 137 × 34, a cell is about 3.4 pixels each way, so (135, 32) falls in column 39, row
    // 9.
    QCOMPARE(p.pixelColor(135, 32), QColor(Qt::blue));         // last cell
    // The drawing covers rows 0 to 33, which makes 34 the first row below it.
    QCOMPARE(p.pixelColor(60, 34), QColor(Qt::white));         // below the 34-pixel drawing
    QCOMPARE(p.pixelColor(60, 128), QColor(Qt::white));
    QCOMPARE(p.pixelColor(0, 100), QColor(Qt::black));         // left edge of the outline
}

void ObjectGeometryTest::previewOfHugeMapIsCutNotCrashed()
{
    // 100 × 100 cells of 100 px: the map is 10000 px wide, the working picture
    // holds the first 1500; the rest shows the background colour.
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ObfFile map;
    map.tileWidth = map.tileHeight = 100;
    map.columns = map.rows = 100;
    map.cells.assign(10000, 1);
    const QImage p = renderMapPreview(picture, {QRect(), QRect(0, 0, 100, 100)}, map);
    // At 137 pixels for 10000, the first 1500 end near pixel 20, so (10, 10) still shows the map
    // and (100, 100) lies beyond the cut.
    QCOMPARE(p.pixelColor(10, 10), QColor(Qt::green));
    QCOMPARE(p.pixelColor(100, 100), preview::background());
}

QTEST_GUILESS_MAIN(ObjectGeometryTest)
#include "object_geometry.moc"

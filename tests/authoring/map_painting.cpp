// Painting the background map with the pointer: the cells a drag crosses, the
// drag against clicks, the fill, the eraser and the Shift rectangle, and the
// zoomed grid's pointer mapping.
#include "authoring/background_editor.h"
#include "authoring/map_painting.h"
#include "authoring/object_geometry.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

// Drives MapPaintGesture over a BackgroundEditor and compares the resulting maps as rows of
// digits. A gesture runs as press, any number of moves, then release, with pointer positions given
// in cell units; the editor holds the map and the chosen fragment, and the gesture changes it. The
// path between two pointer positions and the pixel layout of the zoomed grid are checked on their
// own, without an editor. Point lists are declared as a metatype so that they can be expected
// values in a data table.
Q_DECLARE_METATYPE(std::vector<QPoint>)

namespace {

// A map written row by row, one digit per cell (the fragment number, 0 empty).
void setMap(BackgroundEditor& e, const QStringList& rows)
{
    // The width comes from the first row, so the rows have to be equally long; {"3200", "0000"}
    // makes a map of 4 × 2. The size is set before the cells so that every cell written exists.
    e.setMapSize(static_cast<int>(rows.first().size()), static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            e.setCell(c, r, rows[r][c].digitValue());
}

// The reverse of setMap, as long as each number is a single digit; a fragment from 10 up would
// take two characters and shift the rest of its row.
QStringList mapText(const BackgroundEditor& e)
{
    QStringList rows;
    for (int r = 0; r < e.mapRows(); ++r) {
        QString row;
        for (int c = 0; c < e.mapColumns(); ++c)
            row += QString::number(e.mapCell(c, r));
        rows << row;
    }
    return rows;
}

// Cell units count columns and rows from the map's top left corner, so the middle of cell (1, 0)
// is (1.5, 0.5).
QPointF middle(int column, int row)
{
    return QPointF(column + 0.5, row + 0.5);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class MapPaintingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row, so every run starts with an
    // empty directory of its own.
    void init();
    void cellsCrossed_data();
    void cellsCrossed();
    void dragSavesWhatClicksSave();
    void clickAndDragRules();
    void fill_data();
    void fill();
    void eraserAndRectangle_data();
    void eraserAndRectangle();
    void zoomedGridMapsPointerToCells();

private:
    // An editor with a 5 × 5 picture split and fragment `brush` chosen.
    void prepare(BackgroundEditor& e, int brush);
    // Owns the directory on disk: replacing or destroying this object deletes it with its files.
    // folder_ only works on the same path.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ProgramFolder> folder_;
};

void MapPaintingTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = std::make_unique<ProgramFolder>(dir_->path());
    QDir(dir_->path()).mkpath(QStringLiteral("objects"));
    QDir(dir_->path()).mkpath(QStringLiteral("images"));
}

// Leaves the editor ready to paint: a picture of 25 fragments, 20 × 12 pixels each, with one of
// them picked through its palette cell as a user would. The brush has to be from 1 to 25.
void MapPaintingTest::prepare(BackgroundEditor& e, int brush)
{
    const QString path = folder_->imageFile(QStringLiteral("tiles.png"));
    QVERIFY(piecesPicture(100, 60, 5, 5).save(path, "PNG"));
    e.loadPicture(path);
    const QPoint cell = paletteCellOf(brush);
    e.choosePaletteCell(cell.x(), cell.y());
    QCOMPARE(e.brush(), brush);
}

void MapPaintingTest::cellsCrossed_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<std::vector<QPoint>>("cells");
    // Both ends lie in cell (1, 1), which must be listed once.
    QTest::newRow("one cell") << QPointF(1.2, 1.7) << QPointF(1.9, 1.1) << std::vector<QPoint>{{1, 1}};
    QTest::newRow("along a row") << QPointF(0.5, 2.5) << QPointF(3.5, 2.5)
                                 << std::vector<QPoint>{{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    QTest::newRow("backwards up a column") << QPointF(1.5, 3.5) << QPointF(1.5, 0.2)
                                           << std::vector<QPoint>{{1, 3}, {1, 2}, {1, 1}, {1, 0}};
    // A fast diagonal jump still leaves an unbroken path through the corner.
    QTest::newRow("exact diagonal") << QPointF(0.5, 0.5) << QPointF(2.5, 2.5)
                                    << std::vector<QPoint>{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}};
    // The line reaches row 1 at about x = 3.2, already in column 3, so the step down comes after
    // (3, 0).
    QTest::newRow("shallow slope") << QPointF(0.1, 0.1) << QPointF(3.9, 1.2)
                                   << std::vector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}};
    // Cells left of the map need rounding down: -1.5 belongs to column -2, while cutting off the
    // fraction would give -1.
    QTest::newRow("from outside the map") << QPointF(-1.5, 0.5) << QPointF(0.5, 0.5)
                                          << std::vector<QPoint>{{-2, 0}, {-1, 0}, {0, 0}};
}

void MapPaintingTest::cellsCrossed()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(std::vector<QPoint>, cells);
    // The namespace is needed, since the plain name would find this test method first.
    const std::vector<QPoint> crossed = karvento::cellsCrossed(from, to);
    QCOMPARE(crossed, cells);
    // Neighbours in the path must share an edge. A diagonal step would have length 2 and leave a
    // gap at the corner.
    for (size_t i = 1; i < crossed.size(); ++i)
        QCOMPARE((crossed[i] - crossed[i - 1]).manhattanLength(), 1);
}

void MapPaintingTest::dragSavesWhatClicksSave()
{
    // An L-shaped drag with a jump over several cells in one pointer step.
    BackgroundEditor dragged;
    prepare(dragged, 7);
    dragged.setMapSize(20, 15);
    MapPaintGesture gesture;
    gesture.press(dragged, middle(1, 1), MapTool::Brush, false);
    gesture.move(dragged, QPointF(1.7, 1.4)); // still the pressed cell: nothing yet
    QCOMPARE(dragged.mapCell(1, 1), 0);
    gesture.move(dragged, middle(6, 1));
    gesture.move(dragged, middle(6, 4));
    // The last move ended in row 4, so the release itself has to paint cell (6, 5).
    gesture.release(dragged, middle(6, 5));

    BackgroundEditor clicked;
    prepare(clicked, 7);
    clicked.setMapSize(20, 15);
    for (int c = 1; c <= 6; ++c)
        clicked.paintCell(c, 1);
    // Starts at row 2 so that the corner (6, 1), painted by the loop above, gets one click only.
    for (int r = 2; r <= 5; ++r)
        clicked.paintCell(6, r);

    QCOMPARE(mapText(dragged), mapText(clicked));
    const QString a = folder_->objectFile(QStringLiteral("dragged.obf"));
    const QString b = folder_->objectFile(QStringLiteral("clicked.obf"));
    QVERIFY(dragged.saveTo(a, *folder_));
    QVERIFY(clicked.saveTo(b, *folder_));
    QByteArray draggedBytes = fileBytes(a);
    QByteArray clickedBytes = fileBytes(b);
    // Line 2 names each file's own picture; the rest must be the same bytes.
    draggedBytes.replace("dragged.png", "X");
    clickedBytes.replace("clicked.png", "X");
    // fileBytes gives an empty array for a missing file, so without this two failed reads would
    // pass as equal.
    QVERIFY(!draggedBytes.isEmpty());
    QCOMPARE(draggedBytes, clickedBytes);
}

void MapPaintingTest::clickAndDragRules()
{
    BackgroundEditor e;
    prepare(e, 3);
    setMap(e, {"3200", "0000"});
    MapPaintGesture gesture;

    // A click toggles: a cell with another fragment is emptied by the first click.
    gesture.press(e, middle(1, 0), MapTool::Brush, false);
    // The release reports the cells it changed, here the one that was clicked.
    QCOMPARE(gesture.release(e, middle(1, 0)), std::vector<QPoint>{QPoint(1, 0)});
    QCOMPARE(mapText(e), QStringList({"3000", "0000"}));

    // A drag paints over painted and other cells alike and never empties one.
    gesture.press(e, middle(0, 0), MapTool::Brush, false);
    // Puts a different fragment in the path after the press, so the drag meets its own fragment 3,
    // empty cells and a foreign 2 in one row.
    e.setCell(2, 0, 2);
    gesture.move(e, middle(3, 0));
    gesture.release(e, middle(3, 1));
    QCOMPARE(mapText(e), QStringList({"3333", "0003"}));

    // With no fragment chosen a drag leaves the map alone.
    e.choosePaletteCell(4, 14);
    // The palette holds 15 fragments to a column, so cell (4, 14) would be number 75; the picture
    // has 25, and an empty palette cell clears the brush.
    QCOMPARE(e.brush(), 0);
    gesture.press(e, middle(0, 1), MapTool::Brush, false);
    QVERIFY(gesture.move(e, middle(3, 1)).empty());
    gesture.release(e, middle(3, 1));
    QCOMPARE(mapText(e), QStringList({"3333", "0003"}));
}

void MapPaintingTest::fill_data()
{
    QTest::addColumn<QStringList>("map");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("brush");
    QTest::addColumn<QStringList>("expected");
    const QStringList rooms{"11011", "10001", "11111", "00100"};
    // Regions connect through edges only: the room reaches up through (2, 0)
    // but not the empty pair below the walls.
    QTest::newRow("empty room") << rooms << QPoint(1, 1) << 5 << QStringList{"11511", "15551", "11111", "00100"};
    QTest::newRow("the walls") << rooms << QPoint(0, 0) << 2 << QStringList{"22022", "20002", "22222", "00200"};
    QTest::newRow("corner pair") << rooms << QPoint(0, 3) << 4 << QStringList{"11011", "10001", "11111", "44100"};
    // Start and brush are the same fragment, so there is nothing to replace and the fill has to
    // end at once.
    QTest::newRow("same fragment: nothing") << rooms << QPoint(0, 0) << 1 << rooms;
    // The columns run from 0 to 4, so column 5 is just past the right edge.
    QTest::newRow("outside the map") << rooms << QPoint(5, 0) << 2 << rooms;
}

void MapPaintingTest::fill()
{
    QFETCH(QStringList, map);
    QFETCH(QPoint, start);
    QFETCH(int, brush);
    QFETCH(QStringList, expected);
    BackgroundEditor e;
    prepare(e, brush);
    setMap(e, map);
    MapPaintGesture gesture;
    // The fill happens on the press, at the pressed cell.
    gesture.press(e, middle(start.x(), start.y()), MapTool::Fill, false);
    gesture.move(e, middle(0, 0)); // moving on does not fill again elsewhere
    gesture.release(e, middle(0, 0));
    QCOMPARE(mapText(e), expected);
}

void MapPaintingTest::eraserAndRectangle_data()
{
    // The tool travels as an int and is cast back in the test, so the enum needs no metatype
    // declaration.
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("rectangle");
    QTest::addColumn<QStringList>("expected");
    // Every case presses in (1, 0) and is released in (3, 2) after passing (3, 0).
    QTest::newRow("eraser drag") << int(MapTool::Eraser) << false << QStringList{"2000", "2220", "2220"};
    // The corners (1, 0) and (3, 2) are both included, which fills 3 × 3 cells and leaves column 0
    // alone.
    QTest::newRow("brush rectangle") << int(MapTool::Brush) << true << QStringList{"2444", "2444", "2444"};
    QTest::newRow("eraser rectangle") << int(MapTool::Eraser) << true << QStringList{"2000", "2000", "2000"};
}

void MapPaintingTest::eraserAndRectangle()
{
    QFETCH(int, tool);
    QFETCH(bool, rectangle);
    QFETCH(QStringList, expected);
    BackgroundEditor e;
    prepare(e, 4);
    setMap(e, {"2222", "2222", "2222"});
    MapPaintGesture gesture;
    gesture.press(e, middle(1, 0), MapTool(tool), rectangle);
    gesture.move(e, middle(3, 0));
    if (rectangle) {
        QCOMPARE(mapText(e), QStringList({"2222", "2222", "2222"})); // only shown until the release
        gesture.move(e, middle(3, 2));
        // A QRect made from two points includes both, so this one is 3 cells wide and 3 high.
        QCOMPARE(gesture.rectangle(), QRect(QPoint(1, 0), QPoint(3, 2)));
    }
    gesture.release(e, middle(3, 2));
    QCOMPARE(mapText(e), expected);
    // A finished gesture keeps no rectangle, whichever kind it was, so nothing stays marked on the
    // grid.
    QCOMPARE(gesture.rectangle(), QRect());
}

void MapPaintingTest::zoomedGridMapsPointerToCells()
{
    for (int zoom = MapGridLayout::minZoom; zoom <= MapGridLayout::maxZoom; ++zoom) {
        MapGridLayout grid;
        grid.cell = QSize(20, 12);
        grid.zoom = zoom;
        grid.columns = 100;
        grid.rows = 100;
        // Each cell takes its zoomed pixels plus one grid line, and one more line closes the far
        // edge: at zoom 1 the width is 100 × 21 + 1 = 2101 and the height 100 × 13 + 1 = 1301.
        QCOMPARE(grid.size(), QSize(100 * (20 * zoom + 1) + 1, 100 * (12 * zoom + 1) + 1));
        for (const QPoint cell : {QPoint(0, 0), QPoint(7, 3), QPoint(99, 99)}) {
            const QRect rect = grid.cellRect(cell.x(), cell.y());
            QCOMPARE(rect.size(), QSize(20 * zoom, 12 * zoom));
            // QRect's bottomRight is the last pixel inside the rectangle, so all three points
            // belong to the cell and none to a grid line.
            for (const QPoint corner : {rect.topLeft(), rect.bottomRight(), rect.center()}) {
                QCOMPARE(grid.cellAt(corner), cell);
                const QPointF units = grid.cellUnits(corner);
                QCOMPARE(QPoint(int(units.x()), int(units.y())), cell);
            }
        }
        QCOMPARE(grid.cellAt(QPoint(0, 5)), QPoint(-1, -1)); // the first line
        // Pixels count from 0, so x equal to the width is the first one outside the grid.
        QCOMPARE(grid.cellAt(QPoint(grid.size().width(), 5)), QPoint(-1, -1)); // past the last
    }
}

QTEST_GUILESS_MAIN(MapPaintingTest)
#include "map_painting.moc"

/*
 * Checks how the palette lays out the object types of a level and how picking one arms it for
 * placing on the canvas. The fixture fills the project's tables, then an ObjectPalette is reloaded
 * from one level, or a LevelCanvas is driven through paletteMove and paletteRelease. The release
 * takes no position, so the last move decides which slot is picked. What got armed is read back
 * through editing() and armed(), which hold backgrounds and actives side by side.
 */
#include "level_fixture.h"
#include "levels/level_canvas.h"
#include "levels/object_palette.h"

#include <QtTest>

using namespace karvento;

class ObjectPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void cellsFollowPaletteSlots();
    void armingMargin_data();
    void armingMargin();
    void armingOneKindKeepsTheOther();
    void releaseAwayFromCellsKeepsArmedEntry();
    void renderShowsEverySlot();
    void dragFollowsPointerAcrossPalette();
};

// Slots are numbered from 1 in the order the objects were added, while type numbers run separately
// for each kind: the second background sits in slot 3 but is type 2. Three types still give 40
// slots, and the first one past them reads as ObjectKind::None.
void ObjectPaletteTest::cellsFollowPaletteSlots()
{
    LevelFixture f;
    f.addBackground(1, "t.png", 16, 16, 1, 1);
    f.addActive(1, "hero.bmp");
    f.addBackground(1, "t.png", 16, 16, 1, 1);
    f.addBackground(2, "t.png", 16, 16, 1, 1);
    ObjectPalette palette;
    palette.reload(f.project, 1);
    QCOMPARE(palette.slotCount(), 40);
    QCOMPARE(palette.cell(1).kind, ObjectKind::Background);
    QCOMPARE(palette.cell(1).typeNumber, 1);
    QCOMPARE(palette.cell(2).kind, ObjectKind::Active);
    QCOMPARE(palette.cell(2).typeNumber, 1);
    QCOMPARE(palette.cell(3).kind, ObjectKind::Background);
    QCOMPARE(palette.cell(3).typeNumber, 2);
    QCOMPARE(palette.cell(4).kind, ObjectKind::None);
    // Another level rebuilds the palette from that level's types.
    palette.reload(f.project, 2);
    QCOMPARE(palette.cell(1).kind, ObjectKind::Background);
    QCOMPARE(palette.cell(2).kind, ObjectKind::None);
}

// The area that arms is open at its borders: x 1 and x 47 still count, x 0 and x 48 do not, and y
// 43 counts while y 45 does not.
void ObjectPaletteTest::armingMargin_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("armed");
    QTest::newRow("inside") << 20 << 20 << true;
    QTest::newRow("3 below cell 1 (y 43)") << 20 << 43 << true;
    QTest::newRow("open border (y 45)") << 20 << 45 << false;
    QTest::newRow("left margin (x 1)") << 1 << 20 << true;
    QTest::newRow("left border (x 0)") << 0 << 20 << false;
    QTest::newRow("right margin (x 47)") << 47 << 20 << true;
    QTest::newRow("right border (x 48)") << 48 << 20 << false;
}

void ObjectPaletteTest::armingMargin()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, armed);
    LevelFixture f;
    f.addBackground(1, "t.png", 16, 16, 1, 1);
    LevelCanvas canvas(f.project, *f.folder);
    canvas.reload();
    canvas.paletteMove(x, y);
    canvas.paletteRelease();
    QCOMPARE(canvas.editing().background.placing, armed);
    if (armed) {
        QCOMPARE(canvas.editing().background.placingBitmap, QString("fon1.bmp"));
        QCOMPARE(canvas.armed().armedTypeText, QString("1"));
        QCOMPARE(canvas.armed().armedObjectId, 1);
        QCOMPARE(canvas.armed().armedTypeIndex, 1);
    }
}

void ObjectPaletteTest::armingOneKindKeepsTheOther()
{
    LevelFixture f;
    f.addBackground(1, "t.png", 16, 16, 1, 1);
    f.addActive(1, "hero.bmp");
    LevelCanvas canvas(f.project, *f.folder);
    canvas.reload();
    // Slots are 50 pixels apart, so y 70 lies as deep in slot 2 as y 20 does in slot 1.
    canvas.paletteMove(20, 70); // slot 2: the active type
    canvas.paletteRelease();
    QVERIFY(canvas.editing().active.placing);
    QCOMPARE(canvas.editing().active.placingType, 1);
    QCOMPARE(canvas.editing().active.placingBitmap, QString("hero.bmp"));
    QVERIFY(!canvas.editing().background.placing);
    canvas.paletteMove(20, 20); // slot 1: the background
    canvas.paletteRelease();
    QVERIFY(canvas.editing().background.placing);
    QVERIFY(canvas.editing().active.placing);
    // Object numbers are shared by both kinds on a level, so the active is object 2 although it is
    // type 1 of its kind.
    QCOMPARE(canvas.armed().armedObjectId, 1);
    QCOMPARE(canvas.armed().activeObjectId, 2);
}

void ObjectPaletteTest::releaseAwayFromCellsKeepsArmedEntry()
{
    LevelFixture f;
    f.addBackground(1, "t.png", 16, 16, 1, 1);
    LevelCanvas canvas(f.project, *f.folder);
    canvas.reload();
    canvas.paletteMove(20, 20);
    canvas.paletteRelease();
    canvas.paletteMove(20, 70); // slot 2 is empty
    canvas.paletteRelease();
    QVERIFY(canvas.editing().background.placing);
    QCOMPARE(canvas.armed().armedObjectId, 1);
}

void ObjectPaletteTest::renderShowsEverySlot()
{
    LevelFixture f;
    // 45 types go past the 40 slots a small level gets, so the slot count has to grow with them.
    for (int i = 0; i < 45; ++i)
        f.addActive(1, "hero.bmp");
    f.projectBitmap("hero.bmp", 76, 40, Qt::red); // twice as wide as the cell
    ObjectPalette palette;
    palette.reload(f.project, 1);
    QCOMPARE(palette.slotCount(), 45);
    QStringList problems;
    PictureStore pictures;
    const QImage image = palette.render(f.project, *f.folder, pictures, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(image.size(), QSize(65, 45 * 50));
    const QRect last = ObjectPalette::cellRect(45);
    QCOMPARE(image.pixelColor(last.left() + 20, last.top() + 5), QColor(Qt::red));
    // Scaled to 38 x 19 keeping proportions: below it the cell's face shows.
    QCOMPARE(image.pixelColor(last.left() + 20, last.top() + 30), QColor(240, 240, 240));

    // The list is still empty from the first render, so a size of 1 means one entry for the one
    // lost picture among 45.
    f.project.activeTypes[1][3].bitmapName = "lost.bmp";
    palette.render(f.project, *f.folder, pictures, &problems);
    QCOMPARE(problems.size(), 1);
    QVERIFY(problems.first().contains("lost.bmp"));
}

void ObjectPaletteTest::dragFollowsPointerAcrossPalette()
{
    LevelFixture f;
    const int type = f.addBackground(1, "t.png", 16, 16, 1, 1);
    f.placeBackground(1, type, 100, 100);
    ObjectPalette palette;
    palette.reload(f.project, 1);
    // Each step is counted from the previous pointer position: 30 - (-1000) = 1030 at first, then
    // 35 - 30 = 5 and 28 - 30 = -2.
    QCOMPARE(palette.mouseMove(30, 30), QPoint(1030, 1030)); // from (-1000, -1000)
    QCOMPARE(palette.mouseMove(35, 28), QPoint(5, -2));

    // The canvas moves the placement it drags by the palette's steps.
    LevelCanvas canvas(f.project, *f.folder);
    canvas.reload();
    // This move has to come before the press. Without it the next step would be counted from
    // (-1000, -1000) and throw the map far off instead of moving it by (5, -2) to (105, 98).
    canvas.paletteMove(30, 30);
    canvas.mouseDown(105, 105);
    QCOMPARE(canvas.editing().background.dragIndex, 1);
    canvas.paletteMove(35, 28);
    QCOMPARE(f.project.backgroundPlaced[1][1].x, 105);
    QCOMPARE(f.project.backgroundPlaced[1][1].y, 98);
}

QTEST_GUILESS_MAIN(ObjectPaletteTest)
#include "object_palette.moc"

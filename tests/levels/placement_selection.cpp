/*
 * Checks selecting placements on the level canvas and what is then done with a selection:
 * deleting, dragging, nudging, copying and pasting. Simulated presses and drags on a LevelCanvas
 * build a PlacementSelection, and free functions apply it to the project's placement tables. A
 * selection holds only references of kind and index, so the tables can change under it and it has
 * to be pruned after a delete. Whole-table captures taken before a change serve to show that undo,
 * or a refused paste, leaves the tables as they were.
 */
#include "level_fixture.h"
#include "levels/canvas_grid.h"
#include "levels/level_canvas.h"
#include "levels/level_undo.h"
#include "levels/placement_clipboard.h"
#include "levels/placement_selection.h"
#include "model/errors.h"

#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {
using Ref = PlacementRef;
constexpr auto Bg = PlacementKind::Background;
constexpr auto Act = PlacementKind::Active;

// Level 1: a background map of 10 × 1 16-pixel tiles at (100, 100) and three
// 20 × 20 actives at (300, 300), (400, 300) and (600, 600).
struct SelectionFixture : LevelFixture {
    int backgroundType = 0, activeType = 0;
    std::unique_ptr<LevelCanvas> canvas;
    SelectionFixture()
    {
        tilePicture("t.png", 16, 16, 1, {Qt::red});
        projectBitmap("fon1.bmp", 16, 16, Qt::red);
        projectBitmap("hero.bmp", 20, 20, Qt::blue);
        backgroundType = addBackground(1, "t.png", 16, 16, 10, 1);
        activeType = addActive(1, "hero.bmp");
        placeBackground(1, backgroundType, 100, 100);
        placeActive(1, activeType, 300, 300, 20, 20);
        placeActive(1, activeType, 400, 300, 20, 20);
        placeActive(1, activeType, 600, 600, 20, 20);
        // The canvas works on the base class's project and folder. As a member of the derived
        // struct it is destroyed before them.
        canvas = std::make_unique<LevelCanvas>(project, *folder);
        canvas->setScreenSize(screen);
        canvas->start();
    }
    // No move comes between down and up, so this is a plain click and cannot turn into a drag.
    void press(int x, int y, bool shift = false)
    {
        canvas->mouseDown(x, y, shift);
        canvas->mouseUp(x, y);
    }
    void drag(QPoint from, QPoint to, BandMaps maps = BandMaps::Enclosed)
    {
        // The pointer is brought to the start before the press, so the first drag step is counted
        // from there and not from wherever the last action left it.
        canvas->mouseMove(from.x(), from.y());
        canvas->mouseDown(from.x(), from.y());
        // Multiplying before dividing makes the last step land exactly on the target: a way of 37
        // goes 9, 18, 27, 37. Whether maps must be enclosed or only touched is passed with the
        // release, not with the press.
        for (int step = 1; step <= 4; ++step)
            canvas->mouseMove(from.x() + (to.x() - from.x()) * step / 4, from.y() + (to.y() - from.y()) * step / 4);
        canvas->mouseUp(to.x(), to.y(), maps);
    }
};
}

class PlacementSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void bandAndShiftClickBuildTheSelection();
    void bandTakesMapsOnlyWholeOrWithAlt_data();
    void bandTakesMapsOnlyWholeOrWithAlt();
    void deleteOfSelectionIsOneUndoStep();
    void dragMovesTheWholeSelection_data();
    void dragMovesTheWholeSelection();
    void gridSnapsToNearestPoint_data();
    void gridSnapsToNearestPoint();
    void pasteWithinCapacity_data();
    void pasteWithinCapacity();
    void pasteOnAnotherLevelTakesItsTypes();
};

// Actives and maps are caught by different rules: the band ends at 310, halfway through the active
// at 300..320, which is enough for it, while the map has to lie inside as a whole.
void PlacementSelectionTest::bandAndShiftClickBuildTheSelection()
{
    SelectionFixture f;
    // A band round the map and over the first active catches both, not the far one.
    f.drag({90, 90}, {310, 310});
    QCOMPARE(f.canvas->selected().items(), (QVector<Ref>{{Bg, 1}, {Act, 1}}));
    f.press(410, 310, true);
    QCOMPARE(f.canvas->selected().items(), (QVector<Ref>{{Bg, 1}, {Act, 1}, {Act, 2}}));
    f.press(310, 310, true); // Shift on a selected one takes it out
    QCOMPARE(f.canvas->selected().items(), (QVector<Ref>{{Bg, 1}, {Act, 2}}));
    // A press on a selected one keeps the selection, on an unselected one
    // starts afresh, on nothing empties it.
    f.press(410, 310);
    QCOMPARE(f.canvas->selected().size(), 2);
    f.press(610, 610);
    QCOMPARE(f.canvas->selected().items(), (QVector<Ref>{{Act, 3}}));
    // There is no placement at (900, 900), so the press starts an empty band and drops what was
    // selected.
    f.press(900, 900);
    QVERIFY(f.canvas->selected().isEmpty());
    // Another level shows none of this level's selection.
    f.press(610, 610);
    f.canvas->setLevel(2);
    QVERIFY(f.canvas->selected().isEmpty());
}

// The map (100..260 × 100..116) lies under the band's corner; the sprites
// stand at (300, 300) and (400, 300).
void PlacementSelectionTest::bandTakesMapsOnlyWholeOrWithAlt_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QVector<Ref>>("taken");
    QTest::newRow("over part of the map") << QPoint(250, 90) << QPoint(410, 310) << false
                                          << QVector<Ref>{{Act, 1}, {Act, 2}};
    QTest::newRow("over part of the map, Alt") << QPoint(250, 90) << QPoint(410, 310) << true
                                               << QVector<Ref>{{Bg, 1}, {Act, 1}, {Act, 2}};
    QTest::newRow("round the whole map") << QPoint(99, 99) << QPoint(310, 310) << false
                                         << QVector<Ref>{{Bg, 1}, {Act, 1}};
    // The map is 10 tiles of 16 wide, from 100 to 260. A band ending at 259 does not enclose it,
    // and the sprites begin only at 300, so nothing is taken.
    QTest::newRow("one pixel short of the map's end") << QPoint(99, 99) << QPoint(259, 310) << false
                                                      << QVector<Ref>{};
}

void PlacementSelectionTest::bandTakesMapsOnlyWholeOrWithAlt()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, alt);
    QFETCH(QVector<Ref>, taken);
    SelectionFixture f;
    f.drag(from, to, alt ? BandMaps::Touched : BandMaps::Enclosed);
    QCOMPARE(f.canvas->selected().items(), taken);
}

void PlacementSelectionTest::deleteOfSelectionIsOneUndoStep()
{
    SelectionFixture f;
    // The three presses pick the map, the first active and the third. The second active is left
    // out to show that the delete goes by the selection and not by a range of indexes.
    f.press(110, 108);
    f.press(310, 310, true);
    f.press(610, 610, true);
    const PlacementTables before = capturePlacements(f.project, 1);
    QUndoStack stack;
    const auto access = placementsAccess(f.project, 1, nullptr);
    // recordChange runs the lambda and puts one step on the stack, however many placements the
    // lambda removes. Its true result means that something changed.
    QVERIFY(recordChange(&stack, QStringLiteral("удаление объектов"), access,
                         [&] { removePlacements(f.project, 1, f.canvas->selected()); }));
    QVERIFY(!f.project.backgroundPlaced[1][1].present);
    QVERIFY(!f.project.activePlaced[1][1].present);
    QVERIFY(f.project.activePlaced[1][2].present);
    QVERIFY(!f.project.activePlaced[1][3].present);
    // The delete leaves the selection pointing at slots that are no longer present. prune drops
    // such references, here all three.
    f.canvas->selected().prune(f.project, 1);
    QVERIFY(f.canvas->selected().isEmpty());
    QCOMPARE(stack.count(), 1);
    stack.undo();
    QVERIFY(capturePlacements(f.project, 1) == before);
    stack.redo();
    // placedCount stays 3 after two of three actives are gone: a delete clears the slot's present
    // flag and does not close the gap, so the indexes of the other placements stay valid.
    QCOMPARE(f.project.activeState[1].placedCount, 3);
    QVERIFY(!f.project.activePlaced[1][3].present);
}

void PlacementSelectionTest::dragMovesTheWholeSelection_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<QPoint>("firstAfter");
    QTest::addColumn<QPoint>("secondAfter");
    // The pointer goes 37 right and 5 down from (310, 310).
    QTest::newRow("no grid") << 0 << QPoint(337, 305) << QPoint(437, 305);
    // The dragged one's corner goes to the nearest grid point, the rest keep their distance.
    QTest::newRow("grid 16") << 16 << QPoint(336, 304) << QPoint(436, 304);
}

void PlacementSelectionTest::dragMovesTheWholeSelection()
{
    QFETCH(int, grid);
    QFETCH(QPoint, firstAfter);
    QFETCH(QPoint, secondAfter);
    SelectionFixture f;
    f.canvas->grid().setEnabled(grid > 0);
    // Size 0 in a row stands for no grid, so it is kept away from setSize.
    if (grid > 0)
        f.canvas->grid().setSize(grid);
    f.press(310, 310);
    f.press(410, 310, true);
    // The drag starts on an active that is already selected. Such a press keeps the selection,
    // which is why the second active comes along and the third stays.
    f.drag({310, 310}, {347, 315});
    QCOMPARE(QPoint(f.project.activePlaced[1][1].x, f.project.activePlaced[1][1].y), firstAfter);
    QCOMPARE(QPoint(f.project.activePlaced[1][2].x, f.project.activePlaced[1][2].y), secondAfter);
    QCOMPARE(QPoint(f.project.activePlaced[1][3].x, f.project.activePlaced[1][3].y), QPoint(600, 600));

    // The arrows move the selection by whole pixels, the grid aside.
    nudgePlacements(f.project, 1, f.canvas->selected(), -8, 1);
    QCOMPARE(f.project.activePlaced[1][1].x, firstAfter.x() - 8);
    QCOMPARE(f.project.activePlaced[1][2].y, secondAfter.y() + 1);
}

void PlacementSelectionTest::gridSnapsToNearestPoint_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("snapped");
    QTest::newRow("on a point") << 16 << 32 << 32;
    QTest::newRow("below half") << 16 << 39 << 32;
    QTest::newRow("half rounds up") << 16 << 40 << 48;
    // Negative values need rounding down, not towards zero. Plain C++ division would give (-9 + 8)
    // / 16 = 0 and snap -9 to 0, although -16 is nearer.
    QTest::newRow("negative") << 16 << -9 << -16;
    QTest::newRow("negative near zero") << 16 << -7 << 0;
    QTest::newRow("size 64") << 64 << 95 << 64;
}

void PlacementSelectionTest::gridSnapsToNearestPoint()
{
    QFETCH(int, size);
    QFETCH(int, value);
    QFETCH(int, snapped);
    CanvasGrid grid;
    // A new grid is switched off, and then snap returns its argument unchanged.
    QCOMPARE(grid.snap(value), value);
    grid.setEnabled(true);
    grid.setSize(size);
    QCOMPARE(grid.snap(value), snapped);
}

void PlacementSelectionTest::pasteWithinCapacity_data()
{
    QTest::addColumn<int>("activesBefore");
    QTest::addColumn<int>("backgroundsBefore");
    QTest::addColumn<bool>("fits");
    // The clipboard holds one background and two actives.
    QTest::newRow("room for all") << 98 << 99 << true;
    QTest::newRow("one active too many") << 99 << 50 << false;
    QTest::newRow("backgrounds full") << 10 << 100 << false;
}

void PlacementSelectionTest::pasteWithinCapacity()
{
    QFETCH(int, activesBefore);
    QFETCH(int, backgroundsBefore);
    QFETCH(bool, fits);
    SelectionFixture f;
    PlacementSelection copied;
    // Added out of order on purpose, active 2 before active 1, so that the check on actives[0]
    // tells index order from selecting order.
    copied.add({Act, 2});
    copied.add({Bg, 1});
    copied.add({Act, 1});
    const PlacementClipboard clipboard = copyPlacements(f.project, 1, copied);
    QCOMPARE(clipboard.backgrounds.size(), 1);
    QCOMPARE(clipboard.actives.size(), 2);
    QCOMPARE(clipboard.actives[0].x, 300); // index order, whatever the selecting order

    while (f.project.activeState[1].placedCount < activesBefore)
        f.placeActive(1, f.activeType, 0, 0);
    while (f.project.backgroundState[1].placedCount < backgroundsBefore)
        f.placeBackground(1, f.backgroundType, 0, 0);
    // Captured after the filling, so the comparison covers the paste alone. In the row with 99
    // actives the background would still fit, so a paste that wrote backgrounds before counting
    // the actives would show up here.
    const PlacementTables before = capturePlacements(f.project, 1);
    if (!fits) {
        try {
            pastePlacements(f.project, 1, clipboard, 8, 8);
            QFAIL("a paste beyond the capacity went in");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("нет места")), qPrintable(e.message()));
        }
        QVERIFY(capturePlacements(f.project, 1) == before); // nothing pasted partly
        return;
    }
    const QVector<Ref> pasted = pastePlacements(f.project, 1, clipboard, 8, 8);
    // The new references come back with backgrounds first, and the copies take the next free
    // indexes: 100 for the background, 99 and 100 for the actives.
    QCOMPARE(pasted, (QVector<Ref>{{Bg, 100}, {Act, 99}, {Act, 100}}));
    // The expected copy is the first active with only its position shifted by 8. Comparing whole
    // records shows that the other fields came along unchanged.
    PlacedActive expected = f.project.activePlaced[1][1];
    expected.x += 8;
    expected.y += 8;
    QVERIFY(f.project.activePlaced[1][99] == expected);
    QCOMPARE(f.project.backgroundPlaced[1][100].x, 108);
}

void PlacementSelectionTest::pasteOnAnotherLevelTakesItsTypes()
{
    SelectionFixture f;
    PlacementSelection copied;
    copied.add({Act, 1});
    const PlacementClipboard clipboard = copyPlacements(f.project, 1, copied);
    // Level 2 lacks the object: refused, nothing added.
    QVERIFY_THROWS_EXCEPTION(KarventoError, pastePlacements(f.project, 2, clipboard, 0, 0));
    QCOMPARE(f.project.activeState[2].placedCount, 0);
    // Loaded there after another object, it has another type number and object number.
    f.addActive(2, "other.bmp");
    // The two types on level 2 get different file names, and only the second shares that of the
    // copied object. A paste that simply kept type number 1 would end up on the wrong object.
    f.project.activeTypes[2][1].fileName = QStringLiteral("other.oba");
    const int t = f.addActive(2, "hero.bmp");
    f.project.activeTypes[2][t].fileName = f.project.activeTypes[1][1].fileName;
    pastePlacements(f.project, 2, clipboard, 0, 0);
    const PlacedActive& copy = f.project.activePlaced[2][1];
    // Type index, type text and object number have to be those of level 2, and they must agree
    // with one another.
    QCOMPARE(copy.typeIndex, t);
    QCOMPARE(copy.typeText, QString::number(t));
    QCOMPARE(copy.objectId, f.project.activeTypes[2][t].objectId);
    QCOMPARE(QPoint(copy.x, copy.y), QPoint(300, 300));
}

QTEST_GUILESS_MAIN(PlacementSelectionTest)
#include "placement_selection.moc"

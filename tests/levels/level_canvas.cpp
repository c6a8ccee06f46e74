/*
 * Drives LevelCanvas as the editor window would, with palette and pointer calls, and checks the
 * project it edits, the editing state it keeps and the picture it draws. A palette release arms a
 * type and a click places it; a press picks a placement up, moves drag it and the release selects
 * it; the context menu remembers a placement for the commands that follow. Placements and types
 * live in arrays indexed by level and then by a number from 1, so an index of 0 stands for none.
 * The last test compares a caching canvas with one that draws whole.
 */
#include "level_fixture.h"
#include "levels/behaviour_settings.h"
#include "levels/level_canvas.h"
#include "model/errors.h"

#include <QThread>
#include <QtTest>

#include <cstring>

using namespace karvento;

namespace {
const QColor red(255, 0, 0);

// A level with one background of ten 16-pixel tiles at (100, 100) and one
// active 20 x 30 at (400, 400); the pictures exist.
struct CanvasFixture : LevelFixture {
    int backgroundType = 0, activeType = 0;
    std::unique_ptr<LevelCanvas> canvas;
    // Without caching the canvas draws its whole picture each time, which makes it the yardstick
    // for the partial redraws.
    explicit CanvasFixture(bool caching = true)
    {
        tilePicture("t.png", 16, 16, 1, {red});
        projectBitmap("fon1.bmp", 16, 16, red);
        projectBitmap("hero.bmp", 20, 30, Qt::blue);
        // This type takes palette slot 1 and the active one slot 2. Slots count both kinds
        // together, while the type indexes count each kind apart.
        backgroundType = addBackground(1, "t.png", 16, 16, 10, 1);
        activeType = addActive(1, "hero.bmp");
        // Ten tiles of 16 pixels make 160 x 16, so the box runs from (100, 100) to (260, 116); the
        // tests take their points from these edges.
        placeBackground(1, backgroundType, 100, 100);
        placeActive(1, activeType, 400, 400, 20, 30);
        // Created last, when the pictures, types and placements it draws are all there.
        canvas = std::make_unique<LevelCanvas>(project, *folder, caching);
        canvas->setScreenSize(screen);
        // start() draws once, and the pulse test counts that redraw.
        canvas->start();
    }
    // Press and release without moving in between, as a click does.
    void pressRelease(int x, int y)
    {
        canvas->mouseDown(x, y);
        canvas->mouseUp(x, y);
    }
};
}

class LevelCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void pressPicksUpInsideStrictBoxes_data();
    void pressPicksUpInsideStrictBoxes();
    void wholeMapSelectsOnRelease_data();
    void wholeMapSelectsOnRelease();
    void propertiesAnswerOnWholeMap();
    void dragMovesByPointerMovement();
    void clickPlacesArmedTypes();
    void clickRefusesHundredFirstPlacement();
    void releaseThenMoveDisarms();
    void deleteKeepsIndexAndCount();
    void contextMenuPrefersActive();
    void movementKindFollowsType();
    void noChosenKindKeepsLoadedKinds();
    void obstacleChoice_data();
    void obstacleChoice();
    void indicatorFollowsUntilClick();
    void pulseSwingsBetweenGreenAndMagenta();
    void rebuiltPaletteRedrawsChangedMaps();
    void sizeCopiesFollowTypesAndPictures();
    void redrawRefreshesSizeCopies();
    void levelsKeepTheirOwnEditing();
    void clearForgetsEditingOfEveryLevel();
    void pointerMovesRepaintOnlyWhatChanged_data();
    void pointerMovesRepaintOnlyWhatChanged();
};

void LevelCanvasTest::pressPicksUpInsideStrictBoxes_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("backgroundDrag");
    QTest::addColumn<int>("activeDrag");
    // The edges themselves do not count: x has to lie above 100 and below 260, so 100 and 260 miss
    // while 101 hits. The same holds for y, as 116 misses.
    QTest::newRow("left edge of background") << 100 << 108 << 0 << 0;
    QTest::newRow("just inside") << 101 << 108 << 1 << 0;
    QTest::newRow("right edge of background") << 260 << 108 << 0 << 0;
    QTest::newRow("bottom edge of background") << 150 << 116 << 0 << 0;
    QTest::newRow("active") << 410 << 410 << 0 << 1;
    QTest::newRow("left edge of active") << 400 << 410 << 0 << 0;
}

void LevelCanvasTest::pressPicksUpInsideStrictBoxes()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, backgroundDrag);
    QFETCH(int, activeDrag);
    CanvasFixture f;
    f.canvas->mouseDown(x, y);
    // Each row expects at most one kind to be picked up, and the other index has to stay 0.
    QCOMPARE(f.canvas->editing().background.dragIndex, backgroundDrag);
    QCOMPARE(f.canvas->editing().active.dragIndex, activeDrag);
}

void LevelCanvasTest::wholeMapSelectsOnRelease_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("backgroundDrag");
    QTest::addColumn<bool>("selected");
    QTest::newRow("x + 100") << 200 << 1 << true;
    // 259 is the last column inside, so a hit test that covers only part of a wide map fails here.
    QTest::newRow("x + 150, near the far end") << 259 << 1 << true;
    QTest::newRow("right edge: outside") << 260 << 0 << false;
}

void LevelCanvasTest::wholeMapSelectsOnRelease()
{
    QFETCH(int, x);
    QFETCH(int, backgroundDrag);
    QFETCH(bool, selected);
    CanvasFixture f;
    f.canvas->mouseDown(x, 105);
    QCOMPARE(f.canvas->editing().background.dragIndex, backgroundDrag);
    f.canvas->mouseUp(x, 105);
    // The release ends the drag and turns it into a selection, whose frame is the box of the whole
    // map. A press beside the map leaves the frame empty.
    QCOMPARE(f.canvas->editing().background.dragIndex, 0);
    const Box expected = selected ? Box{100, 100, 260, 116} : Box{};
    QCOMPARE(f.canvas->selectionRect(), expected);
}

// A 192 x 160 map of 16-pixel tiles at (6, 5): the context menu and the
// "свойства" it offers find the map at every point of it, the far corner too.
void LevelCanvasTest::propertiesAnswerOnWholeMap()
{
    CanvasFixture f;
    // 12 x 10 tiles of 16 make 192 x 160, so from (6, 5) the box ends at (198, 165) and (197, 164)
    // is its last inner point.
    const int big = f.addBackground(1, "t.png", 16, 16, 12, 10);
    const int placed = f.placeBackground(1, big, 6, 5);
    for (const QPoint& p : {QPoint(7, 6), QPoint(100, 80), QPoint(197, 164), QPoint(150, 160)}) {
        f.canvas->mouseDown(p.x(), p.y());
        f.canvas->mouseUp(p.x(), p.y());
        QCOMPARE(f.canvas->contextPopup(p.x(), p.y()), LevelCanvas::Popup::Background);
        QCOMPARE(f.canvas->popupIndex(), placed);
        QCOMPARE(f.canvas->popupTarget(), (PlacementRef{PlacementKind::Background, placed}));
    }
    // x = 198 is the map's right edge and y = 100 the top edge of the fixture's own background, so
    // the strict boxes of both leave this point out. The target found in the loop has to be
    // forgotten as well.
    QCOMPARE(f.canvas->contextPopup(198, 100), LevelCanvas::Popup::None);
    QCOMPARE(f.canvas->popupTarget().index, 0);
}

void LevelCanvasTest::dragMovesByPointerMovement()
{
    CanvasFixture f;
    // A drag adds the way the pointer has gone since its last known place, so that place has to be
    // set before the press.
    f.canvas->mouseMove(410, 410);
    f.canvas->mouseDown(410, 410);
    f.canvas->mouseMove(415, 402);
    f.canvas->mouseMove(425, 400);
    // The steps are (5, -8) and (10, -2), so (400, 400) becomes (415, 390). The active keeps its
    // distance from the pointer and does not jump to it.
    QCOMPARE(f.project.activePlaced[1][1].x, 415);
    QCOMPARE(f.project.activePlaced[1][1].y, 390);
    QCOMPARE(f.canvas->image().pixelColor(416, 391), QColor(Qt::blue));
    f.canvas->mouseUp(425, 400);
    // After the release a move is only a move, and the placement stays where it was let go.
    f.canvas->mouseMove(500, 500);
    QCOMPARE(f.project.activePlaced[1][1].x, 415);
}

void LevelCanvasTest::clickPlacesArmedTypes()
{
    CanvasFixture f;
    const int second = f.addBackground(1, "t.png", 16, 16, 2, 2); // slot 3
    // The type was added to the project after the canvas had started, so the palette has to be
    // built anew before slot 3 can be armed.
    f.canvas->reload();
    f.canvas->paletteMove(20, 120); // slot 3
    f.canvas->paletteRelease();
    // Arming the active type leaves the background armed: one kind does not replace the other, and
    // the single click below places both.
    f.canvas->paletteMove(20, 70); // slot 2: the active type, armed last
    f.canvas->paletteRelease();
    f.canvas->mouseMove(600, 650);
    // The calls come in the order of a real left click: press, click, release.
    f.canvas->mouseDown(600, 650);
    f.canvas->click();
    f.canvas->mouseUp(600, 650);
    // One placement of each kind comes from the fixture, so the new ones stand at index 2.
    QCOMPARE(f.project.backgroundState[1].placedCount, 2);
    QCOMPARE(f.project.activeState[1].placedCount, 2);
    const PlacedBackground& background = f.project.backgroundPlaced[1][2];
    QCOMPARE(background.x, 600);
    QCOMPARE(background.y, 650);
    QCOMPARE(background.typeIndex, second);
    QCOMPARE(background.typeText, QString::number(second));
    // The object id is the palette slot, 3 for this type, and differs from the type index, which
    // counts backgrounds only. The active below shows the same with type index 1 and object id 2.
    QCOMPARE(background.objectId, 3);
    QCOMPARE(background.bitmapName, QString("fon2.bmp"));
    QVERIFY(background.present);
    const PlacedActive& active = f.project.activePlaced[1][2];
    QCOMPARE(active.typeIndex, 1);
    QCOMPARE(active.typeText, QString("1"));
    QCOMPARE(active.objectId, 2);
    QCOMPARE(active.bitmapName, QString("hero.bmp"));
    // The redraw after placing gave both their size copies.
    QCOMPARE(background.tileWidth, 16);
    QCOMPARE(background.tileHeight, 16);
    QCOMPARE(active.width, 20);
    QCOMPARE(active.height, 30);
    // A click uses the armed types up; another placement needs the palette again.
    QVERIFY(!f.canvas->editing().background.placing);
    QVERIFY(!f.canvas->editing().active.placing);
}

void LevelCanvasTest::clickRefusesHundredFirstPlacement()
{
    CanvasFixture f;
    // Filled through the project itself, which is quicker than 99 clicks and leaves the canvas's
    // editing state alone.
    while (f.project.backgroundState[1].placedCount < 100)
        f.placeBackground(1, f.backgroundType, 0, 0);
    // Both kinds are armed, the full one and one with room left, so that a single click meets a
    // refusal and a success.
    f.canvas->paletteMove(20, 20);
    f.canvas->paletteRelease();
    f.canvas->paletteMove(20, 70);
    f.canvas->paletteRelease();
    f.canvas->mouseMove(600, 600);
    try {
        f.canvas->click();
        // Reached only if click() returns normally, so a refusal that is not thrown fails the
        // test.
        QFAIL("the placement was not refused");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains("100"), qPrintable(e.message()));
    }
    QCOMPARE(f.project.backgroundState[1].placedCount, 100);
    // The refused kind is disarmed too, or the next click would run into the same error again.
    QVERIFY(!f.canvas->editing().background.placing);
    // The exception must not cost the user the active: it is placed by the same click that refuses
    // the background.
    QCOMPARE(f.project.activeState[1].placedCount, 2); // the other kind still fits
}

void LevelCanvasTest::releaseThenMoveDisarms()
{
    CanvasFixture f;
    f.canvas->paletteMove(20, 70);
    f.canvas->paletteRelease();
    QVERIFY(f.canvas->editing().active.placing);
    // The first move after arming carries the preview along and leaves the type armed, as the
    // check after the release shows.
    f.canvas->mouseMove(600, 600);
    f.canvas->mouseDown(600, 600); // right button: no click
    f.canvas->mouseUp(600, 600);
    QVERIFY(f.canvas->editing().active.placing);
    // Once a press and release have gone by without a click, the next move drops the armed type,
    // so the click below places nothing and the count stays at 1.
    f.canvas->mouseMove(601, 600);
    QVERIFY(!f.canvas->editing().active.placing);
    f.canvas->click();
    QCOMPARE(f.project.activeState[1].placedCount, 1);
}

void LevelCanvasTest::deleteKeepsIndexAndCount()
{
    CanvasFixture f;
    f.canvas->mouseMove(150, 108);
    QCOMPARE(f.canvas->image().pixelColor(150, 108), red);
    f.pressRelease(150, 108);
    // deleteBackground() takes no index: it deletes what the context menu last found, so
    // contextPopup() has to come first.
    QCOMPARE(f.canvas->contextPopup(150, 108), LevelCanvas::Popup::Background);
    QCOMPARE(f.canvas->popupIndex(), 1);
    QVERIFY(!(f.canvas->selectionRect() == Box()));
    f.canvas->deleteBackground();
    // The entry is only marked as absent. Its index and the count stay, so the numbers of other
    // placements do not shift.
    QVERIFY(!f.project.backgroundPlaced[1][1].present);
    QVERIFY(f.canvas->selectionRect() == Box()); // no frame round nothing
    QCOMPARE(f.project.backgroundState[1].placedCount, 1);
    QCOMPARE(f.canvas->image().pixelColor(150, 108), red); // until the next move
    f.canvas->mouseMove(151, 108);
    QCOMPARE(f.canvas->image().pixelColor(150, 108), QColor(Qt::white));
    QCOMPARE(f.canvas->contextPopup(150, 108), LevelCanvas::Popup::None);
    f.canvas->paletteMove(20, 20);
    f.canvas->paletteRelease();
    f.canvas->mouseMove(300, 300);
    f.canvas->click();
    // The new placement goes to index 2; the deleted entry at 1 is not used again.
    QCOMPARE(f.project.backgroundState[1].placedCount, 2);
    QVERIFY(f.project.backgroundPlaced[1][2].present);
}

void LevelCanvasTest::contextMenuPrefersActive()
{
    CanvasFixture f;
    // Its box runs from (140, 100) to (160, 130) and overlaps the background, so (150, 108) lies
    // inside both.
    f.placeActive(1, f.activeType, 140, 100, 20, 30);
    QCOMPARE(f.canvas->contextPopup(150, 108), LevelCanvas::Popup::Active);
    QCOMPARE(f.canvas->popupIndex(), 2);
    // Only the active found by the menu goes; the background under the same point has to stay.
    f.canvas->deleteActive();
    QVERIFY(!f.project.activePlaced[1][2].present);
    QVERIFY(f.project.backgroundPlaced[1][1].present);
    QCOMPARE(f.canvas->contextPopup(50, 50), LevelCanvas::Popup::None);
}

void LevelCanvasTest::movementKindFollowsType()
{
    CanvasFixture f;
    const int second = f.addActive(1, "hero.bmp");
    const int third = f.addActive(1, "hero.bmp");
    // Placements 2 and 4 share one type and placement 3 has another, so the test can tell a kind
    // kept for the type from one kept for the placement.
    f.placeActive(1, second, 500, 400, 20, 30);
    f.placeActive(1, third, 600, 400, 20, 30);
    f.placeActive(1, second, 700, 400, 20, 30);
    // "свойства" of the placement of type 2, then "Статический".
    f.pressRelease(510, 410);
    QCOMPARE(f.canvas->contextPopup(510, 410), LevelCanvas::Popup::Active);
    QCOMPARE(f.canvas->popupTarget(), (PlacementRef{PlacementKind::Active, 2}));
    // The first argument is the index of the placement, not of its type; the canvas finds the type
    // through it.
    f.canvas->movementDialogClosed(2, movement::staticObject);
    QCOMPARE(f.canvas->editing().moveKind, movement::staticObject);
    QCOMPARE(f.project.activeState[1].typeMoveKind[second], 3);
    // A release on a placement of type 3 only selects it: its kind stays as it was.
    f.pressRelease(610, 410);
    QCOMPARE(f.project.activeState[1].typeMoveKind[third], movement::none);
    // "Отмена" in the dialog of the first type leaves its kind as it was too.
    f.canvas->movementDialogClosed(1, movement::none);
    QCOMPARE(f.project.activeState[1].typeMoveKind[f.activeType], movement::none);
    // The kind belongs to the type: the other placement of type 2 shares it.
    f.canvas->movementDialogClosed(4, movement::eightDirections);
    QCOMPARE(f.project.activeState[1].typeMoveKind[second], 1);
    QCOMPARE(f.project.activeState[1].typeMoveKind[third], movement::none);
}

void LevelCanvasTest::noChosenKindKeepsLoadedKinds()
{
    CanvasFixture f;
    // Written straight into the project, as loading would do, so the canvas's own editing state
    // knows nothing of it.
    f.project.activeState[1].typeMoveKind[f.activeType] = 2; // as read from a project file
    f.project.activeTypes[1][f.activeType].controlMode = "keys";
    f.pressRelease(410, 410);
    // Closing without a choice must write nothing: neither the kind nor the control mode of the
    // type may fall back to a default.
    f.canvas->movementDialogClosed(1, movement::none);
    QCOMPARE(f.project.activeState[1].typeMoveKind[f.activeType], 2);
    QCOMPARE(f.project.activeTypes[1][f.activeType].controlMode, QString("keys"));
}

void LevelCanvasTest::obstacleChoice_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("after");
    QTest::newRow("obstacle") << 0 << int(ObstacleChoice::Obstacle) << 1;
    QTest::newRow("not an obstacle") << 1 << int(ObstacleChoice::NotObstacle) << 0;
    // "None" means the dialog was left without a choice, so both values are tried to show that it
    // writes neither 0 nor 1.
    QTest::newRow("no choice keeps 1") << 1 << int(ObstacleChoice::None) << 1;
    QTest::newRow("no choice keeps 0") << 0 << int(ObstacleChoice::None) << 0;
}

void LevelCanvasTest::obstacleChoice()
{
    QFETCH(int, before);
    QFETCH(int, choice);
    QFETCH(int, after);
    CanvasFixture f;
    f.placeBackground(1, f.backgroundType, 500, 500);
    f.project.backgroundTypes[1][f.backgroundType].obstacle = before;
    // The menu finds its target without a press before it.
    f.canvas->contextPopup(110, 105);
    const PlacementRef target = f.canvas->popupTarget();
    QCOMPARE(target, (PlacementRef{PlacementKind::Background, 1}));
    // The way goes from the target to the placement and from there to its type, since the setting
    // is stored in the type and not in the placement.
    applyObstacleChoice(f.project.backgroundTypes[1][f.project.backgroundPlaced[1][target.index].typeIndex],
                        static_cast<ObstacleChoice>(choice));
    // The setting belongs to the type, so the second placement shares it.
    QCOMPARE(f.project.backgroundTypes[1][f.project.backgroundPlaced[1][2].typeIndex].obstacle, after);
}

void LevelCanvasTest::indicatorFollowsUntilClick()
{
    CanvasFixture f;
    QImage heart(30, 10, QImage::Format_RGB32);
    heart.fill(Qt::magenta);
    heart.save(f.libraryFile("heart.bmp"), "BMP");
    IndicatorStrip& lives = f.project.indicators[1];
    lives.bitmapName = "heart.bmp";
    lives.width = 30;
    lives.height = 10;
    // Set by hand here, so that the strip hangs on the pointer from the first move.
    lives.following = true;
    f.canvas->mouseMove(700, 700);
    QCOMPARE(lives.x, 700);
    // This move stores (710, 720) but still draws the strip at (700, 700), which covers up to
    // (730, 710). The pixel read below lies inside that and outside the new place.
    f.canvas->mouseMove(710, 720);
    QCOMPARE(f.canvas->image().pixelColor(705, 705), QColor(Qt::magenta)); // drawn at the previous place
    f.canvas->mouseDown(720, 725);
    // The click lets the strip go where the last move put it. The press at (720, 725) was no move,
    // so x stays 710.
    f.canvas->click();
    QVERIFY(!lives.following);
    f.canvas->mouseUp(720, 725);
    f.canvas->mouseMove(800, 800);
    QCOMPARE(lives.x, 710);
    // The strip now covers (710, 720) to (740, 730), and a press inside it makes it follow again.
    f.canvas->mouseDown(715, 725); // a press on it picks it up again
    QVERIFY(lives.following);
    QCOMPARE(f.canvas->editing().background.dragIndex, 0);
    QVERIFY(f.canvas->problems().isEmpty());
}

void LevelCanvasTest::pulseSwingsBetweenGreenAndMagenta()
{
    CanvasFixture f; // start() redrew once
    QCOMPARE(f.canvas->pulseColour(), QColor(10, 245, 10));
    // Each redraw shifts the colour by 10: red and blue rise while green falls. With the one from
    // start() these 25 make 26 steps, and 260 is held at 255.
    for (int i = 1; i < 26; ++i)
        f.canvas->redraw();
    QCOMPARE(f.canvas->pulseColour(), QColor(255, 0, 255));
    // The way back takes 26 steps as well and ends at full green, held at 0 and 255; the next
    // redraw starts the swing over.
    for (int i = 0; i < 26; ++i)
        f.canvas->redraw();
    QCOMPARE(f.canvas->pulseColour(), QColor(0, 255, 0));
    f.canvas->redraw();
    QCOMPARE(f.canvas->pulseColour(), QColor(10, 245, 10));
}

// An import into a reused table entry changes a map; reload follows it, and
// the canvas must not keep showing the cached old map.
void LevelCanvasTest::rebuiltPaletteRedrawsChangedMaps()
{
    CanvasFixture f;
    f.canvas->mouseMove(5, 5);
    f.canvas->mouseMove(6, 5);
    QCOMPARE(f.canvas->image().pixelColor(120, 108), red);
    // Cells count from 1 by row and column. Column 2 covers x from 116 to 132, so the pixel at 120
    // loses its tile while the one at 110, in column 1, keeps it.
    f.project.backgroundTypes[1][f.backgroundType].cells(1, 2) = 0;
    f.canvas->reload();
    // The picture is read after a move, which draws it with the rebuilt map.
    f.canvas->mouseMove(7, 5);
    QCOMPARE(f.canvas->image().pixelColor(120, 108), QColor(Qt::white));
    QCOMPARE(f.canvas->image().pixelColor(110, 108), red);
}

// What a redraw shows gets its copies: present placements, backgrounds whose
// type exists in a palette slot of the level, actives whose picture reads.
void LevelCanvasTest::sizeCopiesFollowTypesAndPictures()
{
    // The bare fixture is enough here, as the sizes and placements have to be wrong on purpose
    // before a canvas sees them.
    LevelFixture f;
    f.tilePicture("t.png", 12, 14, 1, {red});
    const int type = f.addBackground(1, "t.png", 12, 14, 1, 1);
    const int shown = f.placeBackground(1, type, 10, 10);
    const int deleted = f.placeBackground(1, type, 50, 50);
    const int outOfSlots = f.placeBackground(1, type, 90, 90);
    f.projectBitmap("hero.bmp", 7, 9, Qt::blue);
    const int act = f.addActive(1, "hero.bmp");
    const int hero = f.placeActive(1, act, 500, 500, 1, 1);
    // No picture of this name is made, so its placement has to keep the 5 x 6 it was given.
    const int ghost = f.addActive(1, "ghost.bmp");
    const int unread = f.placeActive(1, ghost, 600, 600, 5, 6);
    const int gone = f.placeActive(1, act, 700, 700, 2, 3);
    // Sizes no type here has: a copy that still reads 1 x 2 after the redraw was left alone, and
    // one of 12 x 14 was refreshed.
    for (int i : {shown, deleted, outOfSlots}) {
        f.project.backgroundPlaced[1][i].tileWidth = 1;
        f.project.backgroundPlaced[1][i].tileHeight = 2;
    }
    f.project.backgroundPlaced[1][deleted].present = false;
    // No palette slot of the level has this number, so the redraw passes the placement over
    // although its type index is good.
    f.project.backgroundPlaced[1][outOfSlots].objectId = 99;
    f.project.activePlaced[1][gone].present = false;

    LevelCanvas canvas(f.project, *f.folder);
    canvas.redraw();
    QCOMPARE(f.project.backgroundPlaced[1][shown].tileWidth, 12);
    QCOMPARE(f.project.backgroundPlaced[1][shown].tileHeight, 14);
    QCOMPARE(f.project.backgroundPlaced[1][deleted].tileWidth, 1);
    QCOMPARE(f.project.backgroundPlaced[1][outOfSlots].tileHeight, 2);
    QCOMPARE(f.project.activePlaced[1][hero].width, 7);
    QCOMPARE(f.project.activePlaced[1][hero].height, 9);
    QCOMPARE(f.project.activePlaced[1][unread].width, 5);
    QCOMPARE(f.project.activePlaced[1][unread].height, 6);
    QCOMPARE(f.project.activePlaced[1][gone].width, 2);

    // A picture changed on disk is followed.
    QThread::msleep(20);
    // Same name but another size, 11 x 4 for 7 x 9, so a remembered picture would show up in the
    // copies. The pause before it sets the two file times apart.
    f.projectBitmap("hero.bmp", 11, 4, Qt::blue);
    canvas.redraw();
    QCOMPARE(f.project.activePlaced[1][hero].width, 11);
    QCOMPARE(f.project.activePlaced[1][hero].height, 4);
}

void LevelCanvasTest::redrawRefreshesSizeCopies()
{
    CanvasFixture f;
    // Zero sizes would leave both placements without a box to hit, so the redraw has to restore
    // them from the type and the picture.
    f.project.backgroundPlaced[1][1].tileWidth = 0;
    f.project.activePlaced[1][1].height = 0;
    f.canvas->redraw();
    QCOMPARE(f.project.backgroundPlaced[1][1].tileWidth, 16);
    QCOMPARE(f.project.activePlaced[1][1].height, 30);
    // The hit boxes use the copies: the active is picked up at its far corner.
    f.canvas->mouseDown(419, 429);
    // The box ends at (420, 430), so (419, 429) is inside only if both copies are right again.
    QCOMPARE(f.canvas->editing().active.dragIndex, 1);
}

// Each level keeps what is armed and dragged there while another is edited.
void LevelCanvasTest::levelsKeepTheirOwnEditing()
{
    CanvasFixture f;
    f.canvas->paletteMove(20, 70);
    f.canvas->paletteRelease();
    f.canvas->mouseMove(600, 650);
    QVERIFY(f.canvas->editing().active.placing);
    f.canvas->setLevel(2);
    // The second level starts with nothing armed and its pointer at 0, not with what the first
    // level holds.
    QVERIFY(!f.canvas->editing().active.placing);
    QCOMPARE(f.canvas->editing().lastX, 0);
    // A move on level 2 must not disarm the type or change the pointer kept for level 1.
    f.canvas->mouseMove(10, 10);
    f.canvas->setLevel(1);
    QVERIFY(f.canvas->editing().active.placing);
    QCOMPARE(f.canvas->editing().lastX, 600);
    // No move comes before this click, so it places at the point level 1 remembered, (600, 650).
    f.canvas->click();
    QCOMPARE(f.project.activePlaced[1][2].x, 600);
    QCOMPARE(f.project.activePlaced[1][2].y, 650);
}

void LevelCanvasTest::clearForgetsEditingOfEveryLevel()
{
    CanvasFixture f;
    f.canvas->movementDialogClosed(1, movement::planned);
    f.canvas->paletteMove(20, 70);
    f.canvas->paletteRelease();
    f.canvas->mouseMove(410, 410);
    // Level 1 now holds an armed type, a dragged active, a pointer place and a movement kind at
    // once, so clear() has something to forget in each of them.
    f.canvas->mouseDown(410, 410);
    QCOMPARE(f.canvas->editing().active.dragIndex, 1);
    f.canvas->setLevel(3);
    f.canvas->movementDialogClosed(0, movement::staticObject);
    // Called while level 3 is shown, though the fuller state belongs to level 1: clearing the
    // current level alone would fail the checks below.
    f.canvas->clear();
    QCOMPARE(f.canvas->editing().moveKind, movement::none);
    f.canvas->setLevel(1);
    QVERIFY(!f.canvas->editing().active.placing);
    QCOMPARE(f.canvas->editing().active.dragIndex, 0);
    QCOMPARE(f.canvas->editing().lastX, 0);
    QCOMPARE(f.canvas->editing().moveKind, movement::none);
    QCOMPARE(f.canvas->armed().activeObjectId, 0);
}


namespace {
// What the pointer carries or what pulses while it moves, one value for each row of the repaint
// test.
enum class Moving { ArmedActive, ArmedBackground, DraggedActive, SelectedActive, Indicator };
}
// Lets the enum be a column type in the test table. The macro has to stand at global scope, so the
// unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Moving)
namespace {

// Brings a fixture into the state of one row. It runs on both canvases, so they start the
// comparison alike.
void prepare(CanvasFixture& f, Moving moving)
{
    const auto arm = [&f](int slot) {
        // The point comes from the palette's own layout, so the slots are hit even if the cells
        // change their size.
        const QPoint at = ObjectPalette::cellRect(slot).center();
        f.canvas->paletteMove(at.x(), at.y());
        f.canvas->paletteRelease();
    };
    switch (moving) {
    case Moving::ArmedActive:
        arm(2);
        break;
    case Moving::ArmedBackground:
        arm(1);
        break;
    case Moving::DraggedActive:
        // Sets the pointer's last place, so the first step of the path is measured from the grab
        // point.
        f.canvas->mouseMove(410, 410);
        f.canvas->mouseDown(410, 410);
        break;
    case Moving::SelectedActive: // its frame pulses on every move
        f.pressRelease(410, 410);
        break;
    case Moving::Indicator: {
        QImage heart(30, 10, QImage::Format_RGB32);
        heart.fill(Qt::magenta);
        heart.save(f.libraryFile("heart.bmp"), "BMP");
        IndicatorStrip& lives = f.project.indicators[1];
        lives.bitmapName = "heart.bmp";
        lives.width = 30;
        lives.height = 10;
        lives.following = true;
        // The strip was written straight into the project, which draws nothing by itself; the
        // redraw takes it up before the first picture is kept.
        f.canvas->redraw();
        break;
    }
    }
}

// Rows where the two pictures differ, and the first pixel of those outside `area`.
QString changeOutside(const QImage& before, const QImage& after, const QRegion& area)
{
    // Equal rows are skipped with one comparison, and only rows that differ are searched pixel by
    // pixel. Both images must have the same size and format. An empty answer means no change lies
    // outside the area.
    for (int y = 0; y < after.height(); ++y) {
        if (std::memcmp(before.constScanLine(y), after.constScanLine(y), static_cast<size_t>(after.bytesPerLine())) == 0)
            continue;
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !area.contains(QPoint(x, y)))
                return QStringLiteral("(%1, %2)").arg(x).arg(y);
    }
    return QString();
}
}

// A pointer move redraws only the old and new places of what moves. Each step
// must give the picture of a whole redraw (the canvas without caches always
// draws whole), every changed pixel must lie in the changed area that the
// view repaints, and the area must stay small. The path crosses the active
// at (400, 400), the background at (100, 100) and the screen frame.
void LevelCanvasTest::pointerMovesRepaintOnlyWhatChanged_data()
{
    QTest::addColumn<Moving>("moving");
    QTest::newRow("armed active's preview") << Moving::ArmedActive;
    QTest::newRow("armed background's preview") << Moving::ArmedBackground;
    QTest::newRow("dragged active") << Moving::DraggedActive;
    QTest::newRow("selection frame's pulse") << Moving::SelectedActive;
    QTest::newRow("following indicator") << Moving::Indicator;
}

void LevelCanvasTest::pointerMovesRepaintOnlyWhatChanged()
{
    QFETCH(Moving, moving);
    // Two fixtures with a project each, so that dragging in one does not move anything in the
    // other.
    CanvasFixture partial(true), whole(false);
    prepare(partial, moving);
    prepare(whole, moving);
    // The steps are mostly short, but the last one jumps from (90, 95) to (600, 700), where one
    // rectangle round both places would take over 300000 pixels.
    const QList<QPoint> path{{415, 395}, {430, 420}, {390, 405}, {300, 300}, {170, 200}, {120, 110}, {90, 95}, {600, 700}};
    for (const QPoint& p : path) {
        // Copied before the move, because image() refers to the picture the move is about to
        // redraw.
        const QImage before = partial.canvas->image().copy();
        partial.canvas->mouseMove(p.x(), p.y());
        whole.canvas->mouseMove(p.x(), p.y());
        const QImage& after = partial.canvas->image();
        QCOMPARE(after, whole.canvas->image());
        // Read straight after the move, since it tells what that last move changed.
        const QRegion area = partial.canvas->changedArea();
        QCOMPARE(changeOutside(before, after, area), QString());
        // The rectangles of a region do not overlap, so the sum is its true area. The largest
        // preview, 160 x 16, takes 2560 pixels, and its old and new places together 5120, well
        // under the limit.
        int pixels = 0;
        for (const QRect& r : area)
            pixels += r.width() * r.height();
        QVERIFY2(pixels < 10000,
                 qPrintable(QStringLiteral("at (%1, %2)").arg(p.x()).arg(p.y())));
    }
    QVERIFY(partial.canvas->problems().isEmpty());
}

QTEST_GUILESS_MAIN(LevelCanvasTest)
#include "level_canvas.moc"

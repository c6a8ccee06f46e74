/*
 * Draws small generated levels through the renderer and checks pixels of the canvas, the problems
 * it noted and the sizes it showed. A test fills a fixture's project, writes the pictures its
 * types name, hands the renderer the screen size, draws level 1 and probes coordinates worked out
 * from the positions and tile sizes. Many probes sit on the last pixel inside a shape and the
 * first one outside, so a shift of one pixel fails. The longest test instead draws one repeatedly
 * edited level with a caching and a non-caching renderer and compares the whole canvases.
 */
#include "level_fixture.h"
#include "levels/level_render.h"

#include <QFile>
#include <QThread>
#include <QtTest>

using namespace karvento;

namespace {
const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 160, 0), yellow(255, 255, 0);

// Starts from a null canvas on every call, so nothing from an earlier draw can remain in the
// result; the renderer has to create the image itself.
QImage draw(LevelRenderer& renderer, const Project& project, const SelectionFrame& frame = {}, int liveBackground = 0)
{
    QImage canvas;
    renderer.draw(canvas, project, 1, frame, liveBackground);
    return canvas;
}

// First differing pixel, for a readable failure.
QString firstDifference(const QImage& a, const QImage& b)
{
    // Must come first, because the loop reads b at coordinates bounded only by a's size.
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a.pixel(x, y), 0, 16).arg(b.pixel(x, y), 0, 16);
    // An empty string means the images are equal, which is what the caller tests for.
    return QString();
}
}

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, running it once per row. Each test builds its own fixture, so no files or model state
// pass between them.
class LevelRenderTest : public QObject {
    Q_OBJECT
private slots:
    void emptyLevelIsWhiteWithScreenFrame();
    void tilesAreNumberedRowByRow_data();
    void tilesAreNumberedRowByRow();
    void backgroundsLayerByPaletteSlot();
    void drawingUsesTypesAndPicturesNotCopies();
    void missingPicturesAreNotedNotThrown();
    void selectionFrameIsDoubled();
    void cachedEqualsUncached();
    void spritesKeepTheirTransparency_data();
    void spritesKeepTheirTransparency();
};

// The frame is one pixel wide and lies inside the 176 × 208 screen, so its last column is 175 and
// its last row 207; (1, 1) inside it and column 176 and row 208 outside it stay white.
void LevelRenderTest::emptyLevelIsWhiteWithScreenFrame()
{
    LevelFixture f;
    LevelRenderer renderer(*f.folder);
    renderer.setScreenSize(f.screen);
    const QImage canvas = draw(renderer, f.project);
    QCOMPARE(canvas.size(), QSize(1000, 1000));
    const QColor frame(100, 200, 150);
    QCOMPARE(canvas.pixelColor(0, 0), frame);
    QCOMPARE(canvas.pixelColor(175, 100), frame);
    QCOMPARE(canvas.pixelColor(100, 207), frame);
    QCOMPARE(canvas.pixelColor(176, 100), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(100, 208), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(999, 999), QColor(Qt::white));
    QVERIFY(renderer.problems().isEmpty());
}

void LevelRenderTest::tilesAreNumberedRowByRow_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("1 top left") << 1 << red;
    QTest::newRow("2 top right") << 2 << blue;
    QTest::newRow("3 second row") << 3 << green;
    QTest::newRow("0 draws nothing") << 0 << QColor(Qt::white);
    // The picture holds 2 × 2 = 4 tiles, so 5 is the first number without a tile.
    QTest::newRow("beyond the picture") << 5 << QColor(Qt::white);
    QTest::newRow("far beyond") << 100000 << QColor(Qt::white);
}

void LevelRenderTest::tilesAreNumberedRowByRow()
{
    QFETCH(int, cell);
    QFETCH(QColor, expected);
    LevelFixture f;
    f.tilePicture("t.png", 10, 10, 2, {red, blue, green, yellow});
    // Both cells start as tile 4, yellow, and only the second gets the tested number. The first
    // then shows that an empty or out-of-range neighbour does not stop the rest of the map from
    // being drawn.
    const int type = f.addBackground(1, "t.png", 10, 10, 2, 1, 4);
    f.project.backgroundTypes[1][type].cells(1, 2) = cell;
    f.placeBackground(1, type, 300, 300);
    LevelRenderer renderer(*f.folder);
    renderer.setScreenSize(f.screen);
    const QImage canvas = draw(renderer, f.project);
    QCOMPARE(canvas.pixelColor(305, 305), yellow);
    // The map starts at 300 with tiles 10 wide, so the second cell covers 310 to 319 and the map
    // ends before 320.
    QCOMPARE(canvas.pixelColor(315, 305), expected);
    QCOMPARE(canvas.pixelColor(319, 309), expected);
    QCOMPARE(canvas.pixelColor(320, 305), QColor(Qt::white));
}

// Each map is 4 × 10 = 40 pixels square, so the first covers 300 to 339, the second 320 to 359,
// and they overlap from 320 to 339. Drawn in order of placement, the overlap would be blue;
// ordered by objectId it is red.
void LevelRenderTest::backgroundsLayerByPaletteSlot()
{
    LevelFixture f;
    f.tilePicture("t.png", 10, 10, 2, {red, blue});
    const int first = f.addBackground(1, "t.png", 10, 10, 4, 4, 1);  // slot 1, red
    const int second = f.addBackground(1, "t.png", 10, 10, 4, 4, 2); // slot 2, blue
    // Swap the slots: the type placed first now has the higher slot.
    f.project.backgroundTypes[1][first].objectId = 2;
    f.project.backgroundTypes[1][second].objectId = 1;
    f.placeBackground(1, first, 300, 300);  // index 1, slot 2
    f.placeBackground(1, second, 320, 320); // index 2, slot 1, drawn first
    f.project.backgroundPlaced[1][1].objectId = 2;
    f.project.backgroundPlaced[1][2].objectId = 1;
    LevelRenderer renderer(*f.folder);
    renderer.setScreenSize(f.screen);
    const QImage canvas = draw(renderer, f.project);
    QCOMPARE(canvas.pixelColor(335, 335), red);  // overlap: slot 2 on top
    QCOMPARE(canvas.pixelColor(355, 355), blue); // slot 1 outside the overlap
}

// The placements' size copies are the canvas's business (keepSizeCopies,
// tests/levels/level_canvas.cpp): drawing reads the types' tile sizes and the
// pictures themselves, leaves the copies as they are, and tells the sizes it showed.
void LevelRenderTest::drawingUsesTypesAndPicturesNotCopies()
{
    LevelFixture f;
    f.tilePicture("t.png", 12, 14, 1, {red});
    const int type = f.addBackground(1, "t.png", 12, 14, 1, 1);
    const int background = f.placeBackground(1, type, 10, 10);
    // Zeroed so that drawing from the copies would show no tile at all, and so that a renderer
    // writing the real size back would be noticed below.
    f.project.backgroundPlaced[1][background].tileWidth = 0;
    f.project.backgroundPlaced[1][background].tileHeight = 0;
    f.projectBitmap("hero.bmp", 7, 9, blue);
    const int act = f.addActive(1, "hero.bmp");
    const int placed = f.placeActive(1, act, 500, 500);
    LevelRenderer renderer(*f.folder);
    renderer.setScreenSize(f.screen);
    const QImage canvas = draw(renderer, f.project);
    // The 12 × 14 tile at (10, 10) ends at (21, 23), and the 7 × 9 bitmap at (500, 500) ends at
    // (506, 508); the next column is white in both cases.
    QCOMPARE(canvas.pixelColor(21, 23), red);
    QCOMPARE(canvas.pixelColor(22, 23), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(506, 508), blue);
    QCOMPARE(canvas.pixelColor(507, 508), QColor(Qt::white));
    QCOMPARE(f.project.backgroundPlaced[1][background].tileWidth, 0);
    QCOMPARE(f.project.backgroundPlaced[1][background].tileHeight, 0);
    QCOMPARE(f.project.activePlaced[1][placed].width, 0);
    QCOMPARE(f.project.activePlaced[1][placed].height, 0);
    // Entries carry the placement's index, so a caller can match a shown size to its placement
    // without the renderer changing the project.
    const ShownSizes& shown = renderer.shownSizes();
    QCOMPARE(shown.backgrounds.size(), size_t(1));
    QCOMPARE(shown.backgrounds[0].placement, background);
    QCOMPARE(shown.backgrounds[0].width, 12);
    QCOMPARE(shown.backgrounds[0].height, 14);
    QCOMPARE(shown.actives.size(), size_t(1));
    QCOMPARE(shown.actives[0].placement, placed);
    QCOMPARE(shown.actives[0].width, 7);
    QCOMPARE(shown.actives[0].height, 9);
}

// Covers the three kinds of picture in one draw: a background's tiles, an active's bitmap and an
// indicator's. All three names must be reported, so the first missing picture may not end the
// drawing.
void LevelRenderTest::missingPicturesAreNotedNotThrown()
{
    LevelFixture f;
    const int type = f.addBackground(1, "gone.png", 10, 10, 3, 2);
    f.placeBackground(1, type, 100, 100);
    const int act = f.addActive(1, "ghost.bmp");
    const int placed = f.placeActive(1, act, 400, 400, 5, 6);
    f.project.indicators[1].bitmapName = "heart.bmp";
    LevelRenderer renderer(*f.folder);
    renderer.setScreenSize(f.screen);
    const QImage canvas = draw(renderer, f.project);
    // The background shows as an outlined box of its full size.
    QCOMPARE(canvas.pixelColor(100, 100), QColor(Qt::black));
    // The far corner of 3 × 2 tiles of 10 pixels placed at 100: 100 + 30 - 1 = 129 and 100 + 20 -
    // 1 = 119. The size comes from the type, as there is no picture to measure.
    QCOMPARE(canvas.pixelColor(129, 119), QColor(Qt::black));
    QCOMPARE(canvas.pixelColor(115, 110), QColor(Qt::white));
    // The size given at placing survives although no bitmap could be measured.
    QCOMPARE(f.project.activePlaced[1][placed].width, 5);
    const QString problems = renderer.problems().join('\n');
    QVERIFY2(problems.contains("gone.png") && problems.contains("ghost.bmp") && problems.contains("heart.bmp"),
             qPrintable(problems));
}

// Right and bottom are exclusive, so 340 puts the outer line on column 339. The inner line is
// inset by two pixels, on columns 302 and 337 and on row 317 (319 - 2), with a gap of one
// untouched pixel between the two.
void LevelRenderTest::selectionFrameIsDoubled()
{
    LevelFixture f;
    LevelRenderer renderer(*f.folder);
    renderer.setScreenSize(f.screen);
    const QColor pulse(10, 245, 10);
    const QImage canvas = draw(renderer, f.project, {300, 300, 340, 320, pulse});
    QCOMPARE(canvas.pixelColor(300, 310), pulse);
    QCOMPARE(canvas.pixelColor(339, 310), pulse);
    QCOMPARE(canvas.pixelColor(340, 310), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(301, 310), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(302, 310), pulse);
    QCOMPARE(canvas.pixelColor(337, 317), pulse);
}

// The cache must never show something the plain drawing would not: the same
// level drawn through a sequence of edits, drags and a changed tile picture.
void LevelRenderTest::cachedEqualsUncached()
{
    LevelFixture f;
    f.tilePicture("a.png", 16, 16, 3, {red, blue, green, yellow, QColor(10, 20, 30)});
    f.tilePicture("b.png", 8, 12, 2, {yellow, green, red});
    // Added before b, so a has the lower objectId: placement 3, an a, lies beneath placement 2, a
    // b, although it was placed later.
    const int a = f.addBackground(1, "a.png", 16, 16, 20, 15, 2);
    const int hero = f.addActive(1, "hero.bmp");
    const int b = f.addBackground(1, "b.png", 8, 12, 30, 20, 3);
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 20; ++c)
            f.project.backgroundTypes[1][a].cells(r, c) = (r * 7 + c * 3) % 7; // 0, beyond-range and real tiles
    f.projectBitmap("hero.bmp", 20, 30, QColor(200, 100, 50));
    // The map starts 40 pixels left of the canvas, and the last b, 240 pixels square at (900,
    // 900), runs past its right and bottom edges, so clipping is compared too.
    f.placeBackground(1, a, -40, 50);
    f.placeBackground(1, b, 200, 120);
    f.placeBackground(1, a, 250, 150);
    f.placeBackground(1, b, 900, 900);
    f.placeActive(1, hero, 260, 160);
    f.project.indicators[1].bitmapName = "heart.bmp";
    QImage heart(30, 10, QImage::Format_RGB32);
    heart.fill(Qt::magenta);
    // Indicator pictures are read from the program folder, unlike hero.bmp, which belongs to the
    // project.
    heart.save(f.libraryFile("heart.bmp"), "BMP");

    LevelRenderer cached(*f.folder, true);

    cached.setScreenSize(f.screen);
    LevelRenderer plain(*f.folder, false);
    plain.setScreenSize(f.screen);
    QImage canvas; // kept between redraws, as the editor keeps it
    QImage preview(12, 12, QImage::Format_RGB32);
    preview.fill(Qt::cyan);
    // Draws the same state both ways: the cached renderer onto the kept canvas, the plain one onto
    // a new image. QVERIFY2 returns from the lambda only, so a mismatch is recorded and the later
    // steps still run.
    auto compare = [&](const char* step, int live, const SelectionFrame& frame = {}) {
        cached.draw(canvas, f.project, 1, frame, live);
        const QImage p = draw(plain, f.project, frame, live);
        const QString diff = firstDifference(canvas, p);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step, diff)));
    };
    compare("first", 0);
    compare("again", 0, {10, 10, 50, 50, Qt::green});
    // Painted on the kept canvas only; the plain renderer never sees it. The next comparison
    // passes only if the cached draw restores the 12 × 12 pixels underneath.
    cached.overlay(canvas, preview, 600, 610); // the armed type under the pointer
    compare("selection gone, preview gone", 0);
    f.project.activePlaced[1][1].x += 30;
    f.project.indicators[1].x = 700;
    compare("active and indicator moved", 0, {270, 160, 290, 200, Qt::red});
    // Both renderers need the new size, or the frames would differ for a reason unrelated to
    // caching. The old right edge at column 175 must vanish when the frame moves out to column
    // 239.
    cached.setScreenSize({240, 208});
    plain.setScreenSize({240, 208});
    compare("screen frame grown", 0);
    for (int step = 0; step < 3; ++step) {
        // Moves the live placement between draws, so pixels it uncovers must come back, including
        // parts of the maps above and below it.
        f.project.backgroundPlaced[1][3].x += 7;
        f.project.backgroundPlaced[1][3].y -= 3;
        compare("dragging the third", 3);
    }
    compare("drag ended", 0);
    // The record stays in the array and is only marked absent, so the indexes of the other
    // placements still hold.
    f.project.backgroundPlaced[1][2].present = false;
    compare("deleted", 0);
    // Placement 4 is the b still present, so its cell at (908, 912) turns from tile 3, red, to
    // tile 1, yellow. The edit is made in the type alone, with no placement changed and no call
    // telling the renderer.
    f.project.backgroundTypes[1][b].cells(2, 2) = 1;
    compare("map changed", 0);
    f.project.backgroundPlaced[1][1].x = 30;
    compare("dragging the lowest", 1);
    QThread::msleep(20); // a visibly newer modification time
    // Same name, same dimensions, other colours: a cache that compared only those would go on
    // showing the old tiles.
    f.tilePicture("a.png", 16, 16, 3, {blue, red, yellow, green, QColor(1, 2, 3)});
    compare("tile picture replaced", 0);
    // Tiles kept in memory must not outlive their file: the cached renderer has to show b as the
    // plain one does when the picture is missing.
    QFile::remove(f.libraryFile("b.png"));
    compare("tile picture removed", 0);
}

void LevelRenderTest::spritesKeepTheirTransparency_data()
{
    QTest::addColumn<bool>("caching");
    QTest::addColumn<bool>("withStrip");
    QTest::newRow("cached, strip") << true << true;
    QTest::newRow("uncached, strip") << false << true;
    QTest::newRow("no strip: the bitmap as it is") << true << false;
}

// The active names only hero.bmp; the strip is found as the .png of the same base name beside it.
// When present it supplies the pixels and their transparency, otherwise the opaque bitmap is
// drawn.
void LevelRenderTest::spritesKeepTheirTransparency()
{
    QFETCH(bool, caching);
    QFETCH(bool, withStrip);
    LevelFixture f;
    // A red map under the sprite shows through its transparent pixels.
    f.tilePicture("ground.png", 16, 16, 1, {red});
    const int ground = f.addBackground(1, "ground.png", 16, 16, 4, 4);
    f.placeBackground(1, ground, 100, 100);
    // The sprite editor writes frame 1 on white as .bmp and the strip as .png:
    // two 20 × 20 frames, each a blue 10 × 10 square on transparency.
    f.projectBitmap("hero.bmp", 20, 20, Qt::white);
    QImage strip(40, 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the strip must be cleared before the squares are
    // drawn.
    strip.fill(Qt::transparent);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) {
            strip.setPixelColor(x, y, blue);
            // Frame 2 begins at x = 20, and its green tells it apart from frame 1 if the wrong
            // part of the strip is drawn.
            strip.setPixelColor(20 + x, y, green);
        }
    if (withStrip)
        QVERIFY(strip.save(f.projectFile("hero.png"), "PNG"));
    const int hero = f.addActive(1, "hero.bmp");
    f.placeActive(1, hero, 110, 110);

    LevelRenderer renderer(*f.folder, caching);

    renderer.setScreenSize(f.screen);
    for (int pass = 0; pass < 2; ++pass) { // the second from the caches
        const QImage canvas = draw(renderer, f.project);
        // With the sprite at (110, 110), (111, 111) is its pixel (1, 1), outside the square that
        // spans 5 to 14, so the ground shows; (120, 120) is its pixel (10, 10), inside the square.
        QCOMPARE(canvas.pixelColor(111, 111), withStrip ? red : QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(120, 120), withStrip ? blue : QColor(Qt::white));
        // The frame ends at 129. If the whole strip were drawn, this would be its pixel (25, 10),
        // green from frame 2.
        QCOMPARE(canvas.pixelColor(135, 120), red); // past the frame: not the second frame
        QVERIFY(renderer.problems().isEmpty());
    }
    // One frame's width, not the strip's 40, since the size shown must match what was drawn.
    QCOMPARE(renderer.shownSizes().actives.front().width, 20);
}

// Runs on a QCoreApplication without a display, which is enough because everything here works on
// QImage; a QPixmap would need a GUI application.
QTEST_GUILESS_MAIN(LevelRenderTest)
#include "level_render.moc"

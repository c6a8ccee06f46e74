// The level canvas zoom: its steps, and that view points map to the same
// level points at every zoom (a placement lands where it would at 100 %).
#include "levels/canvas_zoom.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace karvento;

// The first tests check the arithmetic alone; the later ones paint into images and compare pixel
// by pixel, so the mapping and the painting are held to the same rule.
class CanvasZoomTest : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void viewPointsMapToLevelPoints_data();
    void viewPointsMapToLevelPoints();
    void everyLevelPixelRoundTrips();
    void enlargedPaintShowsTheLevelPixelUnderEachViewPixel_data();
    void enlargedPaintShowsTheLevelPixelUnderEachViewPixel();
    void repaintingTheChangedAreaEqualsAWholePaint_data();
    void repaintingTheChangedAreaEqualsAWholePaint();
};

void CanvasZoomTest::steps_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::newRow("100") << 100 << 150 << 75;
    QTest::newRow("lowest") << 25 << 50 << 25;
    QTest::newRow("highest") << 400 << 400 << 300;
    // A percentage between the steps is kept as it is and moves to its neighbours. Were 120
    // snapped to 100, the step down would be 75; snapped to 150, the step up would be 200.
    QTest::newRow("between steps") << 120 << 150 << 100;
    // Brought to 25 first, so the step up is 50 and the step down stays at 25.
    QTest::newRow("below the range") << 5 << 50 << 25;
    QTest::newRow("above the range") << 900 << 400 << 300;
}

void CanvasZoomTest::steps()
{
    QFETCH(int, percent);
    QFETCH(int, up);
    QFETCH(int, down);
    CanvasZoom zoom;
    zoom.setPercent(percent);
    QVERIFY(zoom.percent() >= CanvasZoom::minPercent && zoom.percent() <= CanvasZoom::maxPercent);
    QCOMPARE(zoom.stepUp(), up);
    QCOMPARE(zoom.stepDown(), down);
}

void CanvasZoomTest::viewPointsMapToLevelPoints_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QPointF>("view");
    QTest::addColumn<QPoint>("level");
    QTest::newRow("100 %") << 100 << QPointF(300, 310) << QPoint(300, 310);
    QTest::newRow("200 %, the pixel's first half") << 200 << QPointF(600, 620) << QPoint(300, 310);
    // 601.9 / 2 is 300.95 and 621.5 / 2 is 310.75; both are rounded down, so the two halves of an
    // enlarged pixel give the same level point.
    QTest::newRow("200 %, its second half") << 200 << QPointF(601.9, 621.5) << QPoint(300, 310);
    QTest::newRow("75 %: 3 view pixels are 4 level pixels") << 75 << QPointF(3, 6) << QPoint(4, 8);
    // 449.9 / 1.5 is 299.93 and gives 299, while 450 gives exactly 300: the border between two
    // level pixels lies there.
    QTest::newRow("150 %") << 150 << QPointF(449.9, 450) << QPoint(299, 300);
    QTest::newRow("25 %") << 25 << QPointF(250, 0.5) << QPoint(1000, 2);
    // -1 / 4 is -0.25 and has to become -1. Cutting the fraction off would give 0 and put a point
    // outside the canvas on its first column.
    QTest::newRow("400 %, left of the canvas") << 400 << QPointF(-1, -4) << QPoint(-1, -1);
}

void CanvasZoomTest::viewPointsMapToLevelPoints()
{
    QFETCH(int, percent);
    QFETCH(QPointF, view);
    QFETCH(QPoint, level);
    CanvasZoom zoom;
    zoom.setPercent(percent);
    QCOMPARE(zoom.toLevel(view), level);
}

void CanvasZoomTest::everyLevelPixelRoundTrips()
{
    // Every view pixel maps to the level pixel it shows, and the level area a
    // repaint copies from holds it: a zoomed view never shows a stale pixel.
    for (const int percent : CanvasZoom::steps) {
        CanvasZoom zoom;
        zoom.setPercent(percent);
        const int side = zoom.viewSide(1000);
        // The view's side is rounded up, so a last level pixel shown in part would still get its
        // place. For 1000 the division is exact: 75 % gives 750.
        QCOMPARE(side, (1000 * percent + 99) / 100);
        // Every third view pixel along the diagonal is tried, which keeps the loop short at high
        // zooms and still meets differing remainders.
        for (int v = 0; v < side; v += 3) {
            const QPoint level = zoom.toLevel(QPointF(v, v));
            QCOMPARE(level.x(), v * 100 / percent);
            QVERIFY(level.x() >= 0 && level.x() < 1000);
            QVERIFY(zoom.levelArea(QRect(v, v, 1, 1)).contains(level));
        }
    }
}

void CanvasZoomTest::enlargedPaintShowsTheLevelPixelUnderEachViewPixel_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("exposed");
    QTest::newRow("100 %, a window inside") << 100 << QRect(13, 7, 40, 30);
    QTest::newRow("200 %, all") << 200 << QRect(0, 0, 200, 160);
    // 7 is 2 * 3 + 1 and 11 is 3 * 3 + 2, so the area begins inside an enlarged pixel. A painter
    // that started a whole pixel there would shift the picture.
    QTest::newRow("300 %, starting mid-pixel") << 300 << QRect(7, 11, 100, 90);
    // At 400 % the canvas ends at 400 x 320 in the view, while this area reaches to 450 x 350.
    QTest::newRow("400 %, past the canvas") << 400 << QRect(350, 250, 100, 100);
}

void CanvasZoomTest::enlargedPaintShowsTheLevelPixelUnderEachViewPixel()
{
    QFETCH(int, percent);
    QFETCH(QRect, exposed);
    QImage canvas(100, 80, QImage::Format_RGB32);
    // Red follows x and green follows y without overflowing (at most 198 and 237), so no two
    // pixels share a colour and a shift by one pixel shows.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    CanvasZoom zoom;
    zoom.setPercent(percent);
    // The extra 50 pixels give room to see that nothing is painted past the canvas.
    QImage view(zoom.viewSide(canvas.width()) + 50, zoom.viewSide(canvas.height()) + 50, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the comparison takes black for "not painted".
    view.fill(Qt::black);
    QPainter painter(&view);
    paintZoomedCanvas(painter, canvas, zoom, exposed);
    painter.end();
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const QPoint level = zoom.toLevel(QPointF(x, y));
            const bool shown = exposed.contains(x, y) && canvas.rect().contains(level);
            const QRgb expected = shown ? canvas.pixel(level) : qRgb(0, 0, 0);
            if (view.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("view (%1, %2)").arg(x).arg(y)));
        }
    }
}

void CanvasZoomTest::repaintingTheChangedAreaEqualsAWholePaint_data()
{
    QTest::addColumn<int>("percent");
    // Reductions matter most here: at 25 % one view pixel stands for 4 x 4 level pixels, so
    // changing one of these must repaint the whole of that view pixel.
    for (int percent : {25, 50, 75, 100, 150, 200, 300})
        QTest::addRow("%d %%", percent) << percent;
}

// A pointer move repaints only the view area of the changed level pixels: the
// view must then equal a whole repaint, smoothed reductions included.
void CanvasZoomTest::repaintingTheChangedAreaEqualsAWholePaint()
{
    QFETCH(int, percent);
    QImage canvas(100, 80, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    CanvasZoom zoom;
    zoom.setPercent(percent);
    const QRect whole(0, 0, zoom.viewSide(canvas.width()), zoom.viewSide(canvas.height()));
    // Paints each rectangle of the region by itself. The painter ends when the lambda returns, so
    // the image can be read straight after.
    const auto paint = [&](QImage& view, const QRegion& exposed) {
        QPainter painter(&view);
        for (const QRect& r : exposed)
            paintZoomedCanvas(painter, canvas, zoom, r);
    };
    QImage partly(whole.size(), QImage::Format_RGB32);
    paint(partly, whole);
    // Two patches far apart, so the region holds more than one rectangle and the pixels between
    // them must keep their first painting.
    QRegion changed(33, 21, 7, 5);
    changed += QRect(70, 60, 3, 3);
    // The new red is 255 and the old one was at most 198, so each of these pixels really changes.
    for (const QRect& r : changed)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                canvas.setPixel(x, y, qRgb(255, 255 - x, y));
    // The area is cut to the view, because a margin added for smoothing could reach past its edge.
    paint(partly, zoom.viewArea(changed) & whole);
    QImage wholly(whole.size(), QImage::Format_RGB32);
    paint(wholly, whole);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (partly.pixel(x, y) != wholly.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("view (%1, %2)").arg(x).arg(y)));
        }
}

// Only images are painted, so no window system is needed.
QTEST_GUILESS_MAIN(CanvasZoomTest)
#include "canvas_zoom.moc"

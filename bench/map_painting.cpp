// Drag painting on a full 100 × 100 map at each zoom of the map grid: one
// pointer move paints the cells it crossed and repaints them, as the map
// grid widget does; and the worst case, the move followed by a repaint of a
// whole 1280 × 800 window of the grid.
#include "authoring/background_editor.h"
#include "authoring/map_painting.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvento;

namespace {

// A 160 × 160 picture cut 10 × 10 into 16-pixel fragments, a 100 × 100 map
// already painted all over, and fragment 37 chosen.
struct FullMap {
    QTemporaryDir dir;
    BackgroundEditor editor;

    FullMap()
    {
        QImage picture(160, 160, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));
        const QString path = QDir(dir.path()).filePath("tiles.png");
        picture.save(path, "PNG");
        editor.loadPicture(path);
        editor.setFramesAcross(10);
        editor.setFramesDown(10);
        editor.setMapSize(BackgroundEditor::maxMapColumns, BackgroundEditor::maxMapRows);
        for (int r = 0; r < editor.mapRows(); ++r)
            for (int c = 0; c < editor.mapColumns(); ++c)
                editor.setCell(c, r, 1 + (r * 7 + c) % 100);
        editor.choosePaletteCell(2, 6); // fragment 37
    }
};

// The pointer sweeps the map in 5-pixel steps (several cells a move at zoom
// 1, a cell every few moves at zoom 4), back and forth so that cells change.
void dragMoves(benchmark::State& state, bool wholeWindow)
{
    FullMap map;
    const MapGridLayout grid = MapGridLayout::of(map.editor, static_cast<int>(state.range(0)));
    QImage window(1280, 800, QImage::Format_RGB32);
    MapPaintGesture gesture;
    QPointF at(grid.pitchX() * 2.5, grid.pitchY() * 2.5);
    gesture.press(map.editor, grid.cellUnits(at), MapTool::Brush, false);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const int sweep = step % 400;
        at = QPointF(20 + 5 * (sweep < 200 ? sweep : 400 - sweep), 20 + step % 150);
        const std::vector<QPoint> changed = gesture.move(map.editor, grid.cellUnits(at));
        QRect dirty;
        for (const QPoint& p : changed)
            dirty |= QRect(p, p);
        const QRect exposed = wholeWindow ? window.rect() : grid.area(dirty).adjusted(-1, -1, 1, 1);
        QPainter painter(&window);
        paintMapGrid(painter, map.editor, grid, exposed.intersected(window.rect()), Qt::gray);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
        // Alternate fragments so each pass paints again.
        if (sweep == 0)
            map.editor.choosePaletteCell(step % 2, 3);
    }
    gesture.release(map.editor, grid.cellUnits(at));
}

void BM_DragPaintMove(benchmark::State& state) { dragMoves(state, false); }
void BM_DragPaintMoveWholeWindow(benchmark::State& state) { dragMoves(state, true); }

// The flood fill of the whole painted map turned into one region: the
// largest fill a map can have.
void BM_FillWholeMap(benchmark::State& state)
{
    FullMap map;
    for (int r = 0; r < map.editor.mapRows(); ++r)
        for (int c = 0; c < map.editor.mapColumns(); ++c)
            map.editor.setCell(c, r, 1);
    int step = 0;
    for (auto _ : state) {
        ++step;
        map.editor.choosePaletteCell(0, 1 + step % 2); // fragments 2 and 3 by turns
        MapPaintGesture gesture;
        const std::vector<QPoint> changed = gesture.press(map.editor, QPointF(50.5, 50.5), MapTool::Fill, false);
        gesture.release(map.editor, QPointF(50.5, 50.5));
        benchmark::DoNotOptimize(changed.data());
    }
}

} // namespace

BENCHMARK(BM_DragPaintMove)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragPaintMoveWholeWindow)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FillWholeMap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

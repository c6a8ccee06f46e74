// A pointer move over a full level canvas, with the picture and layer caches
// (only what changed is redrawn) and without them (the whole canvas redrawn,
// every picture read from disk, every tile copied), a drag step of a background placement at full capacity, and a
// pointer move with the armed object under it at each zoom, painted into a
// window-sized view as the canvas widget paints it.
#include "levels/canvas_zoom.h"
#include "levels/level_canvas.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvento;

namespace {

constexpr int level = 1;
constexpr int tile = 16;
constexpr int tilesAcross = 4; // 16 tiles per picture

// 100 background types with 100 x 100 maps of 16-pixel tiles, each from its own
// picture; 100 active types; 100 placements of each kind spread over the canvas.
struct FullLevel {
    QTemporaryDir dir;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Project> project = std::make_unique<Project>();

    FullLevel()
    {
        QDir(dir.path()).mkpath("program/objects");
        QDir(dir.path()).mkpath("game/objects");
        folder = std::make_unique<ProgramFolder>(dir.path() + "/program");
        Project& p = *project;
        p.projectDir = dir.path() + "/game";
        for (int j = 1; j <= capacity::backgroundTypes; ++j) {
            QImage tiles(tile * tilesAcross, tile * tilesAcross, QImage::Format_RGB32);
            for (int y = 0; y < tiles.height(); ++y)
                for (int x = 0; x < tiles.width(); ++x)
                    tiles.setPixel(x, y, qRgb((x * 16 + j) % 256, (y * 16) % 256, (j * 37) % 256));
            const QString name = QStringLiteral("fon%1").arg(j);
            tiles.save(folder->objectFile(name + ".png"), "PNG");
            tiles.scaled(38, 40).save(QDir(p.projectDir + "/objects").filePath(name + ".bmp"), "BMP");
            BackgroundType& type = p.addBackgroundType(level);
            p.objectCounter[level] += 1;
            type.fileName = name + ".obf";
            type.bitmapName = name + ".bmp";
            type.pictureName = name + ".png";
            type.tilesPicture = name + ".png";
            type.tileWidth = tile;
            type.tileHeight = tile;
            type.columns = capacity::mapColumns;
            type.rows = capacity::mapRows;
            for (int r = 1; r <= type.rows; ++r)
                for (int c = 1; c <= type.columns; ++c)
                    type.cells(r, c) = 1 + (r * 3 + c + j) % (tilesAcross * tilesAcross);
            type.objectId = p.objectCounter[level];
            type.typeIndex = j;
            type.loaded = true;
        }
        for (int t = 1; t <= capacity::activeTypes; ++t) {
            QImage frame(32, 32, QImage::Format_RGB32);
            frame.fill(QColor((t * 53) % 256, 100, 200));
            const QString name = QStringLiteral("hero%1").arg(t);
            frame.save(QDir(p.projectDir + "/objects").filePath(name + ".bmp"), "BMP");
            // The strip beside it, two frames with transparency round them:
            // sprites are drawn from it.
            QImage strip(64, 32, QImage::Format_ARGB32);
            strip.fill(Qt::transparent);
            for (int y = 4; y < 28; ++y)
                for (int x = 4; x < 60; ++x)
                    strip.setPixelColor(x, y, QColor((t * 53) % 256, 100, 200));
            strip.save(QDir(p.projectDir + "/objects").filePath(name + ".png"), "PNG");
            ActiveType& type = p.addActiveType(level);
            p.objectCounter[level] += 1;
            type.fileName = name + ".oba";
            type.bitmapName = name + ".bmp";
            type.objectId = p.objectCounter[level];
            type.typeIndex = t;
        }
        for (int i = 1; i <= capacity::backgroundPlaced; ++i) {
            PlacedBackground& placed = p.addBackgroundPlacement(level);
            const BackgroundType& type = p.backgroundTypes[level][i];
            placed.typeText = QString::number(i);
            placed.x = (i % 10) * 90 - 300;
            placed.y = (i / 10) * 90 - 300;
            placed.objectId = type.objectId;
            placed.typeIndex = i;
            placed.bitmapName = type.bitmapName;
            placed.present = true;
        }
        for (int i = 1; i <= capacity::activePlaced; ++i) {
            PlacedActive& placed = p.addActivePlacement(level);
            const ActiveType& type = p.activeTypes[level][i];
            placed.typeText = QString::number(i);
            placed.x = (i % 10) * 95 + 10;
            placed.y = (i / 10) * 95 + 10;
            placed.objectId = type.objectId;
            placed.typeIndex = i;
            placed.bitmapName = type.bitmapName;
            placed.present = true;
        }
    }
};

FullLevel& fullLevel()
{
    static FullLevel level;
    return level;
}

void pointerMoves(benchmark::State& state, bool caching)
{
    FullLevel& f = fullLevel();
    LevelCanvas canvas(*f.project, *f.folder, caching);
    canvas.start();
    int step = 0;
    for (auto _ : state) {
        ++step;
        canvas.mouseMove(300 + step % 200, 400 + step % 100);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    if (!canvas.problems().isEmpty())
        state.SkipWithError(canvas.problems().first().toStdString().c_str());
}

void BM_PointerMoveCached(benchmark::State& state) { pointerMoves(state, true); }
void BM_PointerMoveUncached(benchmark::State& state) { pointerMoves(state, false); }

// Dragging background placement 50, in the middle of the stack.
void BM_BackgroundDragCached(benchmark::State& state)
{
    FullLevel& f = fullLevel();
    LevelCanvas canvas(*f.project, *f.folder, true);
    canvas.start();
    const PlacedBackground& placed = f.project->backgroundPlaced[level][50];
    const int x = placed.x + 5, y = placed.y + 5;
    canvas.mouseMove(x, y);
    canvas.mouseDown(x, y);
    int step = 0;
    for (auto _ : state) {
        ++step;
        canvas.mouseMove(x + step % 50, y + step % 30);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    canvas.mouseUp(x, y);
}

// A pointer move over the zoomed canvas with an active type armed: the model
// redraws, the faint preview follows, and the widget scales the changed part
// of the canvas under a 1280 × 800 window into it.
void BM_ZoomedPointerMove(benchmark::State& state)
{
    FullLevel& f = fullLevel();
    LevelCanvas canvas(*f.project, *f.folder, true);
    canvas.start();
    // The palette lists the 100 background types first: slot 101 is the first active type.
    const QPoint slot = ObjectPalette::cellRect(capacity::backgroundTypes + 1).center();
    canvas.paletteMove(slot.x(), slot.y());
    canvas.paletteRelease();
    CanvasZoom zoom;
    zoom.setPercent(static_cast<int>(state.range(0)));
    QImage view(1280, 800, QImage::Format_RGB32);
    // The window shows the middle of the level.
    const int side = zoom.viewSide(1000);
    const QPoint origin(qMax(0, side / 2 - 640), qMax(0, side / 2 - 400));
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPoint at = zoom.toLevel(QPointF(origin.x() + 400 + step % 300, origin.y() + 300 + step % 200));
        canvas.mouseMove(at.x(), at.y());
        // The widget repaints the changed part of the canvas that the window shows.
        QPainter painter(&view);
        painter.translate(-origin);
        for (const QRect& r : zoom.viewArea(canvas.changedArea()) & QRect(origin, view.size()))
            paintZoomedCanvas(painter, canvas.image(), zoom, r);
        painter.end();
        benchmark::DoNotOptimize(view.constBits());
    }
    if (!canvas.editing().active.placing)
        state.SkipWithError("the active type was not armed");
    if (!canvas.problems().isEmpty())
        state.SkipWithError(canvas.problems().first().toStdString().c_str());
}

} // namespace

BENCHMARK(BM_ZoomedPointerMove)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PointerMoveCached)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PointerMoveUncached)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BackgroundDragCached)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

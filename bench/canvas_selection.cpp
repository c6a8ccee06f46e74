// The level canvas with everything selected: a drag step that moves all 200
// placements of a full level (every one redrawn where it lands), and a
// rubber band step over the whole level, at full capacity.
#include "levels/level_canvas.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvento;

namespace {

// Times the two pointer gestures that touch a whole selection, without a window: the benchmarks
// feed mouse events straight to a LevelCanvas and read its image after each one. Each run builds
// its own project on disk in a temporary folder before the timed loop, because a drag rewrites the
// placements. Selection happens through the same press, move and release calls that are measured,
// so each benchmark checks that all 200 placements were caught and reports an error otherwise.
constexpr int level = 1;

// 10 background types of 20 x 20 maps of 16-pixel tiles and 10 active types;
// 100 placements of each kind spread over the canvas.
struct SelectedLevel {
    // Declared first so that it is destroyed last: the folder and its pictures are removed only
    // after the project and program folder objects are gone.
    QTemporaryDir dir;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Project> project = std::make_unique<Project>();

    SelectedLevel()
    {
        // QImage::save creates no folders and its result is ignored below, so both must exist
        // before the first picture is written.
        QDir(dir.path()).mkpath("program/objects");
        QDir(dir.path()).mkpath("game/objects");
        folder = std::make_unique<ProgramFolder>(dir.path() + "/program");
        Project& p = *project;
        p.projectDir = dir.path() + "/game";
        for (int j = 1; j <= 10; ++j) {
            QImage tiles(64, 64, QImage::Format_RGB32);
            tiles.fill(QColor(j * 20, 80, 160));
            const QString name = QStringLiteral("fon%1").arg(j);
            // The same picture goes to two places: tilesPicture names the PNG in the program
            // folder, bitmapName the BMP in the project's objects.
            tiles.save(folder->objectFile(name + ".png"), "PNG");
            tiles.save(QDir(p.projectDir + "/objects").filePath(name + ".bmp"), "BMP");
            BackgroundType& type = p.addBackgroundType(level);
            p.objectCounter[level] += 1;
            type.fileName = name + ".obf";
            type.bitmapName = name + ".bmp";
            type.tilesPicture = name + ".png";
            type.tileWidth = 16;
            type.tileHeight = 16;
            type.columns = 20;
            type.rows = 20;
            // A 64 x 64 picture holds 4 x 4 tiles of 16 pixels, and the formula stays within 1 to
            // 16: cell (1, 1) gets 3, cell (8, 8) gets 1.
            for (int r = 1; r <= type.rows; ++r)
                for (int c = 1; c <= type.columns; ++c)
                    type.cells(r, c) = 1 + (r + c) % 16;
            type.objectId = p.objectCounter[level];
            type.typeIndex = j;
            type.loaded = true;

            QImage frame(32, 32, QImage::Format_RGB32);
            frame.fill(QColor(200, j * 20, 60));
            const QString hero = QStringLiteral("hero%1").arg(j);
            frame.save(QDir(p.projectDir + "/objects").filePath(hero + ".bmp"), "BMP");
            ActiveType& active = p.addActiveType(level);
            p.objectCounter[level] += 1;
            active.fileName = hero + ".oba";
            active.bitmapName = hero + ".bmp";
            active.objectId = p.objectCounter[level];
            active.typeIndex = j;
        }
        for (int i = 1; i <= capacity::backgroundPlaced; ++i) {
            // Placements take the ten types in turn: i = 1 uses type 2, i = 10 wraps to type 1.
            const int t = 1 + i % 10;
            PlacedBackground& placed = p.addBackgroundPlacement(level);
            placed.typeText = QString::number(t);
            placed.x = (i % 10) * 90 + 5;
            placed.y = (i / 10) * 90 + 5;
            placed.objectId = p.backgroundTypes[level][t].objectId;
            placed.typeIndex = t;
            placed.bitmapName = p.backgroundTypes[level][t].bitmapName;
            placed.present = true;
        }
        for (int i = 1; i <= capacity::activePlaced; ++i) {
            const int t = 1 + i % 10;
            PlacedActive& placed = p.addActivePlacement(level);
            placed.typeText = QString::number(t);
            placed.x = (i % 10) * 95 + 10;
            placed.y = (i / 10) * 95 + 10;
            placed.objectId = p.activeTypes[level][t].objectId;
            placed.typeIndex = t;
            placed.bitmapName = p.activeTypes[level][t].bitmapName;
            placed.present = true;
        }
    }
};

// Selects every placement with a band from outside the level's corner.
void selectAll(LevelCanvas& canvas)
{
    canvas.mouseMove(-50, -50);
    canvas.mouseDown(-50, -50);
    canvas.mouseMove(1200, 1200);
    canvas.mouseUp(1200, 1200);
}

void BM_SelectionDrag(benchmark::State& state)
{
    SelectedLevel f;
    LevelCanvas canvas(*f.project, *f.folder, true);
    canvas.start();
    selectAll(canvas);
    // SkipWithError does not leave the function: the timed loop then runs no iterations, but the
    // lines around it still execute.
    if (canvas.selected().size() != 200)
        state.SkipWithError("not everything was selected");
    const PlacedActive& grip = f.project->activePlaced[level][55];
    // Copied before the press, because grip refers to the live placement, which the drag moves.
    // Placement 55 starts at (485, 485), so the pointer grips at (490, 490).
    const int x = grip.x + 5, y = grip.y + 5;
    canvas.mouseMove(x, y);
    canvas.mouseDown(x, y);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The offset changes on every step, so no move is empty, yet stays below 40 and 30 pixels;
        // the path repeats after 120 steps.
        canvas.mouseMove(x + step % 40, y + step % 30);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    canvas.mouseUp(x, y);
}

void BM_RubberBand(benchmark::State& state)
{
    SelectedLevel f;
    LevelCanvas canvas(*f.project, *f.folder, true);
    canvas.start();
    canvas.mouseMove(-50, -50);
    canvas.mouseDown(-50, -50);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The corner never comes nearer than (1000, 1000). The lowest placement, active 100,
        // starts at y = 960 and its 32-pixel picture ends at 992, inside the band.
        canvas.mouseMove(1000 + step % 100, 1000 + step % 50);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    canvas.mouseUp(1000, 1000);
    if (canvas.selected().size() != 200)
        state.SkipWithError("the band did not select everything");
}

} // namespace

BENCHMARK(BM_SelectionDrag)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RubberBand)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

// Conversion of a project filled to capacity: 20 levels, each with 100
// background and 100 active types (100 x 100 tile maps), 100 placements of
// each kind and 20 event rows of 20 actions. Argument 0: every level imports
// its own 200 objects (4000 pictures); argument 1: every level imports the same
// 200 objects of the library (200 pictures).
// BM_ConvertProject is the whole conversion into empty src and res folders;
// BM_ConvertUnchanged converts again a project converted before and not
// changed since; BM_ReencodePictures the picture part of a cold conversion
// alone; BM_GenerateTexts builds the Java text without writing it.
#include "codegen/converter.h"
#include "codegen/level_class.h"
#include "codegen/level_data_class.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

using namespace karvento;

namespace {

// Measures the converter on a project built in memory at full capacity, with its source pictures
// written to a temporary folder. FullProject builds the model once for each argument, and
// fullProject hands the same instance to every benchmark, so files left in res and src by one
// benchmark are still there for the next. The cold benchmarks therefore call forgetConversion with
// the timer paused, the unchanged one converts once before timing, and the text one only reads the
// model.
void savePicture(const QString& path, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Only the seed modulo 256 affects the colours, so pictures with different names can be
    // identical: seeds 1001 and 2025 (level 1 type 1 and level 2 type 25) give the same pixels.
    // Every fifth diagonal is fully transparent, which gives the encoder real alpha to handle.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7 + seed) & 255, (y * 13 + seed * 3) & 255, ((x ^ y) + seed) & 255,
                                       (x + y) % 5 == 0 ? 0 : 255));
    image.save(path, "PNG");
}

struct FullProject {
    QTemporaryDir dir;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Project> project = std::make_unique<Project>();

    explicit FullProject(bool sharedObjects)
    {
        const QString home = dir.filePath(QStringLiteral("home"));
        folder = std::make_unique<ProgramFolder>(home);
        QDir().mkpath(folder->draft());
        // The file is closed, and its buffer flushed, when the constructor returns, so the
        // template is complete on disk before any conversion can read it.
        QFile levelTemplate(folder->draftFile(QStringLiteral("Etap0.java")));
        levelTemplate.open(QIODevice::WriteOnly);
        for (int i = 0; i < 40; ++i)
            levelTemplate.write("    Etap0data etap0data = new Etap0data(); // a line of the level template\r\n");

        Project& p = *project;
        p.projectDir = dir.filePath(QStringLiteral("project"));
        for (const char* sub : {"objects", "res", "src"})
            QDir().mkpath(p.projectDir + QLatin1Char('/') + QLatin1String(sub));
        const QString objects = p.projectDir + QStringLiteral("/objects/");

        // Ends only because addLevel raises levelCount; the loop below relies on every level up to
        // the capacity existing.
        while (p.levelCount < capacity::levels)
            p.addLevel();
        for (int level = 1; level <= capacity::levels; ++level) {
            for (int t = 1; t <= capacity::backgroundTypes; ++t) {
                BackgroundType& type = p.addBackgroundType(level);
                // With shared objects type 7 is fon_0_7 on every level; otherwise level 3 calls it
                // fon_3_7. The map below depends on the type but not on the level, so levels
                // sharing a name also agree on its contents.
                const QString name = QStringLiteral("fon_%1_%2").arg(sharedObjects ? 0 : level).arg(t);
                type.fileName = name + QStringLiteral(".obf");
                type.pictureName = name + QStringLiteral(".png");
                type.tileWidth = 16;
                type.tileHeight = 16;
                type.columns = capacity::mapColumns;
                type.rows = capacity::mapRows;
                for (int r = 1; r <= type.rows; ++r)
                    for (int c = 1; c <= type.columns; ++c)
                        type.cells(r, c) = (r * 31 + c * 7 + t) % 8;
                type.typeIndex = t;
                type.objectId = ++p.objectCounter[level];
                type.obstacle = t % 2;
                // Shared names point to the same file on all levels, so level 1 writes it once and
                // the others reuse it.
                if (level == 1 || !sharedObjects)
                    savePicture(objects + type.pictureName, 64, 32, level * 1000 + t);
            }
            for (int t = 1; t <= capacity::activeTypes; ++t) {
                ActiveType& type = p.addActiveType(level);
                const QString name = QStringLiteral("active_%1_%2").arg(sharedObjects ? 0 : level).arg(t);
                type.fileName = name + QStringLiteral(".oba");
                type.pictureName = name + QStringLiteral(".png");
                // Four frames of 16 x 16 fill exactly the 64 x 16 strip saved below; change these
                // sizes together.
                type.frameWidth = 16;
                type.frameHeight = 16;
                type.frameCount = 4;
                // Fills every animation slot with a value from 0 to 4: slot, direction, kind and
                // type all 1 give 4.
                for (int s = 1; s <= capacity::frameSlots; ++s)
                    for (int d = 1; d <= capacity::directions; ++d)
                        for (int k = 1; k <= capacity::animKinds; ++k)
                            type.anim(s, d, k) = (s + d + k + t) % 5;
                type.typeIndex = t;
                type.objectId = ++p.objectCounter[level];
                p.activeState[level].typeMoveKind[t] = t % 4;
                if (level == 1 || !sharedObjects)
                    savePicture(objects + type.pictureName, 64, 16, level * 1000 + 500 + t);
            }
            for (int i = 1; i <= capacity::backgroundPlaced; ++i) {
                PlacedBackground& placed = p.addBackgroundPlacement(level);
                // Placement i uses type i, so the placement capacity must not exceed the type
                // capacity, or objectId would be read from a type that was never filled. The
                // active placements below rely on the same rule.
                placed.typeIndex = i;
                placed.typeText = QString::number(i);
                placed.objectId = p.backgroundTypes[level][i].objectId;
                placed.x = i * 16;
                placed.y = i * 8;
                placed.present = true;
            }
            for (int i = 1; i <= capacity::activePlaced; ++i) {
                PlacedActive& placed = p.addActivePlacement(level);
                placed.typeIndex = i;
                placed.typeText = QString::number(i);
                placed.objectId = p.activeTypes[level][i].objectId;
                placed.x = i * 3;
                placed.y = i * 5;
                placed.present = true;
            }
            // The number in the code and the object list must agree: row 3 tests kr3 and lists
            // object 3, and its action 5 uses kr5 and lists object 5.
            for (int r = 1; r <= capacity::eventRowsShown; ++r) {
                EventRow& row = p.events[level][r];
                row.kind = QStringLiteral("event");
                row.conditionText = QStringLiteral("Столкновение");
                row.conditionCode = QStringLiteral("((obj_x[kr%1]>10)&(obtime<100))").arg(r);
                row.conditionObjects[1] = QString::number(r);
                for (int c = 1; c <= capacity::actionColumns; ++c) {
                    row.actionText[c] = QStringLiteral("Уничтожить объект");
                    row.actionCode[c] = QStringLiteral("{life=life-1;obj_dead[kr%1]=true;}").arg(c);
                    row.actionObjects[c][1] = QString::number(c);
                }
            }
            // Both counts are equal because every row filled above is of the kind "event".
            p.rowCount[level] = capacity::eventRowsShown;
            p.eventCount[level] = capacity::eventRowsShown;
        }
    }
};

FullProject& fullProject(const benchmark::State& state)
{
    // Function statics are built on first use, so a filtered run pays only for the project it
    // needs. Callers fetch it before their timed loop, which keeps the construction out of the
    // results, and the temporary folder lives until the program exits.
    if (state.range(0) == 0) {
        static FullProject ownObjects(false);
        return ownObjects;
    }
    static FullProject sharedObjects(true);
    return sharedObjects;
}

// Empties src and res, as before the first conversion of a project.
void forgetConversion(const FullProject& f)
{
    // The objects folder is left alone: it holds the source pictures, which are written only once.
    // removeRecursively deletes the folder itself too, hence the mkpath after it.
    for (const char* sub : {"res", "src"}) {
        QDir dir(f.project->projectDir + QLatin1Char('/') + QLatin1String(sub));
        dir.removeRecursively();
        QDir().mkpath(dir.path());
    }
    // The removals reach the disk here, outside the timing: a new project's
    // conversion has no such backlog for its one sync to wait for.
    ::sync();
}

void BM_ConvertProject(benchmark::State& state)
{
    FullProject& f = fullProject(state);
    qint64 files = 0;
    for (auto _ : state) {
        // Clearing belongs inside the loop, since each conversion fills the folders again and a
        // second pass would no longer be cold.
        state.PauseTiming();
        forgetConversion(f);
        state.ResumeTiming();
        files = convertProject(*f.project, *f.folder).size();
    }
    state.counters["files"] = static_cast<double>(files);
}
// CPU time is counted for the whole process, so work on other threads is included, while real time
// also shows waiting for the disk. One iteration for each of five repetitions keeps the slow runs
// few.
BENCHMARK(BM_ConvertProject)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ConvertUnchanged(benchmark::State& state)
{
    FullProject& f = fullProject(state);
    // Untimed first conversion, so the result does not depend on which benchmarks ran before or
    // were filtered out.
    convertProject(*f.project, *f.folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(convertProject(*f.project, *f.folder).size());
}
BENCHMARK(BM_ConvertUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReencodePictures(benchmark::State& state)
{
    FullProject& f = fullProject(state);
    for (auto _ : state) {
        state.PauseTiming();
        forgetConversion(f);
        state.ResumeTiming();
        // Planning is timed together with the pictures, and so is the commit of the staged files;
        // a new staged set for each pass keeps earlier pictures out of it.
        const ConversionPlan plan = planConversion(*f.project, *f.folder);
        StagedFileSet staged;
        benchmark::DoNotOptimize(copyPictures(plan, staged).size());
        staged.commit();
    }
}
BENCHMARK(BM_ReencodePictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GenerateTexts(benchmark::State& state)
{
    FullProject& f = fullProject(state);
    const Project& p = *f.project;
    qint64 bytes = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the size of one generation and not the sum
        // over all iterations.
        bytes = 0;
        for (int level = 1; level <= p.levelCount; ++level) {
            bytes += levelDataClass(p, level, levelPlacements(p, level)).size();
            bytes += levelEventCode(p, level).size();
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
// The two projects differ only in object and picture names, so a single argument is enough for the
// text.
BENCHMARK(BM_GenerateTexts)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

// One undo step of each editor at full tables: the copies recordChange takes
// before and after a change, and an undo and redo of it. A full sheet (20 rows,
// every action cell filled) and a full level (100 placements of each kind).
#include "events/event_sheet.h"
#include "events/sheet_undo.h"
#include "levels/level_undo.h"
#include "model/project.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

using namespace karvento;

namespace {

Project fullSheet()
{
    Project p;
    EventSheet sheet(p);
    for (int r = 1; r <= 20; ++r) {
        sheet.beginNewRow();
        sheet.finishNewRow(BuiltCondition{QStringLiteral("жизни < %1").arg(r), QStringLiteral("(life<%1)").arg(r),
                                          {QStringLiteral("1"), QStringLiteral("2")}, false});
        for (int c = 1; c <= 20; ++c) {
            sheet.setCurrentCell(SheetCell{c, r});
            sheet.putAction(BuiltAction{QStringLiteral("жизни = %1").arg(c), QStringLiteral("{life=%1;}").arg(c),
                                        {QString::number(c)}});
        }
    }
    return p;
}

Project fullLevel()
{
    Project p;
    for (int i = 1; i <= capacity::activePlaced; ++i) {
        PlacedActive& a = p.addActivePlacement(1);
        a.typeText = QStringLiteral("1");
        a.bitmapName = QStringLiteral("hero.bmp");
        a.x = i;
        a.present = true;
        PlacedBackground& b = p.addBackgroundPlacement(1);
        b.typeText = QStringLiteral("1");
        b.bitmapName = QStringLiteral("tiles.bmp");
        b.x = i;
        b.present = true;
    }
    return p;
}

// Moving a row of a full sheet as one step, then undoing and redoing it.
void sheetStep(benchmark::State& state)
{
    Project p = fullSheet();
    EventSheet sheet(p);
    QUndoStack stack;
    stack.setUndoLimit(10); // the loop would pile up steps otherwise
    for (auto _ : state) {
        recordChange(&stack, QStringLiteral("вниз"), sheetAccess(p, 1, {}), [&] { sheet.moveRow(1, 1); });
        stack.undo();
        stack.redo();
    }
}
BENCHMARK(sheetStep);

// A drag step of a full level: the copies before and after, undo and redo.
void levelStep(benchmark::State& state)
{
    Project p = fullLevel();
    QUndoStack stack;
    stack.setUndoLimit(10);
    for (auto _ : state) {
        recordChange(&stack, QStringLiteral("перемещение объекта"), placementsAccess(p, 1, {}),
                     [&] { p.activePlaced[1][50].x += 1; });
        stack.undo();
        stack.redo();
    }
}
BENCHMARK(levelStep);

} // namespace

BENCHMARK_MAIN();

// Undo and redo of every kind of project edit: random sequences of edits on a
// small project, each made through the same undo access the editors use,
// are undone step by step back to the bytes the project file had before them
// and redone step by step to the edited bytes.
#include "codegen/project_fixture.h"
#include "events/sheet_recipes.h"
#include "events/sheet_undo.h"
#include "formats/project_format.h"
#include "levels/level_undo.h"

#include <QRandomGenerator>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using namespace karvento;
using namespace sheet_recipes;

// A table of edit kinds drives a random walk over a two-level project: each kind changes the sheet
// or the level tables through recordChange, and the project's saved bytes are kept after each step
// made. The undo stack is then walked to its bottom and back to its top, with the bytes compared
// at each stop. The kinds share editedLevel, which one of them switches, so neighbouring steps may
// belong to different levels. A separate test uses the level count alone to check merging, empty
// changes, a change that throws and the clean mark.
class UndoEditsTest : public QObject {
    Q_OBJECT
private slots:
    void randomEditsUndoAndRedo_data();
    void randomEditsUndoAndRedo();
    void mergedStepsAndNoOps();
};

namespace {

// One kind of edit: makes a random edit of its kind as one undo step, or
// returns false where the project offers nothing to edit that way.
struct EditKind {
    // Data rows choose kinds by this name, and a failed undo or redo is reported with it.
    const char* name;
    // True has to mean exactly one new step on the stack, because the test stores one state for
    // each true.
    std::function<bool(Project&, QUndoStack&, QRandomGenerator&)> edit;
};

// The level the random edits land on, as the script editor's selection would choose it.
int editedLevel = 1;

// Both ends are included: from 1 to 3 draws bounded(3), which is 0 to 2, and adds 1. An empty
// range must be ruled out by the caller.
int pick(QRandomGenerator& random, int from, int to) { return from + int(random.bounded(to - from + 1)); }

// Sheet edits of the current level, through the sheet's undo access.
template <typename Change>
bool onSheet(Project& p, QUndoStack& stack, const char* text, Change&& change)
{
    EventSheet sheet(p, editedLevel);
    // The access is made for the level selected now. While undoing, editedLevel holds whichever
    // level was switched to last, so a step can't look its level up there.
    return recordChange(&stack, QString::fromUtf8(text), sheetAccess(p, editedLevel, {}),
                        [&] { change(sheet); });
}

// Unlike onSheet, the change gets no argument: it writes to the project's tables itself, and the
// access supplies the snapshots around it.
template <typename Change>
bool onLevel(Project& p, QUndoStack& stack, const char* text, Change&& change)
{
    return recordChange(&stack, QString::fromUtf8(text), placementsAccess(p, editedLevel, {}), change);
}

// Rows count from 1, so this is also the last valid row number.
int rows(const Project& p) { return p.rowCount[editedLevel]; }

const QList<EditKind>& editKinds()
{
    // Static, so the pointers to its elements that the test collects stay valid.
    static const QList<EditKind> kinds = {
        {"new row", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             // Keeps the sheet small; "copy row" stops at the same 20.
             if (rows(p) >= 20)
                 return false;
             const QString spec(QChar("ABCD"[r.bounded(4)]));
             return onSheet(p, s, "новая строка", [&](EventSheet& sheet) { typeRows(sheet, {spec}); });
         }},
        {"delete row", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             // The count is tested first, so an empty sheet never asks pick for a row between 1
             // and 0.
             return rows(p) > 0
                 && onSheet(p, s, "удаление строки", [&](EventSheet& sheet) { sheet.deleteRow(pick(r, 1, rows(p))); });
         }},
        {"move row", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return rows(p) > 1 && onSheet(p, s, "перемещение строки", [&](EventSheet& sheet) {
                        // The last row is left out because the move is downwards: with 3 rows, row
                        // 1 or 2 is drawn.
                        const int row = pick(r, 1, rows(p) - 1);
                        sheet.moveRow(row, 1);
                    });
         }},
        {"copy row", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return rows(p) > 0 && rows(p) < 20
                 && onSheet(p, s, "копирование строки", [&](EventSheet& sheet) { sheet.copyRow(pick(r, 1, rows(p))); });
         }},
        {"change condition", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return rows(p) > 0 && onSheet(p, s, "изменение условия", [&](EventSheet& sheet) {
                        // The letter drawn may be the one the row already has. A change that
                        // alters nothing is no step, and the loop tries again.
                        sheet.changeCondition(pick(r, 1, rows(p)), recipe(QChar("ABCD"[r.bounded(4)])).condition);
                    });
         }},
        {"put action", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return rows(p) > 0 && onSheet(p, s, "новое действие", [&](EventSheet& sheet) {
                        // putAction takes no position and works on the current cell, so the cell
                        // is set first. SheetCell has the column before the row, the reverse of
                        // hasAction and replaceAction.
                        sheet.setCurrentCell(SheetCell{6, pick(r, 1, rows(p))});
                        // Either a plain number or an expression that names a variable.
                        sheet.putAction(lives(r.bounded(2) ? "3" : "жизни + 1"));
                    });
         }},
        {"change action", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return rows(p) > 0 && onSheet(p, s, "изменение действия", [&](EventSheet& sheet) {
                        const int row = pick(r, 1, rows(p));
                        // With no action in column 6 the change does nothing, so no step is
                        // recorded.
                        if (sheet.hasAction(row, 6))
                            sheet.replaceAction(row, 6, lives("9"));
                    });
         }},
        {"delete action", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return rows(p) > 0 && onSheet(p, s, "удаление действия", [&](EventSheet& sheet) {
                        sheet.deleteAction(pick(r, 1, rows(p)), QList<int>{3, 6, 8, 9}[r.bounded(4)]);
                    });
         }},
        {"place", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return onLevel(p, s, "размещение объекта", [&] {
                 const int l = editedLevel;
                 if (r.bounded(2)) {
                     PlacedActive& a = p.addActivePlacement(l);
                     // Starts from default values, so that the fields not set below don't depend
                     // on what the slot held before.
                     a = PlacedActive();
                     a.typeIndex = pick(r, 1, p.activeState[l].typeCount);
                     // The type is held as a number and as text, and the two must agree; the id
                     // and bitmap name are copied from the same type entry.
                     a.typeText = QString::number(a.typeIndex);
                     a.objectId = p.activeTypes[l][a.typeIndex].objectId;
                     a.bitmapName = p.activeTypes[l][a.typeIndex].bitmapName;
                     a.x = pick(r, 0, 300);
                     a.y = pick(r, 0, 300);
                     a.present = true;
                 } else {
                     PlacedBackground& b = p.addBackgroundPlacement(l);
                     b = PlacedBackground();
                     // The fixture gives each of the two levels a single background type.
                     b.typeIndex = 1;
                     b.typeText = QStringLiteral("1");
                     b.objectId = p.backgroundTypes[l][1].objectId;
                     b.bitmapName = p.backgroundTypes[l][1].bitmapName;
                     b.x = pick(r, 0, 300);
                     b.present = true;
                 }
             });
         }},
        {"move", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             const int count = p.activeState[editedLevel].placedCount;
             return count > 0 && onLevel(p, s, "перемещение объекта", [&] {
                        PlacedActive& a = p.activePlaced[editedLevel][pick(r, 1, count)];
                        a.x += pick(r, -20, 20);
                        // At least 1 is added to y, so the move changes something even when the x
                        // offset is 0.
                        a.y += pick(r, 1, 20);
                    });
         }},
        {"delete", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             const int count = p.backgroundState[editedLevel].placedCount;
             return count > 0 && onLevel(p, s, "удаление фона", [&] {
                        // Only the flag is cleared; placedCount and the other indexes stay. The
                        // same piece can be drawn again, and then nothing changes and no step is
                        // made.
                        p.backgroundPlaced[editedLevel][pick(r, 1, count)].present = false;
                    });
         }},
        {"properties", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return onLevel(p, s, "свойства объекта", [&] {
                 const int l = editedLevel;
                 p.activeState[l].typeMoveKind[pick(r, 1, 2)] = pick(r, 1, 3);
                 // Flips between 0 and 1, so this is a change even when the movement kind drawn is
                 // the one already set.
                 p.backgroundTypes[l][1].obstacle = 1 - p.backgroundTypes[l][1].obstacle;
             });
         }},
        {"indicator", [](Project& p, QUndoStack& s, QRandomGenerator& r) {
             return onLevel(p, s, "перемещение индикатора", [&] {
                 p.indicators[editedLevel].x = pick(r, 0, 100);
                 p.indicators[editedLevel].y = pick(r, 0, 100);
             });
         }},
        {"new level", [](Project& p, QUndoStack& s, QRandomGenerator&) {
             // The snapshot for this step is the level count, not the tables of the level.
             return p.levelCount < capacity::levels
                 && recordChange(&s, QStringLiteral("новый уровень"), levelCountAccess(p, {}), [&] { p.addLevel(); });
         }},
        {"switch level", [](Project& p, QUndoStack&, QRandomGenerator& r) {
             // Not an edit: later edits land on another level's tables.
             editedLevel = pick(r, 1, std::min(p.levelCount, 2));
             // False keeps the switch out of the stored states. The choice stays within levels 1
             // and 2, the ones the fixture fills: "place" and "properties" rely on object types
             // being there.
             return false;
         }},
    };
    return kinds;
}

// States are compared as saved bytes under one fixed header, so a difference that saving doesn't
// write goes unnoticed here.
QByteArray bytesOf(const Project& p) { return projectFileBytes(p, savedProjectHeader); }

} // namespace

void UndoEditsTest::randomEditsUndoAndRedo_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QStringList all;
    for (const EditKind& k : editKinds())
        all << k.name;
    // Both sheet lists include "new row", so that deletions don't leave the other kinds without
    // rows to work on.
    const QStringList sheetRows{"new row", "delete row", "move row", "copy row", "change condition"};
    const QStringList sheetActions{"new row", "put action", "change action", "delete action", "delete row"};
    const QStringList level{"place", "move", "delete", "properties", "indicator"};
    QTest::newRow("sheet rows") << sheetRows << 1u << 60;
    QTest::newRow("sheet actions") << sheetActions << 2u << 60;
    QTest::newRow("level editor") << level << 3u << 60;
    QTest::newRow("levels and switching") << QStringList{"new level", "switch level", "new row", "place"} << 4u << 40;
    // The same kinds in three different orders; a fixed seed lets a failing sequence be run again.
    for (quint32 seed : {5u, 6u, 7u})
        QTest::newRow(qPrintable(QStringLiteral("everything, seed %1").arg(seed))) << all << seed << 120;
}

void UndoEditsTest::randomEditsUndoAndRedo()
{
    QFETCH(QStringList, kinds);
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    ProjectFixture fixture;
    Project& p = *fixture.project;
    p.levelCount = 2;
    for (int level : {1, 2}) {
        // One background and two active types on each level: the type numbers drawn in the edit
        // kinds depend on these counts.
        fixture.addBackground(level, QStringLiteral("tiles%1").arg(level), 2, 2, false);
        fixture.addActive(level, QStringLiteral("hero%1").arg(level), false);
        fixture.addActive(level, QStringLiteral("beetle%1").arg(level), false);
        // Something on the sheet and the level from the start.
        EventSheet sheet(p, level);
        typeRows(sheet, {"A", "C"});
    }
    // The variable is global and would otherwise keep the level the previous data row ended on.
    editedLevel = 1;

    QList<const EditKind*> chosen;
    for (const EditKind& k : editKinds())
        if (kinds.contains(k.name))
            chosen << &k;
    // A misspelt name in a data row would otherwise just leave that kind out.
    QCOMPARE(chosen.size(), kinds.size());

    QRandomGenerator random(seed);
    QUndoStack stack;
    // states[0] is the project before any edit and states[i] the project after step i, which
    // made[i - 1] names.
    QList<QByteArray> states{bytesOf(p)};
    QStringList made;
    int changedFile = 0;
    // Attempts that make no step don't count towards steps, so the cap ends the loop when the
    // kinds run out of edits: 1200 attempts for 60 steps.
    for (int attempts = 0; stack.count() < steps && attempts < 20 * steps; ++attempts) {
        const EditKind& kind = *chosen[int(random.bounded(quint32(chosen.size())))];
        if (kind.edit(p, stack, random)) {
            states << bytesOf(p);
            made << kind.name;
            changedFile += states.last() != states[states.size() - 2] ? 1 : 0;
        }
    }
    // Fails if an edit reported true without a step, reported false with one, or merged into the
    // step before.
    QCOMPARE(stack.count(), states.size() - 1);
    QVERIFY(stack.count() >= steps / 2);
    // Most steps change what is saved: the comparison below has something to find.
    QVERIFY2(changedFile > stack.count() / 2, qPrintable(QString::number(changedFile)));

    const QByteArray edited = states.last();
    // count() includes undone steps, so it stays the same in both loops. With 60 steps, the first
    // undo takes back step 60 and must give states[59].
    for (int i = stack.count() - 1; i >= 0; --i) {
        stack.undo();
        QVERIFY2(bytesOf(p) == states[i], qPrintable(QStringLiteral("undo of step %1 (%2)").arg(i + 1).arg(made[i])));
    }
    for (int i = 1; i <= stack.count(); ++i) {
        stack.redo();
        QVERIFY2(bytesOf(p) == states[i], qPrintable(QStringLiteral("redo of step %1 (%2)").arg(i).arg(made[i - 1])));
    }
    QCOMPARE(bytesOf(p), edited);
}

void UndoEditsTest::mergedStepsAndNoOps()
{
    Project p;
    QUndoStack stack;
    // The snapshot is a plain int, so each step here holds level counts.
    SnapshotAccess<int> count = levelCountAccess(p, {});
    // A change that changes nothing is no step.
    QVERIFY(!recordChange(&stack, QStringLiteral("ничего"), count, [] {}));
    QCOMPARE(stack.count(), 0);
    // Steps with one merge id become one; the first value comes back on undo.
    for (int i = 0; i < 3; ++i)
        recordChange(&stack, QStringLiteral("новый уровень"), count, [&] { p.addLevel(); }, 7);
    QCOMPARE(stack.count(), 1);
    // A new project has one level, and three were added; the single undo below must go from 4
    // straight back to 1.
    QCOMPARE(p.levelCount, 4);
    stack.undo();
    QCOMPARE(p.levelCount, 1);
    stack.redo();
    QCOMPARE(p.levelCount, 4);
    // A change that fails half-way keeps what it did as a step and lets the error through.
    QVERIFY_THROWS_EXCEPTION(KarventoError, recordChange(&stack, QStringLiteral("два уровня"), count, [&] {
        // The level is added before the throw, so the step goes from 4 to 5 levels and its undo
        // returns to 4.
        p.addLevel();
        throw KarventoError(QStringLiteral("второй не поместился"));
    }));
    QCOMPARE(stack.count(), 2);
    stack.undo();
    QCOMPARE(p.levelCount, 4);
    // Saving marks the place that counts as unchanged.
    stack.setClean();
    // The clean mark is a position in the stack: redoing the failed change moves off it, and
    // undoing that returns to it.
    stack.redo();
    QVERIFY(!stack.isClean());
    stack.undo();
    QVERIFY(stack.isClean());
}

QTEST_APPLESS_MAIN(UndoEditsTest)
#include "undo_edits.moc"

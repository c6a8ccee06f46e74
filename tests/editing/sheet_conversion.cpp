// A sheet changed in place (rows deleted, moved, copied, conditions and
// actions changed) saves, reopens and converts exactly as the same rows typed
// afresh in their final order.
#include "codegen/level_class.h"
#include "codegen/level_data_class.h"
#include "events/sheet_recipes.h"
#include "formats/project_format.h"

#include <QtTest>

using namespace karvento;
using namespace sheet_recipes;

// Each data row pairs a list of short text commands with the row recipes the sheet should hold
// after them. One project gets rows A to D and then the commands in order, another gets the
// expected recipes typed straight in, and both pass through throughTheFile, so the saved bytes and
// the code generated from the reopened project are compared. A third project keeps the four rows
// as typed, to show that the commands changed the events code.
class SheetConversionTest : public QObject {
    Q_OBJECT
private slots:
    void editedConvertsAsTypedAfresh_data();
    void editedConvertsAsTypedAfresh();
};

namespace {

struct Converted {
    QByteArray file;
    QByteArray events;
    QByteArray data;
};

// Saved, read back into a new project and converted: what the game gets.
Converted throughTheFile(const Project& project, int level)
{
    Converted out;
    out.file = projectFileBytes(project, savedProjectHeader);
    Project reopened;
    // Conversion works from what these bytes hold, so anything saving dropped is gone from the
    // generated code too.
    readProjectBytes(reopened, out.file, QStringLiteral("/nowhere/project.prg"), [](Project&, int, const QString&) {});
    out.events = levelEventCode(reopened, level);
    out.data = levelDataClass(reopened, level, levelPlacements(reopened, level));
    return out;
}

} // namespace

void SheetConversionTest::editedConvertsAsTypedAfresh_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("delete") << QStringList{"del 2"} << QStringList{"A", "C", "D"};
    // Row numbers count in the sheet as the previous command left it: "down 1" gives B A C D, then
    // "up 4" lifts D to give B A D C.
    QTest::newRow("move") << QStringList{"down 1", "up 4"} << QStringList{"B", "A", "D", "C"};
    QTest::newRow("copy") << QStringList{"copy 3"} << QStringList{"A", "B", "C", "C", "D"};
    // Row 1 takes B's condition and a new action in column 6, row 2 loses column 3, and D goes.
    QTest::newRow("change and delete")
        << QStringList{"cond 1 B", "clear 2 3", "edit 1 6", "del 4"} << QStringList{"A~6/B", "B-3", "C"};
}

void SheetConversionTest::editedConvertsAsTypedAfresh()
{
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);
    Project edited;
    edited.levelCount = 2;
    EventSheet sheet(edited, 2);
    typeRows(sheet, {"A", "B", "C", "D"});
    for (const QString& op : ops) {
        // The words are a command, a row counted from 1 and, where needed, a recipe letter (cond)
        // or an action column (clear, edit).
        const QStringList w = op.split(' ');
        const int row = w[1].toInt();
        if (w[0] == "del")
            sheet.deleteRow(row);
        else if (w[0] == "up" || w[0] == "down")
            QVERIFY(sheet.moveRow(row, w[0] == "up" ? -1 : 1));
        else if (w[0] == "copy")
            sheet.copyRow(row);
        else if (w[0] == "cond")
            sheet.changeCondition(row, recipe(w[2].at(0)).condition);
        else if (w[0] == "clear")
            sheet.deleteAction(row, w[2].toInt());
        else if (w[0] == "edit")
            sheet.replaceAction(row, w[2].toInt(), lives("7"));
    }

    Project afresh;
    afresh.levelCount = 2;
    EventSheet fresh(afresh, 2);
    typeRows(fresh, expected);

    const Converted got = throughTheFile(edited, 2);
    const Converted want = throughTheFile(afresh, 2);
    QCOMPARE(got.file, want.file);
    QCOMPARE(got.events, want.events);
    QCOMPARE(got.data, want.data);

    // And the edits did reach the game: the sheet as first typed converts otherwise.
    Project original;
    original.levelCount = 2;
    EventSheet typed(original, 2);
    typeRows(typed, {"A", "B", "C", "D"});
    QVERIFY(throughTheFile(original, 2).events != got.events);
}

QTEST_APPLESS_MAIN(SheetConversionTest)
#include "sheet_conversion.moc"

// The sheet's object-list rule, hit test, new-row flow, placements and drawing.
#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/event_sheet.h"
#include "events/sheet_geometry.h"
#include "model/errors.h"

#include <QPainter>
#include <QtTest>

using namespace karvento;

using Slots = OneBased<QString, capacity::objectSlots>;

// Slots counts from 1 while QStringList counts from 0, hence the shift by one: values[0] lands in
// s[1]. Slots past the end of the list stay as constructed, so the list must not be longer than
// capacity::objectSlots.
static Slots slotsOf(const QStringList& values)
{
    Slots s;
    for (int i = 0; i < values.size(); ++i)
        s[i + 1] = values[i];
    return s;
}

// Reads every slot and then cuts the blanks off the end, so 3, 5 and blanks come back as [3, 5]. A
// blank between two filled slots is kept, so a list with a gap does not compare equal to one
// without.
static QStringList listOf(const Slots& s)
{
    QStringList out;
    for (int i = 1; i <= capacity::objectSlots; ++i)
        out << s[i];
    // The emptiness check has to come first: when every slot is blank the loop removes them all,
    // and last() must not be called on an empty list.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Where a test needs a project it builds its own, so no state passes from one test to the next.
// The sheet writes into the project it was given, and the tests read the result straight from the
// project's tables, indexed by level, then row, then column. Qt Test pairs a slot with the one of
// the same name plus _data and runs it once for each data row.
class EventSheetTest : public QObject {
    Q_OBJECT
private slots:
    void recordObjectRule_data();
    void recordObjectRule();
    void hitTest_data();
    void hitTest();
    void columnsAndObjects();
    void pressMenus_data();
    void pressMenus();
    void newRowKeptOrDropped();
    void twentyFirstRowRefused();
    void placementsCountAndOverwrite();
    void drawing();
    void clearEmptiesEveryLevel();
};

// The cases fix the rule: v goes into the first free slot unless it equals the value recorded
// last, and a full list stays as it is. Only the last value is compared, so [3,5] + 3 gives
// [3,5,3] and a list may hold the same number twice.
void EventSheetTest::recordObjectRule_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("v");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("[] + 3") << QStringList() << "3" << QStringList{"3"};
    QTest::newRow("[3] + 3") << QStringList{"3"} << "3" << QStringList{"3"};
    QTest::newRow("[3,5] + 3") << QStringList{"3", "5"} << "3" << QStringList{"3", "5", "3"};
    QTest::newRow("[3,5] + 5") << QStringList{"3", "5"} << "5" << QStringList{"3", "5"};
    QTest::newRow("five full") << QStringList{"1", "2", "3", "4", "5"} << "6"
                               << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("four + 7") << QStringList{"1", "2", "3", "4"} << "7" << QStringList{"1", "2", "3", "4", "7"};
}

void EventSheetTest::recordObjectRule()
{
    QFETCH(QStringList, before);
    QFETCH(QString, v);
    Slots s = slotsOf(before);
    recordObject(s, v);
    QTEST(listOf(s), "after");
}

// The cases agree with integer division: column = (x - 168) / 33 and row = y / 33. So x = 233
// gives 65 / 33 = 1 and x = 234 gives 66 / 33 = 2. The wide condition area is column 0 and reaches
// up to x = 200, since 32 / 33 is still 0.
void EventSheetTest::hitTest_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("x=150 condition area") << 150 << 40 << 0 << 1;
    QTest::newRow("x=0") << 0 << 0 << 0 << 0;
    QTest::newRow("x=200 still condition") << 200 << 66 << 0 << 2;
    QTest::newRow("x=201 column 1") << 201 << 65 << 1 << 1;
    QTest::newRow("x=233 column 1") << 233 << 99 << 1 << 3;
    QTest::newRow("x=234 column 2") << 234 << 99 << 2 << 3;
    QTest::newRow("column 20") << 33 * 20 + 200 << 33 << 20 << 1;
    // This x is 861, one past the last pixel of column 20, which the case above hits with 860. It
    // falls back to column 0, the number the condition area also has, while the row is still
    // worked out from y: 33 / 33 = 1.
    QTest::newRow("beyond column 20") << 33 * 21 + 168 << 33 << 0 << 1;
    // Division alone would turn y = -40 into row -1, so positions off the top left have to be held
    // at 0.
    QTest::newRow("negative") << -40 << -40 << 0 << 0;
}

void EventSheetTest::hitTest()
{
    QFETCH(int, x);
    QFETCH(int, y);
    const SheetCell cell = sheetCellAt(x, y);
    QTEST(cell.column, "column");
    QTEST(cell.row, "row");
}

// Object columns start at 8, so object = column - 7: column 10 is object 3 and column 20 is object
// 13, the last. The picture numbers do not simply follow the columns, because 7 and 8 are
// exchanged, and the first and last object columns share one picture.
void EventSheetTest::columnsAndObjects()
{
    QVERIFY(!sheet::isObjectColumn(7));
    QVERIFY(sheet::isObjectColumn(8));
    QCOMPARE(sheet::objectOfColumn(8), 1);
    QCOMPARE(sheet::objectOfColumn(20), 13);
    QCOMPARE(sheet::columnOfObject(3), 10);
    QCOMPARE(sheet::objectColumns, 13);
    QCOMPARE(sheet::columnPictureName(1), QStringLiteral("event1.bmp"));
    QCOMPARE(sheet::columnPictureName(6), QStringLiteral("event6.bmp"));
    QCOMPARE(sheet::columnPictureName(7), QStringLiteral("event8.bmp")); // the timer
    QCOMPARE(sheet::columnPictureName(8), QStringLiteral("event7.bmp"));
    QCOMPARE(sheet::columnPictureName(20), QStringLiteral("event7.bmp"));
}

// y = 40 lies in row 1 and y = 75 in row 2, and both exist because the test sets two rows. Each x
// falls just inside its column, for example (441 - 168) / 33 = 8. An empty name stands for no
// menu.
void EventSheetTest::pressMenus_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("menu");
    QTest::newRow("condition area") << 150 << 40 << "conditionMenu";
    QTest::newRow("column 1") << 210 << 40 << "specialMenu";
    QTest::newRow("column 2") << 243 << 40 << "soundMenu";
    QTest::newRow("column 3") << 276 << 40 << "scriptMenu";
    QTest::newRow("column 4") << 309 << 40 << "objectCategoryMenu";
    QTest::newRow("column 5") << 342 << 40 << "controlMenu";
    QTest::newRow("column 6") << 375 << 40 << "playerMenu";
    QTest::newRow("column 7 timer") << 408 << 40 << "soundMenu";
    QTest::newRow("column 8") << 441 << 75 << "objectMenu";
    // Object columns go on to 20, but the menu stops after 16. Here x = 698 gives 530 / 33 = 16,
    // and the next case, x = 731, gives 563 / 33 = 17 and no menu.
    QTest::newRow("column 16") << 33 * 16 + 170 << 75 << "objectMenu";
    QTest::newRow("column 17 none") << 33 * 17 + 170 << 75 << "";
    QTest::newRow("column 20 none") << 33 * 20 + 170 << 75 << "";
    // y = 99 gives row 3, one more than rowCount; y = 10 in the next case gives row 0, which is
    // the header and not an event row.
    QTest::newRow("below last row") << 276 << 99 << "";
    QTest::newRow("header band") << 276 << 10 << "";
}

void EventSheetTest::pressMenus()
{
    QFETCH(int, x);
    QFETCH(int, y);
    Project project;
    // Rows are counted per level, so the count goes to level 2, the one the sheet is opened for.
    project.rowCount[2] = 2;
    EventSheet sheet(project, 2);
    sheet.setCurrentCell(x, y);
    QTEST(columnMenuName(sheet.pressMenu()), "menu");
}

// beginNewRow raises both counters at once and returns the new row's number. finishNewRow then
// either fills that row and returns true, or takes the counters back and returns false when it is
// given no condition. Each begin therefore needs its finish, or an unfilled row stays counted.
void EventSheetTest::newRowKeptOrDropped()
{
    Project project;
    EventSheet sheet(project, 3);

    // Closed without a choice: counters as they were, nothing left in the row.
    QCOMPARE(sheet.beginNewRow(), 1);
    QCOMPARE(project.rowCount[3], 1);
    QCOMPARE(project.eventCount[3], 1);
    QVERIFY(!sheet.finishNewRow(std::nullopt));
    QCOMPARE(project.rowCount[3], 0);
    QCOMPARE(project.eventCount[3], 0);
    QCOMPARE(project.events[3][1].kind, QString());

    // A plain condition keeps the counters together.
    sheet.beginNewRow();
    QVERIFY(sheet.finishNewRow(assembleCondition(*findCondition(ConditionMenu::Special, {"Всегда"}), ConditionParams())));
    QCOMPARE(project.events[3][1].kind, QStringLiteral("event"));
    QCOMPARE(project.events[3][1].conditionText, QStringLiteral("Всегда"));
    QCOMPARE(project.events[3][1].conditionCode, QStringLiteral("(obtime>0)"));
    QCOMPARE(project.eventCount[3], project.rowCount[3]);

    // Detection leaves eventCount one above rowCount.
    sheet.beginNewRow();
    ConditionParams p;
    // The two numbers n and m end up as the row's object list, checked below as "1" and "2".
    p.n = 1;
    p.m = 2;
    p.partText = "обнаружение от 10 до 50";
    QVERIFY(sheet.finishNewRow(assembleCondition(*findCondition(ConditionMenu::Object, {"обнаружение объекта"}), p)));
    QCOMPARE(project.rowCount[3], 2);
    QCOMPARE(project.eventCount[3], 3);
    QCOMPARE(project.events[3][2].conditionText, QStringLiteral("обнаружение от 10 до 50"));
    QCOMPARE(listOf(project.events[3][2].conditionObjects), QStringList({"1", "2"}));

    // The comparison of two values does the same.
    sheet.beginNewRow();
    // p still carries n and m from the detection; only the part text and code are replaced. The
    // code is stored in parentheses, so speed<=5 becomes (speed<=5).
    p.partText = "скорость<=5";
    p.partCode = "speed<=5";
    QVERIFY(sheet.finishNewRow(assembleCondition(*findCondition(ConditionMenu::Special, {"Сравнение двух значений"}), p)));
    // Beginning this row took the counters from 2 and 3 to 3 and 4, and the comparison adds one
    // more event, which makes 5. The condition sits in events[3][3], so rows are placed by
    // rowCount and not by eventCount.
    QCOMPARE(project.rowCount[3], 3);
    QCOMPARE(project.eventCount[3], 5);
    QCOMPARE(project.events[3][3].conditionCode, QStringLiteral("(speed<=5)"));

    // Other levels are untouched.
    QCOMPARE(project.rowCount[2], 0);
    QCOMPARE(project.eventCount[4], 0);
}

void EventSheetTest::twentyFirstRowRefused()
{
    Project project;
    // No level is given, so the sheet works on level 1, whose counters are read at the end.
    EventSheet sheet(project);
    for (int i = 1; i <= 20; ++i) {
        sheet.beginNewRow();
        QVERIFY(sheet.finishNewRow(assembleCondition(*findCondition(ConditionMenu::Special, {"Всегда"}), ConditionParams())));
    }
    // The refusal must come before either counter is raised, otherwise the checks after this block
    // would read 21. If nothing is thrown, QFAIL ends the test at once.
    try {
        sheet.beginNewRow();
        QFAIL("a 21st row was accepted");
    } catch (const KarventoError& e) {
        QVERIFY(e.message().contains(QStringLiteral("20")));
    }
    QCOMPARE(project.rowCount[1], 20);
    QCOMPARE(project.eventCount[1], 20);
}

void EventSheetTest::placementsCountAndOverwrite()
{
    Project project;
    project.rowCount[1] = 2;
    EventSheet sheet(project, 1);
    // The path has to match the catalogue word for word, since the result is dereferenced at once.
    const ActionEntry& visible = *findAction(ColumnMenu::Object, {"видимость", "видимый"});
    const ActionEntry& pursuit = *findAction(ColumnMenu::Object, {"режим", "преследование"});

    // x = 477 gives (477 - 168) / 33 = 9 and y = 71 gives 71 / 33 = 2. Column 9 belongs to object
    // 2, which is why "2" comes first in the object lists below.
    sheet.setCurrentCell(33 * 9 + 180, 33 * 2 + 5); // column 9, row 2
    QCOMPARE(sheet.currentCell().column, 9);
    QCOMPARE(sheet.currentCell().row, 2);
    placeAction(sheet, visible, ActionParams());
    placeAction(sheet, visible, ActionParams());
    // actionCount counts placements and not filled cells: the second one overwrites the same cell
    // and still raises it.
    QCOMPARE(project.actionCount[1], 2);
    QCOMPARE(listOf(project.events[1][2].actionObjects[9]), QStringList({"2"}));
    QCOMPARE(sheet.hintText(), QStringLiteral("видимый"));

    // Overwriting starts the object list afresh.
    ActionParams g;
    g.g = 4;
    placeAction(sheet, pursuit, g);
    QCOMPARE(project.actionCount[1], 3);
    QCOMPARE(listOf(project.events[1][2].actionObjects[9]), QStringList({"2", "4"}));
    QCOMPARE(project.events[1][2].actionCode[9], QStringLiteral("{objtip[gr_obj[2][kr2]]=2;kd=kr4;}"));
    // The hint names the object pursued, which the stored text leaves out.
    QCOMPARE(sheet.hintText(), QStringLiteral("режим: преследование — объект 4"));
    placeAction(sheet, visible, ActionParams());
    // Under the rule for recording objects, adding 2 to the old [2, 4] would give [2, 4, 2]. The
    // single 2 shows that the list was emptied first.
    QCOMPARE(listOf(project.events[1][2].actionObjects[9]), QStringList({"2"}));

    // An entry without a handler, or a cell outside the rows, places nothing.
    placeAction(sheet, *findAction(ColumnMenu::Condition, {"Добавить условие"}), ActionParams());
    sheet.setCurrentCell(276, 33 * 3 + 5); // row 3 does not exist
    placeAction(sheet, *findAction(ColumnMenu::Script, {"следующий уровень"}), ActionParams());
    // The four are visible twice, pursuit, and visible again; neither of the two tries above was
    // counted.
    QCOMPARE(project.actionCount[1], 4);
    QCOMPARE(project.events[1][3].actionText[3], QString());
    // The hint is the cell of the last press, even with no action there.
    QCOMPARE(sheet.hintText(), QString());

    // The count stops at the 50 rows the project file can store.
    sheet.setCurrentCell(276, 40);
    // Sixty more on top of 4 would make 64. Placing into one cell again and again is enough to
    // reach the limit, because overwriting counts too.
    for (int i = 0; i < 60; ++i)
        placeAction(sheet, *findAction(ColumnMenu::Script, {"следующий уровень"}), ActionParams());
    QCOMPARE(project.actionCount[1], capacity::eventRowsStored);
}

void EventSheetTest::drawing()
{
    Project project;
    project.rowCount[1] = 2;
    project.events[1][1].kind = "event";
    project.events[1][2].kind = "event";
    EventSheet sheet(project, 1);
    // 276 gives (276 - 168) / 33 = 3 and 70 gives 70 / 33 = 2.
    sheet.setCurrentCell(276, 70); // column 3, row 2
    placeAction(sheet, *findAction(ColumnMenu::Script, {"следующий уровень"}), ActionParams());
    QCOMPARE(project.events[1][2].actionText[3], QStringLiteral("уровень+1"));
    QCOMPARE(project.events[1][2].actionCode[3], QStringLiteral("{etap=etap+1;}"));
    // A 17 pixel mark in a 33 pixel cell leaves (33 - 17) / 2 = 8 on each side. Column 3 begins at
    // x = 168 + 99 = 267 and row 2 at y = 66, hence 275 and 74.
    QCOMPARE(sheet::markPosition(2, 3), QPoint(275, 74));

    // Solid blue differs from the white ground and the black lines, so a single pixel tells
    // whether the mark was drawn there.
    QImage mark(17, 17, QImage::Format_RGB32);
    mark.fill(QColor(0, 0, 255));
    QImage surface(sheet::surfaceWidth, sheet::surfaceHeight, QImage::Format_RGB32);
    // The gray start makes the white checks mean something: a white pixel must have been painted
    // by drawSheet.
    surface.fill(Qt::gray);
    {
        // The painter ends with this block, before the pixels are read and before the surface is
        // filled again.
        QPainter painter(&surface);
        drawSheet(painter, project, 1, mark);
    }
    QCOMPARE(surface.pixelColor(275, 74), QColor(0, 0, 255));
    // The mark's last pixel is 275 + 16 and 74 + 16. The next check looks one pixel left of its
    // first column, so both edges are pinned.
    QCOMPARE(surface.pixelColor(291, 90), QColor(0, 0, 255));
    QCOMPARE(surface.pixelColor(274, 74), QColor(Qt::white));
    QCOMPARE(surface.pixelColor(275, 41), QColor(Qt::white)); // row 1 has no action there
    // A row's line takes its last pixel: 33 * 2 - 1 = 65 for row 1 and 33 * 3 - 1 = 98 for row 2.
    QCOMPARE(surface.pixelColor(120, 65), QColor(Qt::black)); // line under row 1
    QCOMPARE(surface.pixelColor(120, 98), QColor(Qt::black)); // line under row 2
    // x = 332 is the last pixel of column 4, since column 5 begins at 168 + 165 = 333.
    QCOMPARE(surface.pixelColor(33 * 5 + 167, 98), QColor(Qt::black)); // column line to the last row
    QCOMPARE(surface.pixelColor(33 * 5 + 167, 120), QColor(Qt::white));

    // A level without rows: column lines end at y = 32.
    surface.fill(Qt::gray);
    {
        QPainter painter(&surface);
        drawSheet(painter, project, 2, mark);
    }
    // 32 is the last pixel of the header band, so with no rows the column lines stay inside the
    // header.
    QCOMPARE(surface.pixelColor(33 * 5 + 167, 32), QColor(Qt::black));
    QCOMPARE(surface.pixelColor(33 * 5 + 167, 40), QColor(Qt::white));
}

void EventSheetTest::clearEmptiesEveryLevel()
{
    Project project;
    project.rowCount[5] = 1;
    EventSheet sheet(project, 5);
    sheet.setCurrentCell(276, 40);
    placeAction(sheet, *findAction(ColumnMenu::Script, {"следующий уровень"}), ActionParams());
    // The sheet is open on level 5, so a count on level 20 shows whether clear() also reaches
    // levels the sheet is not on.
    project.eventCount[20] = 3;
    sheet.clear();
    for (int level = 1; level <= capacity::counterTableLevels; ++level) {
        QCOMPARE(project.rowCount[level], 0);
        QCOMPARE(project.eventCount[level], 0);
        QCOMPARE(project.actionCount[level], 0);
    }
    // Zero counters are not enough; the text stored in the cell has to go as well.
    QCOMPARE(project.events[5][1].actionText[3], QString());
}

// This main() creates no application object, so the tests must not depend on an event loop or on
// widgets.
QTEST_APPLESS_MAIN(EventSheetTest)
#include "event_sheet.moc"

// Changing the sheet in place: rows deleted, moved, copied, given a new
// condition, actions changed and deleted; the result must equal the same rows
// typed afresh, counters and object lists included. Also what "изменить" finds
// in a cell, and the sheet read in words.
#include "events/message_action.h"
#include "events/object_words.h"
#include "events/sheet_recipes.h"
#include "events/sheet_text.h"
#include "events/sheet_undo.h"
#include "events/value_dialogs.h"
#include "model/errors.h"

#include <QtTest>

using namespace karvento;
using namespace sheet_recipes;

// Exercises EventSheet's row and cell operations on whole projects held in memory. Short strings
// stand for rows and operations: typeRows turns row specs into a sheet, apply runs the operations
// on it, and captureSheet gives tables to compare with those of a second project. Another test
// places an action, recovers its entry and parameters from the cell, and builds it again. The rest
// turn rows into wording with object names, which needs the level's types set first, and check
// that the stored row stays as it was.
class SheetEditingTest : public QObject {
    Q_OBJECT
private slots:
    void inPlaceEqualsTypedAfresh_data();
    void inPlaceEqualsTypedAfresh();
    void refusals();
    void identifyAction_data();
    void identifyAction();
    void rowInWords();
    void objectsByName_data();
    void objectsByName();
};

// Runs one operation of the little language the table uses.
static void apply(EventSheet& sheet, const QString& op)
{
    // The words are the operation, the row counted from 1, and for some a third: a recipe letter
    // for cond, a column for clear and edit. A missing row word reads as 0, but w[2] must be
    // there. QVERIFY, QCOMPARE and QFAIL return from this function alone, so the caller has to ask
    // whether the test has failed.
    const QStringList w = op.split(QLatin1Char(' '));
    const int row = w.value(1).toInt();
    if (w[0] == "del")
        sheet.deleteRow(row);
    else if (w[0] == "up")
        QVERIFY(sheet.moveRow(row, -1));
    else if (w[0] == "down")
        QVERIFY(sheet.moveRow(row, 1));
    else if (w[0] == "copy")
        QCOMPARE(sheet.copyRow(row), row + 1);
    else if (w[0] == "cond")
        sheet.changeCondition(row, recipe(w[2].at(0)).condition);
    else if (w[0] == "clear")
        sheet.deleteAction(row, w[2].toInt());
    else if (w[0] == "edit")
        sheet.replaceAction(row, w[2].toInt(), lives("7"));
    else
        QFAIL(qPrintable("unknown operation " + op));
}

// Row numbers in ops refer to the sheet as the operations before them left it, not to the typed
// one.
void SheetEditingTest::inPlaceEqualsTypedAfresh_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected");
    const QStringList abcd{"A", "B", "C", "D"};
    QTest::newRow("delete the first") << abcd << QStringList{"del 1"} << QStringList{"B", "C", "D"};
    QTest::newRow("delete a counted-twice row") << abcd << QStringList{"del 2"} << QStringList{"A", "C", "D"};
    QTest::newRow("delete the last") << abcd << QStringList{"del 4"} << QStringList{"A", "B", "C"};
    // After two deletions C and D are left, so "del 2" takes D, the last row, and "del 1" then
    // empties the sheet.
    QTest::newRow("delete every row") << abcd << QStringList{"del 1", "del 1", "del 2", "del 1"} << QStringList{};
    QTest::newRow("up") << abcd << QStringList{"up 3"} << QStringList{"A", "C", "B", "D"};
    QTest::newRow("down") << abcd << QStringList{"down 1"} << QStringList{"B", "A", "C", "D"};
    // D climbs one row at a time: A B D C, then A D B C, then D A B C.
    QTest::newRow("last to first") << abcd << QStringList{"up 4", "up 3", "up 2"} << QStringList{"D", "A", "B", "C"};
    QTest::newRow("copy") << abcd << QStringList{"copy 2"} << QStringList{"A", "B", "B", "C", "D"};
    QTest::newRow("copy the last") << abcd << QStringList{"copy 4"} << QStringList{"A", "B", "C", "D", "D"};
    QTest::newRow("new condition, actions stay") << abcd << QStringList{"cond 1 C"}
                                                 << QStringList{"A/C", "B", "C", "D"};
    // Row 2 gives up the comparison, which takes one more eventCount, and row 3 gains it, so the
    // count has to fall and then rise while the actions stay with their rows.
    QTest::newRow("condition counted twice, then not")
        << abcd << QStringList{"cond 2 D", "cond 3 B"} << QStringList{"A", "B/D", "C/B", "D"};
    QTest::newRow("delete an action") << abcd << QStringList{"clear 2 8"} << QStringList{"A", "B-8", "C", "D"};
    QTest::newRow("delete an object's action") << abcd << QStringList{"clear 3 9"} << QStringList{"A", "B", "C-9", "D"};
    QTest::newRow("change an action") << abcd << QStringList{"edit 1 6"} << QStringList{"A~6", "B", "C", "D"};
    // Step by step: A A B C D; A A~6 B C D; A A~6 C D; A~6 A C D; then row 4 gets A's condition,
    // row 3 loses column 9, and "up 2" brings the plain A back to the top.
    QTest::newRow("everything at once")
        << abcd << QStringList{"copy 1", "edit 2 6", "del 3", "down 1", "cond 4 A", "clear 3 9", "up 2"}
        << QStringList{"A", "A~6", "C-9", "D/A"};
}

void SheetEditingTest::inPlaceEqualsTypedAfresh()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);
    Project edited;
    EventSheet sheet(edited, 2);
    typeRows(sheet, typed);
    for (const QString& op : ops) {
        apply(sheet, op);
        // A failed check inside apply does not leave this function, so without this the remaining
        // operations would run on a sheet already known to be wrong.
        if (QTest::currentTestFailed())
            return;
    }

    Project afresh;
    EventSheet fresh(afresh, 2);
    typeRows(fresh, expected);

    const SheetTables got = captureSheet(edited, 2);
    const SheetTables want = captureSheet(afresh, 2);
    QCOMPARE(got.rowCount, want.rowCount);
    QCOMPARE(got.eventCount, want.eventCount);
    QCOMPARE(got.actionCount, want.actionCount);
    // Goes through all the stored rows, not just rowCount of them, so content left behind a
    // deleted last row also fails the test. The message names the first row that differs.
    for (int r = 1; r <= capacity::eventRowsStored; ++r)
        QVERIFY2(got.rows[r] == want.rows[r], qPrintable(QStringLiteral("row %1").arg(r)));
}

void SheetEditingTest::refusals()
{
    Project project;
    EventSheet sheet(project);
    typeRows(sheet, {"A", "B"});
    // Taken before any refused call and compared further down, so a call that throws after
    // changing part of the sheet is caught as well.
    const SheetTables before = captureSheet(project, 1);

    // Rows the level does not have.
    for (int row : {0, 3, -1}) {
        // With two rows typed, 0 and -1 lie below the first row and 3 is one past the last.
        QVERIFY_THROWS_EXCEPTION(KarventoError, sheet.deleteRow(row));
        QVERIFY_THROWS_EXCEPTION(KarventoError, sheet.copyRow(row));
        QVERIFY_THROWS_EXCEPTION(KarventoError, sheet.changeCondition(row, recipe('D').condition));
        QVERIFY_THROWS_EXCEPTION(KarventoError, sheet.replaceAction(row, 6, lives("1")));
        QVERIFY_THROWS_EXCEPTION(KarventoError, sheet.deleteAction(row, 6));
    }
    // Row 1 exists here, so it is the column that must be refused.
    QVERIFY_THROWS_EXCEPTION(KarventoError, sheet.replaceAction(1, 21, lives("1")));
    // The edges do not move.
    QVERIFY(!sheet.moveRow(1, -1));
    // A move past either edge is reported by returning false, unlike a wrong row number in the
    // calls above, which throws.
    QVERIFY(!sheet.moveRow(2, 1));
    // Deleting an empty cell changes nothing, not even actionCount.
    sheet.deleteAction(1, 1);
    QVERIFY(captureSheet(project, 1) == before);

    // A full sheet takes no copy.
    typeRows(sheet, QStringList(18, "A"));
    // The two rows typed earlier and these 18 make 20, and the refused copy must leave rowCount
    // there.
    QVERIFY_THROWS_EXCEPTION(KarventoError, sheet.copyRow(1));
    QCOMPARE(project.rowCount[1], 20);

    // A sheet read from a file may fill all 50 stored rows: a condition
    // counted twice has no room there.
    Project read;
    // The counts are set directly because typing through the sheet stops at 20 rows. The rows
    // themselves stay blank; each is counted once.
    read.rowCount[1] = read.eventCount[1] = capacity::eventRowsStored;
    EventSheet full(read);
    QVERIFY_THROWS_EXCEPTION(KarventoError, full.changeCondition(1, recipe('B').condition));
    QCOMPARE(read.eventCount[1], capacity::eventRowsStored);
    // This condition counts once, like the blank one it replaces, so the total stays at 50 and the
    // change goes through even with no room left.
    full.changeCondition(1, recipe('A').condition);
    QCOMPARE(read.eventCount[1], capacity::eventRowsStored);
}

// The expected v differs from the typed value where the cell's text cannot give it back, so
// "asked" has its own column instead of reusing "typed".
void SheetEditingTest::identifyAction_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("g");
    QTest::addColumn<QString>("asked"); // what the dialog starts from
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("message"); // text, place and seconds, as the message dialog takes them
    QTest::newRow("lives, value as typed") << 6 << QStringList{"число жизней", "установить"} << "жизни - 1" << 0
                                           << "жизни - 1" << "" << "";
    QTest::newRow("level number") << 3 << QStringList{"переход на уровень"} << "3" << 0 << "3" << "" << "";
    QTest::newRow("screen edge") << 1 << QStringList{"установка края экрана", "левая сторона"} << "10" << 0 << "10" << "" << "";
    // These texts show the translation: a plain number is the typed value.
    QTest::newRow("speed increase, number") << 6 << QStringList{"скорость", "добавить"} << "2" << 0 << "2" << "" << "";
    // The typed words are gone from the cell, so v comes back empty and the dialog starts blank.
    // The test still requires w, the translated value, to come back whole.
    QTest::newRow("speed increase, words lost") << 6 << QStringList{"скорость", "добавить"} << "скорость + 1" << 0
                                                << "" << "" << "";
    QTest::newRow("object x") << 8 << QStringList{"позиция", "задать Х"} << "15" << 0 << "15" << "" << "";
    QTest::newRow("pursuit of 3") << 9 << QStringList{"режим", "преследование"} << "" << 3 << "" << "" << "";
    // Column 9 belongs to object 2, so g = 2 makes the object its own target, and that has to be
    // told apart from having no target, g = 0.
    QTest::newRow("pursuit of itself") << 9 << QStringList{"режим", "преследование"} << "" << 2 << "" << "" << "";
    QTest::newRow("no values") << 10 << QStringList{"видимость", "изменить"} << "" << 0 << "" << "" << "";
    QTest::newRow("next level") << 3 << QStringList{"следующий уровень"} << "" << 0 << "" << "" << "";
    QTest::newRow("variable add") << 1 << QStringList{"Переменные", "добавить"} << "10" << 0 << "10" << "очки" << "";
    QTest::newRow("variable set from words") << 1 << QStringList{"Переменные", "установить"} << "очки - 1" << 0
                                             << "очки - 1" << "очки" << "";
    // The text may hold the sheet's own quotes and commas.
    QTest::newRow("message") << 1 << QStringList{"сообщение"} << "" << 0 << "" << ""
                             << "Найди «ключ», 5 с» внизу|2|12";
}

void SheetEditingTest::identifyAction()
{
    QFETCH(int, column);
    QFETCH(QStringList, path);
    QFETCH(QString, typed);
    QFETCH(int, g);
    Project project;
    EventSheet sheet(project);
    // D has no actions, so the cell under test is empty before the placing and the other action
    // cells of the row stay empty.
    typeRows(sheet, {"D"});
    const ActionEntry* entry = findAction(columnMenu(column), path);
    QVERIFY(entry);
    ActionParams params;
    params.v = typed;
    // An empty value is kept out of translateEnteredValue, since actions without a value are
    // placed with an empty w.
    params.w = typed.isEmpty() ? QString() : translateEnteredValue(typed);
    params.g = g;
    QFETCH(QString, variable);
    params.variable = variable;
    QFETCH(QString, message);
    if (!message.isEmpty()) {
        // The table packs the three fields with '|', so the message text itself must not contain
        // that character.
        const QStringList m = message.split('|');
        const MessageParts parts = messageParts(m[0], MessagePlace(m[1].toInt()), m[2].toInt());
        params.messageShown = parts.shown;
        params.messageJava = parts.java;
    }
    sheet.setCurrentCell(SheetCell{column, 1});
    placeAction(sheet, *entry, params);

    // The namespace is spelled out because the test slot of the same name hides the free function
    // inside this class.
    const std::optional<IdentifiedAction> found = karvento::identifyAction(project.events[1][1], column);
    QVERIFY(found);
    // Compares pointers: the very catalogue entry used for placing has to come back, not merely
    // one with equal contents.
    QCOMPARE(found->entry, entry);
    QTEST(found->params.v, "asked");
    QCOMPARE(found->params.w, params.w);
    QCOMPARE(found->params.g, g);
    QCOMPARE(found->params.variable, variable);
    QCOMPARE(found->params.messageShown, params.messageShown);
    if (!message.isEmpty()) {
        // The shown text is taken apart again. For the table's message it reads «Найди «ключ», 5
        // с» внизу» внизу, 12 с after the word «сообщение», so the place and time have to be taken
        // from the end; stopping at the first closing quote would cut the text short.
        const std::optional<MessageSettings> settings = messageOfShown(found->params.messageShown);
        QVERIFY(settings);
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(settings->text).arg(int(settings->place)).arg(settings->seconds),
                 message);
    }
    // Built again from what was found, the action is the same.
    const BuiltAction again = assembleAction(*found->entry, found->params);
    // Text and code are both compared, so a parameter not checked above still has to be right if
    // it shows in either of them.
    QCOMPARE(again.text, project.events[1][1].actionText[column]);
    QCOMPARE(again.code, project.events[1][1].actionCode[column]);

    // A cell holding something no entry makes is not claimed by any.
    project.events[1][1].actionText[column] += QStringLiteral("?");
    // The code is unchanged here and just the text has one more character, so a match on the code
    // alone is not enough.
    QVERIFY(!karvento::identifyAction(project.events[1][1], column));
    // Column 20 of this row was never filled, so an empty cell must give no entry either.
    QVERIFY(!karvento::identifyAction(project.events[1][1], 20));
}

// Two types are registered on level 1 so that objects 1 and 2 have names; object 3 and the whole
// of level 2 are left without any.
void SheetEditingTest::rowInWords()
{
    Project project;
    project.activeState[1].typeCount = 2;
    project.activeTypes[1][1].fileName = QStringLiteral("hero.oba");
    project.activeTypes[1][2].fileName = QStringLiteral("beetle.oba");
    EventSheet sheet(project);
    typeRows(sheet, {"D", "B", "C"});
    sheet.setCurrentCell(SheetCell{6, 2});
    sheet.putAction(lives("жизни - 1"));

    QStringList lines;
    for (const RowLine& line : describeRow(project, 1, 2))
        lines << QStringLiteral("%1 %2").arg(line.column).arg(line.text);
    // Column 0 is the condition and the actions follow by column. They were typed in the order 8,
    // 3, 6, so the lines cannot simply keep the order of typing.
    QCOMPARE(lines, QStringList({"0 скорость<=5", "3 Сценарий: уровень+1", "6 Игрок: жизни = жизни - 1",
                                 "8 hero: видимый"}));
    // Objects by name beside their numbers; the stored texts keep the numbers.
    QCOMPARE(describeRow(project, 1, 3).first().text, QStringLiteral("столкновение «hero» (1) с «beetle» (2)"));
    // The stored text, checked below, names no target, yet the words must add the object being
    // pursued.
    QCOMPARE(describeRow(project, 1, 3).last().text, QStringLiteral("beetle: режим: преследование — «hero» (1)"));
    QCOMPARE(project.events[1][3].conditionText, QStringLiteral("столкновение 1 с 2"));
    QCOMPARE(project.events[1][3].actionText[9], QStringLiteral("режим: преследование"));
    QCOMPARE(describeRow(project, 1, 1).size(), 1);
    // Three rows were typed, so row 4 gives an empty list and not an error.
    QVERIFY(describeRow(project, 1, 4).isEmpty());

    QCOMPARE(columnToolTip(project, 1, 6), QStringLiteral("Игрок: жизни и скорость"));
    // Takes the part before the first colon, leaving the rest of this tip free to change.
    QCOMPARE(columnToolTip(project, 1, 7).section(':', 0, 0), QStringLiteral("Таймер"));
    QCOMPARE(columnToolTip(project, 1, 8), QStringLiteral("Объект 1: hero.oba"));
    QCOMPARE(columnToolTip(project, 1, 10), QStringLiteral("Объект 3: на уровне его нет"));
    QCOMPARE(columnCaption(project, 2, 8), QStringLiteral("Объект 1"));
}

// Lets addColumn and QFETCH carry an EventRow through QVariant. The macro specialises a Qt
// template, so it has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(EventRow)

namespace {

// Builds a row straight from the catalogue, with no sheet or project, and fills in just the
// condition. The path must name an existing entry, since the result of the lookup is dereferenced
// at once.
EventRow conditionRow(ConditionMenu menu, const QStringList& path, int n, int m, const char* part = "",
                      const char* partCode = "")
{
    ConditionParams c;
    c.n = n;
    c.m = m;
    c.partText = QString::fromUtf8(part);
    c.partCode = QString::fromUtf8(partCode);
    const BuiltCondition built = assembleCondition(*findCondition(menu, path), c);
    EventRow row;
    row.conditionText = built.text;
    row.conditionCode = built.code;
    return row;
}

// The acting object comes from the column: 8 gives object 1 and 9 gives object 2. g is the other
// object, or 0 when the action has none.
EventRow actionRow(int column, const QStringList& path, int g)
{
    ActionParams a;
    a.o = sheet::objectOfColumn(column);
    a.g = g;
    const BuiltAction built = assembleAction(*findAction(ColumnMenu::Object, path), a);
    EventRow row;
    row.actionText[column] = built.text;
    row.actionCode[column] = built.code;
    return row;
}

} // namespace

void SheetEditingTest::objectsByName_data()
{
    using M = ConditionMenu;
    QTest::addColumn<EventRow>("row");
    QTest::addColumn<int>("column"); // 0: the condition
    QTest::addColumn<QString>("words");
    QTest::newRow("collision") << conditionRow(M::Object, {"столкновение", "с активным объектом"}, 1, 2) << 0
                               << "столкновение «hero» (1) с «beetle» (2)";
    QTest::newRow("collision with itself") << conditionRow(M::Object, {"столкновение", "с активным объектом"}, 2, 2)
                                           << 0 << "столкновение «beetle» (2) с «beetle» (2)";
    // The level has two types, so 1 gets its name while 12 stays a bare number; a search that took
    // the 1 of 12 for hero would fail here.
    QTest::newRow("a type the level lacks keeps its number")
        << conditionRow(M::Object, {"столкновение", "с активным объектом"}, 1, 12) << 0 << "столкновение «hero» (1) с 12";
    QTest::newRow("number glued to the word")
        << conditionRow(M::Object, {"координаты", "сравнение Х-координаты объекта со значением"}, 2, 0, "> 15", ">15")
        << 0 << "Х-координата объекта «beetle» (2) > 15";
    QTest::newRow("mode") << conditionRow(M::Object, {"режим", "смерть"}, 1, 0) << 0 << "смерть объекта «hero» (1)";
    // The numbers in this text are distances, so nothing in it can be swapped for a name and both
    // objects are added in brackets at the end.
    QTest::newRow("detection names what its text does not")
        << conditionRow(M::Object, {"обнаружение объекта"}, 2, 1, "обнаружение от 10 до 50") << 0
        << "обнаружение от 10 до 50 («beetle» (2), «hero» (1))";
    QTest::newRow("no objects") << conditionRow(M::Script, {"Начало уровня"}, 0, 0) << 0 << "Начало уровня";
    EventRow typed = conditionRow(M::Object, {"столкновение", "с активным объектом"}, 1, 2);
    // Replaces the code with one that does not belong to the collision text. Names go in just
    // where text and code agree, so the numbers have to stay as they are.
    typed.conditionCode = QStringLiteral("(obj[gr_obj[1][kr1]].getX()>0)");
    QTest::newRow("a text its code was not made with stays") << typed << 0 << "столкновение 1 с 2";
    QTest::newRow("pursuit") << actionRow(9, {"режим", "преследование"}, 1) << 9
                             << "режим: преследование — «hero» (1)";
    // With no name to show, the target is still given, as «объект 9».
    QTest::newRow("attack on a type the level lacks") << actionRow(8, {"режим", "атака"}, 9) << 8
                                                      << "режим: атака — объект 9";
    QTest::newRow("an action of one object") << actionRow(8, {"видимость", "видимый"}, 0) << 8 << "видимый";
}

// The sheet, its panel and the error list read objects by name; the row
// keeps its texts as the project file stores them.
void SheetEditingTest::objectsByName()
{
    QFETCH(EventRow, row);
    QFETCH(int, column);
    QFETCH(QString, words);
    Project project;
    project.activeState[1].typeCount = 2;
    project.activeTypes[1][1].fileName = QStringLiteral("hero.oba");
    project.activeTypes[1][2].fileName = QStringLiteral("beetle.oba");
    const EventRow stored = row;
    QCOMPARE(column == 0 ? conditionInWords(project, 1, row) : actionInWords(project, 1, row, column), words);
    // Asking for the words must leave the row itself alone, since its texts are what gets stored.
    QVERIFY(row == stored);
    // Another level has other types: there the numbers stand alone.
    const QString elsewhere = column == 0 ? conditionInWords(project, 2, row) : actionInWords(project, 2, row, column);
    // Level 2 has no types in this project, so a quoted name there could come only from the wrong
    // level.
    QVERIFY2(!elsewhere.contains(QStringLiteral("«")), qPrintable(elsewhere));
}

// Runs the tests without creating an application object. The .moc include below is needed because
// a class with Q_OBJECT is defined in a .cpp.
QTEST_APPLESS_MAIN(SheetEditingTest)
#include "sheet_editing.moc"

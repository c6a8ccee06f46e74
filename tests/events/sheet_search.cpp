#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/event_sheet.h"
#include "events/sheet_search.h"

#include <QtTest>

using namespace karvento;

namespace {
using Matches = QVector<SheetMatch>;

BuiltAction action(ColumnMenu menu, const QStringList& path, const QString& value = QString())
{
    ActionParams p;
    p.v = value;
    p.w = value;
    return assembleAction(*findAction(menu, path), p);
}

BuiltCondition condition(ConditionMenu menu, const QStringList& path, const QString& partText = QString())
{
    ConditionParams c;
    c.partText = partText;
    c.partCode = QStringLiteral("1<2");
    return assembleCondition(*findCondition(menu, path), c);
}

void typeRow(EventSheet& sheet, const BuiltCondition& c, const QList<QPair<int, BuiltAction>>& actions)
{
    const int row = sheet.beginNewRow();
    sheet.finishNewRow(c);
    for (const auto& [column, a] : actions) {
        sheet.setCurrentCell(SheetCell{column, row});
        sheet.putAction(a);
    }
}

// Level 1, typed through the real catalogues:
//   1 «Начало уровня»: player «жизни = 3», script «уровень+1»
//   2 a comparison «скорость<=5»: player «скорость = 10»
//   3 a comparison «счёт>1», no actions
//   4 «Конец уровня», no actions
//   5 «столкновение 1 с 2» of hero and coin: hero (column 8) chases the coin
struct SearchFixture {
    Project project;
    EventSheet sheet{project, 1};
    SearchFixture()
    {
        project.activeState[1].typeCount = 2;
        project.activeTypes[1][1].fileName = QStringLiteral("hero.oba");
        project.activeTypes[1][2].fileName = QStringLiteral("coin.oba");
        typeRow(sheet, condition(ConditionMenu::Script, {"Начало уровня"}),
                {{6, action(ColumnMenu::Player, {"число жизней", "установить"}, "3")},
                 {3, action(ColumnMenu::Script, {"следующий уровень"})}});
        typeRow(sheet, condition(ConditionMenu::Special, {"Сравнение двух значений"}, QStringLiteral("скорость<=5")),
                {{6, action(ColumnMenu::Player, {"скорость", "установить"}, "10")}});
        typeRow(sheet, condition(ConditionMenu::Special, {"Сравнение двух значений"}, QStringLiteral("счёт>1")), {});
        typeRow(sheet, condition(ConditionMenu::Script, {"Конец уровня"}), {});
        ConditionParams collision;
        collision.n = 1;
        collision.m = 2;
        ActionParams chase;
        chase.o = 1;
        chase.g = 2;
        typeRow(sheet, assembleCondition(*findCondition(ConditionMenu::Object, {"столкновение", "с активным объектом"}), collision),
                {{8, assembleAction(*findAction(ColumnMenu::Object, {"режим", "преследование"}), chase)}});
    }
};
}

class SheetSearchTest : public QObject {
    Q_OBJECT
private slots:
    void findsTextAsShown_data();
    void findsTextAsShown();
    void stepsRoundAndFollowsTheSheet();
};

void SheetSearchTest::findsTextAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Matches>("expected");
    // One Cyrillic word in conditions and actions, whatever its case; in a
    // row the condition comes first, then the actions by column.
    QTest::newRow("conditions and actions") << "УРОВ" << Matches{{1, 0}, {1, 3}, {4, 0}};
    QTest::newRow("condition part and action") << "скорость" << Matches{{2, 0}, {2, 6}};
    QTest::newRow("action only") << "жизни = 3" << Matches{{1, 6}};
    QTest::newRow("е finds ё") << "счет" << Matches{{3, 0}};
    QTest::newRow("ё finds ё") << "СЧЁТ" << Matches{{3, 0}};
    QTest::newRow("blank") << "  " << Matches{};
    QTest::newRow("not there") << "таймер" << Matches{};
    // Objects by the names the sheet shows beside their numbers.
    QTest::newRow("object by name") << "coin" << Matches{{5, 0}, {5, 8}};
    QTest::newRow("object by number as stored") << "1 с 2" << Matches{{5, 0}};
    // The Java of the cells is not what the user reads.
    QTest::newRow("no Java") << "etap" << Matches{};
}

void SheetSearchTest::findsTextAsShown()
{
    QFETCH(QString, text);
    QFETCH(Matches, expected);
    SearchFixture f;
    QCOMPARE(findInSheet(f.project, 1, text), expected);
    QCOMPARE(findInSheet(f.project, 2, text), Matches{}); // another level's sheet is empty
}

void SheetSearchTest::stepsRoundAndFollowsTheSheet()
{
    SearchFixture f;
    SheetSearch search;
    QVERIFY(!search.current());
    search.find(f.project, 1, QStringLiteral("уров"));
    QCOMPARE(search.currentIndex(), 0);
    search.next();
    search.next();
    QCOMPARE(*search.current(), (SheetMatch{4, 0}));
    search.next(); // round to the first
    QCOMPARE(*search.current(), (SheetMatch{1, 0}));
    search.previous(); // round to the last
    QCOMPARE(*search.current(), (SheetMatch{4, 0}));

    // Row 1 goes: the rows below move up, and the current match with them.
    f.sheet.deleteRow(1);
    search.refresh(f.project, 1);
    QCOMPARE(search.matches(), (Matches{{3, 0}}));
    QCOMPARE(*search.current(), (SheetMatch{3, 0}));
    f.sheet.deleteRow(3);
    search.refresh(f.project, 1);
    QVERIFY(!search.current());
    QCOMPARE(search.text(), QStringLiteral("уров"));
}

QTEST_GUILESS_MAIN(SheetSearchTest)
#include "sheet_search.moc"

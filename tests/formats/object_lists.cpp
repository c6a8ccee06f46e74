/*
 * Checks how kr loop variables in script fragments are turned into lists of object numbers, held
 * as strings. A table of fragments exercises the scan itself; a hand-filled event row then shows
 * the rebuild replacing old slots with what the condition and action code name now.
 */
#include "formats/object_lists.h"

#include <QtTest>

using namespace karvento;

class ObjectListsTest : public QObject {
    Q_OBJECT
private slots:
    void loopVariables_data();
    void loopVariables();
    void rowListsFollowTheirFragments();
};

void ObjectListsTest::loopVariables_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("none") << "{life=life-1;}" << QStringList{};
    QTest::newRow("two objects, repeated")
        << "((obj[gr_obj[1][kr1]].getX()-obj[gr_obj[2][kr2]].getX()<50)&(obj[gr_obj[1][kr1]].getY()>0))"
        << QStringList{"1", "2"};
    // kr12 occurs twice but is listed once, and 12 stays ahead of 3 and 7: the result is neither
    // sorted nor repeated.
    QTest::newRow("order of first appearance") << "(kr12>kr3)&(kr12<kr7)" << QStringList{"12", "3", "7"};
    QTest::newRow("part of a longer name") << "{skr1=akr2+_kr3+kr4x+kr5_+9kr6;}" << QStringList{};
    QTest::newRow("kr without digits") << "{kr=kr+krX;}" << QStringList{};
    QTest::newRow("at both ends") << "kr8+kr9" << QStringList{"8", "9"};
    QTest::newRow("loop header as the converter writes it")
        << "for(int kr3=0;kr3<=kol_obj[3]-1;kr3++){" << QStringList{"3"};
}

void ObjectListsTest::loopVariables()
{
    QFETCH(QString, fragment);
    QFETCH(QStringList, numbers);
    QCOMPARE(loopObjectNumbers(fragment), numbers);
}

void ObjectListsTest::rowListsFollowTheirFragments()
{
    EventRow row;
    row.conditionObjects[1] = "9"; // stale entries of an earlier project go
    row.conditionObjects[4] = "9";
    row.conditionCode = "(kr1<kr2)&(kr3<kr4)&(kr5<kr6)&(kr1>0)";
    row.actionCode[2] = "{obj[gr_obj[4][kr4]].speed=2;}";
    // Action 3 has an object but no code, so the rebuild must blank its slot rather than skip the
    // action.
    row.actionObjects[3][1] = "7";
    rebuildObjectLists(row);
    // Five slots: a sixth object has no place.
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(row.conditionObjects[i], QString::number(i));
    // Slots fill in order of appearance and are not indexed by object number: kr4 lands in slot 1.
    QCOMPARE(row.actionObjects[2][1], QStringLiteral("4"));
    QCOMPARE(row.actionObjects[2][2], QString());
    QCOMPARE(row.actionObjects[3][1], QString());
    QCOMPARE(row.actionObjects[1][1], QString());
}

QTEST_APPLESS_MAIN(ObjectListsTest)
#include "object_lists.moc"

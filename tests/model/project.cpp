/*
 * Checks the project's fixed-capacity tables: what a fresh project holds, how adding stops at the
 * limit, what the two clears reset, and which indexes are accepted. The add methods raise a
 * counter and return the new item by reference, so a caller fills it in place. The last test
 * covers tables of the event sheet and of the sprites that may be read before anything was written
 * to them.
 */
#include "model/errors.h"
#include "model/project.h"

#include <QtTest>

using namespace karvento;

class ProjectTest : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty();
    void addingPastCapacityChangesNothing();
    void clearEmptiesWhatANewProjectMustNotShow();
    void indexesAreOneBased();
    void unwrittenTablesReadAsFresh();
};

void ProjectTest::startsEmpty()
{
    Project p;
    QCOMPARE(p.levelCount, 1);
    QVERIFY(p.projectDir.isEmpty());
    QCOMPARE(p.backgroundState[20].typeCount, 0);
    QCOMPARE(p.activeState[30].placedCount, 0);
    QCOMPARE(p.backgroundTypes[1][1].cells(100, 100), 0);
    QCOMPARE(p.events[30][50].kind, QString());
}

void ProjectTest::addingPastCapacityChangesNothing()
{
    Project p;
    // Fills level 2 to the limit; the names f1.obf, f2.obf and so on later show that the refused
    // call overwrote nothing in the last place.
    for (int i = 1; i <= capacity::backgroundTypes; ++i)
        p.addBackgroundType(2).fileName = QStringLiteral("f%1.obf").arg(i);
    for (int i = 1; i <= capacity::activePlaced; ++i)
        p.addActivePlacement(2);
    QVERIFY_THROWS_EXCEPTION(KarventoError, p.addBackgroundType(2));
    QVERIFY_THROWS_EXCEPTION(KarventoError, p.addActivePlacement(2));
    // The counters are checked after the throw, because a count raised before the capacity check
    // would point past the table.
    QCOMPARE(p.backgroundState[2].typeCount, capacity::backgroundTypes);
    QCOMPARE(p.activeState[2].placedCount, capacity::activePlaced);
    QCOMPARE(p.backgroundTypes[2][100].fileName, QStringLiteral("f100.obf"));

    // A new project already has one level, so this adds one fewer than the capacity.
    while (p.levelCount < capacity::levels)
        p.addLevel();
    QVERIFY_THROWS_EXCEPTION(KarventoError, p.addLevel());
    QCOMPARE(p.levelCount, capacity::levels);
}

void ProjectTest::clearEmptiesWhatANewProjectMustNotShow()
{
    Project p;
    p.objectCounter[3] = 4;
    p.addBackgroundType(3);
    p.addBackgroundPlacement(3).present = true;
    p.addActiveType(3);
    p.addActivePlacement(3);
    p.activeState[3].typeMoveKind[1] = 2;
    p.indicators[3].following = true;
    p.eventCount[3] = 2;
    p.events[3][1].kind = QStringLiteral("event");

    p.clear();
    QCOMPARE(p.objectCounter[3], 0);
    QCOMPARE(p.backgroundState[3].typeCount, 0);
    QCOMPARE(p.backgroundState[3].placedCount, 0);
    QCOMPARE(p.activeState[3].typeCount, 0);
    QCOMPARE(p.activeState[3].placedCount, 0);
    QCOMPARE(p.activeState[3].typeMoveKind[1], 0);
    QVERIFY(!p.indicators[3].following);
    // The event sheet has its own clear.
    QCOMPARE(p.eventCount[3], 2);
    p.clearEvents();
    QCOMPARE(p.eventCount[3], 0);
    QCOMPARE(p.events[3][1].kind, QString());

    // After clearing, a new type starts the numbering again.
    QCOMPARE(&p.addBackgroundType(3), &p.backgroundTypes[3][1]);
}

void ProjectTest::indexesAreOneBased()
{
    Project p;
    QVERIFY_THROWS_EXCEPTION(KarventoError, p.backgroundState[0]);
    // The background tables end at level 20, while activeState reaches at least 30, so a level
    // number good for one table may be out of range for another.
    QVERIFY_THROWS_EXCEPTION(KarventoError, p.backgroundState[21]);
    QVERIFY_THROWS_EXCEPTION(KarventoError, p.activeTypes[1][1].anim(7, 1, 1));
    // The highest slot, direction and kind: 6 × 4 × 4 gives 96 values for a sprite.
    p.activeTypes[1][1].anim(6, 4, 4) = 9;
    QCOMPARE(p.activeTypes[1][1].anim(6, 4, 4), 9);
    p.events[1][1].actionObjects[20][5] = QStringLiteral("3");
    QCOMPARE(p.events[1][1].actionObjects[20][5], QStringLiteral("3"));
}

void ProjectTest::unwrittenTablesReadAsFresh()
{
    Project p;
    // Reads through a const reference use the const access, so looking at an item is kept apart
    // from writing to it.
    const Project& reading = p;
    QCOMPARE(reading.events[30][50].actionCode[20], QString());
    QCOMPARE(reading.activeTypes[2][3].anim(1, 1, 1), 0);

    // A reference taken before more of the table is written stays the item.
    QString& first = p.events[1][1].actionCode[1];
    // Writes to every stored row, row 1 included, after the reference was taken. Had the storage
    // moved, the assignment to first would land in dead memory.
    for (int row = 1; row <= capacity::eventRowsStored; ++row)
        p.events[1][row].actionCode[2] = QStringLiteral("x");
    first = QStringLiteral("a");
    QCOMPARE(reading.events[1][1].actionCode[1], QStringLiteral("a"));

    // A written table that holds only fresh items equals an unwritten one.
    Project other;
    // Assigning an empty string touches the table without changing its meaning, so equality has to
    // go by content.
    other.events[5][5].actionCode[3] = QString();
    QVERIFY(other.events[5][5].actionCode == Project().events[5][5].actionCode);
    const Project copy = p;
    QVERIFY(copy.events[1][1].actionCode == p.events[1][1].actionCode);
    // The copy still holds "a" here, so the tables now differ: a copied project must not share
    // later changes.
    p.events[1][1].actionCode[1].clear();
    QVERIFY(copy.events[1][1].actionCode != p.events[1][1].actionCode);
    p.clearEvents();
    QCOMPARE(reading.events[1][2].actionCode[2], QString());
}

QTEST_APPLESS_MAIN(ProjectTest)
#include "project.moc"

// A level's fingerprint moves with everything its files are made of, and
// with nothing else: a missed input would leave stale files in the game, an
// extra one would only cost making the level again.
#include "codegen/level_fingerprint.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace karvento;

using Change = std::function<void(Project&, QByteArray&, DataClassLimits&)>;
// QTest keeps the cells of a data table by meta-type, so a std::function needs this declaration
// before it can be a column and be read back by QFETCH.
Q_DECLARE_METATYPE(Change)

class LevelFingerprintTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheLevelsInputs_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("moves");
        // Takes the verdict before the lambda, so a long change doesn't hide it, but streams them
        // in column order: change first, then moves.
        auto row = [](const char* name, bool moves, Change change) { QTest::newRow(name) << change << moves; };
        row("obstacle of a background type", true, [](Project& p, QByteArray&, DataClassLimits&) { p.backgroundTypes[2][1].obstacle = 1; });
        row("map cell", true, [](Project& p, QByteArray&, DataClassLimits&) { p.backgroundTypes[2][1].cells(100, 100) = 3; });
        row("placed background present", true, [](Project& p, QByteArray&, DataClassLimits&) { p.backgroundPlaced[2][1].present = true; });
        row("movement kind", true, [](Project& p, QByteArray&, DataClassLimits&) { p.activeState[2].typeMoveKind[4] = 2; });
        row("frame width", true, [](Project& p, QByteArray&, DataClassLimits&) { p.activeTypes[2][1].frameWidth = 17; });
        row("animation value", true, [](Project& p, QByteArray&, DataClassLimits&) { p.activeTypes[2][1].anim(6, 4, 4) = 1; });
        // Nothing in this test adds placements or event rows, yet slot 100 here and row 50 below
        // must count: the fingerprint covers slots whatever the counters say.
        row("placed active y", true, [](Project& p, QByteArray&, DataClassLimits&) { p.activePlaced[2][100].y = 1; });
        row("row kind", true, [](Project& p, QByteArray&, DataClassLimits&) { p.events[2][1].kind = QStringLiteral("comment"); });
        row("object of an action", true, [](Project& p, QByteArray&, DataClassLimits&) { p.events[2][50].actionObjects[20][5] = QStringLiteral("1"); });
        row("event count", true, [](Project& p, QByteArray&, DataClassLimits&) { p.eventCount[2] = 1; });
        // One trailing space is enough, so the template counts byte for byte.
        row("level template", true, [](Project&, QByteArray& t, DataClassLimits&) { t += ' '; });
        row("limits", true, [](Project&, QByteArray&, DataClassLimits& l) { l.constants = 100; });
        // The fingerprint is asked for level 2, so an edit in level 3 must leave it alone.
        row("another level", false, [](Project& p, QByteArray&, DataClassLimits&) { p.activeTypes[3][1].frameWidth = 17; });
        row("the level's indicator", false, [](Project& p, QByteArray&, DataClassLimits&) { p.indicators[2].x = 5; });
        // Two texts that run together into the same characters stay apart.
        row("text moved between fields", true, [](Project& p, QByteArray&, DataClassLimits&) {
            // The start values are "a" and "b"; here they become "ab" and "". Joined, both give
            // "ab", so a hash of the bare characters would miss the move.
            p.activeTypes[2][1].fileName = QStringLiteral("ab");
            p.activeTypes[2][1].bitmapName.clear();
        });
    }
    void followsTheLevelsInputs()
    {
        QFETCH(Change, change);
        QFETCH(bool, moves);
        auto project = std::make_unique<Project>();
        project->levelCount = 3;
        project->activeTypes[2][1].fileName = QStringLiteral("a");
        project->activeTypes[2][1].bitmapName = QStringLiteral("b");
        QByteArray levelTemplate = "class Etap0{}\r\n";
        DataClassLimits limits;
        const quint64 before = levelFingerprint(*project, 2, levelTemplate, limits);
        // Equal inputs must give equal values first. Without this check an unstable fingerprint
        // would pass every row that expects a move.
        QCOMPARE(levelFingerprint(*project, 2, levelTemplate, limits), before);
        change(*project, levelTemplate, limits);
        // Comparing the inequality with moves tests both directions: a missed input fails a true
        // row, an extra one fails a false row.
        QCOMPARE(levelFingerprint(*project, 2, levelTemplate, limits) != before, moves);
    }
};

QTEST_GUILESS_MAIN(LevelFingerprintTest)
#include "level_fingerprint.moc"

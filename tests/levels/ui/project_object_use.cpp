// Using an object of the project on a level, as a drop or a double click in
// the objects dock does: an object the level has already is placed again as
// a copy of that type; a second type of it only on request.
#include "../level_fixture.h"
#include "levels/ui/project_object_use.h"

#include <QFile>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {

// What one use is: a drop at a level point, or a double click (no point).
struct Use {
    std::optional<QPoint> at;
    ObjectUse how = ObjectUse::SameType;
};

const Use doubleClick{};
Use dropAt(int x, int y) { return {QPoint(x, y), ObjectUse::SameType}; }
Use dropAsNewType(int x, int y) { return {QPoint(x, y), ObjectUse::NewType}; }

// The library's 2 × 1 map of 16-pixel tiles, wall.obf.
void writeWall(const LevelFixture& f)
{
    QImage tiles(32, 16, QImage::Format_RGB32);
    tiles.fill(Qt::darkGreen);
    tiles.save(f.libraryFile("wall.png"), "PNG");
    tiles.copy(0, 0, 16, 16).save(f.libraryFile("wall.bmp"), "BMP");
    QFile obf(f.libraryFile("wall.obf"));
    QVERIFY(obf.open(QIODevice::WriteOnly));
    for (const char* line : {"fon", "wall.png", "16", "16", "2", "1", "1", "2"})
        obf.write(QByteArray(line) + "\r\n");
}

} // namespace

Q_DECLARE_METATYPE(Use)

class ProjectObjectUseTest : public QObject {
    Q_OBJECT
private slots:
    void anObjectOnTheLevelIsPlacedAsACopy_data();
    void anObjectOnTheLevelIsPlacedAsACopy();
};

void ProjectObjectUseTest::anObjectOnTheLevelIsPlacedAsACopy_data()
{
    QTest::addColumn<QList<Use>>("uses");
    QTest::addColumn<int>("types");
    QTest::addColumn<QList<QPoint>>("placed");
    QTest::addColumn<QList<int>>("placedTypes");
    QTest::newRow("dropped twice") << QList<Use>{dropAt(50, 60), dropAt(200, 60)} << 1
                                   << QList<QPoint>{{50, 60}, {200, 60}} << QList<int>{1, 1};
    QTest::newRow("dropped, then a double click: beside the copy")
        << QList<Use>{dropAt(50, 60), doubleClick} << 1 << QList<QPoint>{{50, 60}, {66, 76}} << QList<int>{1, 1};
    QTest::newRow("double clicks: the type, then copies in the corner")
        << QList<Use>{doubleClick, doubleClick, doubleClick} << 1 << QList<QPoint>{{0, 0}, {16, 16}}
        << QList<int>{1, 1};
    QTest::newRow("dropped as a new type") << QList<Use>{dropAt(50, 60), dropAsNewType(200, 60)} << 2
                                           << QList<QPoint>{{50, 60}, {200, 60}} << QList<int>{1, 2};
}

void ProjectObjectUseTest::anObjectOnTheLevelIsPlacedAsACopy()
{
    QFETCH(QList<Use>, uses);
    QFETCH(int, types);
    QFETCH(QList<QPoint>, placed);
    QFETCH(QList<int>, placedTypes);
    LevelFixture f;
    writeWall(f);
    QUndoStack stack;
    for (const Use& use : uses)
        QCOMPARE(useProjectObject(f.project, 1, *f.folder, "wall.obf", use.at, &stack, nullptr, use.how),
                 ImportedKind::Background);
    QCOMPARE(f.project.backgroundState[1].typeCount, types);
    QCOMPARE(f.project.backgroundState[1].placedCount, placed.size());
    for (int i = 1; i <= placed.size(); ++i) {
        const PlacedBackground& copy = f.project.backgroundPlaced[1][i];
        QCOMPARE(QPoint(copy.x, copy.y), placed[i - 1]);
        QCOMPARE(copy.typeIndex, placedTypes[i - 1]);
        QVERIFY(copy.present);
    }
    // Each use is one step of its own.
    QCOMPARE(stack.count(), uses.size());
    while (stack.canUndo())
        stack.undo();
    QCOMPARE(f.project.backgroundState[1].typeCount, 0);
    QCOMPARE(f.project.backgroundState[1].placedCount, 0);
}

QTEST_MAIN(ProjectObjectUseTest)
#include "project_object_use.moc"

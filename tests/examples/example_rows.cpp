// The example game holds nothing a user could not make: its project opens from
// its own folder, its event rows are exactly what the event editor stores when
// the same conditions and actions are chosen in the catalogues, and
// make_examples (tools/make_examples), which makes it through the core, writes
// every file of it again byte for byte.
#include "example_projects.h"
#include "model/errors.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "formats/project_format.h"
#include "persistence/project_open_save.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace karvento;

namespace {

QString sourceDir()
{
    const QString dir = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(KARVENTO_SOURCE_DIR) : dir;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files below folder, hidden ones too, as paths relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + "/" + info.fileName();
        if (info.isDir() ? !copyFolder(info.filePath(), target) : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

class ExampleRowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void typesAndPlacements();
    void savesUnchanged();
    void madeAgainByteForByte();
    void counters_data();
    void counters();
    void rows_data();
    void rows();

private:
    QTemporaryDir dir;
    QByteArray fileBytes;
    std::unique_ptr<Project> example;  // read from the example's folder
    std::unique_ptr<Project> scripted; // made by make_examples through the catalogues
    QString made;                      // the folder it wrote
};

void ExampleRowsTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // An empty object library: every object has to come from the project's own folder.
    const ProgramFolder emptyLibrary(dir.path() + "/program");
    QVERIFY(QDir().mkpath(emptyLibrary.objects()));
    const QString copy = dir.path() + "/beetles";
    QVERIFY(copyFolder(sourceDir() + "/examples/beetles", copy));
    QFile file(copy + "/project.prg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    fileBytes = file.readAll();
    example = std::make_unique<Project>();
    try {
        readProject(*example, emptyLibrary, copy + "/project.prg");
    } catch (const KarventoError& e) {
        QFAIL(qPrintable(e.message()));
    }

    scripted = std::make_unique<Project>();
    made = dir.path() + "/made/beetles";
    const ExampleProject* beetles = nullptr;
    for (const ExampleProject& e : exampleProjects())
        if (QLatin1String(e.name) == QLatin1String("beetles"))
            beetles = &e;
    QVERIFY(beetles);
    try {
        // The checkout's objects/ is the library it imports from.
        writeExample(*beetles, ProgramFolder(sourceDir()), made, *scripted);
    } catch (const KarventoError& e) {
        QFAIL(qPrintable(e.message()));
    }
}

void ExampleRowsTest::typesAndPlacements()
{
    QCOMPARE(example->levelCount, 2);
    for (int level = 1; level <= 2; ++level) {
        QCOMPARE(example->backgroundState[level].typeCount, 2);
        QCOMPARE(example->backgroundTypes[level][1].fileName, QString("meadow.obf"));
        QCOMPARE(example->backgroundTypes[level][1].obstacle, 0);
        QCOMPARE(example->backgroundTypes[level][2].fileName, QString("walls.obf"));
        QCOMPARE(example->backgroundTypes[level][2].obstacle, 1);
        QCOMPARE(example->backgroundTypes[level][2].columns, 15);
        QCOMPARE(example->backgroundTypes[level][2].rows, 20);
        QCOMPARE(example->activeState[level].typeCount, 3);
        const QStringList names{"hero.oba", "beetle.oba", "coin.oba"};
        for (int t = 1; t <= 3; ++t) {
            QCOMPARE(example->activeTypes[level][t].fileName, names[t - 1]);
            QCOMPARE(example->activeTypes[level][t].objectId, t + 2);
            QCOMPARE(example->activeTypes[level][t].frameWidth, 16);
            // the player, the phone's course, static
            QCOMPARE(example->activeState[level].typeMoveKind[t], t);
        }
        QCOMPARE(example->objectCounter[level], 5);
    }
    QCOMPARE(example->activeState[1].placedCount, 3);
    QCOMPARE(example->activeState[2].placedCount, 4);
    QCOMPARE(example->activePlaced[2][3].typeIndex, 2); // the second beetle
}

// "Сохранить" right after opening writes the example's file again, byte for byte.
void ExampleRowsTest::savesUnchanged()
{
    QCOMPARE(projectFileBytes(*example, QStringLiteral("fdgdf")), fileBytes);
}

void ExampleRowsTest::madeAgainByteForByte()
{
    const QString shipped = sourceDir() + "/examples/beetles";
    const QStringList files = filesBelow(shipped);
    QVERIFY(files.contains("project.prg"));
    QCOMPARE(filesBelow(made), files);
    for (const QString& name : files)
        QVERIFY2(readAll(made + "/" + name) == readAll(shipped + "/" + name), qPrintable(name));
}

void ExampleRowsTest::counters_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("level 1") << 1;
    QTest::newRow("level 2") << 2;
}

void ExampleRowsTest::counters()
{
    QFETCH(int, level);
    QCOMPARE(example->eventCount[level], scripted->eventCount[level]);
    QCOMPARE(example->rowCount[level], scripted->rowCount[level]);
    QCOMPARE(example->actionCount[level], scripted->actionCount[level]);
}

void ExampleRowsTest::rows_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("row");
    for (int level = 1; level <= scripted->levelCount; ++level)
        for (int row = 1; row <= scripted->rowCount[level]; ++row)
            QTest::addRow("level %d row %d", level, row) << level << row;
}

void ExampleRowsTest::rows()
{
    QFETCH(int, level);
    QFETCH(int, row);
    const EventRow& got = example->events[level][row];
    const EventRow& want = scripted->events[level][row];
    QCOMPARE(got.kind, QString("event"));
    QCOMPARE(got.conditionText, want.conditionText);
    QCOMPARE(got.conditionCode, want.conditionCode);
    for (int slot = 1; slot <= 5; ++slot)
        QCOMPARE(got.conditionObjects[slot], want.conditionObjects[slot]);
    for (int c = 1; c <= 20; ++c) {
        QCOMPARE(got.actionText[c], want.actionText[c]);
        QCOMPARE(got.actionCode[c], want.actionCode[c]);
        // The file keeps no object lists; reading rebuilds them from the fragments.
        for (int slot = 1; slot <= 5; ++slot)
            QCOMPARE(got.actionObjects[c][slot], want.actionObjects[c][slot]);
    }
}

QTEST_GUILESS_MAIN(ExampleRowsTest)
#include "example_rows.moc"

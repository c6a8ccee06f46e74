// The project file format on its own: exact bytes, what the reader hands the
// importer and what it keeps from the file, and refusals that leave the
// project as it was. The flows over it (with the real import) are tested in
// tests/persistence/project_open_save.cpp.
#include "formats/project_format.h"
#include "model/errors.h"
#include "files/line_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace karvento;

namespace {

// The expected file image: Windows-1251 text with CR LF after each line, the last one included.
QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += encodeWindows1251(l) + "\r\n";
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// A new project has one level with its counter at 0. The section words are written even where the
// counts beside them are 0, so the reader finds the same landmarks in an empty project.
const QStringList emptyProjectLines{"proekt", "numb_level", "1", "0", "fon", "0", "0", "fon_gr", "fon_ob",
                                    "active", "0", "0", "active_gr", "active_ob", "events", "0", "action", "0"};

// One level: counter 7, a map grass.obf (obstacle, id 3) placed once, a sprite
// hero.oba (id 5), one event row with an action.
const QStringList oneLevelLines{"fdgdf", "numb_level", "1", "7",
                                "fon", "1", "1", "fon_gr", "grass.obf", "1", "3",
                                "fon_ob", "1", "10", "20", "3", "1", "grass.bmp", "16", "8", "TRUE",
                                "active", "0", "1", "active_gr", "hero.oba", "клавиши", "5", "active_ob",
                                "events", "1", "(obj[gr_obj[1][kr1]].x>0)", "Объект 1 правее 0", "event",
                                "action", "1", "{obj[gr_obj[5][kr5]].speed=5;}", "скорость 5",
                                "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};

// One call of the importer as the reader made it. The counter is noted before the import raises
// it, since the reader is expected to set it for each type.
struct SeenImport {
    QString fileName;
    int level;
    int counterBefore;
};

// Stands in for the object import: a .obf becomes a background type, anything
// else an active type; each raises the level's object counter.
TypeImporter recordingImporter(std::vector<SeenImport>& seen)
{
    // The list is captured by reference and must outlive the returned importer.
    return [&seen](Project& p, int level, const QString& fileName) {
        seen.push_back({fileName, level, p.objectCounter[level]});
        if (fileName == QLatin1String("missing.obf"))
            throw KarventoError(QStringLiteral("нет такого файла"));
        // The new type gets the counter plus one as its id and nothing else. File name, obstacle
        // flag and control mode are left for the reader to fill in from the project file.
        if (fileName.endsWith(QLatin1String(".obf")))
            p.addBackgroundType(level).objectId = p.objectCounter[level] + 1;
        else
            p.addActiveType(level).objectId = p.objectCounter[level] + 1;
        p.objectCounter[level] += 1;
    };
}

} // namespace

class ProjectFormatTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void exportsForTheDialogs();
    void emptyProjectIsEighteenLines();
    void readerHandsTypesToTheImporter();
    void readBackWritesTheSameBytes();
    void failedImportLeavesProject();
    void readingReplacesTheOpenProject();
    void lineBreakInATextIsRefused();

private:
    // Replaced before each test, so that no test meets a project file written by another.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

void ProjectFormatTest::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes its files.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The Cyrillic folder name makes the reading and writing tests go through a path outside
    // ASCII.
    QVERIFY(QDir().mkpath(dir_->filePath("игра")));
    path_ = dir_->filePath("игра/project.prg");
}

void ProjectFormatTest::exportsForTheDialogs()
{
    QCOMPARE(projectFileFormat().nameFilter, QStringLiteral("файл проекта (*.prg)"));
    QCOMPARE(projectFileFormat().suffix, QStringLiteral("prg"));
    QCOMPARE(newProjectHeader, QStringLiteral("proekt"));
    QCOMPARE(savedProjectHeader, QStringLiteral("fdgdf"));
}

void ProjectFormatTest::emptyProjectIsEighteenLines()
{
    Project p;
    // The bytes are checked twice, as built in memory and as found on disk, so a text-mode write
    // that altered the line ends would show.
    QCOMPARE(projectFileBytes(p, newProjectHeader), crlf(emptyProjectLines));
    writeProjectFile(p, path_, newProjectHeader);
    QFile f(path_);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), crlf(emptyProjectLines));
}

void ProjectFormatTest::readerHandsTypesToTheImporter()
{
    writeFile(path_, crlf(oneLevelLines));
    auto p = std::make_unique<Project>();
    std::vector<SeenImport> seen;
    readProjectFile(*p, path_, recordingImporter(seen));

    // Each import starts from objectId - 1, in the type's level.
    QCOMPARE(seen.size(), size_t(2));
    // grass.obf has id 3 in the file, so the counter must stand at 2 when it is imported: 2 + 1
    // gives the type its old id. For hero.oba with id 5 it must stand at 4. Without this, placed
    // objects and event code that refer to ids would point at other types.
    QCOMPARE(seen[0].fileName, QStringLiteral("grass.obf"));
    QCOMPARE(seen[0].level, 1);
    QCOMPARE(seen[0].counterBefore, 2);
    QCOMPARE(seen[1].fileName, QStringLiteral("hero.oba"));
    QCOMPARE(seen[1].counterBefore, 4);

    QCOMPARE(p->projectDir, QDir::toNativeSeparators(QFileInfo(path_).absolutePath()));
    QCOMPARE(p->levelCount, 1);
    // The second import leaves the counter at 5, so the 7 has to be put back after the imports.
    QCOMPARE(p->objectCounter[1], 7); // the file's, not the imports'
    // The importer here sets no file name, so this value can only come from the reader.
    QCOMPARE(p->backgroundTypes[1][1].fileName, QStringLiteral("grass.obf"));
    QCOMPARE(p->backgroundTypes[1][1].obstacle, 1);
    QCOMPARE(p->activeTypes[1][1].fileName, QStringLiteral("hero.oba"));
    QCOMPARE(p->activeTypes[1][1].controlMode, QStringLiteral("клавиши"));
    QCOMPARE(p->backgroundPlaced[1][1].bitmapName, QStringLiteral("grass.bmp"));
    QVERIFY(p->backgroundPlaced[1][1].present);
    // Object lists are rebuilt from the fragments.
    QCOMPARE(p->events[1][1].conditionObjects[1], QStringLiteral("1"));
    QCOMPARE(p->events[1][1].actionObjects[1][1], QStringLiteral("5"));
}

void ProjectFormatTest::readBackWritesTheSameBytes()
{
    // Starting from known bytes shows a field that is read but not written, or the other way
    // round, as a difference in the second file.
    writeFile(path_, crlf(oneLevelLines));
    auto p = std::make_unique<Project>();
    std::vector<SeenImport> seen;
    readProjectFile(*p, path_, recordingImporter(seen));
    QCOMPARE(projectFileBytes(*p, savedProjectHeader), crlf(oneLevelLines));
}

void ProjectFormatTest::failedImportLeavesProject()
{
    QStringList lines = oneLevelLines;
    // Index 8 is the line with the map's file name, the one after fon_gr. The importer throws on
    // this name, in the middle of reading the level.
    lines[8] = QStringLiteral("missing.obf");
    writeFile(path_, crlf(lines));
    auto p = std::make_unique<Project>();
    p->projectDir = QStringLiteral("/elsewhere");
    // The header text does not matter as long as both snapshots use the same one.
    const QByteArray before = projectFileBytes(*p, "x");
    std::vector<SeenImport> seen;
    try {
        readProjectFile(*p, path_, recordingImporter(seen));
        QFAIL("the file was accepted");
    } catch (const KarventoError& error) {
        // The message must carry the project file, the level, the type's file and the importer's
        // own reason together; the last of these shows that the inner error is passed on rather
        // than replaced.
        QVERIFY2(error.message().contains(path_), qPrintable(error.message()));
        QVERIFY2(error.message().contains("уровень 1"), qPrintable(error.message()));
        QVERIFY2(error.message().contains("missing.obf"), qPrintable(error.message()));
        QVERIFY2(error.message().contains("нет такого файла"), qPrintable(error.message()));
    }
    // The folder is not among the lines written, so the byte comparison below would miss a change
    // to it.
    QCOMPARE(p->projectDir, QStringLiteral("/elsewhere"));
    QCOMPARE(projectFileBytes(*p, "x"), before);
}

// What the open project held past the new file's counts must not come back
// when a later edit raises a count again; the screen size is the settings'
// business and stays.
void ProjectFormatTest::readingReplacesTheOpenProject()
{
    auto p = std::make_unique<Project>();
    // The old data sits in levels 2 and 3 and in second slots of level 1. The new file has one
    // level with one map and one sprite, so nothing in it overwrites these places; they are empty
    // afterwards only if the reader clears them.
    p->levelCount = 3;
    p->backgroundTypes[1][2].fileName = QStringLiteral("old.obf");
    p->backgroundTypes[1][2].cells(1, 1) = 9;
    p->backgroundPlaced[1][2].present = true;
    p->activeTypes[2][1].fileName = QStringLiteral("old.oba");
    p->activePlaced[3][1].x = 40;
    p->indicators[2].text = QStringLiteral("old.obl");
    p->events[2][1].conditionText = QStringLiteral("старое условие");
    p->rowCount[2] = 1;

    writeFile(path_, crlf(oneLevelLines));
    std::vector<SeenImport> seen;
    readProjectFile(*p, path_, recordingImporter(seen));

    QCOMPARE(p->levelCount, 1);
    QCOMPARE(p->backgroundTypes[1][2].fileName, QString());
    QCOMPARE(p->backgroundTypes[1][2].cells(1, 1), 0);
    QVERIFY(!p->backgroundPlaced[1][2].present);
    QCOMPARE(p->activeTypes[2][1].fileName, QString());
    QCOMPARE(p->activePlaced[3][1].x, 0);
    QCOMPARE(p->indicators[2].text, QString());
    QCOMPARE(p->events[2][1].conditionText, QString());
    QCOMPARE(p->rowCount[2], 0);
    // Clearing must not reach what has just been read, hence the full comparison at the end.
    QCOMPARE(projectFileBytes(*p, savedProjectHeader), crlf(oneLevelLines));
}

void ProjectFormatTest::lineBreakInATextIsRefused()
{
    Project p;
    // A good file is put in place first, so that the refused write below has something to spoil.
    writeProjectFile(p, path_, newProjectHeader);
    // Both counts are raised so that the row belongs to the level and its text is due to be
    // written.
    p.eventCount[1] = p.rowCount[1] = 1;
    // The format holds one value a line. A break inside a text would make two lines of it and
    // shift each value after it on the next reading.
    p.events[1][1].conditionText = QStringLiteral("две\nстроки");
    QVERIFY_THROWS_EXCEPTION(KarventoError, projectFileBytes(p, savedProjectHeader));
    QVERIFY_THROWS_EXCEPTION(KarventoError, writeProjectFile(p, path_, savedProjectHeader));
    QFile f(path_);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The eighteen lines must still be there: a writer that emptied the file before it had checked
    // the texts would fail here.
    QCOMPARE(f.readAll(), crlf(emptyProjectLines));
}

QTEST_GUILESS_MAIN(ProjectFormatTest)
#include "project_format.moc"

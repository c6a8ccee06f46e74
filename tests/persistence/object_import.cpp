/*
 * Imports object files from a program folder's library into a project on disk and checks both the
 * level tables and the files copied into the project. init() lays out the two folders with one
 * background, one sprite and one indicator; import() then calls importObject() for the current
 * level. The rules under test are that the project's own copy wins over the library, that it is
 * replaced only on request, and that a refused import leaves the level's data and the project's
 * files as they were.
 */
#include "model/errors.h"
#include "model/file_names.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "persistence/object_import.h"
#include "formats/project_format.h"
#include "persistence/project_open_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

// Each value becomes one line ended by CR LF. toLatin1() loses characters outside Latin-1, so the
// values have to stay within it.
QByteArray lines(const QStringList& values)
{
    QByteArray out;
    for (const QString& v : values)
        out += v.toLatin1() + "\r\n";
    return out;
}

// A background file has six header lines and then one line for each cell, numbered upward from
// firstCell. A 3 × 2 map thus has 12 lines with cells 1 to 6.
QStringList obfLines(const QString& picture, int tw, int th, int columns, int rows, int firstCell = 1)
{
    QStringList l{QStringLiteral("fon"), picture, QString::number(tw), QString::number(th),
                  QString::number(columns), QString::number(rows)};
    for (int i = 0; i < columns * rows; ++i)
        l << QString::number(firstCell + i);
    return l;
}

// A sprite file has five header lines and 96 animation values. They repeat 0, 1, 2, 3, so a value
// tells its place in a group of four.
QStringList obaLines(const QString& picture)
{
    QStringList l{QStringLiteral("active"), picture, QStringLiteral("3"), QStringLiteral("16"), QStringLiteral("24")};
    for (int i = 0; i < 96; ++i)
        l << QString::number(i % 4);
    return l;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed and flushed when f goes out of scope, so the importer can read it as soon
    // as this returns.
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The level fields an import may touch, to show a refused import left them alone.
QStringList levelSnapshot(const Project& p, int l)
{
    QStringList s;
    s << QString::number(p.objectCounter[l]) << QString::number(p.backgroundState[l].typeCount)
      << QString::number(p.activeState[l].typeCount);
    // Covers the first three types of both kinds; beyond those, the type counters above show an
    // addition.
    for (int j = 1; j <= 3; ++j) {
        const BackgroundType& f = p.backgroundTypes[l][j];
        s << f.fileName << f.tilesPicture << QString::number(f.columns) << QString::number(f.rows)
          << QString::number(f.cells(1, 1)) << QString::number(f.objectId) << QString::number(f.loaded);
        const ActiveType& a = p.activeTypes[l][j];
        s << a.fileName << a.framesPicture << QString::number(a.frameCount) << QString::number(a.anim(1, 1, 2));
    }
    const IndicatorStrip& lives = p.indicators[l];
    s << lives.bitmapName << QString::number(lives.width) << lives.orientation << QString::number(lives.following);
    return s;
}

} // namespace

class ObjectImportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void idsAndIndexesFollowImportOrder();
    void activeIntoLevelWithTypes();
    void cellsLandRowByRow();
    void renamedFileKeepsTilesPicture();
    void copiesIntoProjectWithoutReplacing();
    void doubleImportGivesTwoTypesOneCopy();
    void indicatorChangesNoCounter();
    void unknownKindChangesNothing();
    void fallsBackToProjectObjects();
    void projectCopyWinsOverTheLibrary();
    void libraryChangedAfterImportLeavesTheReopenedProject();
    void replacingAskedOnlyForADifferentCopy_data();
    void replacingAskedOnlyForADifferentCopy();
    void replacingChangesOnlyThisProject();
    void refusedReplacementRestoresTheProjectCopy();
    void refusedImportLeavesLevelUnchanged_data();
    void refusedImportLeavesLevelUnchanged();
    void extensionIsReplaced_data();
    void extensionIsReplaced();

private:
    ImportedKind import(const QString& name);
    // The shipped side of an import; projectObjects() gives the path of the same name inside the
    // project.
    QString library(const QString& name) const { return folder->objectFile(name); }
    QString projectObjects(const QString& name) const { return QDir(dir->path() + "/game/objects").filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Project> project;
    int level = 1; // where import() puts the type
};

// Runs before each test function and each data row. The test object itself is reused, so level has
// to be set back to 1 here.
void ObjectImportTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    level = 1;
    QDir(dir->path()).mkpath("program/objects");
    // The project's objects folder is made in advance, so tests can put a copy there before any
    // import.
    QDir(dir->path()).mkpath("game/objects");
    folder = std::make_unique<ProgramFolder>(dir->path() + "/program");
    project = std::make_unique<Project>();
    project->projectDir = dir->path() + "/game";
    writeFile(library("wall.obf"), lines(obfLines("wall.png", 16, 16, 3, 2)));
    // The pictures are plain text: an import copies them and the tests compare their bytes, so
    // they need not be real images.
    writeFile(library("wall.png"), "png bytes");
    writeFile(library("wall.bmp"), "bmp bytes");
    writeFile(library("hero.oba"), lines(obaLines("hero.png")));
    writeFile(library("hero.png"), "hero png");
    writeFile(library("hero.bmp"), "hero bmp");
    // The indicator comes without a picture file, so its import also shows that a missing picture
    // is no reason to refuse it.
    writeFile(library("heart.obl"), lines({"lives", "64", "16", "gor"}));
}

ImportedKind ObjectImportTest::import(const QString& name)
{
    return importObject(*project, level, *folder, name);
}

void ObjectImportTest::idsAndIndexesFollowImportOrder()
{
    QCOMPARE(import("wall.obf"), ImportedKind::Background);
    QCOMPARE(import("hero.oba"), ImportedKind::Active);
    QCOMPARE(import("wall.obf"), ImportedKind::Background);
    const Project& p = *project;
    // One counter per level numbers both kinds, so wall, hero, wall get the ids 1, 2, 3. The type
    // index counts within its own kind, which makes the second wall type 2 with id 3.
    QCOMPARE(p.objectCounter[1], 3);
    QCOMPARE(p.backgroundState[1].typeCount, 2);
    QCOMPARE(p.activeState[1].typeCount, 1);
    QCOMPARE(p.backgroundTypes[1][1].objectId, 1);
    QCOMPARE(p.activeTypes[1][1].objectId, 2);
    QCOMPARE(p.backgroundTypes[1][2].objectId, 3);
    QCOMPARE(p.backgroundTypes[1][1].typeIndex, 1);
    QCOMPARE(p.backgroundTypes[1][2].typeIndex, 2);
    QCOMPARE(p.activeTypes[1][1].typeIndex, 1);
    QVERIFY(p.backgroundTypes[1][2].loaded);
    QCOMPARE(p.backgroundTypes[1][1].fileName, QString("wall.obf"));
    QCOMPARE(p.backgroundTypes[1][1].bitmapName, QString("wall.bmp"));
    QCOMPARE(p.backgroundTypes[1][1].pictureName, QString("wall.png"));
    QCOMPARE(p.backgroundTypes[1][1].tileWidth, 16);
    QCOMPARE(p.backgroundTypes[1][1].columns, 3);
    QCOMPARE(p.backgroundTypes[1][1].rows, 2);
}

void ObjectImportTest::activeIntoLevelWithTypes()
{
    level = 2;
    import("wall.obf");
    import("hero.oba");
    QCOMPARE(project->objectCounter[2], 2);
    import("hero.oba");
    const Project& p = *project;
    QCOMPARE(p.objectCounter[2], 3);
    QCOMPARE(p.activeState[2].typeCount, 2);
    // The imports went to level 2, so the counter of level 1 has not moved.
    QCOMPARE(p.objectCounter[1], 0);
    const ActiveType& hero = p.activeTypes[2][2];
    QCOMPARE(hero.fileName, QString("hero.oba"));
    QCOMPARE(hero.bitmapName, QString("hero.bmp"));
    QCOMPARE(hero.pictureName, QString("hero.png"));
    QCOMPARE(hero.objectId, 3);
    QCOMPARE(hero.typeIndex, 2);
    // framesPicture is read from the second line of the file, while pictureName is formed from the
    // file's own name; here they happen to agree.
    QCOMPARE(hero.framesPicture, QString("hero.png"));
    QCOMPARE(hero.frameCount, 3);
    QCOMPARE(hero.frameWidth, 16);
    QCOMPARE(hero.frameHeight, 24);
    // File order: slot outer, then direction, then kind.
    QCOMPARE(hero.anim(1, 1, 1), 0);
    // The value at slot s, direction d, kind k is number 16(s-1) + 4(d-1) + (k-1) in the file,
    // counted from 0. For (6, 4, 3) that is 94, and 94 % 4 gives 2.
    QCOMPARE(hero.anim(1, 1, 2), 1);
    QCOMPARE(hero.anim(1, 2, 4), 3);
    QCOMPARE(hero.anim(6, 4, 3), 2);
}

void ObjectImportTest::cellsLandRowByRow()
{
    // Cells start at 11 and the map is wider than high, so swapped rows and columns would show in
    // the order.
    writeFile(library("map.obf"), lines(obfLines("map.png", 8, 8, 3, 2, 11)));
    import("map.obf");
    const BackgroundType& t = project->backgroundTypes[1][1];
    const QList<int> expected{11, 12, 13, 14, 15, 16};
    QList<int> got;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            got << t.cells(r, c);
    QCOMPARE(got, expected);
}

void ObjectImportTest::renamedFileKeepsTilesPicture()
{
    // Renames only the .obf; its second line still says wall.png. The names formed from the file
    // follow the new name, and the picture the map refers to does not.
    QVERIFY(QFile::rename(library("wall.obf"), library("brick.obf")));
    import("brick.obf");
    const BackgroundType& t = project->backgroundTypes[1][1];
    QCOMPARE(t.fileName, QString("brick.obf"));
    QCOMPARE(t.pictureName, QString("brick.png"));
    QCOMPARE(t.bitmapName, QString("brick.bmp"));
    QCOMPARE(t.tilesPicture, QString("wall.png"));
}

void ObjectImportTest::copiesIntoProjectWithoutReplacing()
{
    // The project has one of the three files already. The import adds the two that are missing and
    // leaves this one with its own bytes.
    writeFile(projectObjects("hero.png"), "older hero png");
    import("hero.oba");
    QCOMPARE(readFile(projectObjects("hero.oba")), readFile(library("hero.oba")));
    QCOMPARE(readFile(projectObjects("hero.bmp")), QByteArray("hero bmp"));
    QCOMPARE(readFile(projectObjects("hero.png")), QByteArray("older hero png"));
}

void ObjectImportTest::doubleImportGivesTwoTypesOneCopy()
{
    import("wall.obf");
    // Changed between the two imports, so the project's file shows whether the second one copied
    // again.
    writeFile(library("wall.bmp"), "changed in the library");
    import("wall.obf");
    QCOMPARE(project->backgroundState[1].typeCount, 2);
    QCOMPARE(project->backgroundTypes[1][1].objectId, 1);
    QCOMPARE(project->backgroundTypes[1][2].objectId, 2);
    QCOMPARE(readFile(projectObjects("wall.bmp")), QByteArray("bmp bytes"));
    // Two types share the same three files: wall.obf, wall.png and wall.bmp.
    QCOMPARE(QDir(dir->path() + "/game/objects").entryList(QDir::Files).size(), 3);
}

void ObjectImportTest::indicatorChangesNoCounter()
{
    import("wall.obf");
    QCOMPARE(import("heart.obl"), ImportedKind::Indicator);
    const IndicatorStrip& lives = project->indicators[1];
    // Still 1 from the wall: an indicator belongs to the level as a whole and takes neither an id
    // nor a type place.
    QCOMPARE(project->objectCounter[1], 1);
    QCOMPARE(project->backgroundState[1].typeCount, 1);
    QCOMPARE(lives.bitmapName, QString("heart.bmp"));
    QCOMPARE(lives.width, 64);
    QCOMPARE(lives.height, 16);
    QCOMPARE(lives.orientation, QString("gor"));
    QVERIFY(lives.following);
    // The project carries its indicator along like any other object.
    QCOMPARE(readFile(projectObjects("heart.obl")), readFile(library("heart.obl")));
}

void ObjectImportTest::unknownKindChangesNothing()
{
    // The kind word is matched with its case, so "Fon" is not "fon". An unknown kind is reported
    // as None, without an exception, and the file is not copied.
    writeFile(library("odd.obf"), lines({"Fon", "x.png", "1", "1", "1", "1", "1"}));
    const QStringList before = levelSnapshot(*project, 1);
    QCOMPARE(import("odd.obf"), ImportedKind::None);
    QCOMPARE(levelSnapshot(*project, 1), before);
    QVERIFY(!QFile::exists(projectObjects("odd.obf")));
}

void ObjectImportTest::fallsBackToProjectObjects()
{
    // This object is in the project but not in the library, as when a project comes from
    // elsewhere; its picture is in neither place.
    writeFile(projectObjects("carried.obf"), lines(obfLines("carried.png", 16, 16, 1, 1)));
    QCOMPARE(import("carried.obf"), ImportedKind::Background);
    QCOMPARE(project->backgroundTypes[1][1].tilesPicture, QString("carried.png"));
}

void ObjectImportTest::projectCopyWinsOverTheLibrary()
{
    // Same name as the library's wall but a 1 × 1 map with cell 7, so the values read show which
    // file was used.
    writeFile(projectObjects("wall.obf"), lines(obfLines("wall.png", 8, 8, 1, 1, 7)));
    QCOMPARE(import("wall.obf"), ImportedKind::Background);
    QCOMPARE(project->backgroundTypes[1][1].cells(1, 1), 7);
    QCOMPARE(project->backgroundTypes[1][1].columns, 1);
    // The project lacked the pictures: they came from the library.
    QCOMPARE(readFile(projectObjects("wall.png")), QByteArray("png bytes"));
}

void ObjectImportTest::libraryChangedAfterImportLeavesTheReopenedProject()
{
    import("wall.obf");
    import("hero.oba");
    const QString file = dir->path() + "/game/project.prg";
    // The save must come before the library is edited, so that reopening has a chance to pick up
    // the wrong files.
    writeProjectFile(*project, file, savedProjectHeader);
    // Someone edits the shipped objects afterwards.
    writeFile(library("wall.obf"), lines(obfLines("wall.png", 32, 32, 1, 1, 9)));
    writeFile(library("wall.png"), "another png");
    QStringList changedHero = obaLines("hero.png");
    // Index 2 is the frame count, raised from 3 to 5.
    changedHero[2] = "5";
    writeFile(library("hero.oba"), lines(changedHero));

    Project reopened;
    readProject(reopened, *folder, file);
    const BackgroundType& wall = reopened.backgroundTypes[1][1];
    // The project's copy has 16-pixel tiles, 3 columns and first cell 1; the library now has 32, 1
    // and 9. The old values prove that reopening reads the project's objects.
    QCOMPARE(wall.tileWidth, 16);
    QCOMPARE(wall.columns, 3);
    QCOMPARE(wall.cells(1, 1), 1);
    QCOMPARE(reopened.activeTypes[1][1].frameCount, 3);
    QCOMPARE(readFile(projectObjects("wall.png")), QByteArray("png bytes"));
}

void ObjectImportTest::replacingAskedOnlyForADifferentCopy_data()
{
    QTest::addColumn<QString>("projectFile"); // written into the project before asking
    QTest::addColumn<QByteArray>("content");  // empty: no file in the project
    QTest::addColumn<bool>("differs");
    QTest::newRow("project has none") << "wall.obf" << QByteArray() << false;
    QTest::newRow("same object") << "wall.obf" << lines(obfLines("wall.png", 16, 16, 3, 2)) << false;
    QTest::newRow("other map") << "wall.obf" << lines(obfLines("wall.png", 16, 16, 1, 1)) << true;
    // The map files agree here, so the comparison has to look at the picture as well.
    QTest::newRow("other picture only") << "wall.png" << QByteArray("edited png") << true;
}

void ObjectImportTest::replacingAskedOnlyForADifferentCopy()
{
    QFETCH(QString, projectFile);
    QFETCH(QByteArray, content);
    QFETCH(bool, differs);
    // The import fills the project's folder first, then one file is overwritten. Without content
    // the project stays without the object, and then there is nothing to ask about.
    if (!content.isEmpty()) {
        import("wall.obf");
        writeFile(projectObjects(projectFile), content);
    }
    QCOMPARE(projectCopyDiffers(*project, *folder, "wall.obf"), differs);
}

void ObjectImportTest::replacingChangesOnlyThisProject()
{
    import("wall.obf");
    QDir(dir->path()).mkpath("other/objects");
    Project other;
    other.projectDir = dir->path() + "/other";
    // A second project takes its copy before the library changes, so it can show that the
    // replacement stays within the first.
    importObject(other, 1, *folder, "wall.obf");

    writeFile(library("wall.obf"), lines(obfLines("wall.png", 8, 8, 1, 1, 4)));
    QCOMPARE(importObject(*project, 1, *folder, "wall.obf", ProjectCopy::ReplaceFromLibrary), ImportedKind::Background);
    // The first import made type 1, so the replacement is read into type 2, whose first cell is
    // the library's new 4.
    QCOMPARE(project->backgroundTypes[1][2].cells(1, 1), 4);
    QCOMPARE(readFile(projectObjects("wall.obf")), readFile(library("wall.obf")));
    QVERIFY(readFile(dir->path() + "/other/objects/wall.obf") != readFile(library("wall.obf")));
}

void ObjectImportTest::refusedReplacementRestoresTheProjectCopy()
{
    import("wall.obf");
    const QByteArray before = readFile(projectObjects("wall.obf"));
    // 101 columns are over the limit, so the new file is refused only once its contents are looked
    // at. By then the project's copy may have been exchanged and has to be put back byte for byte.
    writeFile(library("wall.obf"), lines(obfLines("wall.png", 16, 16, 101, 1)));
    QVERIFY_THROWS_EXCEPTION(KarventoError, importObject(*project, 1, *folder, "wall.obf", ProjectCopy::ReplaceFromLibrary));
    QCOMPARE(readFile(projectObjects("wall.obf")), before);
    QCOMPARE(project->backgroundState[1].typeCount, 1);
}

void ObjectImportTest::refusedImportLeavesLevelUnchanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file is written
    QTest::addColumn<int>("typesBefore");    // background types imported first
    QTest::addColumn<QString>("mentions");

    QTest::newRow("missing") << "gone.obf" << QByteArray() << 0 << "gone.obf";
    QTest::newRow("folder in name") << "../program/objects/wall.obf" << QByteArray() << 0 << "../program";
    QTest::newRow("backslash") << "sub\\wall.obf" << QByteArray() << 0 << "sub\\wall.obf";
    QTest::newRow("dot dot") << "..wall.obf" << QByteArray() << 0 << "..wall.obf";
    // Nine lines are the six header lines and three of the six cells.
    QTest::newRow("truncated map") << "cut.obf" << lines(obfLines("cut.png", 16, 16, 3, 2).mid(0, 9)) << 0 << "cut.obf";
    QStringList bad = obfLines("bad.png", 16, 16, 2, 2);
    bad[8] = "x1";
    QTest::newRow("non-number cell") << "bad.obf" << lines(bad) << 0 << "строка 9";
    QTest::newRow("map too wide") << "wide.obf" << lines(obfLines("wide.png", 16, 16, 101, 1)) << 0 << "101";
    QTest::newRow("zero tile") << "zero.obf" << lines(obfLines("zero.png", 0, 16, 1, 1)) << 0 << "zero.obf";
    // Sixty lines hold the five header lines and 55 of the 96 animation values, so reading fails
    // well inside the table.
    QTest::newRow("truncated sprite") << "cut.oba" << lines(obaLines("cut.png").mid(0, 60)) << 0 << "cut.oba";
    // The fourth line, the orientation, is missing, so width and height can be read before the
    // failure.
    QTest::newRow("truncated indicator") << "cut.obl" << lines({"lives", "64", "16"}) << 0 << "cut.obl";
    // The file itself is good; the hundred types imported first have used up the level's places,
    // and the message has to name that limit.
    QTest::newRow("101st type") << "wall.obf" << QByteArray() << 100 << "100";
}

void ObjectImportTest::refusedImportLeavesLevelUnchanged()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, typesBefore);
    QFETCH(QString, mentions);
    if (!content.isEmpty())
        writeFile(library(name), content);
    for (int i = 0; i < typesBefore; ++i)
        import("wall.obf");
    // Starts from false, so an indicator switched on before its file was read to the end would
    // show in the snapshot.
    project->indicators[1].following = false;
    const QStringList before = levelSnapshot(*project, 1);
    // Taken after the preparatory imports, so the comparison at the end sees only what the refused
    // import left behind.
    const QStringList projectFiles = QDir(dir->path() + "/game/objects").entryList(QDir::Files);
    try {
        import(name);
        QFAIL("the import was not refused");
    } catch (const KarventoError& e) {
        // The text differs from row to row, which shows that each refusal came for the expected
        // reason or at least names the right file.
        QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
    }
    QCOMPARE(levelSnapshot(*project, 1), before);
    QCOMPARE(QDir(dir->path() + "/game/objects").entryList(QDir::Files), projectFiles);
}

void ObjectImportTest::extensionIsReplaced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("png");
    QTest::newRow("plain") << "hero.oba" << "hero.png";
    // Only the part after the last dot is exchanged; a name without a dot gets the extension
    // added.
    QTest::newRow("two dots") << "my.hero.oba" << "my.hero.png";
    QTest::newRow("none") << "hero" << "hero.png";
    QTest::newRow("cyrillic") << "герой.oba" << "герой.png";
}

void ObjectImportTest::extensionIsReplaced()
{
    QFETCH(QString, name);
    QFETCH(QString, png);
    QCOMPARE(withExtension(name, ".png"), png);
}

// A core application without a window system is enough, since no picture is drawn here.
QTEST_GUILESS_MAIN(ObjectImportTest)
#include "object_import.moc"

// "Новый", "Открыть", "Сохранить" and "Сохранить как ..." over the project
// file and the object import: what lands on disk and what comes back.
#include "formats/behaviours_file.h"
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/project_format.h"
#include "model/errors.h"
#include "files/line_file.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "files/project_folder.h"
#include "persistence/object_import.h"
#include "persistence/project_open_save.h"
#include "write_failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace karvento;

namespace {

// A missing file reads as empty, so tests that care about existence check it separately with
// QFileInfo.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stops the whole run when the file cannot be opened. QVERIFY would return from this helper only,
// and the test would go on without its input.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// Builds project file text the way the program writes it: Windows-1251, with CR LF after every
// line, the last one included.
QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += encodeWindows1251(l) + "\r\n";
    return out;
}

const QStringList emptyProjectLines{"proekt", "numb_level", "1", "0", "fon", "0", "0", "fon_gr", "fon_ob",
                                    "active", "0", "0", "active_gr", "active_ob", "events", "0", "action", "0"};

// A small object library: two background maps and four sprites.
void writeLibrary(const QString& objects)
{
    QDir().mkpath(objects);
    // Three columns by two rows need exactly six cells. The pictures named here are not created,
    // since these tests work on the description files.
    ObfFile grass;
    grass.picture = QStringLiteral("трава.png");
    grass.tileWidth = 16;
    grass.tileHeight = 8;
    grass.columns = 3;
    grass.rows = 2;
    grass.cells = {1, 2, 3, 4, 5, 6};
    writeObf(joinPath(objects, "grass.obf"), grass);
    // A copy of the grass map with another picture and other cells, so a mix-up of the two maps
    // shows in those fields and not in the sizes.
    ObfFile wall = grass;
    wall.picture = QStringLiteral("wall.png");
    wall.cells = {7, 7, 7, 8, 8, 8};
    writeObf(joinPath(objects, "wall.obf"), wall);
    for (int n = 1; n <= 4; ++n) {
        ObaFile hero;
        hero.picture = QStringLiteral("hero%1.png").arg(n);
        // Every sprite gets its own numbers, so swapped types are noticed. For n = 3 there are 4
        // frames, 30 pixels wide.
        hero.frameCount = n + 1;
        hero.frameWidth = 10 * n;
        hero.frameHeight = 12;
        // The first and the last entry of the animation table are set, so a table read one place
        // off or cut short does not compare equal.
        hero.anim(1, 1, 1) = n;
        hero.anim(6, 4, 4) = n + 1;
        writeOba(joinPath(objects, QStringLiteral("hero%1.oba").arg(n)), hero);
    }
}

void importInto(Project& p, const ProgramFolder& folder, int level, const QString& file)
{
    importObject(p, level, folder, file);
}

// The type must already be imported on that level, because its object number, bitmap and tile size
// are copied into the placement. A placement with present false stays in the table as a deleted
// one.
PlacedBackground& placeBackground(Project& p, int level, int type, int x, int y, bool present)
{
    PlacedBackground& f = p.addBackgroundPlacement(level);
    const BackgroundType& t = p.backgroundTypes[level][type];
    // The type number is kept twice, as text here and as a number in typeIndex; both go to the
    // file as separate lines.
    f.typeText = QString::number(type);
    f.x = x;
    f.y = y;
    f.objectId = t.objectId;
    f.typeIndex = type;
    f.bitmapName = t.bitmapName;
    f.tileWidth = t.tileWidth;
    f.tileHeight = t.tileHeight;
    f.present = present;
    return f;
}

// The sprite counterpart of placeBackground, with the size taken from the frame of the type. It
// has the same precondition: the type is imported first.
void placeActive(Project& p, int level, int type, int x, int y, bool present)
{
    PlacedActive& a = p.addActivePlacement(level);
    const ActiveType& t = p.activeTypes[level][type];
    a.typeText = QString::number(type);
    a.x = x;
    a.y = y;
    a.objectId = t.objectId;
    a.typeIndex = type;
    a.bitmapName = t.bitmapName;
    a.width = t.frameWidth;
    a.height = t.frameHeight;
    a.present = present;
}

// Two levels with every section of the file filled.
std::unique_ptr<Project> fullProject(const ProgramFolder& folder, const QString& projectDir)
{
    auto p = std::make_unique<Project>();
    p->projectDir = projectDir;
    QDir().mkpath(joinPath(projectDir, "objects")); // as "Новый" left it
    // Adds the second level; the tests expect two levels after reopening.
    p->addLevel();
    // Maps and sprites are imported in turn, so a type's number in its own table differs from its
    // place among the imports: wall.obf is map type 2 but the third object of the level.
    importInto(*p, folder, 1, "grass.obf");
    importInto(*p, folder, 1, "hero1.oba");
    importInto(*p, folder, 1, "wall.obf");
    for (int n = 2; n <= 4; ++n)
        importInto(*p, folder, 1, QStringLiteral("hero%1.oba").arg(n));
    p->backgroundTypes[1][2].obstacle = 1;
    p->activeTypes[1][2].controlMode = QStringLiteral("клавиши");
    placeBackground(*p, 1, 1, 0, 0, true);
    placeBackground(*p, 1, 2, -16, 40, false); // deleted in the editor
    placeBackground(*p, 1, 2, 48, 40, true);
    // Three placements for four types, with type 3 not placed at all. The gap between the two
    // counts decides how many movement kinds are written.
    placeActive(*p, 1, 1, 10, 20, true);
    placeActive(*p, 1, 2, 30, 20, true);
    placeActive(*p, 1, 4, 50, 60, false);
    p->activeState[1].typeMoveKind[1] = 2;
    p->activeState[1].typeMoveKind[2] = 3;
    p->activeState[1].typeMoveKind[3] = 1;
    p->activeState[1].typeMoveKind[4] = 3; // a fourth type, beyond the three placed

    p->eventCount[1] = 3;
    p->rowCount[1] = 3;
    p->actionCount[1] = 3;
    EventRow& e1 = p->events[1][1];
    e1.kind = QStringLiteral("event");
    e1.conditionText = QStringLiteral("Объект 1 касается объекта 3");
    // Both the text and the code of the condition name objects 1 and 3, which is what the rebuilt
    // object lists must hold after opening.
    e1.conditionCode = QStringLiteral("(obj[gr_obj[1][kr1]].collidesWith(obj[gr_obj[3][kr3]],true))");
    e1.actionText[1] = QStringLiteral("скорость объекта 2 = 5");
    e1.actionCode[1] = QStringLiteral("{obj[gr_obj[2][kr2]].speed=5;}");
    // Actions sit in columns 1 and 20 with nothing in between, so the column number itself has to
    // survive saving.
    e1.actionText[20] = QStringLiteral("жизни - 1");
    e1.actionCode[20] = QStringLiteral("{life=life-1;}");
    EventRow& e2 = p->events[1][2];
    e2.kind = QStringLiteral("group");
    e2.conditionText = QStringLiteral("Группа «враги»");
    EventRow& e3 = p->events[1][3];
    e3.kind = QStringLiteral("comment");
    // These three characters lie outside the unbroken А to я run of Windows-1251, so a conversion
    // that merely shifts that range would lose them.
    e3.conditionText = QStringLiteral("комментарий: ёЁ №");

    p->objectCounter[2] = 1;
    importInto(*p, folder, 2, "wall.obf");
    p->objectCounter[2] = 1; // as a project file may hold it
    placeBackground(*p, 2, 1, 5, 5, true);
    p->eventCount[2] = 1;
    p->rowCount[2] = 1;
    p->actionCount[2] = 0;
    // A row with no kind and no text: it must be written as empty lines, or the rows and counts
    // after it would shift.
    p->events[2][1].kind = QString();
    return p;
}

// The fields that do not pass through the file text, read back by the import.
void compareImportedFields(const Project& a, const Project& b)
{
    for (int l = 1; l <= 2; ++l) {
        for (int j = 1; j <= a.backgroundState[l].typeCount; ++j) {
            const BackgroundType& x = a.backgroundTypes[l][j];
            const BackgroundType& y = b.backgroundTypes[l][j];
            QCOMPARE(y.tilesPicture, x.tilesPicture);
            QCOMPARE(y.cells, x.cells);
            QCOMPARE(y.rows, x.rows);
            // The number stored in a type must match its place in the table, since placements
            // refer to types by it.
            QCOMPARE(y.typeIndex, j);
            QCOMPARE(y.objectId, x.objectId);
            QCOMPARE(y.obstacle, x.obstacle);
            QVERIFY(y.loaded);
        }
        for (int j = 1; j <= a.activeState[l].typeCount; ++j) {
            const ActiveType& x = a.activeTypes[l][j];
            const ActiveType& y = b.activeTypes[l][j];
            QCOMPARE(y.anim, x.anim);
            QCOMPARE(y.frameWidth, x.frameWidth);
            QCOMPARE(y.controlMode, x.controlMode);
            QCOMPARE(y.objectId, x.objectId);
        }
    }
}

} // namespace

class ProjectOpenSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and before every data row, so each starts with
    // a new library and an empty project folder.
    void init();
    void newProjectWritesEighteenLines();
    void newThenOpenGivesOneEmptyLevel();
    void newProjectFileNameOnlyPicksFolder();
    void newProjectPlaceFollowsTypedName_data();
    void newProjectPlaceFollowsTypedName();
    void fullProjectRoundTrips();
    void movementKindBeyondPlacedCountReadsZero();
    void platformerKeptBesideProjectFile();
    void behavioursFileOutOfRange();
    void objectListsRebuiltAfterOpen();
    void refusedFileLeavesEverything_data();
    void refusedFileLeavesEverything();
    void missingLibraryObjectComesFromProject();
    void objectMissingEverywhereNamesFileAndLevel();
    void unwritableTextKeepsPreviousFile_data();
    void unwritableTextKeepsPreviousFile();
    void failingDiskKeepsPreviousFile_data();
    void failingDiskKeepsPreviousFile();
    void saveAndSaveAs();
    void dialogFolders();
    void actionInALaterRowIsNotLost();

private:
    // Replaced in init(), and the old directory is deleted with its object, so files left by one
    // test cannot reach the next.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ProgramFolder> folder_;
    QString projectDir_;
};

void ProjectOpenSaveTest::init()
{
    // A failed check leaves a test at once, possibly with a write failure still armed; clearing it
    // here keeps that out of the next test.
    testing::disarmWriteFailures();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    folder_ = std::make_unique<ProgramFolder>(dir_->path());
    writeLibrary(folder_->objects());
    // An empty folder inside the program's own projects folder, as if the user had just made it
    // for a new game.
    projectDir_ = joinPath(folder_->projects(), QStringLiteral("игра"));
    QVERIFY(QDir().mkpath(projectDir_));
}

void ProjectOpenSaveTest::newProjectWritesEighteenLines()
{
    Project p;
    // The typed name chooses the folder; the file written there is called project.prg whatever was
    // typed.
    createNewProject(p, joinPath(projectDir_, "моя игра.prg"));
    QCOMPARE(readFile(joinPath(projectDir_, "project.prg")), crlf(emptyProjectLines));
    QCOMPARE(p.projectDir, projectDir_);
    for (const char* sub : {"objects", "res", "src"})
        QVERIFY(QFileInfo(joinPath(projectDir_, sub)).isDir());
}

void ProjectOpenSaveTest::newThenOpenGivesOneEmptyLevel()
{
    Project p;
    createNewProject(p, joinPath(projectDir_, "project.prg"));
    Project opened;
    // A stale folder in the receiving project, to show that reading replaces it with the folder of
    // the opened file.
    opened.projectDir = QStringLiteral("/elsewhere");
    readProject(opened, *folder_, joinPath(projectDir_, "project.prg"));
    QCOMPARE(opened.levelCount, 1);
    QCOMPARE(opened.projectDir, projectDir_);
    QCOMPARE(opened.objectCounter[1], 0);
    QCOMPARE(opened.backgroundState[1].typeCount, 0);
    QCOMPARE(opened.activeState[1].placedCount, 0);
    QCOMPARE(opened.eventCount[1], 0);
    // Writing the opened project again gives the same eighteen lines. The header is passed in, so
    // the one of a new project has to be given here.
    QCOMPARE(projectFileBytes(opened, "proekt"), crlf(emptyProjectLines));
}

void ProjectOpenSaveTest::newProjectFileNameOnlyPicksFolder()
{
    // The folder is still empty at this point, so it is taken as the project's own and there is
    // nothing to replace.
    const QString chosen = joinPath(projectDir_, "другое.prg");
    QVERIFY(!newProjectReplacesOtherFile(*folder_, chosen));
    Project p;
    createNewProject(p, newProjectPlace(*folder_, chosen).projectFile);
    // The typed file name itself is not used on disk.
    QVERIFY(!QFileInfo::exists(chosen));
    // A second "Новый" in that folder, now a project's, makes a folder of its own.
    QCOMPARE(QDir::cleanPath(newProjectPlace(*folder_, chosen).projectFile),
             QDir::cleanPath(joinPath(projectDir_, "другое/project.prg")));
    // The place is now the subfolder named after the typed file, which holds no project.prg yet.
    // The next line picks the existing project.prg itself, which is not some other file, so the
    // answer is no there too.
    QVERIFY(!newProjectReplacesOtherFile(*folder_, chosen));
    QVERIFY(!newProjectReplacesOtherFile(*folder_, joinPath(projectDir_, "project.prg")));
    // Typed into проект, the name gets a folder of its own: nothing is replaced there.
    QVERIFY(!newProjectReplacesOtherFile(*folder_, joinPath(folder_->projects(), "другое.prg")));
    // The same name typed twice elsewhere would replace the first project: asked.
    const QString elsewhere = joinPath(dir_->path(), "projects/Монеты.prg");
    QVERIFY(QDir().mkpath(joinPath(dir_->path(), "projects")));
    Project coins;
    // Creates projects/Монеты/project.prg. Typing the same name again leads to the same place,
    // which is why the last check expects a question.
    createNewProject(coins, newProjectPlace(*folder_, elsewhere).projectFile);
    QVERIFY(QFileInfo::exists(joinPath(dir_->path(), "projects/Монеты/project.prg")));
    QVERIFY(!QFileInfo::exists(joinPath(dir_->path(), "projects/project.prg")));
    QVERIFY(newProjectReplacesOtherFile(*folder_, elsewhere));
}

void ProjectOpenSaveTest::newProjectPlaceFollowsTypedName_data()
{
    QTest::addColumn<QString>("chosen");    // under the program folder
    QTest::addColumn<QString>("folder");    // the project's folder, under the program folder
    QTest::addColumn<QString>("gameName");
    QTest::addColumn<QString>("existing"); // a file made before, under the program folder
    // In the projects folder itself a typed name gets a subfolder, so that games do not share one
    // project.prg.
    QTest::newRow("typed into проект: a folder of its own") << "проект/mygame.prg" << "проект/mygame" << "mygame" << "";
    QTest::newRow("typed into a folder made for it") << "проект/игра/mygame.prg" << "проект/игра" << "mygame" << "";
    QTest::newRow("Cyrillic with a space") << "проект/Луг и лес.prg" << "проект/Луг и лес" << "Луг и лес" << "";
    // The name project.prg says nothing about the game, so the game is called after the folder,
    // here "игра".
    QTest::newRow("picked project.prg: the folder names it") << "проект/игра/project.prg" << "проект/игра" << "игра" << "";
    QTest::newRow("elsewhere: a folder of its own") << "где-то/Луг.prg" << "где-то/Луг" << "Луг" << "";
    // The folder already bears the name of the game, so no second folder of that name is put
    // inside it. The last row shows the difference once a file is there.
    QTest::newRow("elsewhere, an empty folder named as the game") << "где-то/Луг/Луг.prg" << "где-то/Луг" << "Луг" << "";
    QTest::newRow("a folder of another project in проект") << "проект/игра/mygame.prg" << "проект/игра/mygame" << "mygame"
                                                          << "проект/игра/project.prg";
    QTest::newRow("a folder named as the game, not empty") << "где-то/Луг/Луг.prg" << "где-то/Луг/Луг" << "Луг"
                                                          << "где-то/Луг/notes.txt";
}

void ProjectOpenSaveTest::newProjectPlaceFollowsTypedName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    QFETCH(QString, gameName);
    QFETCH(QString, existing);
    // Only the rows with an existing file prepare anything on disk. For the others the sole folder
    // made under the projects folder is "игра", from init().
    if (!existing.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(joinPath(dir_->path(), existing)).absolutePath()));
        // Opening for writing is enough to create the file, empty; it closes when the block ends.
        // Its presence is what counts, not its content.
        QFile file(joinPath(dir_->path(), existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const NewProjectPlace place = newProjectPlace(*folder_, joinPath(dir_->path(), chosen));
    // Both paths are cleaned first, so the comparison is about the place and not about doubled
    // separators or dots.
    QCOMPARE(QDir::cleanPath(place.projectFile), QDir::cleanPath(joinPath(dir_->path(), folder + "/project.prg")));
    QCOMPARE(place.gameName, gameName);
}

void ProjectOpenSaveTest::fullProjectRoundTrips()
{
    auto p = fullProject(*folder_, projectDir_);
    const QString path = joinPath(projectDir_, "project.prg");
    saveProject(*p);
    const QByteArray saved = readFile(path);
    // A saved project starts with a header other than the "proekt" of a newly created one.
    QVERIFY(saved.startsWith("fdgdf\r\n"));
    // Cyrillic goes out in Windows-1251.
    QVERIFY(saved.contains(QByteArray("\xea\xeb\xe0\xe2\xe8\xf8\xe8\r\n"))); // "клавиши"
    // Three movement kinds for four types; deleted objects written FALSE.
    QVERIFY(saved.contains("active\r\n3\r\n4\r\n2\r\n3\r\n1\r\nactive_gr\r\n"));
    QVERIFY(saved.contains("FALSE\r\n"));

    auto opened = std::make_unique<Project>();
    readProject(*opened, *folder_, path);
    QCOMPARE(opened->levelCount, 2);
    // Six imports on level 1: two maps and four sprites.
    QCOMPARE(opened->objectCounter[1], 6);
    QCOMPARE(opened->objectCounter[2], 1); // restored from the file, not from the imports
    // The deleted placement is still counted and keeps its index: 2 is the deleted one and 3 the
    // one placed after it.
    QCOMPARE(opened->backgroundState[1].placedCount, 3);
    QCOMPARE(opened->backgroundPlaced[1][2].present, false);
    QCOMPARE(opened->backgroundPlaced[1][3].present, true);
    QCOMPARE(opened->activePlaced[1][3].present, false);
    QCOMPARE(opened->rowCount[1], 3);
    QCOMPARE(opened->events[1][1].actionText[20], QStringLiteral("жизни - 1"));
    QCOMPARE(opened->events[1][3].conditionText, QStringLiteral("комментарий: ёЁ №"));
    compareImportedFields(*p, *opened);
    // A failure inside compareImportedFields ended that helper only; without this check the test
    // would go on comparing bytes.
    if (QTest::currentTestFailed())
        return;
    // Saving what was opened gives the same bytes, so nothing is lost or reordered on the way
    // through memory.
    QCOMPARE(projectFileBytes(*opened, "fdgdf"), saved);
    // Every import copied its object file into the project.
    QVERIFY(QFileInfo::exists(joinPath(projectDir_, "objects/hero4.oba")));
}

void ProjectOpenSaveTest::movementKindBeyondPlacedCountReadsZero()
{
    // Level 1 has four sprite types but three placements, so the file carries the kinds 2, 3 and 1
    // and has no line for the fourth.
    auto p = fullProject(*folder_, projectDir_);
    saveProject(*p);
    auto opened = std::make_unique<Project>();
    // Reading must clear this entry although the file has no value for it, or a project opened
    // second would inherit the kind from the first.
    opened->activeState[1].typeMoveKind[4] = 9; // left over from an earlier project
    readProject(*opened, *folder_, joinPath(projectDir_, "project.prg"));
    QCOMPARE(opened->activeState[1].typeMoveKind[3], 1);
    QCOMPARE(opened->activeState[1].typeMoveKind[4], 0);
}

// The platformer is a kind project.prg never had: the file says 8 directions,
// which older readers take, and behaviours.ini says the rest.
void ProjectOpenSaveTest::platformerKeptBesideProjectFile()
{
    auto p = fullProject(*folder_, projectDir_);
    const QString path = joinPath(projectDir_, "project.prg");
    saveProject(*p);
    QVERIFY2(!QFileInfo::exists(behavioursPath(path)), "no behaviours, no file");
    // Type 3 had kind 1 before, and 1 is what project.prg goes on saying for it.
    p->activeState[1].typeMoveKind[3] = platformerMoveKind;
    // Each number differs from the others, so two rules swapped in the file would be caught by the
    // comparison after reading.
    PlatformerRules rules;
    rules.gravity = 20;
    rules.maxFall = 12;
    rules.walkSpeed = 5;
    rules.jumpStrength = 9;
    rules.doubleJump = true;
    // Platformer rules are indexed by sprite type from 1, like typeMoveKind, while the platform
    // flags on the next line start from 0. Mixing the two up shifts the flags by one map.
    p->behaviours[1].platformer[3] = rules;
    p->behaviours[1].platform[1] = true; // the second map type, wall.obf
    saveProject(*p);
    // The sprite section has the same bytes as without the platformer: 3 placed, 4 types, kinds 2,
    // 3 and 1.
    QVERIFY(readFile(path).contains("active\r\n3\r\n4\r\n2\r\n3\r\n1\r\nactive_gr\r\n"));
    QVERIFY(QFileInfo::exists(behavioursPath(path)));

    auto opened = std::make_unique<Project>();
    // Level 2 has no behaviours in the file, so this flag goes away only if reading resets the
    // levels the file does not mention.
    opened->behaviours[2].platform[0] = true; // left over from an earlier project
    readProject(*opened, *folder_, path);
    QCOMPARE(opened->activeState[1].typeMoveKind[3], platformerMoveKind);
    QCOMPARE(opened->activeState[1].typeMoveKind[1], 2);
    QVERIFY(opened->behaviours[1].platformer[3] == rules);
    QVERIFY(opened->behaviours[1].platform[1]);
    QVERIFY(!opened->behaviours[1].platform[0]);
    QVERIFY(!opened->behaviours[2].platform[0]);

    // An older program changed the kind to «Запланированное»: its choice stands.
    opened->activeState[1].typeMoveKind[3] = 2;
    // Writes project.prg alone, as a program without behaviours would. The behaviours file still
    // calls type 3 a platformer, but the kind now saved is 2 and no longer 1, so that entry is not
    // applied.
    writeProjectFile(*opened, path, savedProjectHeader);
    auto again = std::make_unique<Project>();
    readProject(*again, *folder_, path);
    QCOMPARE(again->activeState[1].typeMoveKind[3], 2);
    // Only the entry that contradicts project.prg is dropped; the platform flag in the same file
    // still counts.
    QVERIFY(again->behaviours[1].platform[1]);

    // Nothing left to keep: the old file is emptied, not left to revive the kind.
    again->behaviours[1].platform[1] = false;
    // By now type 3 is no platformer and no map is a platform. The save has to clear the file
    // written earlier, since the next read would otherwise pick up the platform flag again.
    saveProject(*again);
    auto last = std::make_unique<Project>();
    last->activeState[1].typeMoveKind[3] = 1;
    readProject(*last, *folder_, path);
    QCOMPARE(last->activeState[1].typeMoveKind[3], 2);
    QVERIFY(!last->behaviours[1].platform[1]);
}

// The file is outside input: values are kept within the game's limits, and
// levels, types and maps past the capacities are left out.
void ProjectOpenSaveTest::behavioursFileOutOfRange()
{
    auto p = fullProject(*folder_, projectDir_);
    const QString path = joinPath(projectDir_, "project.prg");
    saveProject(*p);
    // The save above gives type 3 the kind 1 in project.prg, so the platformer entry can apply.
    // Its numbers are too big, negative, or no number at all, and the other entries name a type,
    // maps and levels outside the tables.
    writeFile(behavioursPath(path), "[level1]\ntype3\\kind=platformer\ntype3\\gravity=5000\ntype3\\max_fall=-4\n"
                                    "type3\\walk_speed=abc\ntype3\\jump_strength=65\n"
                                    "type99999\\kind=platformer\nmap0\\platform=true\nmap101\\platform=true\n"
                                    "[level0]\ntype1\\kind=platformer\n[level999]\ntype1\\kind=platformer\n");
    auto opened = std::make_unique<Project>();
    readProject(*opened, *folder_, path);
    QCOMPARE(opened->activeState[1].typeMoveKind[3], platformerMoveKind);
    const PlatformerRules& r = opened->behaviours[1].platformer[3];
    // 5000 is cut to the upper limit and -4 raised to the lower one, so the platformer still works
    // with the nearest allowed value.
    QCOMPARE(r.gravity, platformerLimits::gravityMost);
    QCOMPARE(r.maxFall, platformerLimits::fallLeast);
    // "abc" is no number, so the default is used instead of a limit; the missing double jump
    // likewise reads as false.
    QCOMPARE(r.walkSpeed, PlatformerRules().walkSpeed);
    QCOMPARE(r.jumpStrength, platformerLimits::jumpMost);
    QCOMPARE(r.doubleJump, false);
    // Sections level0 and level999 both make type 1 a platformer. Neither may reach level 1, whose
    // type 1 keeps kind 2 from the project file.
    QCOMPARE(opened->activeState[1].typeMoveKind[1], 2);
    // Map keys in the file count from 1, so map0 and map101 fall just outside the table on either
    // side, and no flag may be set.
    for (bool platform : opened->behaviours[1].platform)
        QVERIFY(!platform);
}

void ProjectOpenSaveTest::objectListsRebuiltAfterOpen()
{
    auto p = fullProject(*folder_, projectDir_);
    saveProject(*p);
    auto opened = std::make_unique<Project>();
    readProject(*opened, *folder_, joinPath(projectDir_, "project.prg"));
    const EventRow& row = opened->events[1][1];
    // The list starts at index 1 and holds object numbers as text; the first empty entry marks its
    // end.
    QCOMPARE(row.conditionObjects[1], QStringLiteral("1"));
    QCOMPARE(row.conditionObjects[2], QStringLiteral("3"));
    QCOMPARE(row.conditionObjects[3], QString());
    // Action 1 refers to object 2 alone. The action in column 20 changes only the lives and refers
    // to no object, so its list is empty from the start.
    QCOMPARE(row.actionObjects[1][1], QStringLiteral("2"));
    QCOMPARE(row.actionObjects[1][2], QString());
    QCOMPARE(row.actionObjects[20][1], QString());
}

void ProjectOpenSaveTest::refusedFileLeavesEverything_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // part of the message besides the file name

    auto withType = [](const QString& name, const QString& kind) {
        return crlf(QStringList{"fdgdf", "numb_level", "1", "1", "fon", kind == "fon" ? "1" : "0", "0", "fon_gr"}
                    + (kind == "fon" ? QStringList{name, "0", "1"} : QStringList{})
                    + QStringList{"fon_ob", "active", "0", kind == "active" ? "1" : "0", "active_gr"}
                    + (kind == "active" ? QStringList{name, "", "1"} : QStringList{})
                    + QStringList{"active_ob", "events", "0", "action", "0"});
    };
    // One grass type (obstacle flag given) and one placement of type typeIndex at x.
    auto withPlaced = [](const QString& obstacle, const QString& x, const QString& typeIndex) {
        return crlf(QStringList{"fdgdf", "numb_level", "1", "1", "fon", "1", "1", "fon_gr", "grass.obf", obstacle, "1",
                                "fon_ob", "1", x, "0", "1", typeIndex, "grass.bmp", "16", "8", "TRUE",
                                "active", "0", "0", "active_gr", "active_ob", "events", "0", "action", "0"});
    };
    // Most rows below copy this valid file and spoil one spot, so the refusal can only come from
    // that spot. The copy matters because replace() changes the array in place.
    QByteArray empty = crlf(emptyProjectLines);
    QTest::newRow("placed type beyond the level's types")
        << withPlaced("0", "0", "100") << "строка 17: номер типа вне допустимых пределов 1..1";
    // 2147483648 is one more than a 32-bit int can hold, so it has to be refused and not wrap
    // round to a negative x.
    QTest::newRow("placed at an x past int")
        << withPlaced("0", "2147483648", "1") << "строка 14: координата X вне допустимых пределов";
    QTest::newRow("obstacle flag 2") << withPlaced("2", "0", "1") << "строка 10: признак препятствия вне допустимых пределов 0..1";
    QTest::newRow("movement kind 7")
        << QByteArray(empty).replace("active\r\n0\r\n0\r\n", "active\r\n1\r\n0\r\n7\r\n")
        << "строка 13: вид движения вне допустимых пределов 0..3";
    QTest::newRow("empty file") << QByteArray() << "оборвался";
    // Seven lines end with the placed count of the maps, so the reader stops where it expects
    // "fon_gr". The message gives the last line it did read.
    QTest::newRow("cut after the fon header") << crlf(emptyProjectLines.mid(0, 7)) << "оборвался после строки 7";
    // The first 17 lines, then an action count of 1 and a single line of the action row, 19 in
    // all, so the file ends in the middle of a row.
    QTest::newRow("cut inside the action rows")
        << crlf(QStringList(emptyProjectLines.mid(0, 17)) << "1" << "{a;}") << "оборвался после строки 19";
    QTest::newRow("non-number level count")
        << QByteArray(empty).replace("numb_level\r\n1\r\n", encodeWindows1251("numb_level\r\nодин\r\n")) << "строка 3";
    QTest::newRow("21 levels") << QByteArray(empty).replace("numb_level\r\n1\r\n", "numb_level\r\n21\r\n")
                               << "строка 3";
    QTest::newRow("no levels") << QByteArray(empty).replace("numb_level\r\n1\r\n", "numb_level\r\n0\r\n")
                               << "строка 3";
    QTest::newRow("negative placed count")
        << QByteArray(empty).replace("fon\r\n0\r\n0\r\n", "fon\r\n0\r\n-1\r\n") << "строка 7";
    QTest::newRow("101 active types")
        << QByteArray(empty).replace("active\r\n0\r\n0\r\n", "active\r\n0\r\n101\r\n") << "строка 12";
    QTest::newRow("51 event rows") << QByteArray(empty).replace("events\r\n0\r\n", "events\r\n51\r\n")
                                   << "строка 16";
    // The message has to name the keyword that was expected, not the one found in its place.
    QTest::newRow("keyword missing") << QByteArray(empty).replace("fon_gr\r\n", "fon_qr\r\n") << "fon_gr";
    // A type name must be a plain file name. The forward slash and the backslash each have a row,
    // as both can separate folders.
    QTest::newRow("type name with a folder") << withType("../x.obf", "fon") << "строка 9";
    QTest::newRow("type name with a backslash") << withType("sub\\grass.obf", "fon") << "строка 9";
    // The entry itself is well formed, but the object's suffix does not fit the section it stands
    // in; the message names the object.
    QTest::newRow("sprite listed as background") << withType("hero1.oba", "fon") << "hero1.oba";
    QTest::newRow("map listed as sprite") << withType("grass.obf", "active") << "grass.obf";
}

void ProjectOpenSaveTest::refusedFileLeavesEverything()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    // The project in memory: cleared by the shell, still naming the last folder.
    auto p = fullProject(*folder_, projectDir_);
    // Saved before the clearing, so the folder holds a full project.prg that the failed opening
    // must leave alone.
    saveProject(*p);
    const QString previousFile = joinPath(projectDir_, "project.prg");
    const QByteArray previous = readFile(previousFile);
    p->clear();
    p->clearEvents();
    p->levelCount = 1;
    // A snapshot of the cleared project. The header "x" is arbitrary, as long as the same one is
    // used for the comparison after the refusal.
    const QByteArray before = projectFileBytes(*p, "x");

    // The bad file lies in another folder, so if reading set the project folder too early, the
    // check of projectDir below would show it.
    const QString badDir = joinPath(dir_->path(), "bad");
    QDir().mkpath(badDir);
    const QString bad = joinPath(badDir, "project.prg");
    writeFile(bad, bytes);
    try {
        readProject(*p, *folder_, bad);
        QFAIL("the file was accepted");
    } catch (const KarventoError& error) {
        // The message must give the full path of the refused file as well as the reason.
        QVERIFY2(error.message().contains(bad), qPrintable(error.message()));
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
    }
    QCOMPARE(p->projectDir, projectDir_);
    QCOMPARE(p->backgroundState[1].typeCount, 0);
    QCOMPARE(p->objectCounter[1], 0);
    QCOMPARE(projectFileBytes(*p, "x"), before);
    // "Сохранить" now writes the cleared project where it always did; the
    // broken file is never touched.
    QCOMPARE(readFile(previousFile), previous);
    QCOMPARE(readFile(bad), bytes);
}

void ProjectOpenSaveTest::missingLibraryObjectComesFromProject()
{
    auto p = fullProject(*folder_, projectDir_);
    saveProject(*p);
    // Imports copied hero3.oba into the project; the library loses it.
    QVERIFY(QFile::remove(folder_->objectFile("hero3.oba")));
    auto opened = std::make_unique<Project>();
    readProject(*opened, *folder_, joinPath(projectDir_, "project.prg"));
    QCOMPARE(opened->activeTypes[1][3].fileName, QStringLiteral("hero3.oba"));
    // The width of a sprite type is not in project.prg; 30, which is 10 * 3, can only have come
    // from the project's copy of hero3.oba.
    QCOMPARE(opened->activeTypes[1][3].frameWidth, 30);
}

void ProjectOpenSaveTest::objectMissingEverywhereNamesFileAndLevel()
{
    auto p = fullProject(*folder_, projectDir_);
    saveProject(*p);
    // Reading takes an object from the library or from the project's folder, so both copies have
    // to go for the opening to fail.
    QVERIFY(QFile::remove(folder_->objectFile("wall.obf")));
    QVERIFY(QFile::remove(joinPath(projectDir_, "objects/wall.obf")));
    auto opened = std::make_unique<Project>();
    try {
        readProject(*opened, *folder_, joinPath(projectDir_, "project.prg"));
        QFAIL("opened without wall.obf");
    } catch (const KarventoError& error) {
        QVERIFY2(error.message().contains("wall.obf"), qPrintable(error.message()));
        // wall.obf is used on both levels; the message names the first one.
        QVERIFY2(error.message().contains("уровень 1"), qPrintable(error.message()));
    }
    // grass.obf comes before wall.obf and can still be imported, yet the project stays empty:
    // nothing is handed over until the whole file has been read.
    QVERIFY(opened->projectDir.isEmpty());
    QCOMPARE(opened->backgroundState[1].typeCount, 0);
}

void ProjectOpenSaveTest::unwritableTextKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("text");
    // The file holds one value per line, so a line break inside a text would shift everything
    // after it. The other row has a character with no code in Windows-1251, which must be refused
    // and not replaced.
    QTest::newRow("line break") << QStringLiteral("две\r\nстроки");
    QTest::newRow("not in Windows-1251") << QStringLiteral("снег ☃");
}

void ProjectOpenSaveTest::unwritableTextKeepsPreviousFile()
{
    QFETCH(QString, text);
    auto p = fullProject(*folder_, projectDir_);
    saveProject(*p);
    const QByteArray previous = readFile(joinPath(projectDir_, "project.prg"));
    p->events[1][3].conditionText = text;
    QVERIFY_THROWS_EXCEPTION(KarventoError, saveProject(*p));
    QCOMPARE(readFile(joinPath(projectDir_, "project.prg")), previous);
    // No half-written or temporary file is left beside the old one.
    QCOMPARE(QDir(projectDir_).entryList(QDir::Files), QStringList{"project.prg"});
}

void ProjectOpenSaveTest::failingDiskKeepsPreviousFile_data()
{
    QTest::addColumn<Failure>("failure");
    // The error code given to the armed step. It is 0 for the full disk, where the system reports
    // the error itself.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full tmpfs") << Failure::FullDisk << 0 << QStringLiteral("нет места на диске");
    QTest::newRow("no space") << Failure::SeamWrite << ENOSPC << QStringLiteral("нет места на диске");
    QTest::newRow("sync fails") << Failure::SeamSync << EIO << QStringLiteral("ошибка ввода-вывода диска");
    QTest::newRow("rename refused") << Failure::SeamRename << EACCES << QStringLiteral("нет прав на запись");
}

void ProjectOpenSaveTest::failingDiskKeepsPreviousFile()
{
    QFETCH(Failure, failure);
    QFETCH(int, error);
    QFETCH(QString, reason);
    SmallDisk disk;
    auto p = fullProject(*folder_, projectDir_);
    // Only project.prg has to land on the small disk, so the folder is switched after the imports.
    // The object files stay in the first folder, and saving does not need them.
    if (failure == Failure::FullDisk && disk.mounted()) {
        p->projectDir = joinPath(disk.path(), "игра");
        QVERIFY(QDir().mkpath(p->projectDir));
    }
    // This save must succeed before the failure is armed: it makes the file that the failed save
    // has to preserve.
    saveProject(*p);
    const auto before = folderContents(p->projectDir);
    // A changed text makes the second save differ from the first, so a save that got through would
    // show in the folder comparison.
    p->events[1][3].conditionText = QStringLiteral("(kol_obj[1]>1)");
    // The first step of the chosen kind is made to fail. Where no small disk could be mounted the
    // row is skipped, and the other three rows still run.
    if (!armFailure(failure, 1, error, &disk))
        QSKIP("mounting a small tmpfs needs root");

    QString message;
    try {
        saveProject(*p);
    } catch (const KarventoError& e) {
        message = e.message();
    }
    // Disarmed before the comparisons, since a failed one returns from the test at once.
    testing::disarmWriteFailures();
    // The whole message is compared, because the user needs both the path and a reason in words
    // rather than an error number.
    QCOMPARE(message, QStringLiteral("Не удалось записать файл «%1»: %2.").arg(ProjectFolder(p->projectDir).projectFile(), reason));
    QCOMPARE(folderContents(p->projectDir), before);
}

void ProjectOpenSaveTest::saveAndSaveAs()
{
    auto p = fullProject(*folder_, projectDir_);
    const QString other = joinPath(folder_->src(), "копия.prg");
    QDir().mkpath(folder_->src());
    // Writes one file at the chosen place. The project keeps its own folder, so a later plain save
    // still goes to project.prg there, which this call does not create.
    saveProjectAs(*p, other);
    QCOMPARE(p->projectDir, projectDir_);
    QVERIFY(!QFileInfo::exists(joinPath(projectDir_, "project.prg")));
    const QByteArray copy = readFile(other);
    QVERIFY(copy.startsWith("fdgdf\r\nnumb_level\r\n2\r\n"));
    // The copy is the same text that a plain save would write, with the same header.
    QCOMPARE(copy, projectFileBytes(*p, "fdgdf"));

    // A project without a folder has nowhere to be saved, and this must be an error and not a file
    // in the current directory.
    Project none;
    QVERIFY_THROWS_EXCEPTION(KarventoError, saveProject(none));
}

void ProjectOpenSaveTest::dialogFolders()
{
    QCOMPARE(newProjectDialogFolder(*folder_), joinPath(dir_->path(), "проект"));
    QCOMPARE(openProjectDialogFolder(*folder_), joinPath(dir_->path(), "проект"));
    // "Сохранить как ..." starts in src, while the new and open dialogs start in the projects
    // folder.
    QCOMPARE(saveAsDialogFolder(*folder_), joinPath(dir_->path(), "src"));
}

// The reader needs no window: the command line opens projects with it.
void ProjectOpenSaveTest::actionInALaterRowIsNotLost()
{
    // One placement, made in row 3: the placement count is 1, the action lives in row 3.
    Project p;
    createNewProject(p, joinPath(projectDir_, "project.prg"));
    // Three rows on the level, but one action in all, placed in the third. Row number and action
    // count therefore disagree on purpose.
    p.rowCount[1] = p.eventCount[1] = 3;
    for (int r = 1; r <= 3; ++r) {
        p.events[1][r].kind = QStringLiteral("event");
        p.events[1][r].conditionText = QStringLiteral("Начало уровня");
        p.events[1][r].conditionCode = QStringLiteral("(obtime==0)");
    }
    p.events[1][3].actionText[3] = QStringLiteral("следующий уровень");
    p.events[1][3].actionCode[3] = QStringLiteral("{etap=etap+1;}");
    // If the writer or the reader took this as the number of rows to go through, it would stop
    // after row 1 and the action in row 3 would be gone.
    p.actionCount[1] = 1;
    saveProject(p);

    Project opened;
    readProject(opened, *folder_, joinPath(projectDir_, "project.prg"));
    // Row 3 and column 3 must both be right after reopening, for the text as well as for the code.
    QCOMPARE(opened.events[1][3].actionText[3], QStringLiteral("следующий уровень"));
    QCOMPARE(opened.events[1][3].actionCode[3], QStringLiteral("{etap=etap+1;}"));
}

QTEST_GUILESS_MAIN(ProjectOpenSaveTest)
#include "project_open_save.moc"

// The project's own objects: listed with the levels that use them, deleted
// only while unused, renamed all or nothing.
#include "files/program_folder.h"
#include "formats/obf_format.h"
#include "model/errors.h"
#include "model/project.h"
#include "persistence/object_import.h"
#include "persistence/project_objects.h"
#include "persistence/project_open_save.h"
#include "persistence/recovery.h"
#include "formats/project_format.h"
#include "formats/project_settings.h"
#include "model/snapshot_command.h"
#include "write_failures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace karvento;

namespace {

// QVERIFY2 returns from this helper alone, so after a failed open the calling test runs on with
// the failure recorded. Values go out as Latin-1, so names written through here must stay within
// it.
void writeLines(const QString& path, const QStringList& values)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    for (const QString& v : values)
        f.write(v.toLatin1() + "\r\n");
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// through this helper does not tell the two apart.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A library of a map, a sprite and a strip, and a three-level project that
// uses the map on levels 1 and 3 and the strip on level 2, and holds the
// sprite unused.
struct ObjectsFixture {
    // Declared before folder, whose initializer takes its path from dir. Members are destroyed in
    // reverse order, so the directory outlives the objects that point into it.
    QTemporaryDir dir;
    ProgramFolder folder{dir.filePath("program")};
    Project project;

    ObjectsFixture()
    {
        folder.ensureFolders();
        // The project's objects folder is made by hand, because QFile::copy further down does not
        // create missing folders.
        QDir().mkpath(dir.filePath("game/objects"));
        project.projectDir = dir.filePath("game");
        project.levelCount = 3;
        // 32 by 16 pixels fits what the three descriptions say: two 16 by 16 tiles, two 16 by 16
        // frames, or one strip of 32 by 16.
        QImage picture(32, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // Both a .png and a .bmp are made for each object: the descriptions name the .png, while
        // the tables and thumbnails use the .bmp.
        for (const QString base : {"wall", "hero", "hearts"}) {
            picture.save(folder.objectFile(base + ".png"), "PNG");
            picture.save(folder.objectFile(base + ".bmp"), "BMP");
        }
        // A map of 2 by 1 tiles of 16 by 16, followed by its two cells, 1 and 2.
        writeLines(folder.objectFile("wall.obf"), {"fon", "wall.png", "16", "16", "2", "1", "1", "2"});
        // Two frames of 16 by 16, then 96 animation values alternating 0 and 1. The count is 6 * 4
        // * 4, the three index ranges of a sprite's animation table.
        QStringList oba{"active", "hero.png", "2", "16", "16"};
        for (int i = 0; i < 96; ++i)
            oba << QString::number(i % 2);
        writeLines(folder.objectFile("hero.oba"), oba);
        writeLines(folder.objectFile("hearts.obl"), {"lives", "32", "16", "gor"});
        // The imports fill the level tables and put the object files in the project's folder. The
        // sprite is left out here, so no table names it.
        importObject(project, 1, folder, "wall.obf");
        importObject(project, 3, folder, "wall.obf");
        importObject(project, 2, folder, "hearts.obl");
        // A copy no level uses (imported once, the level since removed).
        for (const QString name : {"hero.oba", "hero.png", "hero.bmp"})
            QFile::copy(folder.objectFile(name), objects(name));
        // A stray file in the objects folder: it must stay out of the object list and survive a
        // deletion.
        writeLines(objects("notes.txt"), {"not an object"});
    }
    QString objects(const QString& name) const { return QDir(project.projectDir + "/objects").filePath(name); }
    // Sorted by name, so two listings compare equal whatever order the file system returns. With
    // the fixture untouched it gives ten names: three for each object and notes.txt.
    QStringList files() const { return QDir(project.projectDir + "/objects").entryList(QDir::Files, QDir::Name); }
};

} // namespace

// Each test builds its own ObjectsFixture in a new temporary directory, so no test depends on
// files or tables that another one changed.
class ProjectObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void listsEveryObjectWithItsKindAndLevels();
    void deleteIsRefusedWhileALevelUsesTheObject();
    void addingFromTheLibraryNeverReplacesAProjectObject();
    void renameRewritesFilesAndTables();
    // Qt Test calls the slot ending in _data first to get the rows, then runs the slot of the same
    // name once for each row.
    void refusedRenameChangesNothing_data();
    void refusedRenameChangesNothing();
    void renameWithAFailureAtEachStep_data();
    void renameWithAFailureAtEachStep();
    void renameRefusedWhenTheSavedProjectCannotBeRead();
    void deleteRefusedWhileAnythingStillNamesTheObject_data();
    void deleteRefusedWhileAnythingStillNamesTheObject();
};

void ProjectObjectsTest::listsEveryObjectWithItsKindAndLevels()
{
    ObjectsFixture f;
    const std::vector<ProjectObject> objects = listProjectObjects(f.project);
    QStringList seen;
    // One line per object, "file kind number of levels", so a single comparison checks order, kind
    // and use together.
    for (const ProjectObject& o : objects)
        seen << QStringLiteral("%1 %2 %3").arg(o.fileName, objectKindName(o.kind), QString::number(o.levels.size()));
    QCOMPARE(seen, (QStringList{"hearts.obl индикатор 1", "hero.oba спрайт 0", "wall.obf карта 2"}));
    // The map was imported on levels 1 and 3; the level numbers come back in ascending order, with
    // level 2 left out.
    QCOMPARE(objects[2].levels, (QList<int>{1, 3}));
    QCOMPARE(objects[0].levels, QList<int>{2});
    QCOMPARE(objects[2].thumbnail, f.objects("wall.bmp"));
    // A level beyond the project's count does not use anything.
    f.project.levelCount = 2;
    // The tables of level 3 still hold the map; lowering the count alone takes that level out of
    // the answer.
    QCOMPARE(levelsUsing(f.project, "wall.obf"), QList<int>{1});
    // A project with no folder gives an empty list and no exception.
    QVERIFY(listProjectObjects(Project()).empty());
}

void ProjectObjectsTest::deleteIsRefusedWhileALevelUsesTheObject()
{
    ObjectsFixture f;
    const QStringList before = f.files();
    // QFAIL records the failure and returns without throwing, so the handler sees exceptions from
    // the deletion alone.
    try {
        deleteProjectObject(f.project, "wall.obf");
        QFAIL("a used object was deleted");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains("уровнях 1, 3"), qPrintable(e.message()));
    }
    // The refusal has to come before the first file is removed, so the listing must not have
    // changed at all.
    QCOMPARE(f.files(), before);
    deleteProjectObject(f.project, "hero.oba");
    // Deleting hero.oba takes its .png and .bmp along: ten files become seven, and the other
    // objects and notes.txt stay.
    QCOMPARE(f.files(), (QStringList{"hearts.bmp", "hearts.obl", "hearts.png", "notes.txt", "wall.bmp", "wall.obf", "wall.png"}));
}

void ProjectObjectsTest::addingFromTheLibraryNeverReplacesAProjectObject()
{
    ObjectsFixture f;
    // The fixture already holds a copy of the sprite, and adding refuses a name the project has,
    // so the copy goes first.
    deleteProjectObject(f.project, "hero.oba");
    addObjectFromLibrary(f.project, f.folder, "hero.oba");
    QCOMPARE(readFile(f.objects("hero.oba")), readFile(f.folder.objectFile("hero.oba")));
    QVERIFY(QFile::exists(f.objects("hero.png")) && QFile::exists(f.objects("hero.bmp")));
    // Adding copies files and leaves the level tables alone; the object is used once a level
    // imports it.
    QVERIFY(levelsUsing(f.project, "hero.oba").isEmpty());

    // The project's own map, changed since, stays as it is.
    writeLines(f.objects("wall.obf"), {"fon", "wall.png", "16", "16", "1", "1", "2"});
    // One cell where the library's map has two, so an overwrite by the library copy would show in
    // the bytes.
    const QByteArray own = readFile(f.objects("wall.obf"));
    QVERIFY_THROWS_EXCEPTION(KarventoError, addObjectFromLibrary(f.project, f.folder, "wall.obf"));
    QCOMPARE(readFile(f.objects("wall.obf")), own);
    // rock.obf is in neither the library nor the project, so here the refusal is for a missing
    // source and not for a taken name.
    QVERIFY_THROWS_EXCEPTION(KarventoError, addObjectFromLibrary(f.project, f.folder, "rock.obf"));
}

void ProjectObjectsTest::renameRewritesFilesAndTables()
{
    ObjectsFixture f;
    // A placement carries its own copy of the bitmap name, so a rename has to rewrite placements
    // as well as types. Being the first on level 3, it is found at index 1 below.
    f.project.addBackgroundPlacement(3) = PlacedBackground{"1", 5, 6, 1, 1, "wall.bmp", 16, 16, true};
    const QByteArray picture = readFile(f.objects("wall.png"));
    renameProjectObject(f.project, f.folder, "wall.obf", "камень.obf");
    // The whole set is renamed and no old name is left. Cyrillic names sort after the Latin ones,
    // which puts them last.
    QCOMPARE(f.files(), (QStringList{"hearts.bmp", "hearts.obl", "hearts.png", "hero.bmp", "hero.oba", "hero.png", "notes.txt",
                                     "камень.bmp", "камень.obf", "камень.png"}));
    QCOMPARE(readFile(f.objects("камень.png")), picture);
    // The map file names its picture in its own text, so renaming the files is not enough: that
    // line must be rewritten too.
    QCOMPARE(readObf(f.objects("камень.obf")).picture, QStringLiteral("камень.png"));
    // Both levels that use the map are checked, since every level has its own type table holding
    // four names taken from the object.
    for (int level : {1, 3}) {
        const BackgroundType& type = f.project.backgroundTypes[level][1];
        QCOMPARE(type.fileName, QStringLiteral("камень.obf"));
        QCOMPARE(type.bitmapName, QStringLiteral("камень.bmp"));
        QCOMPARE(type.pictureName, QStringLiteral("камень.png"));
        QCOMPARE(type.tilesPicture, QStringLiteral("камень.png"));
    }
    QCOMPARE(f.project.backgroundPlaced[3][1].bitmapName, QStringLiteral("камень.bmp"));
    QCOMPARE(levelsUsing(f.project, "камень.obf"), (QList<int>{1, 3}));

    // The same for an indicator strip, whose table on level 2 keeps a bitmap name of its own.
    renameProjectObject(f.project, f.folder, "hearts.obl", "lives.obl");
    QCOMPARE(f.project.indicators[2].bitmapName, QStringLiteral("lives.bmp"));
}

void ProjectObjectsTest::refusedRenameChangesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // A part of the message that shows the rename was refused for the reason the row is about, and
    // not for some other one.
    QTest::addColumn<QString>("said");
    QTest::newRow("folder in the name") << "wall.obf" << "../wall.obf" << "не подходит";
    QTest::newRow("quote") << "wall.obf" << "a\"b.obf" << "не подходит";
    QTest::newRow("other suffix") << "wall.obf" << "wall.oba" << "«.obf»";
    // No wall.oba exists, but the sprite's hero.png would have to become wall.png, which is the
    // map's picture.
    QTest::newRow("name taken by a picture") << "hero.oba" << "wall.oba" << "wall.png";
    // hero.obf, added for this row by the test, uses hero.png too. Renaming the sprite's picture
    // would leave that map without one.
    QTest::newRow("pictures shared") << "hero.oba" << "sprite.oba" << "hero.obf";
    QTest::newRow("no such object") << "rock.obf" << "stone.obf" << "нет такого";
}

void ProjectObjectsTest::refusedRenameChangesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, said);
    ObjectsFixture f;
    if (QTest::currentDataTag() == QByteArray("pictures shared"))
        writeLines(f.objects("hero.obf"), {"fon", "hero.png", "16", "16", "1", "1", "1"});
    // Taken after the extra map is written, so that file counts as part of the state to be kept.
    const QStringList files = f.files();
    const BackgroundType type = f.project.backgroundTypes[1][1];
    try {
        renameProjectObject(f.project, f.folder, from, to);
        QFAIL("the rename went through");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains(said), qPrintable(e.message()));
    }
    QCOMPARE(f.files(), files);
    QCOMPARE(f.project.backgroundTypes[1][1].fileName, type.fileName);
}

// A rename of a saved project with one write step failing: all of it is
// done, or none of it, and the saved project opens with the names the
// folder has. With the putting back failing too, the message says so.
void ProjectObjectsTest::renameWithAFailureAtEachStep_data()
{
    QTest::addColumn<Failure>("failure");
    // Which call of the given kind fails, counted from 1 after arming. The column fails says
    // whether the rename reaches that call and so must be refused.
    QTest::addColumn<int>("nth");
    QTest::addColumn<bool>("fails");
    // Renames: the three files, project.prg, the map's picture line; writes
    // and syncs: project.prg, the map.
    for (int nth = 1; nth <= 6; ++nth)
        QTest::addRow("rename %d", nth) << Failure::SeamRename << nth << (nth <= 5);
    // There are two writes and two syncs, so the third is not reached and the rename goes through.
    // Those rows pin the number of steps, as "rename 6" does for the five renames.
    for (int nth = 1; nth <= 3; ++nth) {
        QTest::addRow("write %d", nth) << Failure::SeamWrite << nth << (nth <= 2);
        QTest::addRow("sync %d", nth) << Failure::SeamSync << nth << (nth <= 2);
    }
}

void ProjectObjectsTest::renameWithAFailureAtEachStep()
{
    QFETCH(Failure, failure);
    QFETCH(int, nth);
    QFETCH(bool, fails);
    ObjectsFixture f;
    // Saved first, so that project.prg exists and the rename has to rewrite it along with the
    // object files.
    saveProject(f.project);
    const QString projectFile = f.project.projectDir + "/project.prg";
    const QMap<QString, QByteArray> before = folderContents(f.project.projectDir + "/objects");
    const QByteArray savedBefore = readFile(projectFile);
    // The tables as they would be written, a compact way to compare the project in memory before
    // and after. The first argument line is just the header, the same on both sides.
    const QByteArray tablesBefore = projectFileBytes(f.project, QStringLiteral("fdgdf"));

    // Armed after the save, so the count starts at the rename's own steps.
    QVERIFY(armFailure(failure, nth, ENOSPC, nullptr));
    QString error;
    try {
        renameProjectObject(f.project, f.folder, "wall.obf", "камень.obf");
    } catch (const KarventoError& e) {
        error = e.message();
    }
    // Disarmed before the checks: in rows where the rename goes through, the failure has not fired
    // yet and would hit a later write.
    karvento::testing::disarmWriteFailures();
    QCOMPARE(!error.isEmpty(), fails);
    // A refused rename must be undone in three places: the objects folder, the saved file and the
    // tables in memory.
    if (fails) {
        QVERIFY2(error.contains("нет места на диске") && error.contains("Всё осталось как было"), qPrintable(error));
        QCOMPARE(folderContents(f.project.projectDir + "/objects"), before);
        QCOMPARE(readFile(projectFile), savedBefore);
        QCOMPARE(projectFileBytes(f.project, QStringLiteral("fdgdf")), tablesBefore);
    } else {
        QVERIFY(QFile::exists(f.objects("камень.obf")) && !QFile::exists(f.objects("wall.obf")));
    }
    // «Открыть» reads what the folder holds, under the names the tables have.
    Project reopened;
    readProject(reopened, f.folder, projectFile);
    QCOMPARE(reopened.backgroundTypes[1][1].fileName, f.project.backgroundTypes[1][1].fileName);

    // Once more with the putting back failing as well: the message says what is left.
    if (failure == Failure::SeamWrite && nth == 2) {
        // The earlier rename was undone, so the old names are there to rename again. Three files
        // and project.prg take renames 1 to 4, then write 2 fails on the map. Rename 5 is
        // therefore the first one of the putting back.
        karvento::testing::failWriteStep(karvento::testing::WriteStep::Write, 2, ENOSPC);
        karvento::testing::failWriteStep(karvento::testing::WriteStep::Rename, 5, EACCES);
        try {
            renameProjectObject(f.project, f.folder, "wall.obf", "камень.obf");
            QFAIL("the rename went through");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains("Вернуть всё как было не удалось"), qPrintable(e.message()));
            QVERIFY2(e.message().contains("project.prg"), qPrintable(e.message()));
        }
        karvento::testing::disarmWriteFailures();
        // The object files did get their old names back; project.prg, named in the message, is
        // what could not be restored.
        QCOMPARE(folderContents(f.project.projectDir + "/objects"), before);
    }
}

// Carried on, the saved file would name a file no longer there.
void ProjectObjectsTest::renameRefusedWhenTheSavedProjectCannotBeRead()
{
    ObjectsFixture f;
    const QString projectFile = f.project.projectDir + "/project.prg";
    // The header line is the one a saved project has, but the text after it cannot be read as a
    // project.
    writeLines(projectFile, {"fdgdf", "not a project"});
    const QStringList files = f.files();
    try {
        renameProjectObject(f.project, f.folder, "wall.obf", "камень.obf");
        QFAIL("the rename went through");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains("сохранённый файл проекта не прочитан"), qPrintable(e.message()));
    }
    QCOMPARE(f.files(), files);
    QCOMPARE(f.project.backgroundTypes[1][1].fileName, QStringLiteral("wall.obf"));
}

namespace {
// A step of history that names one object, as a use of it on a level does.
class NamingStep : public QUndoCommand, public ObjectNamingStep {
public:
    // The text given to QUndoCommand is what the refusal quotes to the user, so the rows below
    // expect these same words.
    explicit NamingStep(QString name) : QUndoCommand(QStringLiteral("объект из проекта")), name_(std::move(name)) {}
    bool namesObjectFile(const QString& fileName) const override { return fileName == name_; }
    void undo() override {}
    // QUndoStack::push calls redo() at once, so this must be harmless.
    void redo() override {}

private:
    QString name_;
};
} // namespace

// The unused sprite, named elsewhere: «Открыть» (the saved file, the
// recovery file), an undo or a redo, or «Добавить уровень» could bring it back.
void ProjectObjectsTest::deleteRefusedWhileAnythingStillNamesTheObject_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("said");
    // An empty expected text means that the deletion must go through; the test reads it that way
    // in both branches.
    QTest::newRow("nothing") << "" << "";
    QTest::newRow("the saved project") << "saved" << "сохранённый файл проекта";
    QTest::newRow("the recovery file") << "recovery" << "файл восстановления";
    QTest::newRow("a step to undo") << "undo" << "шаг «объект из проекта»";
    QTest::newRow("a step to redo") << "redo" << "шаг «объект из проекта»";
    QTest::newRow("a level past the count") << "removed level" << "убранном уровне 4";
}

void ProjectObjectsTest::deleteRefusedWhileAnythingStillNamesTheObject()
{
    QFETCH(QString, where);
    QFETCH(QString, said);
    ObjectsFixture f;
    QUndoStack history;
    // A copy with the same project folder. The sprite is imported into the copy, so the tables of
    // f.project still do not use it and the plain check on levels would allow the deletion.
    Project other = f.project;
    importObject(other, 1, f.folder, "hero.oba");
    if (where == "saved") {
        saveProject(other);
    } else if (where == "recovery") {
        // The saved file is written without the sprite, so the recovery file is the one place that
        // names it.
        saveProject(f.project);
        writeRecovery(other, defaultProjectSettings(f.project.projectDir));
    } else if (where == "undo" || where == "redo") {
        // The stack owns the command. Undoing it moves it to the redo side, where it must still
        // block the deletion.
        history.push(new NamingStep("hero.oba"));
        if (where == "redo")
            history.undo();
    } else if (where == "removed level") {
        // Level 4 lies past the count of 3, so levelsUsing does not report it, but its tables
        // still name the sprite.
        importObject(f.project, 4, f.folder, "hero.oba");
    }
    const QStringList before = f.files();
    try {
        deleteProjectObject(f.project, "hero.oba", &history);
        QVERIFY2(said.isEmpty(), "deleted while still named");
        QVERIFY(!QFile::exists(f.objects("hero.oba")));
    } catch (const KarventoError& e) {
        // With an empty expected text any exception fails the row; otherwise the message must name
        // the right place and the folder must be unchanged.
        QVERIFY2(!said.isEmpty() && e.message().contains(said), qPrintable(e.message()));
        QCOMPARE(f.files(), before);
    }
}

// The class with Q_OBJECT is defined in this source file, so its generated .moc has to be included
// after it for the slots to be found.
QTEST_MAIN(ProjectObjectsTest)
#include "project_objects.moc"

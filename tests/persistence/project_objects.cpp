// The project's own objects: listed with the levels that use them, deleted
// only while unused, renamed all or nothing.
#include "files/program_folder.h"
#include "formats/obf_format.h"
#include "model/errors.h"
#include "model/project.h"
#include "persistence/object_import.h"
#include "persistence/project_objects.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

void writeLines(const QString& path, const QStringList& values)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    for (const QString& v : values)
        f.write(v.toLatin1() + "\r\n");
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A library of a map, a sprite and a strip, and a three-level project that
// uses the map on levels 1 and 3 and the strip on level 2, and holds the
// sprite unused.
struct ObjectsFixture {
    QTemporaryDir dir;
    ProgramFolder folder{dir.filePath("program")};
    Project project;

    ObjectsFixture()
    {
        folder.ensureFolders();
        QDir().mkpath(dir.filePath("game/objects"));
        project.projectDir = dir.filePath("game");
        project.levelCount = 3;
        QImage picture(32, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        for (const QString base : {"wall", "hero", "hearts"}) {
            picture.save(folder.objectFile(base + ".png"), "PNG");
            picture.save(folder.objectFile(base + ".bmp"), "BMP");
        }
        writeLines(folder.objectFile("wall.obf"), {"fon", "wall.png", "16", "16", "2", "1", "1", "2"});
        QStringList oba{"active", "hero.png", "2", "16", "16"};
        for (int i = 0; i < 96; ++i)
            oba << QString::number(i % 2);
        writeLines(folder.objectFile("hero.oba"), oba);
        writeLines(folder.objectFile("hearts.obl"), {"lives", "32", "16", "gor"});
        importObject(project, 1, folder, "wall.obf");
        importObject(project, 3, folder, "wall.obf");
        importObject(project, 2, folder, "hearts.obl");
        // A copy no level uses (imported once, the level since removed).
        for (const QString name : {"hero.oba", "hero.png", "hero.bmp"})
            QFile::copy(folder.objectFile(name), objects(name));
        writeLines(objects("notes.txt"), {"not an object"});
    }
    QString objects(const QString& name) const { return QDir(project.projectDir + "/objects").filePath(name); }
    QStringList files() const { return QDir(project.projectDir + "/objects").entryList(QDir::Files, QDir::Name); }
};

} // namespace

class ProjectObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void listsEveryObjectWithItsKindAndLevels();
    void deleteIsRefusedWhileALevelUsesTheObject();
    void addingFromTheLibraryNeverReplacesAProjectObject();
    void renameRewritesFilesAndTables();
    void refusedRenameChangesNothing_data();
    void refusedRenameChangesNothing();
};

void ProjectObjectsTest::listsEveryObjectWithItsKindAndLevels()
{
    ObjectsFixture f;
    const std::vector<ProjectObject> objects = listProjectObjects(f.project);
    QStringList seen;
    for (const ProjectObject& o : objects)
        seen << QStringLiteral("%1 %2 %3").arg(o.fileName, objectKindName(o.kind), QString::number(o.levels.size()));
    QCOMPARE(seen, (QStringList{"hearts.obl индикатор 1", "hero.oba спрайт 0", "wall.obf карта 2"}));
    QCOMPARE(objects[2].levels, (QList<int>{1, 3}));
    QCOMPARE(objects[0].levels, QList<int>{2});
    QCOMPARE(objects[2].thumbnail, f.objects("wall.bmp"));
    // A level beyond the project's count does not use anything.
    f.project.levelCount = 2;
    QCOMPARE(levelsUsing(f.project, "wall.obf"), QList<int>{1});
    QVERIFY(listProjectObjects(Project()).empty());
}

void ProjectObjectsTest::deleteIsRefusedWhileALevelUsesTheObject()
{
    ObjectsFixture f;
    const QStringList before = f.files();
    try {
        deleteProjectObject(f.project, "wall.obf");
        QFAIL("a used object was deleted");
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains("уровнях 1, 3"), qPrintable(e.message()));
    }
    QCOMPARE(f.files(), before);
    deleteProjectObject(f.project, "hero.oba");
    QCOMPARE(f.files(), (QStringList{"hearts.bmp", "hearts.obl", "hearts.png", "notes.txt", "wall.bmp", "wall.obf", "wall.png"}));
}

void ProjectObjectsTest::addingFromTheLibraryNeverReplacesAProjectObject()
{
    ObjectsFixture f;
    deleteProjectObject(f.project, "hero.oba");
    addObjectFromLibrary(f.project, f.folder, "hero.oba");
    QCOMPARE(readFile(f.objects("hero.oba")), readFile(f.folder.objectFile("hero.oba")));
    QVERIFY(QFile::exists(f.objects("hero.png")) && QFile::exists(f.objects("hero.bmp")));
    QVERIFY(levelsUsing(f.project, "hero.oba").isEmpty());

    // The project's own map, changed since, stays as it is.
    writeLines(f.objects("wall.obf"), {"fon", "wall.png", "16", "16", "1", "1", "2"});
    const QByteArray own = readFile(f.objects("wall.obf"));
    QVERIFY_THROWS_EXCEPTION(KarventoError, addObjectFromLibrary(f.project, f.folder, "wall.obf"));
    QCOMPARE(readFile(f.objects("wall.obf")), own);
    QVERIFY_THROWS_EXCEPTION(KarventoError, addObjectFromLibrary(f.project, f.folder, "rock.obf"));
}

void ProjectObjectsTest::renameRewritesFilesAndTables()
{
    ObjectsFixture f;
    f.project.addBackgroundPlacement(3) = PlacedBackground{"1", 5, 6, 1, 1, "wall.bmp", 16, 16, true};
    const QByteArray picture = readFile(f.objects("wall.png"));
    renameProjectObject(f.project, f.folder, "wall.obf", "камень.obf");
    QCOMPARE(f.files(), (QStringList{"hearts.bmp", "hearts.obl", "hearts.png", "hero.bmp", "hero.oba", "hero.png", "notes.txt",
                                     "камень.bmp", "камень.obf", "камень.png"}));
    QCOMPARE(readFile(f.objects("камень.png")), picture);
    QCOMPARE(readObf(f.objects("камень.obf")).picture, QStringLiteral("камень.png"));
    for (int level : {1, 3}) {
        const BackgroundType& type = f.project.backgroundTypes[level][1];
        QCOMPARE(type.fileName, QStringLiteral("камень.obf"));
        QCOMPARE(type.bitmapName, QStringLiteral("камень.bmp"));
        QCOMPARE(type.pictureName, QStringLiteral("камень.png"));
        QCOMPARE(type.tilesPicture, QStringLiteral("камень.png"));
    }
    QCOMPARE(f.project.backgroundPlaced[3][1].bitmapName, QStringLiteral("камень.bmp"));
    QCOMPARE(levelsUsing(f.project, "камень.obf"), (QList<int>{1, 3}));

    renameProjectObject(f.project, f.folder, "hearts.obl", "lives.obl");
    QCOMPARE(f.project.indicators[2].bitmapName, QStringLiteral("lives.bmp"));
}

void ProjectObjectsTest::refusedRenameChangesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("said");
    QTest::newRow("folder in the name") << "wall.obf" << "../wall.obf" << "не подходит";
    QTest::newRow("quote") << "wall.obf" << "a\"b.obf" << "не подходит";
    QTest::newRow("other suffix") << "wall.obf" << "wall.oba" << "«.obf»";
    QTest::newRow("name taken by a picture") << "hero.oba" << "wall.oba" << "wall.png";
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

QTEST_MAIN(ProjectObjectsTest)
#include "project_objects.moc"

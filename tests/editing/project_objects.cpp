// The project objects panel's two changes of a level, held against the
// editors' own way: a renamed object saves, reopens and converts as the same
// project typed with the new name, and an object dropped on the canvas is
// what «Загрузить» and a click there make.
#include "codegen/level_class.h"
#include "codegen/level_data_class.h"
#include "codegen/level_placements.h"
#include "files/line_file.h"
#include "files/program_folder.h"
#include "formats/project_format.h"
#include "levels/level_canvas.h"
#include "levels/type_placement.h"
#include "persistence/object_import.h"
#include "persistence/project_objects.h"
#include "persistence/project_open_save.h"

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
        f.write(encodeWindows1251(v) + "\r\n");
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A library holding a map and a sprite under the names given, with pictures.
void makeLibrary(const ProgramFolder& folder, const QString& map, const QString& sprite)
{
    folder.ensureFolders();
    for (const QString& name : {map, sprite}) {
        QImage picture(32, 16, QImage::Format_RGB32);
        picture.fill(name == map ? Qt::darkGreen : Qt::red);
        picture.save(folder.objectFile(withExtension(name, ".png")), "PNG");
        picture.copy(0, 0, 16, 16).save(folder.objectFile(withExtension(name, ".bmp")), "BMP");
    }
    writeLines(folder.objectFile(map), {"fon", withExtension(map, ".png"), "16", "16", "2", "1", "1", "2"});
    QStringList oba{"active", withExtension(sprite, ".png"), "2", "16", "16"};
    for (int i = 0; i < 96; ++i)
        oba << QString::number(i % 2);
    writeLines(folder.objectFile(sprite), oba);
}

// Two levels: the map on both (placed twice on level 2), the sprite on level 1.
void buildProject(Project& project, const ProgramFolder& folder, const QString& dir, const QString& map,
                  const QString& sprite)
{
    createNewProject(project, QDir(dir).filePath("project.prg"));
    project.addLevel();
    importObject(project, 1, folder, map);
    importObject(project, 1, folder, sprite);
    importObject(project, 2, folder, map);
    placeBackgroundAt(project, 1, 1, 0, 0);
    placeActiveAt(project, 1, 1, 40, 50);
    placeBackgroundAt(project, 2, 1, 0, 0);
    placeBackgroundAt(project, 2, 1, 32, 0);
}

struct Outcome {
    QByteArray file;
    QStringList objects;
    QList<QByteArray> objectBytes;
    QList<QByteArray> game;
};

// Saved (unless save is false), reopened from the folder and converted.
Outcome throughTheFolder(const Project& project, const ProgramFolder& folder, bool save = true)
{
    if (save)
        saveProject(project);
    Outcome out;
    out.file = readFile(QDir(project.projectDir).filePath("project.prg"));
    const QDir objects(QDir(project.projectDir).filePath("objects"));
    out.objects = objects.entryList(QDir::Files, QDir::Name);
    for (const QString& name : out.objects)
        out.objectBytes << readFile(objects.filePath(name));
    Project reopened;
    readProject(reopened, folder, QDir(project.projectDir).filePath("project.prg"));
    for (int level = 1; level <= reopened.levelCount; ++level) {
        out.game << levelEventCode(reopened, level);
        out.game << levelDataClass(reopened, level, levelPlacements(reopened, level));
    }
    return out;
}

} // namespace

class ProjectObjectsEditingTest : public QObject {
    Q_OBJECT
private slots:
    void renamedConvertsAsTypedWithTheNewName();
    void droppedObjectEqualsLoadAndClick();
};

void ProjectObjectsEditingTest::renamedConvertsAsTypedWithTheNewName()
{
    QTemporaryDir place;
    const ProgramFolder oldLibrary(place.filePath("old"));
    const ProgramFolder newLibrary(place.filePath("new"));
    makeLibrary(oldLibrary, "wall.obf", "hero.oba");
    makeLibrary(newLibrary, "стена.obf", "герой.oba");

    Project renamed;
    buildProject(renamed, oldLibrary, place.filePath("renamed"), "wall.obf", "hero.oba");
    saveProject(renamed);
    renameProjectObject(renamed, oldLibrary, "wall.obf", "стена.obf");
    renameProjectObject(renamed, oldLibrary, "hero.oba", "герой.oba");
    Project typed;
    buildProject(typed, newLibrary, place.filePath("typed"), "стена.obf", "герой.oba");

    const Outcome b = throughTheFolder(typed, newLibrary);
    // The saved file followed the rename: reopened unsaved, it names the new files.
    const Outcome unsaved = throughTheFolder(renamed, oldLibrary, false);
    QCOMPARE(unsaved.file, b.file);
    QCOMPARE(unsaved.game, b.game);
    const Outcome a = throughTheFolder(renamed, oldLibrary);
    QCOMPARE(a.file, b.file);
    QCOMPARE(a.objects, b.objects);
    QCOMPARE(a.objectBytes, b.objectBytes);
    QCOMPARE(a.game.size(), 4);
    QCOMPARE(a.game, b.game);
}

void ProjectObjectsEditingTest::droppedObjectEqualsLoadAndClick()
{
    QTemporaryDir place;
    const ProgramFolder library(place.filePath("program"));
    makeLibrary(library, "wall.obf", "hero.oba");
    Project clicked;
    createNewProject(clicked, place.filePath("clicked/project.prg"));
    Project dropped;
    createNewProject(dropped, place.filePath("dropped/project.prg"));

    // «Загрузить» both, then arm each in the palette and click the canvas.
    importObject(clicked, 1, library, "wall.obf");
    importObject(clicked, 1, library, "hero.oba");
    LevelCanvas canvas(clicked, library, false);
    canvas.setLevel(1);
    canvas.reload();
    canvas.paletteMove(20, 20); // slot 1: the map
    canvas.paletteRelease();
    canvas.mouseMove(64, 48);
    canvas.mouseDown(64, 48);
    canvas.click();
    canvas.paletteMove(20, 70); // slot 2: the sprite
    canvas.paletteRelease();
    canvas.mouseMove(300, 200);
    canvas.mouseDown(300, 200);
    canvas.click();
    canvas.redraw();

    // Dropped from the panel: the same objects used, placed where they fell.
    importObject(dropped, 1, library, "wall.obf");
    placeBackgroundAt(dropped, 1, dropped.backgroundState[1].typeCount, 64, 48);
    importObject(dropped, 1, library, "hero.oba");
    placeActiveAt(dropped, 1, dropped.activeState[1].typeCount, 300, 200);
    LevelCanvas shown(dropped, library, false);
    shown.setLevel(1);
    shown.reload();
    shown.redraw();

    QCOMPARE(clicked.backgroundState[1].placedCount, 1);
    QCOMPARE(clicked.activeState[1].placedCount, 1);
    QCOMPARE(projectFileBytes(dropped, savedProjectHeader), projectFileBytes(clicked, savedProjectHeader));
}

QTEST_MAIN(ProjectObjectsEditingTest)
#include "project_objects.moc"

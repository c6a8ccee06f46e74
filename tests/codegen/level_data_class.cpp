// The data class of a level: every line as the game expects it.
#include "codegen/java_text.h"
#include "codegen/level_data_class.h"
#include "codegen/level_data_size.h"
#include "codegen/level_placements.h"
#include "codegen/project_fixture.h"
#include "model/errors.h"
#include "files/line_file.h"

#include <QLocale>
#include <QtEndian>
#include <QTest>

#include <limits>

using namespace karvento;

// Pins the Java data class that hands a level's maps, pictures, positions and animations to the
// game. The slots fill a ProjectFixture, let levelPlacements pick the objects that are present,
// and pass the result to levelDataClass, or to smallFormSize and levelData where the size decides
// whether maps and arrays move to a binary resource. Checks go mostly by line index: the small
// form has 32 lines with a fixed place for each array, so adding or moving a line shifts the
// indexes in several slots.
class LevelDataClassTest : public QObject {
    Q_OBJECT

private:
    // Both steps run on the same level, as the class is written from the placements found for it.
    // Line n of the class is entry n-1, and a refused placement throws from here.
    static QList<QByteArray> lines(const ProjectFixture& f, int level)
    {
        return fileLines(levelDataClass(*f.project, level, levelPlacements(*f.project, level)));
    }

private slots:
    void emptyLevelGivesEveryLineOfTheClass()
    {
        ProjectFixture f;
        // Set directly, without adding rows: kol_events repeats the stored count.
        f.project->eventCount[1] = 3;
        const QByteArray bytes = levelDataClass(*f.project, 1, levelPlacements(*f.project, 1));
        // An empty level still declares every array. Some are not empty even then: fonxt and fonyt
        // hold one 1, type_obj holds its leading 0, and the animation arrays keep their four outer
        // entries.
        const QByteArray expected =
            "public class Etap0data{boolean left,right,up,down,dvfire,dvobj1;int porag=4;\r\n"
            "int keyCode1;int keyCode2;\r\n"
            "int quanfon=0;\r\n"
            "boolean[]fon_obstacle={};\r\n"
            "int kol_events=3;\r\n"
            "int[]columns={};\r\n"
            "int[]rows={};\r\n"
            "int kolfon=0;\r\n"
            "int[]tileWidth={};\r\n"
            "int[]tileHeight={};\r\n"
            "String[]adfon={};\r\n"
            "int[][]pole={};\r\n"
            "int[]fonxt={1};\r\n"
            "int[]fonyt={1};\r\n"
            "int quanobj=0;\r\n"
            "int[]group_obj={};\r\n"
            "int[]type_obj={0,};\r\n"
            "String[]adobj={};\r\n"
            "int[]tileWidthob={};\r\n"
            "int[]tileHeightob={};\r\n"
            "String adlives=\"/lives.png\";int lives_xt=11;int lives_yt=19;int lives_w=14;int lives_h=5;int kolstr=2;\r\n"
            "int[]raspxob={};\r\n"
            "int[]raspyob={};\r\n"
            "int[][][]obj_go={{},{},{},{},};\r\n"
            "int[][][]obj_stop={{},{},{},{},};\r\n"
            "int[][][]obj_dead={{},{},{},{},};\r\n"
            "int[]number_act={};\r\n"
            "int[]number_fon={};\r\n"
            "int skorobj1=2;int skorobj2=5;\r\n"
            "int[]pk={10,10,10,10,10,10,10,10,10,10};int[]pk2={5,5,5,5,5,5,5,5,5,5};\r\n"
            "void keyPressed(int keyCode){keyCode1=keyCode;switch(keyCode){case 52:left=true;dvobj1=true;break;"
            "case 54:right=true;dvobj1=true;break;case 50:up=true;dvobj1=true;break;case 56:down=true;dvobj1=true;"
            "break;case 53: dvfire=true;break;}}\r\n"
            "void keyReleased(int keyCode){switch(keyCode){case 52:left=false;break;case 54:right=false;break;"
            "case 50:up=false;break;case 56:down=false;break;}}}\r\n";
        QCOMPARE(bytes, expected);
        QCOMPARE(fileLines(bytes).size(), 32);
    }

    void placedObjectsFillEveryArray()
    {
        // Russian locale as default: numbers must still come out without separators.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        ProjectFixture f;
        // Types are numbered from 1 in the order they are added, separately for backgrounds and
        // active objects: wall is background type 1, sky 2, hero active type 1, enemy 2.
        BackgroundType& wall = f.addBackground(1, QStringLiteral("стена"), 3, 2);
        wall.obstacle = 1;
        f.addBackground(1, QStringLiteral("sky"), 1, 1);
        ActiveType& hero = f.addActive(1, QStringLiteral("hero"));
        // The arguments are frame slot, direction and state. States 1, 2 and 4 end up in obj_stop,
        // obj_go and obj_dead; the stored frame numbers count from 1, the game's from 0.
        hero.anim(1, 1, 2) = 3;
        hero.anim(2, 1, 2) = 4;
        hero.anim(1, 3, 1) = 1;
        hero.anim(6, 4, 4) = 2;
        hero.anim(1, 2, 3) = 4; // attack is not exported
        f.addActive(1, QStringLiteral("enemy"));
        f.project->activeState[1].typeMoveKind[1] = 2;
        f.project->activeState[1].typeMoveKind[2] = 3;
        // Placement order rules the background arrays, so sky comes first in every one of them,
        // although it is type 2.
        f.placeBackground(1, 2, 1234, -5);  // type 2 before type 1
        f.placeBackground(1, 1, 0, 40);
        f.placeActive(1, 1, 10, 20);
        f.placeActive(1, 2, 30, 2000);

        const QList<QByteArray> l = lines(f, 1);
        // The default locale belongs to the whole process. It is set back before the first
        // comparison, because a failing QCOMPARE leaves the slot at once and the later slots would
        // run with the Russian one.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(l.size(), 32);
        QCOMPARE(l[2], QByteArray("int quanfon=2;"));
        QCOMPARE(l[3], QByteArray("boolean[]fon_obstacle={false,true,};"));
        QCOMPARE(l[5], QByteArray("int[]columns={1,3,};"));
        QCOMPARE(l[6], QByteArray("int[]rows={1,2,};"));
        QCOMPARE(l[7], QByteArray("int kolfon=2;"));
        QCOMPARE(l[8], QByteArray("int[]tileWidth={16,16,};"));
        QCOMPARE(l[9], QByteArray("int[]tileHeight={8,8,};"));
        QCOMPARE(l[10], QByteArray("String[]adfon={\"/sky.png\",\"/")
                             + encodeWindows1251(QStringLiteral("стена.png")) + "\",};");
        // Cells run row by row. In these maps a cell is its row times 100 plus its column, so the
        // 3 x 2 wall gives 101 to 103, then 201 to 203.
        QCOMPARE(l[11], QByteArray("int[][]pole={{101,},{101,102,103,201,202,203,},};"));
        QCOMPARE(l[12], QByteArray("int[]fonxt={1234,0,};"));
        QCOMPARE(l[13], QByteArray("int[]fonyt={-5,40,};"));
        QCOMPARE(l[14], QByteArray("int quanobj=2;"));
        QCOMPARE(l[15], QByteArray("int[]group_obj={1,2,};"));
        // Entry 0 is a filler, so the game can index by the type numbers of group_obj: type 1 has
        // kind 2, type 2 has kind 3.
        QCOMPARE(l[16], QByteArray("int[]type_obj={0,2,3,};"));
        QCOMPARE(l[17], QByteArray("String[]adobj={\"/hero.png\",\"/enemy.png\",};"));
        QCOMPARE(l[18], QByteArray("int[]tileWidthob={12,12,};"));
        QCOMPARE(l[19], QByteArray("int[]tileHeightob={14,14,};"));
        QCOMPARE(l[21], QByteArray("int[]raspxob={10,30,};"));
        QCOMPARE(l[22], QByteArray("int[]raspyob={20,2000,};"));
        // The outer index is the direction, the next the placed object, the innermost the frames.
        // Hero's frames 3 and 4 in direction 1 become {2,3,} in the first entry; the enemy has
        // none and stays {}.
        QCOMPARE(l[23], QByteArray("int[][][]obj_go={{{2,3,},{},},{{},{},},{{},{},},{{},{},},};"));
        QCOMPARE(l[24], QByteArray("int[][][]obj_stop={{{},{},},{{},{},},{{0,},{},},{{},{},},};"));
        // Frame 2 sat in slot 6 with the slots before it empty: empty slots are skipped, so one
        // entry with value 1 is left.
        QCOMPARE(l[25], QByteArray("int[][][]obj_dead={{{},{},},{{},{},},{{},{},},{{1,},{},},};"));
        // Object ids: wall 1, sky 2, hero 3, enemy 4.
        QCOMPARE(l[26], QByteArray("int[]number_act={3,4,};"));
        // Ids number the background types first, then the active ones, while the entries follow
        // placement order: sky, then wall.
        QCOMPARE(l[27], QByteArray("int[]number_fon={2,1,};"));
    }

    // The lives stand in the corner unless something starts there: then
    // below all that starts there, the player never hidden under them.
    void livesStandClearOfTheStart_data()
    {
        // When the lives must move, they start 2 below the sprite's lower end: a sprite at y 16 is
        // 14 high, and 16+14+2 gives 32.
        QTest::addColumn<QList<QPoint>>("sprites"); // 12 x 14 each
        QTest::addColumn<QByteArray>("lives");
        QTest::newRow("nothing") << QList<QPoint>{} << QByteArray("int lives_xt=11;int lives_yt=19;");
        // The second sprite has the right height to meet the strip but starts to the right of it,
        // so the lives stay.
        QTest::newRow("far from the corner") << QList<QPoint>{{200, 200}, {60, 19}}
                                             << QByteArray("int lives_xt=11;int lives_yt=19;");
        QTest::newRow("the player in the corner") << QList<QPoint>{{16, 16}} << QByteArray("int lives_xt=11;int lives_yt=32;");
        // The strip starts at y 19 and is 5 high, so 23 is its last row. A sprite sharing a single
        // point with it is enough: 23+14+2 gives 39.
        QTest::newRow("touching the strip's last point") << QList<QPoint>{{56, 23}}
                                                         << QByteArray("int lives_xt=11;int lives_yt=39;");
        // The sprite at y 30 does not touch the strip at 19 to 23. Only after the second sprite
        // pushes the strip to 32 do they meet, and 30+14+2 gives 46. One pass in list order would
        // miss this.
        QTest::newRow("one below the other") << QList<QPoint>{{20, 30}, {16, 16}}
                                             << QByteArray("int lives_xt=11;int lives_yt=46;");
    }

    void livesStandClearOfTheStart()
    {
        QFETCH(QList<QPoint>, sprites);
        QFETCH(QByteArray, lives);
        ProjectFixture f;
        f.addActive(1, QStringLiteral("hero"));
        for (const QPoint& at : sprites)
            f.placeActive(1, 1, at.x(), at.y());
        // A deleted object leaves no mark.
        f.placeActive(1, 1, 11, 19).present = false;
        // Entry 20 is the lives line. Were the deleted sprite at y 19 counted, even the first row
        // of the table would give 35 instead of 19.
        const QByteArray line = lines(f, 1)[20];
        QVERIFY2(line.contains(lives), line.constData());
    }

    // A frame number at the int minimum means no frame, as any negative one
    // does; subtracting one from it must not wrap round to the int maximum.
    void intMinimumFrameIsNoFrame()
    {
        ProjectFixture f;
        ActiveType& hero = f.addActive(1, QStringLiteral("hero"));
        hero.anim(1, 1, 2) = std::numeric_limits<int>::min();
        // A real frame follows in the next slot, so the expected {1,} shows both that the minimum
        // was dropped and that reading went on after it.
        hero.anim(2, 1, 2) = 2;
        f.placeActive(1, 1, 10, 20);
        const QList<QByteArray> l = lines(f, 1);
        QByteArray go;
        // The line is found by its start; if it were missing, go would stay empty and the check
        // below would fail.
        for (const QByteArray& line : l)
            if (line.startsWith("int[][][]obj_go="))
                go = line;
        QVERIFY2(go.startsWith("int[][][]obj_go={{{1,},},"), go.constData());
    }

    void twoPlacementsOfOneTypeRepeatItsMap()
    {
        ProjectFixture f;
        f.addBackground(1, QStringLiteral("tree"), 2, 1);
        f.placeBackground(1, 1, 0, 0);
        f.placeBackground(1, 1, 50, 0);
        f.addActive(1, QStringLiteral("bee"));
        f.placeActive(1, 1, 1, 1);
        f.placeActive(1, 1, 2, 2);
        const QList<QByteArray> l = lines(f, 1);
        // The arrays have one entry per placement, not per type, so the game finds map, picture
        // and position under the same index.
        QCOMPARE(l[11], QByteArray("int[][]pole={{101,102,},{101,102,},};"));
        QCOMPARE(l[10], QByteArray("String[]adfon={\"/tree.png\",\"/tree.png\",};"));
        QCOMPARE(l[17], QByteArray("String[]adobj={\"/bee.png\",\"/bee.png\",};"));
        QCOMPARE(l[15], QByteArray("int[]group_obj={1,1,};"));
    }

    void deletedPlacementsAreLeftOut()
    {
        ProjectFixture f;
        f.addBackground(1, QStringLiteral("a"), 1, 1);
        f.addBackground(1, QStringLiteral("b"), 1, 1);
        // A deleted placement keeps its slot in the project with present off; the writer has to
        // skip it.
        f.placeBackground(1, 1, 1, 1).present = false;
        f.placeBackground(1, 2, 2, 2);
        f.addActive(1, QStringLiteral("x"));
        f.addActive(1, QStringLiteral("y"));
        f.placeActive(1, 1, 5, 5);
        f.placeActive(1, 2, 6, 6).present = false;
        f.placeActive(1, 1, 7, 7);
        const QList<QByteArray> l = lines(f, 1);
        QCOMPARE(l[2], QByteArray("int quanfon=1;"));
        QCOMPARE(l[7], QByteArray("int kolfon=1;"));
        QCOMPARE(l[10], QByteArray("String[]adfon={\"/b.png\",};"));
        QCOMPARE(l[12], QByteArray("int[]fonxt={2,};"));
        QCOMPARE(l[14], QByteArray("int quanobj=2;"));
        QCOMPARE(l[15], QByteArray("int[]group_obj={1,1,};"));
        QCOMPARE(l[17], QByteArray("String[]adobj={\"/x.png\",\"/x.png\",};"));
        // The lists close up over the deleted second placement, so 5 and 7 become neighbours and
        // quanobj counts 2.
        QCOMPARE(l[21], QByteArray("int[]raspxob={5,7,};"));
        // Ids count types whether placed or not: background types a and b take 1 and 2, so x is 3
        // although a has no placement left.
        QCOMPARE(l[26], QByteArray("int[]number_act={3,3,};"));
        // Every type keeps its movement kind, placed or not.
        QCOMPARE(l[16], QByteArray("int[]type_obj={0,0,0,};"));

        // All background placements deleted: the fixed positions come back.
        f.project->backgroundPlaced[1][2].present = false;
        const QList<QByteArray> none = lines(f, 1);
        // With no placement left, the positions fall back to one 1 each, while pole becomes empty.
        QCOMPARE(none[12], QByteArray("int[]fonxt={1};"));
        QCOMPARE(none[13], QByteArray("int[]fonyt={1};"));
        QCOMPARE(none[11], QByteArray("int[][]pole={};"));
    }

    // The small form stays while its constructor fits three quarters of a
    // JVM method; beyond, the maps go to the level's resource first.
    void formFollowsTheSize_data()
    {
        // The sum of all cells decides, not the number of maps: 4800 cells in three maps stay,
        // 6400 go whether in one map or four. An array initialiser takes about eight bytes of
        // bytecode a cell, so that is some 38 KB against 51 KB, with the limit at about 49 KB.
        QTest::addColumn<int>("maps");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("big");
        QTest::newRow("one 60 x 60 map") << 1 << 60 << false;
        QTest::newRow("one 80 x 80 map") << 1 << 80 << true;
        QTest::newRow("three 40 x 40 maps") << 3 << 40 << false;
        QTest::newRow("four 40 x 40 maps") << 4 << 40 << true;
        QTest::newRow("a full 100 x 100 map") << 1 << 100 << true;
    }
    void formFollowsTheSize()
    {
        QFETCH(int, maps);
        QFETCH(int, side);
        QFETCH(bool, big);
        ProjectFixture f;
        for (int i = 1; i <= maps; ++i) {
            f.addBackground(1, QStringLiteral("map%1").arg(i), side, side, false);
            f.placeBackground(1, i, 0, 0);
        }
        f.addActive(1, QStringLiteral("hero"), false).anim(1, 1, 2) = 2;
        f.placeActive(1, 1, 5, 5);
        const LevelPlacements placements = levelPlacements(*f.project, 1);
        const DataClassSize size = smallFormSize(*f.project, 1, placements);
        // The computed size and the form chosen below must agree: the big form starts only above
        // the limit.
        QCOMPARE(size.constructorBytes > DataClassLimits().constructorBytes, big);
        const LevelData data = levelData(*f.project, 1, placements);
        QCOMPARE(data.bigForm, big);
        // The resource and the extra level members exist only in the big form, so a small level
        // gets neither.
        QCOMPARE(!data.resource.isEmpty(), big);
        QCOMPARE(!data.levelMembers.isEmpty(), big);
        const QList<QByteArray> l = fileLines(data.dataClass);
        if (!big) {
            // levelData must give the small form byte for byte as levelDataClass does; the return
            // ends the run for this row, since the checks below are for the big form.
            QCOMPARE(data.dataClass, levelDataClass(*f.project, 1, placements));
            QCOMPARE(l.size(), 32);
            return;
        }
        // Every line keeps its place; only the maps lose their cells, and the
        // readers follow the key handlers.
        QCOMPARE(l[11], QByteArray("int[][]pole=new int[") + QByteArray::number(maps) + "][0];");
        // Columns keep the true map size although the cells have left the class.
        QCOMPARE(l[5], "int[]columns={" + QByteArray(QByteArray::number(side) + ",").repeated(maps) + "};");
        QVERIFY(l[31].startsWith("void keyReleased(int keyCode){"));
        // In the small form this line ends in three braces, the last closing the class. Here the
        // readers still follow inside the class, so that brace moves to a line of its own at the
        // end.
        QVERIFY(l[31].endsWith("break;}}"));
        // Only the maps moved: no arrays to read before fillMaps.
        QVERIFY(l[32].startsWith("java.io.DataInputStream open(){"));
        QCOMPARE(l.last(), QByteArray("}"));
        QVERIFY(data.levelMembers.contains("etap0data.fillMaps(maps);"));
        // Every map begins with cells 101 and 102, so this text would show a map still written
        // into the class.
        QVERIFY(!data.dataClass.contains("101,102,"));
    }

    // Past the limits the biggest arrays follow the maps into the resource;
    // what stays keeps its initialiser, what moves is declared only and read
    // in the order of its line.
    void biggestArraysFollowTheMaps()
    {
        ProjectFixture f;
        f.addBackground(1, QStringLiteral("map"), 3, 2, false);
        f.placeBackground(1, 1, 7, 8);
        ActiveType& hero = f.addActive(1, QStringLiteral("hero"), false);
        // Filling every frame slot makes obj_go the biggest numeric array, and so the first to
        // follow the maps.
        for (int s = 1; s <= capacity::frameSlots; ++s)
            hero.anim(s, 1, 2) = s;
        f.placeActive(1, 1, 5, 6);
        const LevelPlacements placements = levelPlacements(*f.project, 1);
        // The limit is set from the measured size, 100 bytes below it. Moving the six map cells
        // does not free that much, so one array has to go as well.
        const DataClassSize all = smallFormSize(*f.project, 1, placements);
        // Room for all but the maps and the go animation, the biggest array.
        const LevelData data = levelData(*f.project, 1, placements, {all.constructorBytes - 100, 1000000});
        const QList<QByteArray> l = fileLines(data.dataClass);
        QCOMPARE(l[11], QByteArray("int[][]pole=new int[1][0];"));
        QCOMPARE(l[23], QByteArray("int[][][]obj_go;"));
        // Still written in full: four directions, each with one object that has no frames.
        QCOMPARE(l[24], QByteArray("int[][][]obj_stop={{{},},{{},},{{},},{{},},};"));
        QCOMPARE(l[12], QByteArray("int[]fonxt={7,};"));
        // An initialiser block of the class reads the moved array when the object is created,
        // since the declaration no longer gives it a value.
        QVERIFY(l[32].contains("{java.io.DataInputStream in=arrays();obj_go=readInts3(in);}"));

        // Nothing left inside: every numeric array is read, in line order.
        const LevelData none = levelData(*f.project, 1, placements, {0, 0});
        const QList<QByteArray> n = fileLines(none.dataClass);
        QCOMPARE(n[3], QByteArray("boolean[]fon_obstacle;"));
        QCOMPARE(n[10], QByteArray("String[]adfon={\"/map.png\",};"));
        // The stream is read from front to back, so the order of these calls must be the order in
        // which the arrays were written.
        QVERIFY(n[32].contains("in=arrays();fon_obstacle=readBooleans(in);columns=readInts(in);rows=readInts(in);"
                               "tileWidth=readInts(in);tileHeight=readInts(in);fonxt=readInts(in);"));
        QVERIFY(n[32].contains("obj_dead=readInts3(in);number_act=readInts(in);number_fon=readInts(in);}"));
        // The resource: the arrays' length, the arrays, then one block per map:
        // its placements, columns, rows, bytes per cell, cells row by row.
        const QByteArray& res = none.resource;
        // Columns 3 and rows 2, then one byte per cell: hex 65 to 67 are 101 to 103 and c9 to cb
        // are 201 to 203, all small enough for a byte.
        const QByteArray mapBlock = QByteArray::fromHex("00000001" "00000001" "00000000" "00000003" "00000002" "01"
                                                        "656667" "c9cacb");
        QVERIFY(res.endsWith(mapBlock));
        // The length is big-endian, as Java's DataInputStream reads an int, and does not count its
        // own four bytes; hence the 4 in the sum below.
        const qint64 arrays = qFromBigEndian<qint32>(res.constData());
        QCOMPARE(arrays + 4 + mapBlock.size(), res.size());
    }

    void secondLevelIsClassEtap1data()
    {
        ProjectFixture f;
        f.project->addLevel();
        // Levels count from 1 and class names from 0.
        QCOMPARE(levelDataClassName(2), QStringLiteral("Etap1data"));
        QVERIFY(lines(f, 2).first().startsWith("public class Etap1data{"));
    }

    void typeTextFindsTheType_data()
    {
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<int>("type"); // 0: refused
        QTest::newRow("2") << QStringLiteral("2") << 2;
        QTest::newRow(" 3 ") << QStringLiteral(" 3 ") << 3;
        // A half goes to the even neighbour: both 2.5 and 1.5 give 2, where rounding halves up
        // would turn 2.5 into 3.
        QTest::newRow("2.5 -> 2") << QStringLiteral("2.5") << 2;
        QTest::newRow("1.5 -> 2") << QStringLiteral("1.5") << 2;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        // The project has three active types, so 4 is past the end and is refused rather than cut
        // down to 3.
        QTest::newRow("4 of 3") << QStringLiteral("4") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("word") << QStringLiteral("два") << 0;
    }
    void typeTextFindsTheType()
    {
        QFETCH(QString, typeText);
        QFETCH(int, type);
        ProjectFixture f;
        for (const char* name : {"a", "b", "c"})
            f.addActive(1, QLatin1String(name), false);
        // The object is placed as type 1 and its text is then overwritten, so the text alone
        // decides the type found.
        f.placeActive(1, 1, 0, 0).typeText = typeText;
        if (type == 0) {
            try {
                levelPlacements(*f.project, 1);
                QFAIL("a placement without a type was accepted");
            } catch (const KarventoError& error) {
                QVERIFY2(error.message().contains(QStringLiteral("Уровень 1")), qPrintable(error.message()));
            }
        } else {
            const LevelPlacements p = levelPlacements(*f.project, 1);
            // The size is compared as size_t because QCOMPARE wants the same type on both sides.
            QCOMPARE(p.active.size(), size_t(1));
            QCOMPARE(p.active[0].type, type);
        }
    }

    void gamePictureNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("game");
        QTest::newRow("png") << QStringLiteral("hero.png") << QStringLiteral("hero.png");
        QTest::newRow("bmp") << QStringLiteral("hero.bmp") << QStringLiteral("hero.png");
        // Backslashes separate folders on every platform, as projects may hold Windows paths.
        QTest::newRow("windows folder") << QStringLiteral("C:\\игры\\hero.bmp") << QStringLiteral("hero.png");
        // The dot in the folder name is not taken for an extension; the bare name gets ".png".
        QTest::newRow("unix folder") << QStringLiteral("/tmp/a.b/hero") << QStringLiteral("hero.png");
        // Only what follows the last dot counts as the extension.
        QTest::newRow("two dots") << QStringLiteral("hero.v2.png") << QStringLiteral("hero.v2.png");
    }
    void gamePictureNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, game);
        QCOMPARE(gamePictureName(stored), game);
    }
};

QTEST_GUILESS_MAIN(LevelDataClassTest)
#include "level_data_class.moc"

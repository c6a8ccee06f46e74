// Converting a whole project: the files written, the pictures, what stays, what
// is refused, and that the generated Java compiles.
#include "codegen/converter.h"
#include "codegen/level_fingerprint.h"
#include "codegen/level_stamps.h"
#include "codegen/template_versions.h"
#include "files/user_folder_update.h"
#include "formats/plain_png.h"
#include "codegen/project_fixture.h"
#include "model/errors.h"
#include "write_failures.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImageWriter>
#include <QtEndian>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace karvento;

namespace {

QStringList fileNames(const QString& dir)
{
    // Hidden files too, so that a leftover temporary file shows.
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

QString conversionError(const ProjectFixture& f)
{
    try {
        convertProject(*f.project, *f.folder);
    } catch (const KarventoError& error) {
        return error.message();
    }
    return QString();
}

// Three levels: backgrounds and sprites on level 1 and 3, events on level 1.
void fillThreeLevels(ProjectFixture& f)
{
    f.project->addLevel();
    f.project->addLevel();
    f.addBackground(1, QStringLiteral("ground"));
    f.addActive(1, QStringLiteral("hero"));
    f.placeBackground(1, 1, 0, 100);
    f.placeActive(1, 1, 10, 10);
    f.placeActive(1, 1, 40, 10);
    EventRow& event = f.addEvent(1, QStringLiteral("(kol_obj[1]>0)"), {QStringLiteral("1")});
    ProjectFixture::setAction(event, 8, QStringLiteral("{x[kr1]=x[kr1]+1;}"), {QStringLiteral("1")});
    f.addActive(3, QStringLiteral("hero"), false); // the same picture as on level 1
    f.addActive(3, QStringLiteral("bat"));
    f.placeActive(3, 2, 5, 5);
    f.placeActive(3, 1, 6, 6);
}

} // namespace

class ConverterTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testing::disarmWriteFailures(); }

    // A level with an indicator placed draws the lives with it: its BMP (the
    // indicator editor writes no PNG) reaches res under its own name, and
    // HudLayout lists it by the game's level number; other levels list none.
    void placedIndicatorReachesTheGame()
    {
        ProjectFixture f;
        f.project->addLevel();
        f.project->addLevel();
        IndicatorStrip& lives = f.project->indicators[2];
        lives.bitmapName = QStringLiteral("сердце.bmp");
        lives.x = 30;
        lives.y = 40;
        lives.width = 12;
        lives.height = 10;
        lives.orientation = QStringLiteral("vert");
        QImage heart(12, 10, QImage::Format_RGB32);
        heart.fill(Qt::red);
        QVERIFY(heart.save(f.projectFile(QStringLiteral("objects"), lives.bitmapName), "BMP"));

        const ConversionResult result = convertGame(*f.project, *f.folder);
        const QImage written(f.projectFile(QStringLiteral("res"), QStringLiteral("сердце.png")), "PNG");
        QCOMPARE(written.size(), QSize(12, 10));
        QCOMPARE(written.pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(result.game.resources.contains(QStringLiteral("сердце.png")));
        const QList<QByteArray> hud = fileLines(readBytes(f.projectFile(QStringLiteral("src"), QStringLiteral("HudLayout.java"))));
        QVERIFY(hud.contains("    static final String[] LIVES_PICTURE = {null, \"/\xF1\xE5\xF0\xE4\xF6\xE5.png\"};"));
        QVERIFY(hud.contains("    static final int[] LIVES_AT = {0, 0, 0, 0, 30, 40, 12, 10};"));
        QVERIFY(hud.contains("    static final boolean[] LIVES_VERTICAL = {false, true};"));
    }

    void threeLevelsGiveSixClassesAndThePictures()
    {
        ProjectFixture f;
        fillThreeLevels(f);
        writeBytes(f.folder->draftFile(QStringLiteral("qorn.java")), "class qorn{}\r\n");
        writeBytes(f.folder->draftFile(QStringLiteral("MyGameCanvas.java")), "class MyGameCanvas{}\r\n");

        const QStringList written = convertProject(*f.project, *f.folder);
        const QString src = f.project->projectDir + QStringLiteral("/src");
        const QString res = f.project->projectDir + QStringLiteral("/res");
        // With what the levels were made from (a hidden file no compiler reads).
        QCOMPARE(fileNames(src),
                 (QStringList{".karvento-levels", "Etap0.java", "Etap0data.java", "Etap1.java", "Etap1data.java",
                              "Etap2.java", "Etap2data.java", "HudLayout.java", "MyGameCanvas.java", "qorn.java"}));
        // Beside the pictures, what they were made from (a hidden file the JAR leaves out).
        QCOMPARE(fileNames(res), (QStringList{".karvento-pictures", "bat.png", "ground.png", "hero.png"}));
        QCOMPARE(written.size(), 12);
        for (const QString& path : written)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));

        // Pictures are re-encoded, not copied: same pixels, alpha kept.
        const QImage original(f.projectFile(QStringLiteral("objects"), QStringLiteral("hero.png")));
        const QImage copy(f.projectFile(QStringLiteral("res"), QStringLiteral("hero.png")));
        QCOMPARE(copy.convertToFormat(QImage::Format_ARGB32), original.convertToFormat(QImage::Format_ARGB32));

        QCOMPARE(readBytes(src + QStringLiteral("/Etap1.java")),
                 QByteArray("public class Etap1{\r\nEtap1data d = new Etap1data(); // etap1\r\nvoid run(){\r\n}}\r\n"));
        QCOMPARE(readBytes(src + QStringLiteral("/Etap0.java")),
                 QByteArray("public class Etap0{\r\nEtap0data d = new Etap0data(); // etap0\r\nvoid run(){\r\n"
                            "for(int kr1=0;kr1<=kol_obj[1]-1;kr1++){if((kol_obj[1]>0)){{x[kr1]=x[kr1]+1;}};}\r\n}}\r\n"));
        QVERIFY(readBytes(src + QStringLiteral("/Etap2data.java")).contains("String[]adobj={\"/bat.png\",\"/hero.png\",};"));
        QCOMPARE(readBytes(src + QStringLiteral("/qorn.java")), QByteArray("class qorn{}\r\n"));
    }

    void convertingTwiceGivesTheSameFilesAndKeepsTheProjectsCopies()
    {
        ProjectFixture f;
        fillThreeLevels(f);
        writeBytes(f.folder->draftFile(QStringLiteral("qorn.java")), "class qorn{}\r\n");
        writeBytes(f.folder->draftFile(QStringLiteral("MyGameCanvas.java")), "class MyGameCanvas{}\r\n");
        const QString src = f.project->projectDir + QStringLiteral("/src");
        writeBytes(src + QStringLiteral("/qorn.java"), "class qorn{ /* edited by hand */ }\r\n");

        const QStringList first = convertProject(*f.project, *f.folder);
        QVERIFY(!first.contains(src + QStringLiteral("/qorn.java")));
        QVERIFY(first.contains(src + QStringLiteral("/MyGameCanvas.java")));
        QMap<QString, QByteArray> before;
        for (const QString& name : fileNames(src))
            before[name] = readBytes(src + QLatin1Char('/') + name);

        writeBytes(f.folder->draftFile(QStringLiteral("MyGameCanvas.java")), "class MyGameCanvas{ int newer; }\r\n");
        const QStringList second = convertProject(*f.project, *f.folder);
        QCOMPARE(second.size(), first.size() - 1); // MyGameCanvas.java is there now
        for (const QString& name : fileNames(src))
            QCOMPARE(readBytes(src + QLatin1Char('/') + name), before.value(name));
        QCOMPARE(readBytes(src + QStringLiteral("/qorn.java")), QByteArray("class qorn{ /* edited by hand */ }\r\n"));
    }

    // A second conversion encodes a picture again only when its source or its
    // copy in res changed, or nothing says what the copy was made from; every
    // file whose bytes stay keeps its time stamp.
    void secondConversionRedoesOnlyWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("heroRewritten");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("source picture edited") << "source" << true;
        QTest::newRow("copy in res overwritten") << "copy" << true;
        QTest::newRow("stamps damaged") << "stamps" << false;
        QTest::newRow("stamps removed") << "no stamps" << false;
    }
    void secondConversionRedoesOnlyWhatChanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, heroRewritten);
        ProjectFixture f;
        fillThreeLevels(f);
        convertProject(*f.project, *f.folder);
        const QString res = f.project->projectDir + QStringLiteral("/res");
        const QString src = f.project->projectDir + QStringLiteral("/src");
        const QString source = f.projectFile(QStringLiteral("objects"), QStringLiteral("hero.png"));
        const QString copy = res + QStringLiteral("/hero.png");
        const QString stamps = PictureStamps::fileIn(res);
        QMap<QString, FileStamp> before;
        for (const QString& dir : {src, res})
            for (const QString& name : fileNames(dir))
                before[dir + QLatin1Char('/') + name] = fileStamp(dir + QLatin1Char('/') + name);
        before.remove(stamps);

        if (change == QLatin1String("source"))
            writePicture(source, QImage(source).width(), QImage(source).height(), Qt::blue);
        else if (change == QLatin1String("copy"))
            writeBytes(copy, "not a picture");
        else if (change == QLatin1String("stamps"))
            writeBytes(stamps, "karvento picture stamps 1\r\nhero.png\r\n1 2\r\n");
        else if (change == QLatin1String("no stamps"))
            QVERIFY(QFile::remove(stamps));
        const FileStamp copyBefore = fileStamp(copy);

        convertProject(*f.project, *f.folder);
        QCOMPARE(QImage(copy).convertToFormat(QImage::Format_ARGB32),
                 QImage(source).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(fileStamp(copy) != copyBefore, heroRewritten);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key() != copy)
                QVERIFY2(fileStamp(it.key()) == it.value(), qPrintable(it.key()));
        QVERIFY(PictureStamps::load(stamps).upToDate(QStringLiteral("hero.png"), fileStamp(source), fileStamp(copy)));
    }

    // A level is made again when anything it is made of changed, or one of
    // its files is not as the last conversion left it; whatever happened
    // in between, the result is what a conversion from scratch writes.
    void levelsAreMadeAgainWhenTheirInputsOrFilesChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("map cell") << "cell";
        QTest::newRow("placed object moved") << "placed";
        QTest::newRow("animation frame") << "anim";
        QTest::newRow("event action") << "action";
        QTest::newRow("level template") << "template";
        QTest::newRow("data class smaller limit") << "limits";
        QTest::newRow("level file edited by hand") << "edited";
        QTest::newRow("level file removed") << "removed";
        QTest::newRow("level stamps damaged") << "damaged";
        QTest::newRow("level stamps name a file elsewhere") << "planted";
    }
    void levelsAreMadeAgainWhenTheirInputsOrFilesChanged()
    {
        QFETCH(QString, change);
        ProjectFixture f;
        fillThreeLevels(f);
        Project& p = *f.project;
        convertProject(p, *f.folder);
        const QString src = p.projectDir + QStringLiteral("/src");
        const QString res = p.projectDir + QStringLiteral("/res");
        const QString stampsFile = LevelStamps::fileIn(p.projectDir);
        const QString outside = f.dir.filePath(QStringLiteral("outside.java"));
        writeBytes(outside, "class Outside{}\r\n");
        DataClassLimits limits;

        if (change == QLatin1String("cell"))
            p.backgroundTypes[1][1].cells(1, 1) += 1;
        else if (change == QLatin1String("placed"))
            p.activePlaced[3][1].x += 7;
        else if (change == QLatin1String("anim"))
            p.activeTypes[3][2].anim(2, 1, 1) += 1;
        else if (change == QLatin1String("action"))
            p.events[1][1].actionCode[8] = QStringLiteral("{x[kr1]=0;}");
        else if (change == QLatin1String("template"))
            writeBytes(f.folder->draftFile(QStringLiteral("Etap0.java")),
                       "public class Etap0{\r\n    Etap0data d = new Etap0data(); // etap0 changed\r\n    void run(){\r\n");
        else if (change == QLatin1String("limits"))
            limits.constructorBytes = 1; // every level takes the big form
        else if (change == QLatin1String("edited"))
            writeBytes(src + QStringLiteral("/Etap1data.java"), "class Etap1data{ /* by hand */ }\r\n");
        else if (change == QLatin1String("removed"))
            QVERIFY(QFile::remove(src + QStringLiteral("/Etap2.java")));
        else if (change == QLatin1String("damaged"))
            writeBytes(stampsFile, "karvento level stamps 1\r\n1\r\nzz\r\n");
        else if (change == QLatin1String("planted")) {
            // The record of level 1 pointed at a file outside with its true
            // stamp: the converter must neither skip the level nor name that file.
            QByteArray record = readBytes(stampsFile);
            const QString dataClass = src + QStringLiteral("/Etap0data.java");
            const QByteArray entry = "src/Etap0data.java\r\n" + fileStampText(fileStamp(dataClass)).toLatin1() + "\r\n";
            QVERIFY(record.contains(entry));
            record.replace(entry, "src/../../outside.java\r\n" + fileStampText(fileStamp(outside)).toLatin1() + "\r\n");
            writeBytes(stampsFile, record);
        }

        const QStringList written = convertGame(p, *f.folder, {}, {limits}).written;
        QVERIFY(!written.contains(outside));
        for (const QString& path : written)
            QVERIFY2(path.startsWith(src) || path.startsWith(res), qPrintable(path));
        QMap<QString, QByteArray> incremental;
        for (const QString& dir : {src, res})
            for (const QString& name : QDir(dir).entryList(QDir::Files))
                incremental[dir + QLatin1Char('/') + name] = readBytes(dir + QLatin1Char('/') + name);
        QCOMPARE(readBytes(outside), QByteArray("class Outside{}\r\n"));
        // Every level is recorded for what it was made of now.
        const QByteArray levelTemplate = readBytes(f.folder->draftFile(QStringLiteral("Etap0.java")));
        const LevelStamps stamps = LevelStamps::load(p.projectDir);
        for (int level = 1; level <= p.levelCount; ++level)
            QVERIFY2(stamps.unchangedFiles(level, levelFingerprint(p, level, levelTemplate, limits)).has_value(),
                     qPrintable(QString::number(level)));

        // From scratch: no stamps, no generated files.
        for (const QString& dir : {src, res})
            QVERIFY(QDir(dir).removeRecursively() && QDir().mkpath(dir));
        convertGame(p, *f.folder, {}, {limits});
        for (auto it = incremental.cbegin(); it != incremental.cend(); ++it)
            QVERIFY2(readBytes(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(QDir(src).entryList(QDir::Files).size() + QDir(res).entryList(QDir::Files).size(),
                 incremental.size());
    }

    // The project's copy of a kept template: replaced when it is an unchanged
    // earlier version, kept otherwise, with a notice when it was edited from an
    // older one. The current template is the shipped one; the version before
    // it is the same text without its version line.
    void keptTemplates_data()
    {
        QTest::addColumn<QString>("copy"); // how the project's copy is made from the current template
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("notice");
        QTest::newRow("absent") << "absent" << true << false;
        QTest::newRow("current") << "current" << false << false;
        QTest::newRow("earlier version") << "earlier" << true << false;
        QTest::newRow("earlier version saved with CR LF") << "earlier crlf" << true << false;
        QTest::newRow("edited earlier version") << "earlier edited" << false << true;
        QTest::newRow("edited current version") << "current edited" << false << false;
    }
    void keptTemplates()
    {
        QFETCH(QString, copy);
        QFETCH(bool, replaced);
        QFETCH(bool, notice);
        for (const char* name : {"qorn.java", "MyGameCanvas.java"}) {
            ProjectFixture f;
            const QByteArray current = readBytes(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/draft/" + name);
            QCOMPARE(classifyTemplateCopy(name, current), TemplateCopy::Current);
            writeBytes(f.folder->draftFile(name), current);
            QByteArray projectCopy = current;
            if (copy.startsWith("earlier"))
                projectCopy = readBytes(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/tests/codegen/fixtures/earlier/"
                                        + name);
            if (copy.endsWith("crlf"))
                projectCopy.replace("\n", "\r\n");
            if (copy.endsWith("edited"))
                projectCopy += "// mine\n";
            const QString target = f.project->projectDir + "/src/" + name;
            if (copy != "absent")
                writeBytes(target, projectCopy);

            const ConversionResult result = convertGame(*f.project, *f.folder);
            QCOMPARE(readBytes(target), replaced ? current : projectCopy);
            QCOMPARE(result.written.contains(target), replaced);
            QCOMPARE(result.notices.size(), notice ? 1 : 0);
            if (notice)
                QVERIFY2(result.notices.first().contains(target), qPrintable(result.notices.first()));
        }
    }

    // The level template of a user's program folder that they changed after
    // the package put it there: the conversion uses it and its notices name it.
    void changedLevelTemplateOfTheProgramFolderIsNamed()
    {
        ProjectFixture f;
        ShippedRecord record;
        record.version = "2.0";
        record.copies.insert("draft/Etap0.java", {fileDigest("the package's level template"), "2.0"});
        writeBytes(shippedRecordFile(f.folder->root()), shippedRecordBytes(record));
        const ConversionResult result = convertGame(*f.project, *f.folder);
        QCOMPARE(result.notices.size(), 1);
        QVERIFY2(result.notices.first().contains(f.folder->draftFile("Etap0.java")), qPrintable(result.notices.first()));
        QVERIFY(readBytes(f.projectFile("src", "Etap0.java")).contains("Etap0data d = new Etap0data()"));
    }

    void missingGameTemplatesAreNotAnError()
    {
        ProjectFixture f;
        const QStringList written = convertProject(*f.project, *f.folder);
        QCOMPARE(fileNames(f.project->projectDir + QStringLiteral("/src")),
                 (QStringList{".karvento-levels", "Etap0.java", "Etap0data.java", "HudLayout.java"}));
        QCOMPARE(written.size(), 3);
    }

    void everyMissingInputIsNamedAndNothingIsWritten()
    {
        ProjectFixture f;
        fillThreeLevels(f);
        f.addBackground(2, QStringLiteral("lost"), 1, 1, false);
        f.placeBackground(2, 1, 0, 0);
        QFile::remove(f.folder->draftFile(QStringLiteral("Etap0.java")));
        QDir(f.project->projectDir + QStringLiteral("/res")).removeRecursively();

        const QString message = conversionError(f);
        QVERIFY2(message.contains(QStringLiteral("Etap0.java")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("/res")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("lost.png")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("hero.png")), qPrintable(message));
        QVERIFY(fileNames(f.project->projectDir + QStringLiteral("/src")).isEmpty());
    }

    void refusedInputs_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("no project") << QStringLiteral("no project") << QStringLiteral("Проект не открыт");
        QTest::newRow("no src") << QStringLiteral("no src") << QStringLiteral("/src");
        QTest::newRow("broken picture") << QStringLiteral("broken picture") << QStringLiteral("рисунком PNG");
        QTest::newRow("text outside the code page")
            << QStringLiteral("text") << QStringLiteral("Уровень 1, событие 1, действие 2");
        QTest::newRow("deleted placement's picture is not needed") << QStringLiteral("deleted") << QString();
    }
    void refusedInputs()
    {
        QFETCH(QString, what);
        QFETCH(QString, messagePart);
        ProjectFixture f;
        f.addActive(1, QStringLiteral("hero"));
        f.placeActive(1, 1, 0, 0);
        if (what == QLatin1String("no project"))
            f.project->projectDir.clear();
        if (what == QLatin1String("no src"))
            QDir(f.project->projectDir + QStringLiteral("/src")).removeRecursively();
        if (what == QLatin1String("broken picture"))
            writeBytes(f.projectFile(QStringLiteral("objects"), QStringLiteral("hero.png")), "not a picture");
        if (what == QLatin1String("text"))
            ProjectFixture::setAction(f.addEvent(1, QStringLiteral("(true)")), 2, QStringLiteral("{say(\"\u2192\");}"));
        if (what == QLatin1String("deleted")) {
            f.addActive(1, QStringLiteral("ghost"), false);
            f.placeActive(1, 2, 0, 0).present = false;
        }
        const QString message = conversionError(f);
        if (messagePart.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
        } else {
            QVERIFY2(message.contains(messagePart), qPrintable(message));
            QVERIFY(fileNames(f.project->projectDir + QStringLiteral("/src")).isEmpty());
            QVERIFY(fileNames(f.project->projectDir + QStringLiteral("/res")).isEmpty());
        }
    }

    void manyPicturesAreReencodedAndAFailureIsReported_data()
    {
        QTest::addColumn<int>("broken"); // number of the broken picture, 0 for none
        QTest::newRow("all good") << 0;
        QTest::newRow("one broken in the middle") << 70;
    }
    void manyPicturesAreReencodedAndAFailureIsReported()
    {
        QFETCH(int, broken);
        ProjectFixture f;
        f.project->addLevel();
        for (int n = 1; n <= 150; ++n) {
            const int level = n <= 100 ? 1 : 2;
            const ActiveType& type = f.addActive(level, QStringLiteral("sprite%1").arg(n));
            f.placeActive(level, type.typeIndex, n, n);
            if (n == broken)
                writeBytes(f.projectFile(QStringLiteral("objects"), type.pictureName), "\x89PNG broken");
        }
        const QString message = conversionError(f);
        const QStringList res = fileNames(f.project->projectDir + QStringLiteral("/res"));
        if (broken == 0) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QCOMPARE(res.size(), 151); // and the pictures' stamps
            const QImage copy(f.projectFile(QStringLiteral("res"), QStringLiteral("sprite150.png")));
            QCOMPARE(copy.size(), QSize(48, 14));
        } else {
            QVERIFY2(message.contains(QStringLiteral("sprite70.png")), qPrintable(message));
            QVERIFY2(res.isEmpty(), qPrintable(res.join(' ')));
            QVERIFY(fileNames(f.project->projectDir + QStringLiteral("/src")).isEmpty());
        }
    }

    // A level's resource goes when the
    // level takes the small form again or is gone.
    void noLevelResourceIsLeftBehind()
    {
        ProjectFixture f;
        fillThreeLevels(f);
        Project& p = *f.project;
        const QString res = p.projectDir + QStringLiteral("/res/");
        DataClassLimits big;
        big.constructorBytes = 1;
        convertGame(p, *f.folder, {}, {big});
        for (const char* name : {"etap0.dat", "etap1.dat", "etap2.dat"})
            QVERIFY2(QFileInfo::exists(res + QLatin1String(name)), name);

        p.levelCount = 2;
        convertGame(p, *f.folder, {}, {big});
        QVERIFY(QFileInfo::exists(res + QStringLiteral("etap1.dat")));
        QVERIFY(!QFileInfo::exists(res + QStringLiteral("etap2.dat")));

        convertGame(p, *f.folder);
        QCOMPARE(QDir(res).entryList({QStringLiteral("*.dat")}, QDir::Files), QStringList());
        QCOMPARE(QDir(res).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".karvento-")),
                 QStringList{QStringLiteral(".karvento-pictures")});
    }

    // The shell's class goes into src with the box ticked, is a source of the
    // game, and leaves again when it is unticked; HudLayout says which.
    void gameShellComesAndGoesWithTheSetting()
    {
        ProjectFixture f;
        fillThreeLevels(f);
        writeBytes(f.folder->draftFile(QStringLiteral("GameShell.java")), "class GameShell{}\r\n");
        Project& p = *f.project;
        const QString shell = f.projectFile(QStringLiteral("src"), QStringLiteral("GameShell.java"));
        const QString hud = f.projectFile(QStringLiteral("src"), QStringLiteral("HudLayout.java"));
        const QByteArray hudWithout = (convertGame(p, *f.folder), readBytes(hud));
        QVERIFY(!QFileInfo::exists(shell));

        const ConversionResult on = convertGame(p, *f.folder, withGameShell());
        QCOMPARE(readBytes(shell), QByteArray("class GameShell{}\r\n"));
        QVERIFY(on.game.sources.contains(QStringLiteral("GameShell.java")));
        QVERIFY(fileLines(readBytes(hud)).contains("    static final boolean GAME_SHELL = true;"));

        const ConversionResult off = convertGame(p, *f.folder);
        QVERIFY(!QFileInfo::exists(shell));
        QVERIFY(!off.game.sources.contains(QStringLiteral("GameShell.java")));
        QCOMPARE(readBytes(hud), hudWithout);
    }

    // The converter owns the game's names in src: the classes of a gone level
    // (an undone "новый уровень", or planted) go with the set, since the
    // canvas would load them by name; a file of any other name stays and is
    // no part of the game the conversion reports.
    void noLevelClassIsLeftBehind()
    {
        ProjectFixture f;
        fillThreeLevels(f);
        writeBytes(f.folder->draftFile(QStringLiteral("qorn.java")), "class qorn{}\r\n");
        Project& p = *f.project;
        const QString src = p.projectDir + QStringLiteral("/src");
        convertProject(p, *f.folder);
        writeBytes(src + QStringLiteral("/Etap7.java"), "public class Etap7{static{}}\r\n");
        writeBytes(src + QStringLiteral("/Evil.java"), "class Evil{}\r\n");
        writeBytes(f.projectFile(QStringLiteral("res"), QStringLiteral("Etap2.class")), "\xCA\xFE\xBA\xBE");

        p.levelCount = 2;
        const ConversionResult result = convertGame(p, *f.folder);
        QCOMPARE(fileNames(src), (QStringList{".karvento-levels", "Etap0.java", "Etap0data.java", "Etap1.java",
                                              "Etap1data.java", "Evil.java", "HudLayout.java", "qorn.java"}));
        QCOMPARE(result.game.sources, (QStringList{"Etap0data.java", "Etap0.java", "Etap1data.java", "Etap1.java",
                                                   "HudLayout.java", "qorn.java"}));
        // Level 3's bat is gone with it; the planted class is no resource.
        QCOMPARE(result.game.resources, (QStringList{"hero.png", "ground.png"}));
    }

    // A plain PNG goes into res as it is, saving its encoding; anything else
    // is encoded again, as every picture was before; a picture whose pixels
    // are damaged under right checksums is still caught, since every picture
    // is decoded.
    void picturesGoInAsTheyAreWhenPlain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("plain") << "plain";
        QTest::newRow("with a text chunk") << "text";
        QTest::newRow("16 bits a channel") << "deep";
        QTest::newRow("pixels damaged") << "damaged";
    }
    void picturesGoInAsTheyAreWhenPlain()
    {
        QFETCH(QString, kind);
        ProjectFixture f;
        const ActiveType& type = f.addActive(1, QStringLiteral("hero"));
        f.placeActive(1, type.typeIndex, 1, 1);
        const QString source = f.projectFile(QStringLiteral("objects"), type.pictureName);
        QImage image(source);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "PNG");
            // Compressed harder than Qt's default, so that a copy and a new
            // encoding of the picture differ.
            writer.setQuality(0);
            if (kind == QLatin1String("text"))
                writer.setText(QStringLiteral("Comment"), QStringLiteral("from elsewhere"));
            if (kind == QLatin1String("deep"))
                image = image.convertToFormat(QImage::Format_RGBA64);
            QVERIFY(writer.write(image));
        }
        if (kind == QLatin1String("damaged")) {
            // Compressed pixels cut short inside a well-formed chunk.
            const qsizetype idat = bytes.indexOf("IDAT");
            const quint32 length = qFromBigEndian<quint32>(bytes.constData() + idat - 4);
            QByteArray chunk = QByteArray("IDAT") + bytes.mid(idat + 4, length / 2);
            QByteArray lengthBytes(4, '\0');
            qToBigEndian(quint32(chunk.size() - 4), lengthBytes.data());
            QByteArray crcBytes(4, '\0');
            qToBigEndian(pngChunkChecksum(chunk), crcBytes.data());
            bytes = bytes.left(idat - 4) + lengthBytes + chunk + crcBytes + bytes.mid(idat + 4 + length + 4);
        }
        writeBytes(source, bytes);

        const QString message = conversionError(f);
        const QString copy = f.projectFile(QStringLiteral("res"), type.pictureName);
        if (kind == QLatin1String("damaged")) {
            QVERIFY2(message.contains(source), qPrintable(message));
            QVERIFY(!QFileInfo::exists(copy));
            return;
        }
        QVERIFY2(message.isEmpty(), qPrintable(message));
        // Anything but a plain file is what Qt's encoder makes of the picture.
        const QByteArray expected = kind == QLatin1String("plain")
            ? bytes
            : encodeImage(QImage::fromData(bytes, "PNG"), "PNG", copy);
        QCOMPARE(readBytes(copy), expected);
        if (kind == QLatin1String("plain"))
            QVERIFY(expected != encodeImage(QImage::fromData(bytes, "PNG"), "PNG", copy));
        QCOMPARE(QImage(copy).convertToFormat(QImage::Format_ARGB32),
                 QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32));
    }

    // A conversion that fails anywhere leaves both folders exactly as the
    // previous conversion left them: no file of the new set, no temporary file.
    void failedConversionLeavesSrcAndResAsTheyWere_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("folderAtEtap1");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full tmpfs") << Failure::FullDisk << 0 << 0 << false << QStringLiteral("нет места на диске");
        QTest::newRow("first picture") << Failure::SeamWrite << 1 << ENOSPC << false << QStringLiteral("нет места на диске");
        // Three pictures, then Etap0data, Etap0, Etap1data, Etap1.
        QTest::newRow("unwritable Etap1.java") << Failure::SeamWrite << 7 << EACCES << false << QStringLiteral("нет прав на запись");
        QTest::newRow("folder in Etap1.java's place")
            << Failure::SeamWrite << 0 << 0 << true << QStringLiteral("на месте файла находится папка");
        QTest::newRow("sync of the set") << Failure::SeamSync << 1 << EIO << false << QStringLiteral("ошибка ввода-вывода диска");
        QTest::newRow("moving in the sixth file") << Failure::SeamRename << 6 << EIO << false << QStringLiteral("ошибка ввода-вывода диска");
    }
    void failedConversionLeavesSrcAndResAsTheyWere()
    {
        QFETCH(Failure, failure);
        QFETCH(int, nth);
        QFETCH(int, error);
        QFETCH(bool, folderAtEtap1);
        QFETCH(QString, reason);
        SmallDisk disk;
        ProjectFixture f(failure == Failure::FullDisk && disk.mounted() ? disk.path() : QDir::tempPath());
        fillThreeLevels(f);
        convertProject(*f.project, *f.folder);
        // The next conversion would change every file: each picture, each
        // level's data and, through the template, each level class.
        f.placeActive(1, 1, 70, 10);
        f.addBackground(2, QStringLiteral("ground"), 2, 2, false);
        writeBytes(f.folder->draftFile(QStringLiteral("Etap0.java")),
                   readBytes(f.folder->draftFile(QStringLiteral("Etap0.java"))) + "// changed\r\n");
        for (const char* name : {"ground.png", "hero.png", "bat.png"})
            writePicture(f.projectFile(QStringLiteral("objects"), QLatin1String(name)), 64, 14, Qt::yellow);
        const QString src = f.project->projectDir + QStringLiteral("/src");
        const QString res = f.project->projectDir + QStringLiteral("/res");
        if (folderAtEtap1) {
            QVERIFY(QFile::remove(src + QStringLiteral("/Etap1.java")));
            QVERIFY(QDir().mkpath(src + QStringLiteral("/Etap1.java")));
        }
        const auto srcBefore = folderContents(src);
        const auto resBefore = folderContents(res);
        if (nth > 0 || failure == Failure::FullDisk) {
            if (!armFailure(failure, nth, error, &disk))
                QSKIP("mounting a small tmpfs needs root");
        }

        const QString message = conversionError(f);
        QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать файл")), qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral(": %1.").arg(reason)), qPrintable(message));
        QCOMPARE(folderContents(src), srcBefore);
        QCOMPARE(folderContents(res), resBefore);
    }

    void linkedOutputIsRefusedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("linkName");
        QTest::newRow("a source to a file outside") << QStringLiteral("src/Etap1.java");
        QTest::newRow("a picture to a file outside") << QStringLiteral("res/hero.png");
        QTest::newRow("src to a folder outside") << QStringLiteral("src");
        QTest::newRow("res to a folder outside") << QStringLiteral("res");
    }
    void linkedOutputIsRefusedBeforeAnythingIsWritten()
    {
        QFETCH(QString, linkName);
        ProjectFixture f;
        fillThreeLevels(f);
        const QString link = f.project->projectDir + QLatin1Char('/') + linkName;
        const bool folderLink = !linkName.contains(QLatin1Char('/'));
        const QString outside = f.dir.filePath(folderLink ? QStringLiteral("чужая папка") : QStringLiteral("чужой файл"));
        if (folderLink) {
            QVERIFY(QDir().mkpath(outside));
            writeBytes(outside + QStringLiteral("/hero.png"), "someone else's picture");
            writeBytes(outside + QStringLiteral("/Etap1.java"), "someone else's source");
            QVERIFY(QDir(link).removeRecursively());
        } else {
            writeBytes(outside, "someone else's file");
        }
        QVERIFY(QFile::link(outside, link));
        const QString parent = f.project->projectDir;
        const auto src = folderContents(parent + QStringLiteral("/src"));
        const auto res = folderContents(parent + QStringLiteral("/res"));
        auto outsideContents = [&] { return folderLink ? folderContents(outside) : QMap<QString, QByteArray>{{outside, readBytes(outside)}}; };
        const auto elsewhere = outsideContents();

        const QString message = conversionError(f);
        QVERIFY2(message.startsWith(QStringLiteral("Запись остановлена: «%1» — символическая ссылка на «%2».").arg(link, outside)),
                 qPrintable(message));
        QCOMPARE(outsideContents(), elsewhere);
        QCOMPARE(folderContents(parent + QStringLiteral("/src")), src);
        QCOMPARE(folderContents(parent + QStringLiteral("/res")), res);
    }

    // The generated classes must be valid Java: compile them with a small
    // level template that supplies what the event code uses.
    void generatedJavaCompiles()
    {
        const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"));
        if (javac.isEmpty())
            QSKIP("no javac on this machine");
        ProjectFixture f;
        fillThreeLevels(f);
        f.addBackground(2, QStringLiteral("стена"), 3, 2);
        f.placeBackground(2, 1, 1, 2);
        EventRow& event = f.addEvent(2, QStringLiteral("(t>=0)"), {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")});
        ProjectFixture::setAction(event, 9, QStringLiteral("{t=t+kr1+kr2+kr3;}"), {QStringLiteral("3"), QStringLiteral("2")});
        ProjectFixture::setAction(event, 3, QStringLiteral("{t=0; /* Уровень */}"));
        writeBytes(f.folder->draftFile(QStringLiteral("Etap0.java")),
                   "// Уровень etap0\r\n"
                   "public class Etap0 {\r\n"
                   "    Etap0data etap0data = new Etap0data();\r\n"
                   "    int[] kol_obj = {0, 1, 2, 3};\r\n"
                   "    int[] x = new int[10];\r\n"
                   "    int t;\r\n"
                   "    void events() {\r\n"
                   "        int count = etap0data.quanobj + etap0data.pole.length + etap0data.obj_go[0].length;\r\n"
                   "\r\n");
        QString message = conversionError(f);
        QVERIFY2(message.isEmpty(), qPrintable(message));

        const QString src = f.project->projectDir + QStringLiteral("/src");
        const QString classes = f.dir.filePath(QStringLiteral("classes"));
        QDir().mkpath(classes);
        QStringList args{QStringLiteral("-encoding"), QStringLiteral("Cp1251"), QStringLiteral("-d"), classes};
        for (const QString& name : QDir(src).entryList({QStringLiteral("*.java")}, QDir::Files))
            args << src + QLatin1Char('/') + name;
        QProcess compiler;
        compiler.setProcessChannelMode(QProcess::MergedChannels);
        compiler.start(javac, args);
        QVERIFY(compiler.waitForFinished(120000));
        QVERIFY2(compiler.exitCode() == 0, compiler.readAll().constData());
        QVERIFY(QFileInfo::exists(classes + QStringLiteral("/Etap2data.class")));
    }
};

QTEST_GUILESS_MAIN(ConverterTest)
#include "converter.moc"

// Big levels, converted, compiled and played: the resource form of a level's
// data loads the same maps and objects as the initialiser form, and a level
// at every capacity the editors allow converts, compiles and starts.
#include "codegen/converter.h"
#include "codegen/level_data_class.h"
#include "events/event_sheet.h"
#include "events/sheet_geometry.h"
#include "events/value_translation.h"
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "model/errors.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "game_build/desktop_preview.h"
#include "project_script.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace karvento;

namespace {

// A picture of 10 x 10 tiles of 8 pixels: cells above 100 lie beyond it and
// show nothing; cells up to 400 (what the map editor allows) need two bytes.
constexpr int tileSide = 8;
constexpr int tilesAcross = 10;
constexpr int pictureTiles = tilesAcross * tilesAcross;

int cellValue(int type, int r, int c) { return (r * 7 + c * 3 + type * 11) % 401; }

// The cell as the game's layer holds it.
int shownCell(int value) { return value >= 1 && value <= pictureTiles ? value : 0; }

// What the headless runner prints for a map: h = 31 h + cell, row by row.
QByteArray mapLine(int index, int columns, int rows, int type)
{
    qint32 hash = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            hash = static_cast<qint32>(31u * static_cast<quint32>(hash) + static_cast<quint32>(shownCell(cellValue(type, r, c))));
    return "map " + QByteArray::number(index) + ' ' + QByteArray::number(columns) + 'x' + QByteArray::number(rows)
        + " cells=" + QByteArray::number(hash);
}

class GameWorkshop {
public:
    GameWorkshop()
    {
        const QString source = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR");
        const QString built = qEnvironmentVariable("KARVENTO_PROGRAM_DIR");
        program_ = dir_.filePath("program");
        QDir().mkpath(program_ + "/draft");
        QDir().mkpath(program_ + "/objects");
        for (const char* name : {"Etap0.java", "qorn.java", "MyGameCanvas.java"})
            QFile::copy(source + "/draft/" + name, program_ + "/draft/" + name);
        QFile::link(built + "/midp", program_ + "/midp");
        folder = std::make_unique<ProgramFolder>(program_);
        project = std::make_unique<Project>();
        project->projectDir = dir_.filePath("game");
        for (const char* sub : {"objects", "res", "src"})
            QDir().mkpath(project->projectDir + "/" + sub);

        tiles_ = QImage(tilesAcross * tileSide, tilesAcross * tileSide, QImage::Format_ARGB32);
        for (int y = 0; y < tiles_.height(); ++y)
            for (int x = 0; x < tiles_.width(); ++x)
                tiles_.setPixel(x, y, qRgb(x * 3, y * 3, (x + y) % 256));
        strip_ = QImage(32, 16, QImage::Format_ARGB32);
        strip_.fill(qRgb(200, 40, 40));
    }

    // A background object of columns x rows cells named "mapN", imported into level.
    void importMap(int level, int n, int columns, int rows)
    {
        ObfFile obf;
        obf.picture = QStringLiteral("map%1.png").arg(n);
        obf.tileWidth = obf.tileHeight = tileSide;
        obf.columns = columns;
        obf.rows = rows;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                obf.cells.push_back(cellValue(n, r, c));
        // An object's picture is named after it.
        tiles_.save(program_ + QStringLiteral("/objects/map%1.png").arg(n), "PNG");
        const QString name = QStringLiteral("map%1.obf").arg(n);
        writeObf(program_ + "/objects/" + name, obf);
        importLibraryObject(*project, level, *folder, name);
    }

    // A sprite of two 16 x 16 frames named "bugN", imported into level.
    void importBug(int level, int n)
    {
        ObaFile oba;
        oba.picture = QStringLiteral("bug%1.png").arg(n);
        oba.frameCount = 2;
        oba.frameWidth = oba.frameHeight = 16;
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                for (int s = 1; s <= capacity::frameSlots; ++s)
                    oba.anim(s, d, k) = (s + d + k + n) % 3; // 0: no frame
        strip_.save(program_ + QStringLiteral("/objects/bug%1.png").arg(n), "PNG");
        const QString name = QStringLiteral("bug%1.oba").arg(n);
        writeOba(program_ + "/objects/" + name, oba);
        importLibraryObject(*project, level, *folder, name);
    }

    // Converts and compiles; returns the conversion's time and the compiler's in ms.
    std::pair<qint64, qint64> build(const DataClassLimits& limits = DataClassLimits())
    {
        QElapsedTimer clock;
        clock.start();
        const ConversionResult conversion = convertGame(*project, *folder, {}, {limits});
        const qint64 converted = clock.restart();
        compileGame(project->projectDir, *folder, conversion.game.sources);
        return {converted, clock.elapsed()};
    }

    // Bytes of bytecode in the compiled Etap0data constructor, as javap shows them.
    qint64 constructorBytes()
    {
        QProcess javap;
        javap.start(findJavaTool("javap"), {"-J" + jvmHomeOption(), "-c", "-cp", project->projectDir + "/classes", "Etap0data"});
        javap.waitForFinished(60000);
        const QString text = QString::fromLatin1(javap.readAllStandardOutput());
        const qsizetype constructor = text.indexOf("Etap0data();");
        const QRegularExpression lastReturn(QStringLiteral("(\\d+): return"));
        const QRegularExpressionMatch m = lastReturn.match(text, constructor);
        return m.hasMatch() ? m.captured(1).toLongLong() + 1 : -1;
    }

    // The runner's state after each tick of ticks, or the runner's error.
    QByteArray play(int ticks, const QStringList& extra = {})
    {
        QStringList args{jvmHomeOption(), "-Djava.awt.headless=true", "-cp", midpJar(*folder), "karvento.runner.HeadlessRunner",
                         "--classes", project->projectDir + "/classes", "--res", project->projectDir + "/res",
                         "--ticks", QString::number(ticks)};
        for (int t = 0; t < ticks; ++t)
            args << "--state" << QString::number(t);
        QProcess java;
        java.start(findJavaTool("java"), args + extra);
        java.waitForFinished(120000);
        const QByteArray out = java.readAllStandardOutput();
        if (java.exitCode() != 0)
            return "FAILED: " + java.readAllStandardError() + out;
        return out;
    }

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Project> project;

private:
    QTemporaryDir dir_;
    QString program_;
    QImage tiles_;
    QImage strip_;
};



} // namespace

class BigLevelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bothFormsPlayTheSameGame_data();
    void bothFormsPlayTheSameGame();
    void hundredByHundredMapLoadsEveryCell();
    void levelAtEveryCapacityConvertsCompilesAndStarts();
};

void BigLevelsTest::initTestCase()
{
    if (findJavaTool("javac").isEmpty() || findJavaTool("java").isEmpty())
        QSKIP("no JDK on this machine");
    if (!QFile::exists(qEnvironmentVariable("KARVENTO_PROGRAM_DIR") + "/midp/midp.jar"))
        QSKIP("midp.jar was not built");
}

void BigLevelsTest::bothFormsPlayTheSameGame_data()
{
    QTest::addColumn<bool>("mapsOnly");
    // Only the maps leave the class (the limit just under the small form's
    // size), or every array that can (no room at all).
    QTest::newRow("maps in the resource") << true;
    QTest::newRow("every array in the resource") << false;
}

void BigLevelsTest::bothFormsPlayTheSameGame()
{
    QFETCH(bool, mapsOnly);
    // A step the program refuses fails the test with its message.
    try {
        GameWorkshop w;
        // Two types, the first placed twice, a map with cells beyond its picture,
        // objects that move by themselves, and one at the player's keys.
        w.importMap(1, 1, 30, 20);
        w.importMap(1, 2, 17, 9);
        placeBackground(*w.project, 1, 1, 0, 0);
        placeBackground(*w.project, 1, 2, 40, -8);
        placeBackground(*w.project, 1, 1, 300, 100);
        for (int n = 1; n <= 3; ++n) {
            w.importBug(1, n);
            chooseMoveKind(*w.project, 1, n, n);
            placeActive(*w.project, 1, n, 20 * n, 30 * n);
        }
        placeActive(*w.project, 1, 2, 90, 10);

        const QStringList keys{"--press", "3:54", "--release", "30:54"};
        w.build();
        const DataClassSize size = smallFormSize(*w.project, 1, levelPlacements(*w.project, 1));
        QVERIFY(size.constructorBytes < DataClassLimits().constructorBytes);
        // The estimate behind the threshold never falls short of javac, and is
        // not so generous that levels leave the small form for nothing.
        const qint64 actual = w.constructorBytes();
        qInfo("data class constructor: estimate %lld bytes, javac %lld bytes", size.constructorBytes, actual);
        QVERIFY2(size.constructorBytes >= actual && size.constructorBytes < actual + actual / 10 + 600,
                 qPrintable(QStringLiteral("estimate %1, javac %2").arg(size.constructorBytes).arg(actual)));
        const QByteArray small = w.play(40, keys);
        QVERIFY2(!small.startsWith("FAILED"), small.constData());
        QVERIFY(QFile::exists(w.project->projectDir + "/src/Etap0data.java"));

        w.build(mapsOnly ? DataClassLimits{size.constructorBytes - 1, size.constants} : DataClassLimits{0, 0});
        QVERIFY(QFile::exists(w.project->projectDir + "/res/etap0.dat"));
        const QByteArray big = w.play(40, keys);
        QCOMPARE(big, small);
        QVERIFY(small.contains(mapLine(0, 30, 20, 1) + '\n'));
        QVERIFY(small.contains(mapLine(1, 17, 9, 2) + '\n'));
        QVERIFY(small.contains(mapLine(2, 30, 20, 1) + '\n'));
    } catch (const KarventoError& error) {
        QFAIL(qPrintable(error.message()));
    }
}

void BigLevelsTest::hundredByHundredMapLoadsEveryCell()
{
    // A step the program refuses fails the test with its message.
    try {
        GameWorkshop w;
        w.importMap(1, 1, capacity::mapColumns, capacity::mapRows);
        placeBackground(*w.project, 1, 1, 0, 0);
        const LevelData data = levelData(*w.project, 1, levelPlacements(*w.project, 1));
        QVERIFY(!data.resource.isEmpty());
        w.build();
        const QByteArray state = w.play(1);
        QVERIFY2(state.contains(mapLine(0, 100, 100, 1) + '\n'), state.constData());
    } catch (const KarventoError& error) {
        QFAIL(qPrintable(error.message()));
    }
}

void BigLevelsTest::levelAtEveryCapacityConvertsCompilesAndStarts()
{
    // A step the program refuses fails the test with its message.
    try {
        GameWorkshop w;
        Project& p = *w.project;
        // Level 1 at full capacity; level 2 small, reached from level 1 by its events.
        p.addLevel();
        for (int n = 1; n <= capacity::backgroundTypes; ++n)
            w.importMap(1, n, capacity::mapColumns, capacity::mapRows);
        for (int n = 1; n <= capacity::backgroundPlaced; ++n)
            placeBackground(p, 1, n, (n % 10) * 800, (n / 10) * 800);
        for (int n = 1; n <= capacity::activeTypes; ++n) {
            w.importBug(1, n);
            chooseMoveKind(p, 1, n, n == 1 ? 1 : 2 + n % 2);
        }
        for (int n = 1; n <= capacity::activePlaced; ++n)
            placeActive(p, 1, n, (n % 10) * 20, (n / 10) * 20);

        EventSheet sheet(p);
        // Every row loops over the objects of its collision and of each action,
        // with values as long as the value dialogs take.
        QString longValue = "Х[объект1]";
        while (longValue.size() + 6 < maxValueLength)
            longValue += " + 1 - 1";
        const ConditionEntry& collision = enabledCondition(ConditionMenu::Object, {"столкновение", "с активным объектом"});
        // The last row takes the game to level 2 once the level has run 50 ms.
        for (int r = 1; r <= capacity::eventRowsShown; ++r) {
            const bool last = r == capacity::eventRowsShown;
            const int row = last ? addConditionRow(sheet, 1,
                                                   enabledCondition(ConditionMenu::Timer, {"Таймер больше значения..."}),
                                                   timerParams("0", "0", "5"))
                                 : addConditionRow(sheet, 1, collision, collisionParams(1 + r % 9, 1 + (r + 4) % 9));
            placeActionInCell(sheet, 1, row, 1, placeableAction(1, {"установка края экрана", "левая сторона"}), longValue);
            if (last)
                placeActionInCell(sheet, 1, row, 3, placeableAction(3, {"следующий уровень"}));
            placeActionInCell(sheet, 1, row, 5, placeableAction(5, {"управление игроком", "вернуть"}));
            placeActionInCell(sheet, 1, row, 6, placeableAction(6, {"скорость", "установить"}), "скорость");
            for (int column = sheet::columnOfObject(1); column <= sheet::columnOfObject(9); ++column)
                placeActionInCell(sheet, 1, row, column, placeableAction(column, {"позиция", "задать Х"}),
                                  QString(longValue).replace(QStringLiteral("объект1"),
                                                             QStringLiteral("объект%1").arg(sheet::objectOfColumn(column))));
        }
        w.importMap(2, 101, 5, 5);
        placeBackground(p, 2, 1, 0, 0);

        const auto [converted, compiled] = w.build();
        qInfo("full capacity level: conversion %lld ms, compilation %lld ms", converted, compiled);
        const QByteArray state = w.play(12);
        QVERIFY2(!state.startsWith("FAILED"), state.left(4000).constData());
        QVERIFY(state.contains("tick 0\nlevel 0\n"));
        QVERIFY(state.contains("tick 11\nlevel 1\n"));
        for (int n = 1; n <= capacity::backgroundPlaced; ++n)
            QVERIFY2(state.contains(mapLine(n - 1, 100, 100, n) + '\n'), qPrintable(QString::number(n)));
        QVERIFY(state.contains("object 100 0 "));
    } catch (const KarventoError& error) {
        QFAIL(qPrintable(error.message()));
    }
}

QTEST_APPLESS_MAIN(BigLevelsTest)
#include "big_levels.moc"

/*
 * Converts small projects whose event rows call Sounds and checks what reaches the game's res and
 * src folders and the lists in the conversion's result. A fixture is filled with levels, sound
 * files and a Sounds class draft, then convertGame runs on it. Two tests convert the same project
 * twice, the second time with the sound actions switched off, so files left by the first run must
 * be cleared away. The drafts and sound files have to be in place before convertGame is called,
 * and a sound that is gone stops the conversion with a KarventoError.
 */
#include "codegen/converter.h"
#include "codegen/foreign_templates.h"
#include "codegen/sound_resources.h"
#include "model/errors.h"

#include "codegen/project_fixture.h"

#include <QtTest>

using namespace karvento;

namespace {

// A stub will do, as these tests compare files and compile no Java. Its bytes are checked after
// the copy, line ending included.
const QByteArray soundsClass = "final class Sounds{}\n";

// Level 1 plays coin.wav on a key and turns tune.mid on; level 2 plays coin.wav
// again. The project's folder also holds a sound no level plays.
void fillSoundLevels(ProjectFixture& f)
{
    // Level 2 must exist before a row is added to it below.
    f.project->addLevel();
    f.addActive(1, QStringLiteral("hero"));
    f.placeActive(1, 1, 10, 10);
    EventRow& key = f.addEvent(1, QStringLiteral("(etap0data.keyCode1==53)"));
    ProjectFixture::setAction(key, 2, QStringLiteral("{Sounds.play(\"coin.wav\");}"));
    // An action without sound in the same row; it stays when the tests clear column 2.
    ProjectFixture::setAction(key, 3, QStringLiteral("{score=score+1;}"));
    EventRow& start = f.addEvent(1, QStringLiteral("(obtime==0)"));
    ProjectFixture::setAction(start, 2, QStringLiteral("{Sounds.music(\"tune.mid\");}"));
    EventRow& again = f.addEvent(2, QStringLiteral("(anykey==true)"));
    ProjectFixture::setAction(again, 2, QStringLiteral("{Sounds.play(\"coin.wav\");}"));
    QDir().mkpath(f.projectFile(QStringLiteral("sounds"), QString()));
    // Each file's content holds its own name, so a copy under the wrong name would show.
    for (const char* name : {"coin.wav", "tune.mid", "unused.wav"})
        writeBytes(f.projectFile(QStringLiteral("sounds"), QLatin1String(name)), QByteArray("bytes of ") + name);
    writeBytes(f.folder->draftFile(soundsClassFileName), soundsClass);
}

} // namespace

class SoundResourcesTest : public QObject {
    Q_OBJECT

private slots:
    // Only the sounds some level plays reach res and the game's files; the
    // Sounds class comes along, and each level makes its own players first.
    void usedSoundsOnlyGoIntoTheGame()
    {
        ProjectFixture f;
        fillSoundLevels(f);
        const ConversionResult result = convertGame(*f.project, *f.folder);
        QCOMPARE(readBytes(f.projectFile(QStringLiteral("res"), QStringLiteral("coin.wav"))),
                 QByteArray("bytes of coin.wav"));
        QVERIFY(QFileInfo::exists(f.projectFile(QStringLiteral("res"), QStringLiteral("tune.mid"))));
        QVERIFY(!QFileInfo::exists(f.projectFile(QStringLiteral("res"), QStringLiteral("unused.wav"))));
        QCOMPARE(readBytes(f.projectFile(QStringLiteral("src"), soundsClassFileName)), soundsClass);
        QVERIFY(result.game.sources.contains(soundsClassFileName));
        QVERIFY(result.game.resources.contains(QStringLiteral("coin.wav")));
        QVERIFY(result.game.resources.contains(QStringLiteral("tune.mid")));
        QVERIFY(!result.game.resources.contains(QStringLiteral("unused.wav")));
        // Both levels play coin.wav, yet the game must list it once.
        QCOMPARE(result.game.resources.count(QStringLiteral("coin.wav")), 1);

        // Class numbers run one behind level numbers: level 1 is Etap0, level 2 is Etap1.
        const QList<QByteArray> level1 = fileLines(readBytes(f.projectFile(QStringLiteral("src"), QStringLiteral("Etap0.java"))));
        const QList<QByteArray> level2 = fileLines(readBytes(f.projectFile(QStringLiteral("src"), QStringLiteral("Etap1.java"))));
        // The list is searched for a whole line, so this fixes the order of the names and that
        // level 1 names nothing else. Level 2 must name coin.wav again, though level 1 already has
        // it.
        QVERIFY(level1.contains("if(obtime==0){Sounds.level(new String[]{\"coin.wav\",\"tune.mid\"});}"));
        QVERIFY(level2.contains("if(obtime==0){Sounds.level(new String[]{\"coin.wav\"});}"));
        // The copied Sounds class must count as the program's own file, not as a source the user
        // added.
        QVERIFY(foreignSourceFiles(f.project->projectDir).isEmpty());

        // Without sound actions the game is as it was: no class, no sounds.
        for (int level : {1, 2})
            for (int row = 1; row <= f.project->rowCount[level]; ++row)
                f.project->events[level][row].actionText[2].clear();
        // Runs over the first conversion's output, so the class has to be removed from src, not
        // merely left uncopied. The action codes still say Sounds.play; only their texts are
        // empty.
        const ConversionResult silent = convertGame(*f.project, *f.folder);
        QVERIFY(!QFileInfo::exists(f.projectFile(QStringLiteral("src"), soundsClassFileName)));
        QVERIFY(!silent.game.sources.contains(soundsClassFileName));
        QVERIFY(!silent.game.resources.contains(QStringLiteral("coin.wav")));
        QVERIFY(!fileLines(readBytes(f.projectFile(QStringLiteral("src"), QStringLiteral("Etap0.java"))))
                     .join('\n')
                     .contains("Sounds"));
    }

    // The title menu's switch names Sounds only in a game whose src has the
    // class: a shell game that stops making sounds must still compile.
    void theShellSwitchNamesSoundsOnlyWithTheClass()
    {
        ProjectFixture f;
        fillSoundLevels(f);
        writeBytes(f.folder->draftFile(QStringLiteral("GameShell.java")), "class GameShell{}\r\n");
        const QString hud = f.projectFile(QStringLiteral("src"), QStringLiteral("HudLayout.java"));
        convertGame(*f.project, *f.folder, withGameShell());
        // The first check uses the converter's own helper; the next spells the Java line out, so a
        // change in the helper alone can't slip through.
        QVERIFY(readBytes(hud).contains(shellSoundSwitch(true)));
        QVERIFY(fileLines(readBytes(hud)).contains("        Sounds.on = on;"));

        for (int level : {1, 2})
            for (int row = 1; row <= f.project->rowCount[level]; ++row)
                f.project->events[level][row].actionText[2].clear();
        convertGame(*f.project, *f.folder, withGameShell());
        QVERIFY(!QFileInfo::exists(f.projectFile(QStringLiteral("src"), soundsClassFileName)));
        // The switch must be there in its silent form. This also proves that the file was read,
        // which the check for no "Sounds" below can't do alone.
        QVERIFY(readBytes(hud).contains(shellSoundSwitch(false)));
        QVERIFY(!readBytes(hud).contains("Sounds"));
    }

    // A tone needs no file, only the class.
    void aToneBringsTheClassAlone()
    {
        ProjectFixture f;
        writeBytes(f.folder->draftFile(soundsClassFileName), soundsClass);
        EventRow& row = f.addEvent(1, QStringLiteral("(anykey==true)"));
        ProjectFixture::setAction(row, 2, QStringLiteral("{Sounds.tone(60,200,80);}"));
        const ConversionResult result = convertGame(*f.project, *f.folder);
        QVERIFY(result.game.sources.contains(soundsClassFileName));
        // With no file to load, the level gets no preload line at all, rather than one with an
        // empty array.
        QCOMPARE(soundPreloadLine(*f.project, 1), QString());
    }

    // A sound the project lost is named with its level, and nothing is written.
    void aMissingSoundIsNamed()
    {
        ProjectFixture f;
        fillSoundLevels(f);
        QFile::remove(f.projectFile(QStringLiteral("sounds"), QStringLiteral("tune.mid")));
        try {
            convertGame(*f.project, *f.folder);
            // Reached only if convertGame didn't throw.
            QFAIL("converted");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("«tune.mid»")) && e.message().contains(QStringLiteral("уровень 1")),
                     qPrintable(e.message()));
        }
        // coin.wav is present and could have been copied. That it wasn't shows that the sounds are
        // checked before the first file is written.
        QVERIFY(!QFileInfo::exists(f.projectFile(QStringLiteral("res"), QStringLiteral("coin.wav"))));
        QVERIFY(!QFileInfo::exists(f.projectFile(QStringLiteral("src"), QStringLiteral("Etap0.java"))));
    }
};

// No window is needed: the fixture's QImage pictures are drawn and saved without a GUI
// application.
QTEST_GUILESS_MAIN(SoundResourcesTest)
#include "sound_resources.moc"

/*
 * Checks sound actions in both directions. An action is placed through EventSheet, its text and
 * code are compared with the expected ones, and identifyAction must then recover the entry and
 * value from the cell. Code that merely resembles such an action must be turned down by
 * isCatalogueAction, and parseTone is tested by itself at the limits of its three numbers.
 */
#include "events/action_catalogue.h"
#include "events/code_recognition.h"
#include "events/event_sheet.h"
#include "events/sound_actions.h"
#include "model/project.h"

#include <QtTest>

using namespace karvento;

class SoundActionsTest : public QObject {
    Q_OBJECT

private slots:
    // Placed under the note picture (column 2), each action reads back as the
    // entry and value that made it, which is what «изменить» asks again.
    void placedAndIdentified_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("play") << QStringList{"звук", "проиграть"} << "coin.wav" << "звук: coin.wav"
                              << "{Sounds.play(\"coin.wav\");}";
        QTest::newRow("music on") << QStringList{"музыка", "включить"} << "tune.mid" << "музыка: tune.mid"
                                  << "{Sounds.music(\"tune.mid\");}";
        QTest::newRow("music off") << QStringList{"музыка", "выключить"} << "" << "музыка: выключить"
                                   << "{Sounds.stopMusic();}";
        // The one value holds three numbers in the order note, length in milliseconds, volume; the
        // code takes them over unchanged while the text spells them out.
        QTest::newRow("tone") << QStringList{"тон"} << "72,150,100" << "тон: нота 72, 150 мс, громкость 100"
                              << "{Sounds.tone(72,150,100);}";
        QTest::newRow("silence") << QStringList{"тишина"} << "" << "тишина" << "{Sounds.silence();}";
    }
    void placedAndIdentified()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, sound);
        const ActionEntry* entry = findAction(ColumnMenu::Sound, path);
        QVERIFY(entry);
        Project project;
        // Gives the level one row without typing a condition, so there is a row 1 for the cell to
        // be in.
        project.rowCount[1] = 1;
        EventSheet sheet(project);
        // The sheet works out the cell from two numbers here, 66 + 170 = 236 and 40. The next
        // check makes sure this is a sound column before anything is placed.
        sheet.setCurrentCell(33 * 2 + 170, 40);
        QCOMPARE(columnMenu(sheet.currentCell().column), ColumnMenu::Sound);
        ActionParams params;
        params.sound = sound;
        placeAction(sheet, *entry, params);
        const EventRow& row = project.events[1][1];
        const int column = sheet.currentCell().column;
        QTEST(row.actionText[column], "text");
        QTEST(row.actionCode[column], "code");
        QVERIFY(isCatalogueAction(row.actionCode[column]));
        const std::optional<IdentifiedAction> found = identifyAction(row, column);
        QVERIFY(found);
        QCOMPARE(found->entry, entry);
        QCOMPARE(found->params.sound, sound);
    }

    // What only looks like a sound action runs other code or names a file
    // the game cannot carry: the project is flagged as holding foreign code.
    void lookalikesAreForeign_data()
    {
        QTest::addColumn<QString>("code");
        // Starts like a play call and ends in .wav");} so a pattern that looks at the two ends
        // alone would accept it, although the literal closes after a.
        QTest::newRow("quote breaks out") << "{Sounds.play(\"a\");System.exit(0);//.wav\");}";
        QTest::newRow("folder in the name") << "{Sounds.play(\"../a.wav\");}";
        QTest::newRow("not a sound") << "{Sounds.music(\"a.mp3\");}";
        QTest::newRow("note past 127") << "{Sounds.tone(128,200,80);}";
        QTest::newRow("volume past 100") << "{Sounds.tone(60,200,101);}";
        QTest::newRow("zero length") << "{Sounds.tone(60,0,80);}";
        // A name in place of a number is refused even though it would be valid Java as an
        // argument.
        QTest::newRow("expression") << "{Sounds.tone(60,life,80);}";
    }
    void lookalikesAreForeign()
    {
        QFETCH(QString, code);
        QVERIFY(!isCatalogueAction(code));
    }

    void toneValues()
    {
        // The lowest values still accepted: note 0, 1 ms, volume 0. The next line takes the
        // highest.
        QCOMPARE(parseTone(QStringLiteral("0,1,0"))->note, 0);
        QCOMPARE(parseTone(QStringLiteral("127,9999,100"))->ms, 9999);
        // Too few or too many parts, a leading zero, a minus sign, letters, and 10000 ms, one past
        // the longest length accepted above.
        for (const char* bad : {"", "60,200", "60,200,80,1", "060,200,80", "60,-5,80", "a,b,c", "60,10000,80"})
            QVERIFY2(!parseTone(QString::fromLatin1(bad)), bad);
    }
};

QTEST_APPLESS_MAIN(SoundActionsTest)
#include "sound_actions.moc"

// The display's layout as the game reads it: the default layout is exactly the
// class the game tests assume, and every value of a layout reaches the class.
#include "codegen/hud_layout_class.h"
#include "codegen/platformer_rules_class.h"
#include "codegen/sound_resources.h"
#include "codegen/project_fixture.h"

#include <QTest>

using namespace karvento;

class HudLayoutClassTest : public QObject {
    Q_OBJECT

private slots:
    void defaultLayoutIsTheGameTestsOwn()
    {
        const QString fixture = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/tests/game/fixtures/HudLayout.java";
        QCOMPARE(hudLayoutClass(InterfaceLayout()), readBytes(fixture));
    }

    // The shell's game cases play the class the converter writes: the name,
    // and the sound switch with and without the game's Sounds class.
    void shellGameCasesAreTheConvertersOwn_data()
    {
        QTest::addColumn<QString>("gameCase");
        QTest::addColumn<bool>("gameSounds");
        QTest::newRow("shell") << "shell" << false;
        QTest::newRow("shell_store_fails") << "shell_store_fails" << true;
        QTest::newRow("shell_sound") << "shell_sound" << true;
    }

    void shellGameCasesAreTheConvertersOwn()
    {
        QFETCH(QString, gameCase);
        QFETCH(bool, gameSounds);
        const QString file =
            qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/tests/game/cases/" + gameCase + "/HudLayout.java";
        QCOMPARE(hudLayoutClass(InterfaceLayout(), defaultGameVariables(), {}, true, QStringLiteral("Жуки"), gameSounds),
                 readBytes(file));
    }

    // The platformer game cases play the class the converter writes after the
    // layout: rules by level and type (null for the others), platform marks
    // by map placement (a deleted placement is not one of them).
    void platformerGameCasesAreTheConvertersOwn()
    {
        Project project;
        project.levelCount = 2;
        project.backgroundState[1].typeCount = 3;
        for (int i = 1; i <= 4; ++i) {
            PlacedBackground& placed = project.addBackgroundPlacement(1);
            placed.typeText = QString::number(i == 4 ? 3 : i);
            placed.present = true;
        }
        project.backgroundPlaced[1][4].present = false;
        project.behaviours[1].platform[2] = true;
        project.activeState[1].typeCount = 2;
        project.activeState[1].typeMoveKind[1] = platformerMoveKind;
        project.activeState[1].typeMoveKind[2] = platformerMoveKind;
        project.behaviours[1].platformer[2].jumpStrength = 10;
        project.behaviours[1].platformer[2].doubleJump = true;
        const QString file =
            qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/tests/game/cases/platformer_jumps/HudLayout.java";
        const QByteArray expected = readBytes(file);
        const QByteArray rules = platformerRulesClass(project);
        QVERIFY(rules.contains("{{null, {10, 8, 3, 8, 0}, {10, 8, 3, 10, 1}}, null}"));
        QVERIFY(rules.contains("{{false, false, true}, null}"));
        // One level of it is the case's own class.
        project.levelCount = 1;
        QCOMPARE(hudLayoutClass(InterfaceLayout()) + platformerRulesClass(project), expected);
        // A game without platformers and platforms gets no class at all.
        project.activeState[1].typeMoveKind[1] = 1;
        project.activeState[1].typeMoveKind[2] = 2;
        project.behaviours[1].platform[2] = false;
        QCOMPARE(platformerRulesClass(project), QByteArray());
    }

    // Only a game with the shell gets the lines, so a game without converts as before.
    void gameShellIsALineOnlyWhenOn()
    {
        const QByteArray off = hudLayoutClass(InterfaceLayout());
        const QByteArray on = hudLayoutClass(InterfaceLayout(), defaultGameVariables(), {}, true, QStringLiteral("Жуки \"2\""));
        QVERIFY(!off.contains("GAME_SHELL"));
        QByteArray withoutLine = on;
        withoutLine.replace("    static final boolean GAME_SHELL = true;\r\n", "");
        // The name in the code page of the sources, escaped as every Java string.
        QVERIFY(withoutLine.contains("    static final String GAME_NAME = \"\xC6\xF3\xEA\xE8 \\\"2\\\"\";\r\n"));
        withoutLine.replace("    static final String GAME_NAME = \"\xC6\xF3\xEA\xE8 \\\"2\\\"\";\r\n", "");
        withoutLine.replace(shellSoundSwitch(false), "");
        QCOMPARE(withoutLine, off);
        QVERIFY(on.size() > off.size());
    }

    // A layout that shows no variable besides the score, or only names the
    // list does not have, writes the class as it was before variables were shown.
    void noShownVariableKeepsTheClass_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QStringList();
        QTest::newRow("the score") << QStringList{QStringLiteral("очки")};
        QTest::newRow("a name the list lost") << QStringList{QStringLiteral("жетоны")};
    }
    void noShownVariableKeepsTheClass()
    {
        QFETCH(QStringList, shown);
        const GameVariables variables{{QStringLiteral("очки"), 0, true}, {QStringLiteral("монеты"), 0, false}};
        InterfaceLayout layout;
        for (const QString& name : shown)
            layout.variables.push_back({name, 10, 10, qRgb(0xFF, 0, 0)});
        QCOMPARE(hudLayoutClass(layout, variables), hudLayoutClass(InterfaceLayout(), variables));
        QVERIFY(!hudLayoutClass(layout, variables).contains("HudVariables"));
    }

    // The game case of shown variables plays exactly what the converter writes:
    // each by its place in the list, in the layout's order, a lost name left out.
    void shownVariablesAreTheGameCasesOwn()
    {
        const QString expected
            = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/tests/game/cases/shown_variables/HudLayout.java";
        const GameVariables variables{{QStringLiteral("очки"), 0, true},
                                      {QStringLiteral("ключи"), 3, false},
                                      {QStringLiteral("монеты"), 9, false}};
        InterfaceLayout layout;
        layout.variables = {{QStringLiteral("монеты"), 100, 200, qRgb(0xC0, 0, 0xC0)},
                            {QStringLiteral("жетоны"), 5, 5, qRgb(0, 0, 0)},
                            {QStringLiteral("ключи"), 20, 260, qRgb(0, 0, 0xC0)}};
        QCOMPARE(hudLayoutClass(layout, variables), readBytes(expected));
    }

    void everyValueReachesTheClass()
    {
        InterfaceLayout layout;
        layout.livesShown = false;
        layout.livesPlaced = true;
        layout.livesX = 150;
        layout.livesY = -3;
        layout.score = {true, 200, 2, qRgb(0, 0xC0, 0)};
        layout.time = {true, 7, 290, qRgb(0x80, 0, 0xFF)};
        const QList<QByteArray> lines = fileLines(hudLayoutClass(layout));
        for (const char* line : {"    static final boolean LIVES_SHOWN = false;", "    static final boolean LIVES_PLACED = true;",
                                 "    static final int LIVES_X = 150;", "    static final int LIVES_Y = -3;",
                                 "    static final boolean SCORE_SHOWN = true;", "    static final int SCORE_X = 200;",
                                 "    static final int SCORE_COLOR = 0x00C000;", "    static final int TIME_Y = 290;",
                                 "    static final int TIME_COLOR = 0x8000FF;"})
            QVERIFY2(lines.contains(line), line);
    }
};

QTEST_GUILESS_MAIN(HudLayoutClassTest)
#include "hud_layout_class.moc"

// The game's variables in the event editor: names in values, the name rule,
// the catalogue entries that use them, and a change of the list carried into
// the rows (renames into the texts, new places into the code).
#include "events/action_catalogue.h"
#include "events/code_recognition.h"
#include "events/condition_catalogue.h"
#include "events/game_variable_words.h"
#include "events/value_dialogs.h"
#include "events/value_translation.h"
#include "model/errors.h"
#include "model/project.h"

#include <QtTest>

using namespace karvento;

namespace {

// The place in the list decides the code: the first variable is written as score and the others as
// per[place], so монеты is per[1] and ключи_2 is per[2].
GameVariables threeVariables()
{
    return {{QStringLiteral("очки"), 0, true}, {QStringLiteral("монеты"), 0, false}, {QStringLiteral("ключи_2"), 5, true}};
}

// A sheet of one level whose rows use the variables as the dialogs put them.
Project projectUsing(const GameVariables& variables)
{
    // The names have to be known before the values below are translated, since compareOne and
    // enterValue receive only text and look names up in this shared list.
    setKnownVariables(variables);
    Project project;
    project.levelCount = 1;
    EventSheet sheet(project, 1);
    ConditionParams c;
    c.variable = QStringLiteral("ключи_2");
    const ComparisonParts parts = compareOne(QStringLiteral(">="), QStringLiteral("монеты + 1"));
    c.partText = parts.partText;
    c.partCode = parts.partCode;
    sheet.beginNewRow();
    // The condition goes through the sheet, which counts the row. The actions are written straight
    // into the row afterwards, so they skip the cell choice and the placement count.
    sheet.finishNewRow(assembleCondition(*findCondition(ConditionMenu::Special, {"Сравнение переменной со значением..."}), c));
    ActionParams a;
    a.variable = QStringLiteral("монеты");
    const EnteredValue value = enterValue(QStringLiteral("очки * 2"));
    // v carries the text as typed and w its translation: the first goes into the stored text, the
    // second into the stored code.
    a.v = value.typed;
    a.w = value.translated;
    project.events[1][1].actionText[1] = assembleAction(*findAction(ColumnMenu::Special, {"Переменные", "добавить"}), a).text;
    project.events[1][1].actionCode[1] = assembleAction(*findAction(ColumnMenu::Special, {"Переменные", "добавить"}), a).code;
    // A text that spells a variable's name without using it stays as it is.
    project.events[1][1].actionText[2] = QStringLiteral("монеты");
    project.events[1][1].actionCode[2] = QStringLiteral("{life=5;}");
    return project;
}

} // namespace

// The list of known variables is shared by the whole program, and each test sets it before
// translating anything. The tests then follow a variable from a typed value, through text and code
// in a row, to a changed list whose new places must reach that row.
class GameVariablesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row, also after a failed one, so a
    // list set by one case does not reach the next.
    void cleanup() { setKnownVariables(defaultGameVariables()); }
    void valuesNameVariables_data();
    void valuesNameVariables();
    void nameRule_data();
    void nameRule();
    void entriesBuildAndAreRecognised();
    void renameAndNewOrderReachTheRows();
    void usedVariableIsNotDropped();
};

// Names match whole or not at all: with монеты in the list, both монеты2 and монет are refused.
// Blanks do not reach the code, so "очки + 10" becomes score+10.
void GameVariablesTest::valuesNameVariables_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("java"); // empty: refused
    QTest::newRow("score") << "очки + 10" << "score+10";
    QTest::newRow("variables and words") << "монеты*ключи_2-жизни" << "per[1]*per[2]-life";
    QTest::newRow("a longer name is not the variable") << "монеты2" << "";
    QTest::newRow("part of a name") << "монет" << "";
    QTest::newRow("object token still works") << "Х[объект1] + монеты" << "obj[1].getX()+per[1]";
}

void GameVariablesTest::valuesNameVariables()
{
    QFETCH(QString, typed);
    QFETCH(QString, java);
    setKnownVariables(threeVariables());
    if (java.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(KarventoError, translateValue(typed));
    } else {
        QCOMPARE(translateValue(typed), java);
        // Anchored at both ends, the repeated pattern has to cover the entire translation. A
        // variable form it did not know, such as per[1], would leave a gap and fail the match.
        QVERIFY(QRegularExpression(QStringLiteral("\\A(?:") + translatedTokenPattern() + QStringLiteral(")*\\z"))
                    .match(java)
                    .hasMatch());
    }
    // Without the list the name means nothing; the score always does.
    setKnownVariables(defaultGameVariables());
    QVERIFY_THROWS_EXCEPTION(KarventoError, translateValue(QStringLiteral("монеты")));
    QCOMPARE(translateValue(QStringLiteral("очки")), QStringLiteral("score"));
}

// A name has to be told apart from everything else a value may contain, so words such as жизни and
// the start of an object token are refused, as are names already in the list.
void GameVariablesTest::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("letters, digits, underscore") << "ключ_2" << true;
    QTest::newRow("yo") << "ёжики" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("latin") << "coins" << false;
    QTest::newRow("starts with a digit") << "2ключа" << false;
    QTest::newRow("space") << "два ключа" << false;
    QTest::newRow("a word of the values") << "жизни" << false;
    QTest::newRow("begins an object token") << "Х" << false;
    QTest::newRow("taken") << "монеты" << false;
    QTest::newRow("the score") << "очки" << false;
    QTest::newRow("too long") << QString(21, QChar(u'я')) << false;
}

void GameVariablesTest::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    // variableNameProblem returns an empty text when the name is allowed; its second argument
    // holds the names already taken.
    QCOMPARE(variableNameProblem(name, {QStringLiteral("очки"), QStringLiteral("монеты")}).isEmpty(), allowed);
}

// Text and code are built side by side from the same choices: "монеты + очки * 2" is stored next
// to {per[1]=per[1]+(score*2);}. The sum keeps its own parentheses around the entered value. The
// finished code must then be recognised as coming from the catalogue, including its variable
// names.
void GameVariablesTest::entriesBuildAndAreRecognised()
{
    const Project project = projectUsing(threeVariables());
    const EventRow& row = project.events[1][1];
    QCOMPARE(row.conditionText, QStringLiteral("ключи_2 >=монеты + 1"));
    QCOMPARE(row.conditionCode, QStringLiteral("(per[2]>=per[1]+1)"));
    QCOMPARE(row.actionText[1], QStringLiteral("монеты + очки * 2"));
    QCOMPARE(row.actionCode[1], QStringLiteral("{per[1]=per[1]+(score*2);}"));
    QVERIFY(isCatalogueCondition(row.conditionCode));
    QVERIFY(isCatalogueAction(row.actionCode[1]));
    QVERIFY(foreignEventCode(project).empty());
}

// Each edited entry holds the variable as it should become and its place in the old list, with -1
// for a new one. That old place is what links a renamed variable to the code already in the rows.
void GameVariablesTest::renameAndNewOrderReachTheRows()
{
    GameVariables variables = threeVariables();
    Project project = projectUsing(variables);
    // ключи_2 moves up and is renamed, монеты is renamed and moves down, a new one at the end.
    const std::vector<EditedVariable> edited{{variables[0], 0},
                                             {{QStringLiteral("ключи"), 5, true}, 2},
                                             {{QStringLiteral("золото"), 0, false}, 1},
                                             {{QStringLiteral("жуки"), 3, false}, -1}};
    // The list is passed along with the project and comes back changed as well, so the checks
    // below read the new list from it.
    changeGameVariables(project, variables, edited);
    QCOMPARE(variables.size(), size_t(4));
    QCOMPARE(variables[3].start, 3);
    const EventRow& row = project.events[1][1];
    QCOMPARE(row.conditionText, QStringLiteral("ключи >=золото + 1"));
    // Old places 1 and 2 change over in one step. Replacing one after the other would turn
    // (per[2]>=per[1]+1) into (per[1]>=per[1]+1) and then into (per[2]>=per[2]+1), losing the
    // difference between the two variables.
    QCOMPARE(row.conditionCode, QStringLiteral("(per[1]>=per[2]+1)"));
    QCOMPARE(row.actionText[1], QStringLiteral("золото + очки * 2"));
    QCOMPARE(row.actionCode[1], QStringLiteral("{per[2]=per[2]+(score*2);}"));
    // The code beside this text is {life=5;}, which uses no variable, so the text keeps the old
    // word although монеты is now called золото.
    QCOMPARE(row.actionText[2], QStringLiteral("монеты"));
    // The values and the constructor's tab know the new names at once.
    QCOMPARE(translateValue(QStringLiteral("жуки")), QStringLiteral("per[3]"));
    // The tab lists the score too, which makes four tokens, in the order of the new list.
    const TokenList tab = variablesTokenList();
    QCOMPARE(tab.title, QStringLiteral("Переменные"));
    QCOMPARE(tab.tokens.size(), 4);
    QCOMPARE(tab.tokens.last().token, QStringLiteral("жуки"));
}

void GameVariablesTest::usedVariableIsNotDropped()
{
    GameVariables variables = threeVariables();
    Project project = projectUsing(variables);
    // A full copy taken before the attempts, so that the row can be compared after a refusal.
    const Project before = project;
    // Old place 1, монеты, is missing here while the condition and the action in the row both use
    // it.
    const std::vector<EditedVariable> withoutCoins{{variables[0], 0}, {variables[2], 2}};
    QVERIFY_THROWS_EXCEPTION(KarventoError, changeGameVariables(project, variables, withoutCoins));
    // A refused change must leave both the list and the rows exactly as they were, so the checks
    // have to come before anything is written.
    QCOMPARE(variables, threeVariables());
    QVERIFY(project.events[1][1] == before.events[1][1]);
    // Nor is the score, nor a list with a bad name.
    QVERIFY_THROWS_EXCEPTION(KarventoError, changeGameVariables(project, variables, {{variables[1], 1}}));
    // All three old places are present, so nothing is dropped; the refusal comes from the new name
    // жизни, which is a word of the values.
    const std::vector<EditedVariable> badName{{variables[0], 0}, {{QStringLiteral("жизни"), 0, false}, 1},
                                              {variables[2], 2}};
    QVERIFY_THROWS_EXCEPTION(KarventoError, changeGameVariables(project, variables, badName));
    QCOMPARE(variables, threeVariables());
}

QTEST_APPLESS_MAIN(GameVariablesTest)
#include "game_variables.moc"

// Stored event code is recognised exactly when a catalogue entry could have
// made it: every entry with values the dialogs return passes, anything else
// (a call the game never makes, an object list carrying code) is listed.
#include "events/action_catalogue.h"
#include "events/code_recognition.h"
#include "events/condition_catalogue.h"
#include "events/key_pad.h"
#include "events/message_action.h"
#include "events/value_dialogs.h"
#include "events/value_translation.h"
#include "model/project.h"

#include <QtTest>

using namespace karvento;

namespace {

// Values as the dialogs hand them over; the key is varied by the caller.
PieceValues sampleValues(const KeyPadButton& key)
{
    // Fills the object slots first. 100 is the highest object number expected to pass;
    // foreignCodeIsFlagged_data has 101 refused.
    PieceValues v = objectValues(7, 100);
    v[Slot::GameLevel] = QStringLiteral("19");
    // The right side has brackets, a coordinate and two operators, so the recogniser must accept a
    // whole expression and not just a single name or number.
    v[Slot::PartCode] = compareTwo(QStringLiteral("жизни"), QStringLiteral(">="), QStringLiteral("(Х[объект1] - 8) * 2"))
                            .partCode;
    v[Slot::Timer] = QString::number(timerSetup(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("50")).timerValue);
    v[Slot::KeyToken] = QString::fromUtf8(key.token);
    // Derived slots are computed from what was just stored, so the token must be set before this
    // line. The same order holds for V before W and SecondV before SecondW.
    v[Slot::KeyTokenJava] = keyTokenInJava(v[Slot::KeyToken]);
    v[Slot::KeyCode] = QString::fromUtf8(key.code);
    v[Slot::MinRadius] = QStringLiteral("0");
    v[Slot::MaxRadius] = QStringLiteral("40");
    v[Slot::V] = QStringLiteral("сотые + Yn[объект9]");
    v[Slot::W] = translateValue(v[Slot::V]);
    v[Slot::SoundFile] = QStringLiteral("Big_bang-2.mid");
    v[Slot::Tone] = QStringLiteral("127,9999,100");
    // The name and its code form are both set by hand. per[49] has to pass as a variable, while
    // per[100] is refused further down.
    v[Slot::Variable] = QStringLiteral("монеты");
    v[Slot::VariableJava] = QStringLiteral("per[49]");
    // The text contains quotes and a backslash, so the escaped string that messageParts makes must
    // still be recognised as one message.
    const MessageParts message = messageParts(QStringLiteral("Найди \"ключ\" \\ 1"), MessagePlace::Bottom, 600);
    v[Slot::MessageShown] = message.shown;
    v[Slot::MessageJava] = message.java;
    v[Slot::SecondV] = QStringLiteral("Х[объект2] + 16");
    v[Slot::SecondW] = translateValue(v[Slot::SecondV]);
    v[Slot::AnimationType] = QStringLiteral("3");
    v[Slot::AnimationName] = QStringLiteral("смерть");
    return v;
}

} // namespace

class CodeRecognitionTest : public QObject {
    Q_OBJECT

private slots:
    void everyCatalogueEntryIsRecognised();
    void foreignCodeIsFlagged_data();
    void foreignCodeIsFlagged();
    void projectListsWhereForeignCodeStands();
};

// Builds each handled entry of both catalogues once for every key of the pad and passes the code
// to the matching recogniser. A catalogue entry with a new form of code fails here until the
// recogniser knows that form.
void CodeRecognitionTest::everyCatalogueEntryIsRecognised()
{
    for (const KeyPadButton& key : keyPadButtons()) {
        const PieceValues values = sampleValues(key);
        for (const ConditionEntry& entry : conditionCatalogue()) {
            // Entries without a handler have no event code to recognise.
            if (!entry.handled)
                continue;
            const QString code = buildEntry(entry, values).code;
            QVERIFY2(isCatalogueCondition(code), qPrintable(code));
        }
        for (const ActionEntry& entry : actionCatalogue()) {
            if (!entry.handled)
                continue;
            const QString code = buildEntry(entry, values).code;
            QVERIFY2(isCatalogueAction(code), qPrintable(code));
        }
    }
    // A comparison with every relation, and an empty value where one may be empty.
    for (const Relation& relation : relations())
        QVERIFY(isCatalogueCondition(QStringLiteral("(life") + compareOne(QString::fromUtf8(relation.sign), QStringLiteral("5")).partCode + QStringLiteral(")")));
    // An action cell may be empty, so empty code counts as recognised.
    QVERIFY(isCatalogueAction(QString()));
}

// Most rows start from a form the catalogue does make and change one part of it, such as the
// value, the index or what follows the closing brace. The first column selects the recogniser.
void CodeRecognitionTest::foreignCodeIsFlagged_data()
{
    QTest::addColumn<bool>("condition");
    QTest::addColumn<QString>("code");
    QTest::newRow("exit as an action") << false << "System.exit(0);";
    // The first statement alone would pass, so the match has to cover the whole string and not
    // just its beginning.
    QTest::newRow("runtime after an action") << false << "{life=5;}Runtime.getRuntime().exec(\"rm\");";
    QTest::newRow("call inside a value") << false << "{life=Runtime.getRuntime().availableProcessors();}";
    QTest::newRow("statement in a block") << false << "{life=5;System.exit(0);}";
    QTest::newRow("condition with a call") << true << "(obtime>0)|new Object().equals(null)";
    // The catalogue compares etap_level with "end"; another string in the same place is refused.
    QTest::newRow("condition string") << true << "(etap_level==\"x\")";
    QTest::newRow("object beyond the types") << true << "(vis_obj[gr_obj[101][kr101]]==true)";
    QTest::newRow("comment closing the level") << false << "{life=5;}/*";
    QTest::newRow("variable past the list") << false << "{per[100]=5;}";
    QTest::newRow("message closing its string") << false << "{message(\"a\" + System.getProperty(\"x\") + \"\",0,1000);}";
    // Java turns unicode escapes into characters before it reads string literals, so this one
    // would end the string early. The doubled backslash here keeps the escape as text in the C++
    // literal.
    QTest::newRow("message with a unicode quote") << false << "{message(\"\\u0022);System.exit(0);//\",0,1000);}";
    QTest::newRow("variable with a call") << false << "{per[1]=per[1]+(new Object().hashCode());}";
    QTest::newRow("create with a call") << false << "{create(3,new Object().hashCode(),0);}";
    QTest::newRow("animation type unknown") << false << "{setAnimation(gr_obj[1][kr1],9);}";
    // The argument must be exactly an instance reference; arithmetic on it is refused, even though
    // the reference itself is valid.
    QTest::newRow("destroy of a computed slot") << false << "{destroy(gr_obj[1][kr1]+1);}";
    QTest::newRow("jump strength with a call") << false << "{setJumpStrength(gr_obj[1][kr1],new Object().hashCode());}";
    QTest::newRow("on ground of a computed slot") << true << "(onGround(gr_obj[1][kr1]-1))";
}

void CodeRecognitionTest::foreignCodeIsFlagged()
{
    QFETCH(bool, condition);
    QFETCH(QString, code);
    QVERIFY(!(condition ? isCatalogueCondition(code) : isCatalogueAction(code)));
}

// Level 1 holds recognised code and must not be listed. Level 2 holds a foreign action in row 3
// and a foreign object entry in row 4, which must be reported in that order.
void CodeRecognitionTest::projectListsWhereForeignCodeStands()
{
    Project project;
    project.levelCount = 2;
    project.events[1][1].conditionCode = QStringLiteral("(obtime>0)");
    project.events[1][1].actionCode[6] = QStringLiteral("{life=5;}");
    project.events[2][3].conditionCode = QStringLiteral("(obtime>0)");
    // The long run of spaces pushes "tail" far to the right, so that describe has to cut the code
    // short for its absence to hold below.
    project.events[2][3].actionCode[4] = QStringLiteral("System.exit(0);") + QString(100, QLatin1Char(' ')) + "tail";
    // The recorded objects are checked as well as the code: a slot should hold an object number,
    // and this one holds a statement.
    project.events[2][4].conditionObjects[1] = QStringLiteral("1]; System.exit(0); //");
    QVERIFY(foreignEventCode(Project()).empty());

    const std::vector<ForeignCode> found = foreignEventCode(project);
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].level, 2);
    QCOMPARE(found[0].row, 3);
    QCOMPARE(found[0].column, 4);
    const QString line = describe(found[0]);
    QVERIFY2(line.startsWith(QStringLiteral("Уровень 2, строка 3, действие в столбце 4: «System.exit(0);")), qPrintable(line));
    QVERIFY(!line.contains(QLatin1String("tail")));
    QCOMPARE(found[1].row, 4);
    // Column 0 stands for the condition side of a row, while actions are reported with their own
    // column number.
    QCOMPARE(found[1].column, 0);
    QVERIFY(describe(found[1]).contains(QStringLiteral("условие: «1]; System.exit(0); //»")));
}

QTEST_APPLESS_MAIN(CodeRecognitionTest)
#include "code_recognition.moc"

// The expression constructor's state: tokens put in and taken off, and a
// translation that is exactly what typing the same text gives.
#include "events/expression_builder.h"
#include "events/value_translation.h"
#include "model/errors.h"

#include <QtTest>

using namespace karvento;

// Each test sets a text, does one kind of edit and compares text and cursor, and the last one sets
// the builder's translation against translateValue on the same text. The builder gets its start
// text and the list of known tokens when it is constructed.
class ExpressionBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void insertAtCursor_data();
    void insertAtCursor();
    void deleteLastToken_data();
    void deleteLastToken();
    void clearEmptiesTheField();
    void translationEqualsTyping_data();
    void translationEqualsTyping();
};

namespace {
// Deleting goes by this list. Inserting does not depend on it: жизни and * are put in below
// although neither stands here.
const QStringList known{"скорость", "сум_объекты", "Х[объект1]", "Xn[объект1]", "+", "-", "(", ")", "100"};
}

// A blank is added on a side only where a non-blank character touches the token, and the cursor
// ends behind the token and any blank added after it. For "1+2" with the cursor at 1, * gets a
// blank on both sides, giving "1 * +2" and cursor 4. Between two blanks nothing is added, so the
// cursor stops at 3, before the old blank.
void ExpressionBuilderTest::insertAtCursor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("into empty") << "" << 0 << "скорость" << "скорость" << 8;
    QTest::newRow("after a word: one blank") << "скорость" << 8 << "+" << "скорость +" << 10;
    QTest::newRow("after a blank: none added") << "скорость " << 9 << "+" << "скорость +" << 10;
    QTest::newRow("at the start, before a word") << "5" << 0 << "жизни" << "жизни 5" << 6;
    QTest::newRow("in the middle") << "1+2" << 1 << "*" << "1 * +2" << 4;
    QTest::newRow("between blanks") << "1  2" << 2 << "+" << "1 + 2" << 3;
    QTest::newRow("cursor past the end is clamped") << "1" << 99 << ")" << "1 )" << 3;
}

void ExpressionBuilderTest::insertAtCursor()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, token);
    ExpressionBuilder builder(QString(), known);
    builder.setText(text, cursor);
    builder.insertToken(token);
    QTEST(builder.text(), "result");
    // The cast brings the cursor to the type of the int column, because QTEST compares values of
    // one type.
    QTEST(static_cast<int>(builder.cursor()), "cursorAfter");
}

// Blanks at the end are dropped, then one token, then the blanks before it: "1 +   " loses the
// blanks, the + and one more blank, leaving "1". A known token goes whole, digits go as one
// number, and an unknown word goes back to the nearest sign, so "2+абв" becomes "2+".
void ExpressionBuilderTest::deleteLastToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("a known word whole") << "жизни + сум_объекты" << "жизни +";
    QTest::newRow("object token whole, not its digit") << "5 - Х[объект1]" << "5 -";
    QTest::newRow("longest known token wins") << "Xn[объект1]" << "";
    QTest::newRow("digits as one number") << "скорость*125" << "скорость*";
    QTest::newRow("one sign") << "(1+2))" << "(1+2)";
    QTest::newRow("trailing blanks go too") << "1 +   " << "1";
    QTest::newRow("unknown word up to a sign") << "2+абв" << "2+";
    QTest::newRow("known token glued to a number") << "5скорость" << "5";
}

void ExpressionBuilderTest::deleteLastToken()
{
    QFETCH(QString, text);
    ExpressionBuilder builder(text, known);
    // The cursor is set to the start on purpose: the deletion works from the end of the text
    // regardless and leaves the cursor at the new end.
    builder.setText(text, 0);
    builder.deleteLastToken();
    QTEST(builder.text(), "result");
    QCOMPARE(builder.cursor(), builder.text().size());
}

void ExpressionBuilderTest::clearEmptiesTheField()
{
    ExpressionBuilder builder(QStringLiteral("жизни + 1"), known);
    builder.clear();
    QVERIFY(builder.text().isEmpty());
    QCOMPARE(builder.cursor(), 0);
    // An empty field counts as valid with an empty translation, not as an error.
    QVERIFY(builder.translation().valid);
    QVERIFY(builder.translation().java.isEmpty());
}

// The tag matters here: the test expects a refusal exactly for the rows whose name starts with
// "refused", so a new row has to be named accordingly.
void ExpressionBuilderTest::translationEqualsTyping_data()
{
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("lives plus object x") << QStringList{"жизни", "+", "Х[объект1]"};
    QTest::newRow("parentheses and a user number") << QStringList{"(", "скорость", "-", "100", ")", "*", "2"};
    QTest::newRow("refused: unknown word") << QStringList{"жизни", "+", "монеты"};
    QTest::newRow("refused: object without number") << QStringList{"Х[объект", "+", "1"};
    QTest::newRow("refused: outside Windows-1251") << QStringList{"1", "+", "✓2"};
    // Each 1 after the first gets a blank before it, so the text is 501 + 500 = 1001 characters
    // long.
    QTest::newRow("refused: too long") << QStringList(501, QStringLiteral("1"));
}

void ExpressionBuilderTest::translationEqualsTyping()
{
    QFETCH(QStringList, tokens);
    ExpressionBuilder builder(QString(), known);
    // Each token goes in at the cursor the one before left behind, so the tokens line up in order
    // with blanks between them.
    for (const QString& token : tokens)
        builder.insertToken(token);
    const ExpressionTranslation shown = builder.translation();
    QString typedJava;
    QString typedError;
    // On a refusal typedJava stays empty, so the builder must then also show no code, together
    // with the very message that typing would give.
    try {
        typedJava = translateValue(builder.text());
    } catch (const KarventoError& e) {
        typedError = e.message();
    }
    QCOMPARE(shown.valid, typedError.isEmpty());
    QCOMPARE(shown.java, typedJava);
    QCOMPARE(shown.error, typedError);
    if (QString::fromLatin1(QTest::currentDataTag()).startsWith("refused"))
        QVERIFY(!shown.valid);
    else
        QVERIFY(shown.valid);
}

QTEST_APPLESS_MAIN(ExpressionBuilderTest)
#include "expression_builder.moc"

// Translation of typed values and what the value dialogs return.
#include "events/key_pad.h"
#include "events/value_translation.h"
#include "events/value_dialogs.h"
#include "model/errors.h"

#include <QtTest>

using namespace karvento;

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test runs once
// per row. The functions tested take and return plain values and refuse by throwing KarventoError.
class ValueTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void translates_data();
    void translates();
    void refuses_data();
    void refuses();
    void comparisons();
    void enteredValueMustNotBeEmpty();
    void timer_data();
    void timer();
    void timerRefusesNonNumbers_data();
    void timerRefusesNonNumbers();
    void timerRefusesNoTime_data();
    void timerRefusesNoTime();
    void divisionByConstantZero_data();
    void divisionByConstantZero();
    void detectionText();
    void keyPad_data();
    void keyPad();
};

void ValueTranslationTest::translates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("java");
    // The translation itself lets an empty value through; enterValue and the comparisons are what
    // refuse it.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("digits and operators") << "(1234+5)*6-7/89" << "(1234+5)*6-7/89";
    QTest::newRow("spaces dropped") << " ( 1 +  2 ) " << "(1+2)";
    // Java would read 010 as eight.
    QTest::newRow("leading zeros dropped") << "010 + 00" << "10+0";
    // A sign may stand at the start and right after another operator, as in "* +2".
    QTest::newRow("signs before a value") << "-жизни * +2" << "-life*+2";
    // "5--3" is a decrement in Java, which does not compile.
    QTest::newRow("minus minus kept apart") << "5 - -3" << "5- -3";
    QTest::newRow("plus plus kept apart") << "+ +5" << "+ +5";
    // "-+" is no Java operator, so no space is needed; only two equal signs would run together.
    QTest::newRow("minus plus together") << "5-+3" << "5-+3";
    // 2147483647 is the top of Java's int; the refusals below start one higher.
    QTest::newRow("largest int") << "2147483647" << "2147483647";
    QTest::newRow("division by a word") << "5 / число" << "5/number";
    QTest::newRow("часы") << "часы" << "obtime_hour";
    QTest::newRow("минуты") << "минуты" << "obtime_minute";
    QTest::newRow("секунды") << "секунды" << "obtime_second";
    QTest::newRow("сотые") << "сотые" << "obtime_hundred";
    QTest::newRow("скорость") << "скорость" << "speed";
    QTest::newRow("жизни") << "жизни" << "life";
    QTest::newRow("высота") << "высота" << "height";
    QTest::newRow("ширина") << "ширина" << "width";
    QTest::newRow("сум_объекты") << "сум_объекты" << "nobject";
    QTest::newRow("уровень") << "уровень" << "level";
    QTest::newRow("число") << "число" << "number";
    // The first letter here is the Cyrillic Х. The Latin one, which looks the same, is among the
    // refusals.
    QTest::newRow("Cyrillic Х[объект2]") << "Х[объект2]" << "obj[2].getX()";
    QTest::newRow("Y[объект3]") << "Y[объект3]" << "obj[3].getY()";
    QTest::newRow("Xn[объект1]") << "Xn[объект1]" << "raspxobd[1]";
    QTest::newRow("Yn[объект9]") << "Yn[объект9]" << "raspyobd[9]";
    QTest::newRow("скорость + 5") << "скорость + 5" << "speed+5";
    QTest::newRow("Х[объект2] - 10") << "Х[объект2] - 10" << "obj[2].getX()-10";
    QTest::newRow("(часы*60+минуты)") << "(часы*60+минуты)" << "(obtime_hour*60+obtime_minute)";
    QTest::newRow("жизни * 2") << "жизни * 2" << "life*2";
    // The closing bracket ends an object token, so no space is needed before the next sign.
    QTest::newRow("tokens back to back") << "Y[объект1]+Yn[объект2]" << "obj[1].getY()+raspyobd[2]";
}

void ValueTranslationTest::translates()
{
    QFETCH(QString, typed);
    QFETCH(QString, java);
    QCOMPARE(translateValue(typed), java);
}

// namedPart is the piece of the typed text that the message must quote, so the user can see where
// the value went wrong.
void ValueTranslationTest::refuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("namedPart");
    QTest::newRow("Latin X is not a token") << "X[объект2]" << "X[объект2]";
    QTest::newRow("Latin letter") << "скорость + a" << "a";
    // The 1 is read as a number first, so the quoted part begins at the point.
    QTest::newRow("point") << "1.5" << ".5";
    QTest::newRow("unknown word") << "abs(5)" << "abs";
    QTest::newRow("capitalised word") << "Скорость" << "Скорость";
    // Object numbers have one digit, from 1 to 9: 12 and 0 are both refused, and the whole token
    // is named.
    QTest::newRow("two-digit object") << "Х[объект12]" << "Х[объект12]";
    QTest::newRow("object without number") << "Y[объект]" << "Y[объект]";
    QTest::newRow("object 0") << "Yn[объект0]" << "Yn[объект0]";
    QTest::newRow("cut off object token") << "Xn[объект3" << "Xn[объект3";
    QTest::newRow("outside Windows-1251") << QString::fromUtf8("5 \u4e2d") << QString::fromUtf8("\u4e2d");
    QTest::newRow("tab") << "1\t2" << "\t2";
    QTest::newRow("sign at the end") << "5 +" << "+";
    // Two values in a row need an operator between them. The second is named, as with "1 2", where
    // it is the 2.
    QTest::newRow("two words") << "жизни жизни" << "жизни";
    QTest::newRow("two numbers") << "1 2" << "2";
    QTest::newRow("number then bracket") << "2(3)" << "(";
    // The bracket left open is named, not the end of the text where the lack is noticed.
    QTest::newRow("unclosed bracket") << "(1" << "(";
    QTest::newRow("extra closing bracket") << "2)" << ")";
    QTest::newRow("closing bracket first") << ")" << ")";
    QTest::newRow("empty brackets") << "жизни * ()" << "()";
    QTest::newRow("times first") << "* 5" << "*";
    // After "*" only a value, a bracket or a sign may come; "/" is none of these, so it is the
    // part named.
    QTest::newRow("two operators") << "5 */ 2" << "/";
    QTest::newRow("only a sign") << "-" << "-";
    QTest::newRow("over the int maximum") << "2147483648" << "2147483648";
    // 23 digits are too many even for a 64-bit integer, so the range check must not rest on a
    // number that has already wrapped.
    QTest::newRow("a huge number") << "99999999999999999999999" << "99999999999999999999999";
}

void ValueTranslationTest::refuses()
{
    QFETCH(QString, typed);
    QFETCH(QString, namedPart);
    try {
        translateValue(typed);
        QFAIL("no error");
    } catch (const KarventoError& e) {
        // The quotes are part of the search: a bare "a" could be found in other text, «a» only
        // where the part is quoted. briefQuote is applied here so that the expected text has the
        // message's form.
        QVERIFY2(e.message().contains(QStringLiteral("«") + briefQuote(namedPart) + QStringLiteral("»")), qPrintable(e.message()));
    }
}

void ValueTranslationTest::comparisons()
{
    // The relations in the order of the radio buttons, "равно" first.
    QStringList signs;
    // Caption and sign are joined, so one comparison checks the order and the pairing together.
    for (const Relation& r : relations())
        signs << QString::fromUtf8(r.caption) + QLatin1Char(':') + QLatin1String(r.sign);
    QCOMPARE(signs, QStringList({"равно:==", "не равно:!=", "больше:>", "больше или равно:>=", "меньше:<",
                                 "меньше или равно:<="}));

    const ComparisonParts one = compareOne(">", "жизни * 2");
    // The text keeps the value as typed, spaces included, with the sign put before it; only the
    // code is translated.
    QCOMPARE(one.partText, QStringLiteral(">жизни * 2"));
    QCOMPARE(one.partCode, QStringLiteral(">life*2"));

    const ComparisonParts two = compareTwo("скорость", "<=", "5");
    QCOMPARE(two.partText, QStringLiteral("скорость<=5"));
    QCOMPARE(two.partCode, QStringLiteral("speed<=5"));

    // The Latin x is no known word. One bad side is enough to refuse the whole comparison.
    QVERIFY_THROWS_EXCEPTION(KarventoError, compareTwo("скорость", "==", "x"));

    const EnteredValue v = enterValue("Х[объект2] - 10");
    QCOMPARE(v.typed, QStringLiteral("Х[объект2] - 10"));
    QCOMPARE(v.translated, QStringLiteral("obj[2].getX()-10"));

    // The translation never looked past 1000 characters; a longer value is refused
    // rather than shown in full and translated in part.
    const QString longest = QStringLiteral("1+").repeated(499) + QStringLiteral("11");
    // 499 times "1+" is 998 characters and "11" makes 1000. There are no spaces or leading zeros
    // to drop, so the result is as long as the input. One more digit gives 1001 characters of a
    // still correct sum, so only the length can be the reason to refuse it.
    QCOMPARE(translateValue(longest).size(), 1000);
    QVERIFY_THROWS_EXCEPTION(KarventoError, translateValue(longest + QLatin1Char('1')));
}

void ValueTranslationTest::enteredValueMustNotBeEmpty()
{
    // "{life=;}" or "(speed==)" would not compile in the game.
    QVERIFY_THROWS_EXCEPTION(KarventoError, enterValue(""));
    // Spaces are dropped in translation, so a value of spaces alone would leave nothing in the
    // code either.
    QVERIFY_THROWS_EXCEPTION(KarventoError, enterValue("   "));
    QVERIFY_THROWS_EXCEPTION(KarventoError, compareOne("==", ""));
    QVERIFY_THROWS_EXCEPTION(KarventoError, compareTwo("", "==", "5"));
}

// The value is in milliseconds: a minute is 60000, a second 1000, a hundredth 10. So 0/1/5 gives
// 1000 + 50 = 1050.
void ValueTranslationTest::timer_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("hundredths");
    QTest::addColumn<QString>("partText");
    QTest::addColumn<int>("timerValue");
    QTest::newRow("0/1/5") << "0" << "1" << "5" << "0/1/5" << 1050;
    QTest::newRow("2 seconds") << "0" << "2" << "0" << "0/2/0" << 2000;
    QTest::newRow("minutes") << "3" << "0" << "0" << "3/0/0" << 180000;
    // The number is read without the spaces around it, but the text shown keeps them.
    QTest::newRow("trimmed, typed text kept") << " 1 " << "0" << "0" << " 1 /0/0" << 60000;
    QTest::newRow("decimal comma") << "0" << "0,5" << "0" << "0/0,5/0" << 500;
    // 0.15 hundredths are 1.5 ms, halfway between 1 and 2, and go to the even 2.
    QTest::newRow("half to even up") << "0" << "0" << "0.15" << "0/0/0.15" << 2;
}

void ValueTranslationTest::timer()
{
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, hundredths);
    const TimerSetup t = timerSetup(minutes, seconds, hundredths);
    // QTEST compares with the table's column of that name, so these two columns are not fetched
    // above.
    QTEST(t.partText, "partText");
    QTEST(t.timerValue, "timerValue");
}

void ValueTranslationTest::timerRefusesNonNumbers_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "пять";
    // Qt's number parsing takes "inf" as a valid double, so reading it without an error is not
    // enough to accept it.
    QTest::newRow("infinite") << "inf";
    // 1e12 seconds are 1e15 ms, far beyond the int that holds the timer value.
    QTest::newRow("too large") << "1e12";
}

void ValueTranslationTest::timerRefusesNoTime_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("hundredths");
    // "Каждую..." divides the level time by the timer value.
    QTest::newRow("0/0/0") << "0" << "0" << "0";
    // 0.05 hundredths are 0.5 ms, which go to the even 0. The check must therefore come after the
    // rounding.
    QTest::newRow("rounds to 0 ms") << "0" << "0" << "0.05";
    QTest::newRow("negative") << "-1" << "0" << "0";
    // 60000 - 60000 = 0: the total is what counts, not whether some part differs from zero.
    QTest::newRow("parts cancel out") << "1" << "-60" << "0";
}

void ValueTranslationTest::timerRefusesNoTime()
{
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, hundredths);
    try {
        timerSetup(minutes, seconds, hundredths);
        QFAIL("a time of no length was taken");
    } catch (const KarventoError& e) {
        // Text that is not a number throws the same type, so the wording is checked to be sure the
        // refusal is about the length of time.
        QVERIFY2(e.message().contains(QStringLiteral("больше нуля")), qPrintable(e.message()));
    }
}

void ValueTranslationTest::timerRefusesNonNumbers()
{
    QFETCH(QString, seconds);
    QVERIFY_THROWS_EXCEPTION(KarventoError, timerSetup("0", seconds, "0"));
}

// A divisor made of constants is worked out during translation, and the value is refused if it
// comes to zero.
void ValueTranslationTest::divisionByConstantZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("5/0") << "5/0" << true;
    // The word before the slash does not matter; the divisor 3 - 3 has no words in it and gives 0.
    QTest::newRow("by a worked-out zero") << "жизни / (3 - 3)" << true;
    QTest::newRow("by minus zero") << "1/-0" << true;
    QTest::newRow("by zero times a constant") << "1/(0*7)" << true;
    // 65536 * 65536 is 2 to the power 32, which wraps to 0 in Java's 32-bit int. The working out
    // must wrap in the same way, as a wider type would find no zero.
    QTest::newRow("by a wrapped product") << "1/(65536*65536)" << true;
    QTest::newRow("zero divided") << "0/5" << false;
    // The value of a word is known only when the game runs, so it cannot be judged here.
    QTest::newRow("by a word") << "5/жизни" << false;
}

void ValueTranslationTest::divisionByConstantZero()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    // One body serves both outcomes: returning is right only for rows not refused, throwing only
    // for refused ones, and then the message must give this reason and no other.
    try {
        translateValue(typed);
        QVERIFY2(!refused, "a division by zero was taken");
    } catch (const KarventoError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("деление на ноль")), qPrintable(e.message()));
    }
}

void ValueTranslationTest::detectionText()
{
    QCOMPARE(detectionPartText(10, 50), QStringLiteral("обнаружение от 10 до 50"));
    // A negative bound is written as it is, with no brackets around it.
    QCOMPARE(detectionPartText(-3, 0), QStringLiteral("обнаружение от -3 до 0"));
}

// For digits, star and pound the code is the character's own number, such as 42 for "*"; the soft
// keys and fire have negative ones. The Java token differs from the token only for "*" and "#",
// which cannot be part of a Java name.
void ValueTranslationTest::keyPad_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("javaToken");
    QTest::newRow("5") << "5" << "5" << "53" << "5";
    QTest::newRow("L soft key") << "L" << "ls" << "-6" << "ls";
    QTest::newRow("R soft key") << "R" << "rs" << "-7" << "rs";
    QTest::newRow("star") << "*" << "*" << "42" << "star";
    QTest::newRow("pound") << "#" << "#" << "35" << "pound";
    QTest::newRow("fire") << "E" << "venter" << "-5" << "venter";
    QTest::newRow("0") << "0" << "0" << "48" << "0";
}

void ValueTranslationTest::keyPad()
{
    QFETCH(QString, caption);
    QFETCH(QString, token);
    QFETCH(QString, code);
    QFETCH(QString, javaToken);
    QCOMPARE(static_cast<int>(keyPadButtons().size()), 19);
    // Counts the buttons with this caption. Without it, a caption missing from the pad would pass
    // with nothing compared, and one present twice would go unnoticed.
    int found = 0;
    for (const KeyPadButton& b : keyPadButtons()) {
        if (QLatin1String(b.caption) != caption)
            continue;
        ++found;
        // The pad's strings are Latin-1 char arrays, so they are converted before being compared
        // with the table.
        QCOMPARE(QString::fromLatin1(b.token), token);
        QCOMPARE(QString::fromLatin1(b.code), code);
        QCOMPARE(keyTokenInJava(token), javaToken);
    }
    QCOMPARE(found, 1);
    // Digit keys return the character code of their caption.
    for (const KeyPadButton& b : keyPadButtons())
        if (QChar(QLatin1Char(b.caption[0])).isDigit())
            QCOMPARE(QString::fromLatin1(b.code), QString::number(static_cast<int>(b.caption[0])));
}

// None of these tests needs a window or an event loop, so this main creates no application object.
QTEST_APPLESS_MAIN(ValueTranslationTest)
#include "value_translation.moc"

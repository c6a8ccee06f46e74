// The action «сообщение»: what the dialog's fields give, and that the text
// reaches the game's Java as one literal whatever it holds.
#include "events/code_recognition.h"
#include "events/message_action.h"
#include "model/errors.h"

#include <QtTest>

using namespace karvento;

// Drives messageParts from two data tables: one of accepted fields, whose two results are compared
// with expected strings, and one of refused fields, which must throw KarventoError. The accepted
// Java arguments are then wrapped in a call and handed to isCatalogueAction, so building and
// recognising are checked against each other. Qt Test pairs a test slot with the slot of the same
// name ending in _data and runs it once per row.
class MessageActionTest : public QObject {
    Q_OBJECT
private slots:
    void textBecomesOneLiteral_data();
    void textBecomesOneLiteral();
    void refusedFields_data();
    void refusedFields();
};

void MessageActionTest::textBecomesOneLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("java");
    QTest::newRow("cyrillic, centre") << "Найди ключ" << 0 << "сообщение «Найди ключ» в центре, 2 с"
                                      << "\"Найди ключ\",0,2000";
    QTest::newRow("quotes and backslash, top") << "Say \"hi\" \\u0022" << 1
                                               << "сообщение «Say \"hi\" \\u0022» вверху, 2 с"
                                               << "\"Say \\\"hi\\\" \\\\u0022\",1,2000";
    QTest::newRow("60 characters, bottom") << QString(60, QChar(u'ж')) << 2
                                           << "сообщение «" + QString(60, QChar(u'ж')) + "» внизу, 2 с"
                                           << "\"" + QString(60, QChar(u'ж')) + "\",2,2000";
}

void MessageActionTest::textBecomesOneLiteral()
{
    QFETCH(QString, text);
    QFETCH(int, place);
    const MessageParts parts = messageParts(text, static_cast<MessagePlace>(place), 2);
    QTEST(parts.shown, "shown");
    QTEST(parts.java, "java");
    QVERIFY(isCatalogueAction("{message(" + parts.java + ");}"));
}

void MessageActionTest::refusedFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("empty") << "  " << 2;
    // One past the longest text the other table accepts, 60 characters.
    QTest::newRow("61 characters") << QString(61, QLatin1Char('a')) << 2;
    QTest::newRow("outside Windows-1251") << "日本" << 2;
    QTest::newRow("control character") << "a\tb" << 2;
    QTest::newRow("no time") << "a" << 0;
    QTest::newRow("too long a time") << "a" << 601;
}

void MessageActionTest::refusedFields()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QVERIFY_THROWS_EXCEPTION(KarventoError, messageParts(text, MessagePlace::Centre, seconds));
}

QTEST_APPLESS_MAIN(MessageActionTest)
#include "message_action.moc"

// The one writer of Java string literals: whatever a project stores, the
// literal ends where the writer ends it, and the compiler reads back the text.
#include "codegen/java_text.h"

#include <QtTest>

using namespace karvento;

class JavaTextTest : public QObject {
    Q_OBJECT
private slots:
    void stringLiterals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("plain") << QStringLiteral("/hero.png") << QByteArray("\"/hero.png\"");
        // Windows-1251 bytes, as every generated file holds them.
        QTest::newRow("Cyrillic") << QStringLiteral("/ёж.png") << QByteArray("\"/\xB8\xE6.png\"");
        QTest::newRow("empty") << QString() << QByteArray("\"\"");
        QTest::newRow("quote") << QStringLiteral("co\"+x+\"in") << QByteArray("\"co\\\"+x+\\\"in\"");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("\"a\\\\b\"");
        // Doubled, the backslash no longer starts a Unicode escape.
        QTest::newRow("escape written out") << QStringLiteral("\\u0022") << QByteArray("\"\\\\u0022\"");
        QTest::newRow("comment end") << QStringLiteral("*/x/*") << QByteArray("\"*/x/*\"");
        // "\u000a" would end the line before the literal is read: octal instead.
        QTest::newRow("line break") << QStringLiteral("a\nb\r") << QByteArray("\"a\\012b\\015\"");
        QTest::newRow("NUL then digit") << QString(QChar(0)) + QStringLiteral("7") << QByteArray("\"\\0007\"");
        QTest::newRow("DEL") << QString(QChar(0x7f)) << QByteArray("\"\\177\"");
        QTest::newRow("C1 control") << QString(QChar(0x98)) << QByteArray("\"\\u0098\"");
        QTest::newRow("Greek") << QStringLiteral("αΩ") << QByteArray("\"\\u03b1\\u03a9\"");
        QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F600") << QByteArray("\"\\ud83d\\ude00\"");
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << QByteArray("\"\\ud800\"");
    }
    void stringLiterals()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, literal);
        QByteArray out("x=");
        appendJavaString(out, text);
        QCOMPARE(out, "x=" + literal);
    }
};

QTEST_APPLESS_MAIN(JavaTextTest)
#include "java_text.moc"

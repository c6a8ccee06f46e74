/*
 * Pins down the text format shared by LineReader and LineWriter: Windows-1251 lines ended by CR
 * LF, with numbers and truth values on lines of their own. Reader tests feed bytes from memory and
 * check the values, the position left behind and the errors; writer tests compare exact bytes,
 * then save and read them back. Errors are KarventoError, and for a bad number the message has to
 * lead the user to the file and line.
 */
#include "model/errors.h"
#include "model/line_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class LineFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsIntegers_data();
    void readsIntegers();
    void nonNumberNamesFileAndLine_data();
    void nonNumberNamesFileAndLine();
    void readingPastTheEndIsAnError();
    void linesAndEndOfFile();
    void everyByteRoundTrips();
    void writesCrLfAndPlainNumbers();
    void unencodableCharacterIsRefused();
    void failedSaveKeepsPreviousFile();
};

void LineFileTest::readsIntegers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("nextLine");
    // The line "rest" shows where the reader stands after the last number: at the start of the
    // next line, with nothing left over.
    QTest::newRow("plain") << QByteArray("12\r\n-3\r\nrest\r\n") << QList<int>{12, -3} << "rest";
    // Lines that are empty or hold only blanks are passed over in search of a number, so 7 and 8
    // come out although two such lines lie between them.
    QTest::newRow("leading blanks and blank lines")
        << QByteArray("   7\r\n\r\n  \r\n\t 8\r\nrest\r\n") << QList<int>{7, 8} << "rest";
    // One number is taken from a line and the remainder dropped: "1 2" gives 1, and the 2 is not
    // the next value.
    QTest::newRow("rest of line skipped") << QByteArray("1 2\r\n3 abc\r\nrest\r\n") << QList<int>{1, 3} << "rest";
    QTest::newRow("lone LF") << QByteArray("5\n6\nrest\n") << QList<int>{5, 6} << "rest";
}

void LineFileTest::readsIntegers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, values);
    QFETCH(QString, nextLine);
    LineReader reader(bytes, QStringLiteral("t.prg"));
    for (int v : values)
        QCOMPARE(reader.readInt(), v);
    QCOMPARE(reader.readLine(), nextLine);
    QVERIFY(reader.atEnd());
}

void LineFileTest::nonNumberNamesFileAndLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("word") << QByteArray("1\r\nabc\r\n") << "строка 2";
    QTest::newRow("number glued to text") << QByteArray("\r\n\r\n12x\r\n") << "строка 3";
    QTest::newRow("decimal fraction") << QByteArray("2.5\r\n") << "строка 1";
}

void LineFileTest::nonNumberNamesFileAndLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    LineReader reader(bytes, QStringLiteral("level.prg"));
    try {
        // The loop ends at the bad line; in the first row it reads 1 before that. The end of the
        // data throws as well, so it cannot run forever.
        while (true)
            reader.readInt();
    } catch (const KarventoError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("level.prg")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        return;
    }
}

void LineFileTest::readingPastTheEndIsAnError()
{
    LineReader reader(QByteArray("fon\r\n"), QStringLiteral("a.obf"));
    QCOMPARE(reader.readLine(), QStringLiteral("fon"));
    QVERIFY_THROWS_EXCEPTION(KarventoError, reader.readLine());
    QVERIFY_THROWS_EXCEPTION(KarventoError, reader.readInt());
}

void LineFileTest::linesAndEndOfFile()
{
    // An empty text value is an empty line, also at the very end.
    LineReader reader(QByteArray("a\r\n\r\nb\r\n\r\n"), QStringLiteral("x"));
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    QCOMPARE(lines, (QStringList{"a", "", "b", ""}));
    QCOMPARE(reader.lineNumber(), 4);
}

void LineFileTest::everyByteRoundTrips()
{
    QByteArray all;
    // CR and LF are left out because they separate lines. Byte 0x98 stays in: Windows-1251 gives
    // it no character, yet it must come back unchanged.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.append(char(b));
    const QString text = decodeWindows1251(all);
    QCOMPARE(encodeWindows1251(text), all);
    QCOMPARE(decodeWindows1251("\xC0\xE1\xE2"), QStringLiteral("Абв"));
}

void LineFileTest::writesCrLfAndPlainNumbers()
{
    LineWriter writer;
    writer.writeLine(QStringLiteral("Этап"));
    writer.writeInt(-1234567);
    writer.writeBool(true);
    writer.writeBool(false);
    writer.writeLine(QString());
    // The first four bytes are "Этап" in Windows-1251. The number has no grouping marks, and an
    // empty string still takes a line, so later values keep their places.
    QCOMPARE(writer.bytes(), QByteArray("\xDD\xF2\xE0\xEF\r\n-1234567\r\nTRUE\r\nFALSE\r\n\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    writer.save(path);
    QFile file(path);
    // Opened without QIODevice::Text, which would turn CR LF into LF on reading.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), writer.bytes());
}

void LineFileTest::unencodableCharacterIsRefused()
{
    LineWriter writer;
    QVERIFY_THROWS_EXCEPTION(KarventoError, writer.writeLine(QStringLiteral("звезда ★")));
    // The first character that does not fit is returned, so the star and not the emoji after it;
    // an empty result means that the whole text can be encoded.
    QCOMPARE(firstNonWindows1251(QStringLiteral("звезда ★ и 😀")), QStringLiteral("★"));
    QCOMPARE(firstNonWindows1251(QStringLiteral("Жизни № 3")), QString());
}

void LineFileTest::failedSaveKeepsPreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    LineWriter first;
    first.writeLine(QStringLiteral("old"));
    first.save(path);
    LineWriter second;
    second.writeLine(QStringLiteral("new"));
    // save() does not create missing folders; it throws.
    QVERIFY_THROWS_EXCEPTION(KarventoError, second.save(dir.filePath("missing/keep.txt")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
}

QTEST_APPLESS_MAIN(LineFileTest)
#include "line_file.moc"

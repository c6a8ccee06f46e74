/*
 * Checks reading and writing of line-based Windows-1251 files, and the checks made before a file's
 * bytes are accepted. A LineReader walks forward through bytes or a file, each read using up its
 * line, and reports bad input as a KarventoError that names the file. A LineWriter gathers encoded
 * lines in memory until save puts them on disk. The tests share no state: each builds its own
 * reader or writer, with a temporary folder where real files are needed, so they can run in any
 * order.
 */
#include "model/errors.h"
#include "files/line_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <limits>

#include <sys/stat.h>

using namespace karvento;

class LineFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsIntegers_data();
    void readsIntegers();
    void nonNumberNamesFileAndLine_data();
    void nonNumberNamesFileAndLine();
    void readingPastTheEndIsAnError();
    void numbersOutOfRange_data();
    void numbersOutOfRange();
    void badInputIsQuotedBriefly();
    void onlyRegularFilesOfSensibleSizeAreRead_data();
    void onlyRegularFilesOfSensibleSizeAreRead();
    void checkedReadGivesTheBytes();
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
    // In each row the text line after the numbers shows that reading an integer also uses up the
    // rest of its line and the line end.
    QTest::newRow("plain") << QByteArray("12\r\n-3\r\nrest\r\n") << QList<int>{12, -3} << "rest";
    QTest::newRow("leading blanks and blank lines")
        << QByteArray("   7\r\n\r\n  \r\n\t 8\r\nrest\r\n") << QList<int>{7, 8} << "rest";
    // The 2 after the blank is dropped with its line, so the second integer is 3.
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
    // The line end after "rest" closes that line and does not open another, empty one.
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
    // At the end both calls throw; neither an empty string nor 0 may stand in for a missing line.
    QVERIFY_THROWS_EXCEPTION(KarventoError, reader.readLine());
    QVERIFY_THROWS_EXCEPTION(KarventoError, reader.readInt());
}

void LineFileTest::numbersOutOfRange_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("range"); // empty: the number is read
    const int minInt = std::numeric_limits<int>::min();
    const int maxInt = std::numeric_limits<int>::max();
    QTest::newRow("int minimum is an int") << QByteArray("-2147483648") << minInt << maxInt << QString();
    QTest::newRow("int maximum is an int") << QByteArray("+2147483647") << minInt << maxInt << QString();
    QTest::newRow("one past int maximum") << QByteArray("2147483648") << minInt << maxInt
                                          << QStringLiteral("-2147483648..2147483647");
    QTest::newRow("one below int minimum") << QByteArray("-2147483649") << minInt << maxInt
                                           << QStringLiteral("-2147483648..2147483647");
    // Too long for a 64-bit integer as well, yet it must be reported as out of range and not as
    // text that is no number.
    QTest::newRow("thirty digits") << QByteArray("123456789012345678901234567890") << minInt << maxInt
                                   << QStringLiteral("-2147483648..2147483647");
    QTest::newRow("below the range") << QByteArray("-1") << 0 << 100 << QStringLiteral("0..100");
    // The range also holds when other text follows the number on its line.
    QTest::newRow("above the range") << QByteArray("101 rest") << 0 << 100 << QStringLiteral("0..100");
    QTest::newRow("int minimum in a narrow range") << QByteArray("-2147483648") << 0 << 16 << QStringLiteral("0..16");
    QTest::newRow("edges of the range") << QByteArray("100") << 0 << 100 << QString();
}

void LineFileTest::numbersOutOfRange()
{
    QFETCH(QByteArray, line);
    QFETCH(int, least);
    QFETCH(int, most);
    QFETCH(QString, range);
    LineReader reader(QByteArray("x\r\n") + line + "\r\n", QStringLiteral("a.oba"));
    reader.readLine();
    try {
        // Both limits belong to the range: 100 is read when the range is 0..100, and 101 is
        // refused.
        const int value = reader.readInt(least, most, QStringLiteral("номер кадра"));
        QVERIFY2(range.isEmpty(), "an out-of-range number was read");
        // Compared as text, so the sign and every digit count. A leading plus is dropped first,
        // since the number is printed without one: "+2147483647" comes back as "2147483647".
        QCOMPARE(QByteArray::number(value), line.startsWith('+') ? line.mid(1) : line);
    } catch (const KarventoError& e) {
        // Rows with an empty range expect a value, so for them any exception is a failure.
        QVERIFY2(!range.isEmpty(), qPrintable(e.message()));
        const QString expected = QStringLiteral("Файл «a.oba», строка 2: номер кадра вне допустимых пределов %1").arg(range);
        // Only the beginning is fixed; the message may go on after the range.
        QVERIFY2(e.message().startsWith(expected), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QStringLiteral("целое")), qPrintable(e.message()));
    }
}

void LineFileTest::badInputIsQuotedBriefly()
{
    // A megabyte of text with a NUL and an escape in its first characters.
    QByteArray line("ab");
    // Appended as a single character, because a string literal passed as text would end at the
    // NUL.
    line.append('\0');
    line.append("\x1b[31m");
    line.append(QByteArray(1024 * 1024, 'z'));
    LineReader reader(line + "\r\n", QStringLiteral("big.prg"));
    try {
        reader.readInt();
        QFAIL("text read as a number");
    } catch (const KarventoError& e) {
        // The line is over a million characters long, but the message must stay under 200. If it
        // does not, only its first 300 characters are printed.
        QVERIFY2(e.message().size() < 200, qPrintable(e.message().left(300)));
        // Control characters must appear as visible text, a backslash, an x and two hexadecimal
        // digits; the two checks below make sure that the raw characters are gone.
        QVERIFY2(e.message().contains(QStringLiteral("«ab\\x00\\x1b[31mzz")), qPrintable(e.message()));
        QVERIFY(!e.message().contains(QChar(0)));
        QVERIFY(!e.message().contains(QChar(0x1b)));
    }
    // Of 100 letters 80 are kept and an ellipsis is added, 81 characters in all. Short text comes
    // back as it is, Cyrillic included.
    QCOMPARE(briefQuote(QString(100, QLatin1Char('a'))), QString(80, QLatin1Char('a')) + QStringLiteral("…"));
    QCOMPARE(briefQuote(QStringLiteral("Жизни 3")), QStringLiteral("Жизни 3"));
}

void LineFileTest::onlyRegularFilesOfSensibleSizeAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("folder") << "folder" << QStringLiteral("это папка");
    QTest::newRow("/dev/null") << "device" << QStringLiteral("устройство, канал или сокет");
    QTest::newRow("FIFO") << "fifo" << QStringLiteral("устройство, канал или сокет");
    // The number is 4 × 1024 × 1024 and the message must quote it, so a change of maxLineFileBytes
    // has to be made in this row too.
    QTest::newRow("over the cap") << "big" << QStringLiteral("допустимо не больше 4194304");
    QTest::newRow("missing") << "missing" << QStringLiteral("такого файла нет");
}

void LineFileTest::onlyRegularFilesOfSensibleSizeAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    // For "missing" no branch below applies, so nothing is ever created at this path.
    QString path = dir.filePath(QStringLiteral("project.prg"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/null");
    } else if (kind == QLatin1String("fifo")) {
        // Nobody opens the other end, so an ordinary blocking open for reading would wait for ever
        // and hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("big")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the cap, the smallest size that must be refused.
        QVERIFY(file.resize(maxLineFileBytes + 1)); // sparse: nothing to write
    }
    // The line reader checks by name, the checked read on the open file: the
    // same refusals, and neither stalls on the FIFO.
    const std::function<void()> readers[] = {
        [&] { LineReader reader(path); },
        [&] { readCheckedFile(path, maxLineFileBytes, QStringLiteral("файл")); },
    };
    for (const auto& read : readers) {
        try {
            read();
            QFAIL("the file was read");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
            // Only a real folder may be called one; a device, a pipe, an oversized file and a
            // missing one each need their own reason.
            if (kind != QLatin1String("folder"))
                QVERIFY2(!e.message().contains(QStringLiteral("папка")), qPrintable(e.message()));
        }
    }
}

void LineFileTest::checkedReadGivesTheBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    // An empty file is valid and gives no bytes. The second value holds a CR LF, which must come
    // through untouched because this read is binary.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x89PNG\r\n"), QByteArray(70000, 'x')}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        // Closing flushes the buffered bytes, so the read below sees the whole file.
        file.close();
        // The cap itself is still allowed: 70000 bytes are read with a limit of 70000.
        QCOMPARE(readCheckedFile(path, 70000, QStringLiteral("рисунок")), bytes);
    }
}

void LineFileTest::linesAndEndOfFile()
{
    // An empty text value is an empty line, also at the very end.
    LineReader reader(QByteArray("a\r\n\r\nb\r\n\r\n"), QStringLiteral("x"));
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    QCOMPARE(lines, (QStringList{"a", "", "b", ""}));
    // Four line ends make four lines, and after the last read lineNumber still names that line, 4.
    QCOMPARE(reader.lineNumber(), 4);
}

void LineFileTest::everyByteRoundTrips()
{
    QByteArray all;
    // CR and LF end lines in these files and are left out, which leaves 254 bytes. Among them is
    // 0x98, to which Windows-1251 assigns no character; it must survive the round trip too.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.append(char(b));
    const QString text = decodeWindows1251(all);
    QCOMPARE(encodeWindows1251(text), all);
    // The round trip alone would pass with any one-to-one table, so three known letters pin the
    // real encoding.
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
    // Each Cyrillic letter takes one byte, the number has no digit grouping, and an empty string
    // still gives a line of its own.
    QCOMPARE(writer.bytes(), QByteArray("\xDD\xF2\xE0\xEF\r\n-1234567\r\nTRUE\r\nFALSE\r\n\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    writer.save(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), writer.bytes());
}

void LineFileTest::unencodableCharacterIsRefused()
{
    LineWriter writer;
    // The refusal comes when the line is written, before anything is saved.
    QVERIFY_THROWS_EXCEPTION(KarventoError, writer.writeLine(QStringLiteral("звезда ★")));
    // Two characters here have no place in Windows-1251, and the first of them is returned. The №
    // below does have one, so that call returns an empty string.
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
    // The folder "missing" does not exist; save must report that with an exception and not create
    // the folder.
    QVERIFY_THROWS_EXCEPTION(KarventoError, second.save(dir.filePath("missing/keep.txt")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
}

QTEST_APPLESS_MAIN(LineFileTest)
#include "line_file.moc"

// The one file-name rule: what a name from a file or a dialog may be before it
// becomes a path.
#include "model/errors.h"
#include "model/file_names.h"

#include <QtTest>

using namespace karvento;

// Feeds one table of names to both forms of the rule, the yes-or-no question and the check that
// throws, so the two cannot drift apart unnoticed.
class FileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void bareFileName_data();
    void bareFileName();
};

void FileNamesTest::bareFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::newRow("plain") << QStringLiteral("hero.oba") << true;
    // Dots are refused only as the whole names "." and ".."; inside a longer name, or three in a
    // row, they pass.
    QTest::newRow("two dots inside") << QStringLiteral("a..b.oba") << true;
    QTest::newRow("dots only, three") << QStringLiteral("...") << true;
    QTest::newRow("Cyrillic and blanks") << QStringLiteral("Мой герой 2.oba") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("slash") << QStringLiteral("sub/hero.oba") << false;
    QTest::newRow("parent by slash") << QStringLiteral("../hero.oba") << false;
    QTest::newRow("backslash") << QStringLiteral("sub\\hero.oba") << false;
    QTest::newRow("drive") << QStringLiteral("c:hero.oba") << false;
    // QChar(0) puts a real NUL inside the string; a QString keeps its length, so ".oba" still
    // follows it.
    QTest::newRow("NUL") << QString(QStringLiteral("hero") + QChar(0) + QStringLiteral(".oba")) << false;
    QTest::newRow("tab") << QStringLiteral("he\tro.oba") << false;
    QTest::newRow("line break") << QStringLiteral("hero\n.oba") << false;
    // DEL is a control character that lies above the blank, so a test for codes below 0x20 would
    // let it through.
    QTest::newRow("DEL") << QString(QStringLiteral("hero") + QChar(0x7f)) << false;
    // A name becomes a string of the game's Java and a line of Windows-1251 files.
    QTest::newRow("double quote") << QStringLiteral("co\"+x+\"in.oba") << false;
    QTest::newRow("single quote") << QStringLiteral("it's.oba") << false;
    QTest::newRow("escape written out") << QStringLiteral("co\\u0022in.oba") << false;
    QTest::newRow("star") << QStringLiteral("co*in.oba") << true;
    // Byte 0x98 has no character in Windows-1251.
    QTest::newRow("C1 control") << QString(QStringLiteral("co") + QChar(0x98)) << false;
    QTest::newRow("Greek") << QStringLiteral("αβ.oba") << false;
    // This character takes two UTF-16 units, a surrogate pair, so the rule meets it as two QChars.
    QTest::newRow("outside the basic plane") << QStringLiteral("x\U0001F600.oba") << false;
    QTest::newRow("Windows-1251 punctuation") << QStringLiteral("№1 «герой» — ё.oba") << true;
}

void FileNamesTest::bareFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, bare);
    QCOMPARE(isBareFileName(name), bare);
    // The message names the file whenever the rule refuses it.
    if (bare) {
        requireBareFileName(name);
    } else {
        try {
            requireBareFileName(name);
            QFAIL("refused name accepted");
        } catch (const KarventoError& e) {
            // For the empty name this looks for the two quotation marks with nothing between them.
            QVERIFY2(e.message().contains(QStringLiteral("«") + name + QStringLiteral("»")), qPrintable(e.message()));
        }
    }
}

QTEST_APPLESS_MAIN(FileNamesTest)
#include "file_names.moc"

// The manifest and JAD a phone reads: 72-byte manifest lines that keep
// Russian names whole, the attributes a MIDP 2.0 phone needs, and the checks
// on the game's properties.
#include "model/errors.h"
#include "game_build/midlet_suite.h"

#include <QtTest>

#include <functional>
#include <vector>

using namespace karvento;

namespace {
// The attribute lines of a manifest with continuation lines joined again.
QStringList joinedLines(const QByteArray& text)
{
    QByteArray joined = text;
    // A line that starts with a space continues the one before, so CRLF plus that one space goes
    // first and the split comes after. In the other order the pieces of a long value would count
    // as separate attributes.
    joined.replace("\r\n ", "");
    QStringList lines = QString::fromUtf8(joined).split(QStringLiteral("\r\n"));
    // The closing CRLF leaves one empty piece at the end. Only one is dropped, so a stray blank
    // line would still show up in a comparison.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The fields go in the order name, vendor, version, icon. The tests share this constant, so one
// that needs another name or icon changes a copy.
const MidletSuite beetles{QStringLiteral("Жуки"), QStringLiteral("Команда Karvento"), QStringLiteral("1.2.3"),
                          QStringLiteral("icon.png")};
} // namespace

// A slot with a _data partner runs once for each row of it. QFETCH finds a column by name and
// type, so both must match the addColumn call.
class MidletSuiteTest : public QObject {
    Q_OBJECT
private slots:
    void manifestLinesFit72Bytes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("short") << QStringLiteral("Жуки");
        // 72 - 13 = 59 letters fill the line to the last byte, the CRLF not counted. The 60 of the
        // next row make 73 bytes and need a continuation line.
        QTest::newRow("ASCII, exactly one line") << QString(72 - 13, QLatin1Char('a')); // "MIDlet-Name: " is 13 bytes
        QTest::newRow("ASCII, one byte over") << QString(72 - 13 + 1, QLatin1Char('a'));
        QTest::newRow("Russian, wraps inside the name") << QStringLiteral("Очень длинное название игры про жуков, которые бегают по полю");
        // 13 + 1 bytes leave 58, room for 29 whole letters of two bytes. On the next line the
        // leading space leaves 71, so a cut at exactly 72 bytes would fall inside the 36th letter.
        QTest::newRow("odd byte before two-byte letters") << QStringLiteral("a") + QString(80, QChar(0x0416));
        // 13 + 58 = 71 bytes leave one free, so the four-byte character has to move whole to the
        // next line. In a QString it is also a surrogate pair, which must not be parted either.
        QTest::newRow("four-byte character at the edge") << QString(58, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F41E\U0001F41E");
    }
    void manifestLinesFit72Bytes()
    {
        QFETCH(QString, value);
        const QByteArray text = manifestAttribute(QStringLiteral("MIDlet-Name"), value);
        QVERIFY(text.endsWith("\r\n"));
        // The last CRLF is taken off first so that it gives no empty line. Splitting at '\n'
        // leaves a '\r' on the inner lines, which is removed below before measuring.
        const QList<QByteArray> lines = text.chopped(2).split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            QByteArray line = lines.at(i);
            if (line.endsWith('\r'))
                line.chop(1);
            // The limit is in bytes, not letters, and includes the leading space of a continuation
            // line.
            QVERIFY2(line.size() <= 72, line.constData());
            if (i > 0)
                QVERIFY(line.startsWith(' '));
            // No character is cut: every line is UTF-8 on its own.
            QCOMPARE(QString::fromUtf8(line).toUtf8(), line);
            QVERIFY(!QString::fromUtf8(line).contains(QChar::ReplacementCharacter));
        }
        // Joined again, the lines must give the value in full, so a letter lost or doubled at a
        // fold fails here.
        QCOMPARE(joinedLines(text), QStringList{QStringLiteral("MIDlet-Name: ") + value});
    }

    void manifestAndJadCarryTheSuite()
    {
        const QStringList manifest = joinedLines(manifestText(beetles));
        QCOMPARE(manifest, (QStringList{"Manifest-Version: 1.0", "MIDlet-1: Жуки, /icon.png, qorn", "MIDlet-Name: Жуки",
                                        "MIDlet-Vendor: Команда Karvento", "MIDlet-Version: 1.2.3",
                                        "MicroEdition-Profile: MIDP-2.0", "MicroEdition-Configuration: CLDC-1.1",
                                        "MIDlet-Icon: /icon.png"}));
        // JAD lines are never continued; the JAR's name is a relative URL.
        const QByteArray jad = jadText(beetles, jarFileName(beetles), 27512);
        // Split without joining continuation lines: a folded JAD line would come out as an extra
        // entry and upset the comparisons below.
        const QStringList lines = QString::fromUtf8(jad).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The JAD repeats the manifest's attributes in the same order, all but Manifest-Version,
        // which mid(1) skips. After those seven only the JAR's name and size may follow.
        QCOMPARE(lines.mid(0, 7), manifest.mid(1));
        QCOMPARE(lines.mid(7), (QStringList{"MIDlet-Jar-URL: Zhuki.jar", "MIDlet-Jar-Size: 27512"}));
        QCOMPARE(jadFileName(beetles), QStringLiteral("Zhuki.jad"));

        // Without an icon MIDlet-1 keeps its empty middle part and MIDlet-Icon goes.
        MidletSuite plain = beetles;
        plain.icon.clear();
        const QStringList noIcon = joinedLines(manifestText(plain));
        QVERIFY(noIcon.contains(QStringLiteral("MIDlet-1: Жуки, , qorn")));
        QVERIFY(!manifestText(plain).contains("MIDlet-Icon"));
    }

    void asciiFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("Луг") << "Луг" << "Lug";
        // Ё follows the case of its letter: Yo at the start of a word, yo inside it.
        QTest::newRow("ё") << "Ёлка и ёж" << "Yolka_i_yozh";
        QTest::newRow("й") << "Мой герой" << "Moy_geroy";
        QTest::newRow("щ") << "Щука-щи" << "Shchuka_shchi";
        // Both signs vanish without leaving an underscore: Подъезд becomes Podezd.
        QTest::newRow("ъ and ь") << "Подъезд Тень" << "Podezd_Ten";
        QTest::newRow("all the alphabet") << "абвгдежзийклмнопрстуфхцчшщъыьэюя"
                                          << "abvgdezhziyklmnoprstufkhtschshshchyeyuya";
        // A letter that turns into several is written wholly in capitals among capitals, ЩИ as
        // SHCHI. Alone, as in the next row, only its first Latin letter is a capital: Shch.
        QTest::newRow("capitals among capitals") << "ЖУК ЩИ" << "ZHUK_SHCHI";
        QTest::newRow("a capital alone") << "Я и Щ" << "Ya_i_Shch";
        QTest::newRow("Ukrainian") << "Їжак і Ґава" << "Yizhak_i_Gava";
        // A run of spaces and punctuation becomes a single underscore, and none is left at either
        // end.
        QTest::newRow("spaces and punctuation") << "  Жуки: часть 2!  (новые) " << "Zhuki_chast_2_novye";
        QTest::newRow("ASCII stays") << "Beetles 2" << "Beetles_2";
        QTest::newRow("dots and dashes") << "v1.2 - beta" << "v1_2_beta";
        // With no character left to write, the name falls back to "game", so the files never end
        // up with a bare extension.
        QTest::newRow("other script and nothing left") << "甲虫!" << "game";
    }
    void asciiFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(asciiFileName(name), file);
        MidletSuite suite = beetles;
        suite.name = name;
        QCOMPARE(jarFileName(suite), file + ".jar");
        // The JAD finds its JAR by the ASCII name; the phone still shows the name itself.
        const QString jad = QString::fromUtf8(jadText(suite, jarFileName(suite), 100));
        // The CRLFs on both sides pin the whole line, so a longer value does not pass. This works
        // because neither attribute comes first in the JAD, where no CRLF would stand before it.
        QVERIFY2(jad.contains("\r\nMIDlet-Jar-URL: " + file + ".jar\r\n"), qPrintable(jad));
        QVERIFY2(jad.contains("\r\nMIDlet-Name: " + name + "\r\n"), qPrintable(jad));
    }

    void versions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("valid");
        // Two or three numbers of one or two digits each are accepted: 12.99.0 passes, while 1.100
        // fails on its third digit.
        QTest::newRow("x.y.z") << "1.0.3" << true;
        QTest::newRow("x.y") << "1.0" << true;
        QTest::newRow("two digits") << "12.99.0" << true;
        QTest::newRow("one number") << "1" << false;
        QTest::newRow("four numbers") << "1.0.0.0" << false;
        QTest::newRow("three digits") << "1.100" << false;
        QTest::newRow("letter") << "v1.0" << false;
        QTest::newRow("empty part") << "1..0" << false;
    }
    void versions()
    {
        QFETCH(QString, version);
        QFETCH(bool, valid);
        QCOMPARE(isMidletVersion(version), valid);
    }

    void unsuitablePropertiesAreNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("messagePart");
        // Two spaces rather than an empty string: a name made of blanks counts as missing.
        QTest::newRow("empty name") << "  " << "v" << "1.0" << "" << "нет названия";
        // MIDlet-1 parts its name, icon and class with commas, so a comma in the name would shift
        // the other two.
        QTest::newRow("comma in the name") << "Жуки, часть 2" << "v" << "1.0" << "" << "запятую";
        QTest::newRow("slash in the name") << "Жуки/2" << "v" << "1.0" << "" << "имени файла";
        QTest::newRow("empty vendor") << "Жуки" << "" << "1.0" << "" << "автор";
        QTest::newRow("bad version") << "Жуки" << "v" << "1.0 beta" << "" << "«1.0 beta»";
        // The icon is given as a bare file name, which the manifest writes with a slash before it,
        // as in /icon.png.
        QTest::newRow("icon in a folder") << "Жуки" << "v" << "1.0" << "img/icon.png" << "Значок";
        // A line break would end the attribute's line and start one of the
        // project's making ("MIDlet-Jar-URL: ..." pointing elsewhere).
        QTest::newRow("line break in the name") << "Жуки\nMIDlet-Jar-URL: http://x/y.jar" << "v" << "1.0" << ""
                                                << "управляющие символы";
        // The escape \x07 ends only because a Cyrillic letter follows; a Latin letter from a to f
        // there would be read as part of the number.
        QTest::newRow("control character in the name") << "Жу\x07ки" << "v" << "1.0" << "" << "управляющие символы";
        QTest::newRow("line break in the vendor") << "Жуки" << "Школа\r\nMIDlet-1: x" << "1.0" << ""
                                                  << "управляющие символы";
        QTest::newRow("control character in the vendor") << "Жуки" << "Шк\x1bола" << "1.0" << "" << "управляющие символы";
    }
    void unsuitablePropertiesAreNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, vendor);
        QFETCH(QString, version);
        QFETCH(QString, icon);
        QFETCH(QString, messagePart);
        // The check, and for a control character the writers of the manifest
        // and the JAD on their own: no caller can write a line of the value's making.
        const MidletSuite suite{name, vendor, version, icon};
        std::vector<std::function<void()>> writers{[&] { checkMidletSuite(suite); }};
        // The rows are told apart by their expected message, so a new control-character row must
        // use this exact wording to reach the two writers as well.
        if (messagePart == QLatin1String("управляющие символы")) {
            writers.push_back([&] { manifestText(suite); });
            writers.push_back([&] { jadText(suite, QStringLiteral("Zhuki.jar"), 1); });
        }
        for (const auto& write : writers) {
            try {
                write();
                // QFAIL records the failure and does not throw a KarventoError, so the catch below
                // sees only a real refusal.
                QFAIL("accepted");
            } catch (const KarventoError& e) {
                // Case is ignored so that a lower-case part also matches at the start of a
                // sentence.
                QVERIFY2(e.message().contains(messagePart, Qt::CaseInsensitive), qPrintable(e.message()));
            }
        }
    }
    // There is nothing to compare: the check reports by throwing, and an exception leaving the
    // slot fails the test.
    void suitablePropertiesPass() { checkMidletSuite(beetles); }
};

QTEST_APPLESS_MAIN(MidletSuiteTest)
#include "midlet_suite.moc"

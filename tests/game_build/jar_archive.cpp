// Our JAR writer read back by the JDK's own jar tool: stored and deflated
// entries, an empty one, a Russian name, and the order the phone needs; our
// reader on the JDK's JARs and on broken ones; the copy for a computer made
// from two JARs.
#include "game_build/desktop_preview.h"
#include "game_build/jar_archive.h"
#include "game_build/pc_jar.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class JarArchiveTest : public QObject {
    Q_OBJECT
private slots:
    // 0xCBF43926 is the standard check value of CRC-32 for these nine digits, so a wrong
    // polynomial, bit order or final inversion shows at once.
    void crcOfTheCheckString() { QCOMPARE(zipCrc32("123456789"), 0xCBF43926u); }

    // The JDK's tool is the judge here, so a mistake that our writer and our reader had in common
    // could not hide.
    void jdkReadsWhatWeWrite()
    {
        const QString jarTool = findJavaTool(QStringLiteral("jar"));
        if (jarTool.isEmpty())
            QSKIP("no JDK on this machine");
        QByteArray noise(5000, '\0');
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        const std::vector<JarEntry> entries{
            {"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\nMIDlet-Name: Жуки\r\n"},
            {"a.class", QByteArray(4000, 'x')}, // deflated
            {"noise.bin", noise},               // stored: deflate would grow it
            {"empty.txt", QByteArray()},
            {"жук.png", "png bytes"},
        };
        QTemporaryDir dir;
        const QByteArray archive = jarArchive(entries);
        // The two large entries are 9000 bytes unpacked. The noise hardly shrinks, so the whole
        // archive can stay below that only if the run of 'x' was deflated.
        QVERIFY(archive.size() < 4000 + 5000); // the long run of 'x' was packed
        QFile file(dir.filePath("game.jar"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(archive), archive.size());
        // Closing flushes the bytes, which the tool reads from another process.
        file.close();

        // Russian file names need a UTF-8 locale in the JDK tool, whatever the test runs under.
        QProcessEnvironment utf8 = QProcessEnvironment::systemEnvironment();
        utf8.insert("LC_ALL", "C.UTF-8");
        QProcess list;
        list.setProcessEnvironment(utf8);
        list.start(jarTool, {"-J" + jvmHomeOption(), "tf", file.fileName()});
        QVERIFY(list.waitForFinished(60000));
        QCOMPARE(list.exitCode(), 0);
        // A list and not a set is compared, because the order counts: the manifest has to come
        // first.
        QCOMPARE(QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"META-INF/MANIFEST.MF", "a.class", "noise.bin", "empty.txt", "жук.png"}));

        const QString out = dir.filePath("out");
        QDir().mkpath(out);
        QProcess extract;
        extract.setProcessEnvironment(utf8);
        // The tool unpacks into its working directory, so the output is kept apart from the
        // archive.
        extract.setWorkingDirectory(out);
        extract.start(jarTool, {"-J" + jvmHomeOption(), "xf", file.fileName()});
        QVERIFY(extract.waitForFinished(60000));
        QCOMPARE(extract.exitCode(), 0); // a CRC or size error fails here
        // Contents are compared byte for byte, the empty entry included.
        for (const JarEntry& entry : entries) {
            QFile back(QDir(out).filePath(entry.name));
            QVERIFY2(back.open(QIODevice::ReadOnly), qPrintable(entry.name));
            QCOMPARE(back.readAll(), entry.data);
        }
    }

    void readsWhatTheJdkWrites()
    {
        const QString jarTool = findJavaTool(QStringLiteral("jar"));
        if (jarTool.isEmpty())
            QSKIP("no JDK on this machine");
        QTemporaryDir dir;
        // A nested folder makes the JDK write folder entries, which the reader has to drop.
        QDir(dir.path()).mkpath("in/res");
        QFile a(dir.filePath("in/a.class"));
        QVERIFY(a.open(QIODevice::WriteOnly) && a.write(QByteArray(3000, 'y')) == 3000);
        a.close();
        QFile b(dir.filePath("in/res/b.png"));
        // The first byte is not ASCII, so a reader that treated the contents as text would damage
        // it.
        QVERIFY(b.open(QIODevice::WriteOnly) && b.write("\x89PNG") == 4);
        b.close();
        QProcess make;
        make.start(jarTool, {"cf", dir.filePath("jdk.jar"), "-C", dir.filePath("in"), "."});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        QFile jar(dir.filePath("jdk.jar"));
        QVERIFY(jar.open(QIODevice::ReadOnly));
        // The map sorts the names, so the check does not depend on the order in which the tool
        // packed them.
        QMap<QString, QByteArray> read;
        for (const JarEntry& e : jarEntries(jar.readAll(), jar.fileName()))
            read.insert(e.name, e.data);
        // Folders are no entries; the JDK's manifest is one.
        QCOMPARE(read.keys(), (QStringList{"META-INF/MANIFEST.MF", "a.class", "res/b.png"}));
        QCOMPARE(read.value("a.class"), QByteArray(3000, 'y'));
        QCOMPARE(read.value("res/b.png"), QByteArray("\x89PNG"));
    }

    void refusesABrokenArchive_data()
    {
        QTest::addColumn<QByteArray>("archive");
        const QByteArray good = jarArchive({{"a.txt", QByteArray(2000, 'a')}, {"b.txt", "bee"}});
        QTest::newRow("not a ZIP") << QByteArray("hello");
        QTest::newRow("empty") << QByteArray();
        // The last 22 bytes are the ZIP end record when there is no comment. With them put back,
        // the archive seems to end properly while the directory that record points to is out of
        // place.
        QTest::newRow("cut short") << good.left(good.size() / 2) + good.right(22);
        QByteArray flipped = good;
        // A local ZIP header takes 30 bytes and the name a.txt 5 more, so without an extra field
        // the data starts at 35 and byte 40 lies within it. XOR with a nonzero value is sure to
        // change the byte.
        flipped[40] = char(flipped[40] ^ 0x55); // inside the first entry's data
        QTest::newRow("damaged data") << flipped;
    }

    void refusesABrokenArchive()
    {
        QFETCH(QByteArray, archive);
        try {
            // The name is only a label for the message; no file called broken.jar exists.
            jarEntries(archive, QStringLiteral("broken.jar"));
            QFAIL("a broken archive was read");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("broken.jar")), qPrintable(e.message()));
        }
    }

    // The cap is inclusive: 100 000 zeros packed into under 2000 bytes are refused with a cap of
    // 50 000 and read whole with one of exactly 100 000.
    void refusesAnArchiveThatInflatesPastItsCap()
    {
        const QByteArray archive = jarArchive({{"zeros", QByteArray(100000, '\0')}});
        QVERIFY(archive.size() < 2000);
        QVERIFY_THROWS_EXCEPTION(KarventoError, jarEntries(archive, QStringLiteral("bomb.jar"), 50000));
        QCOMPARE(jarEntries(archive, QStringLiteral("bomb.jar"), 100000).at(0).data.size(), 100000);
    }

    void theCopyForAComputerHoldsBothJars()
    {
        // Both jars bring a manifest under the same name. The result may hold just one at that
        // place, so the game's goes under game/ with its other entries.
        const std::vector<JarEntry> midp{{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n"},
                                         {"karvento/runner/PcGame.class", "runner"},
                                         {"javax/microedition/lcdui/Canvas.class", "canvas"}};
        const std::vector<JarEntry> game{{"META-INF/MANIFEST.MF", "MIDlet-1: x, , qorn\r\n"},
                                         {"qorn.class", "game"},
                                         {"hero.png", "picture"}};
        const QByteArray bytes =
            pcJarBytes(midp, game, QStringLiteral("Жуки = 2: жуки!"), 176, 208, QStringLiteral("Zhuki"));
        const std::vector<JarEntry> read = jarEntries(bytes, QStringLiteral("Zhuki-pc.jar"));
        QStringList names;
        QMap<QString, QByteArray> data;
        // The list keeps the order of the entries, which the sorted map would lose; the map is for
        // looking up their contents.
        for (const JarEntry& e : read) {
            names << e.name;
            data.insert(e.name, e.data);
        }
        // One manifest, first, naming the entry; the game apart under game/.
        QCOMPARE(names, (QStringList{"META-INF/MANIFEST.MF", "karvento/runner/PcGame.class",
                                     "javax/microedition/lcdui/Canvas.class", "game/META-INF/MANIFEST.MF",
                                     "game/qorn.class", "game/hero.png", "karvento-pc.properties"}));
        // The line breaks on both sides pin Main-Class as a line of its own, not as the tail of
        // another one.
        QVERIFY(data.value("META-INF/MANIFEST.MF").contains("\r\nMain-Class: karvento.runner.PcGame\r\n"));
        QCOMPARE(data.value("game/qorn.class"), QByteArray("game"));
        // Java reads the properties as ASCII with escapes: the name comes back whole.
        QCOMPARE(data.value("karvento-pc.properties"),
                 QByteArray("name=\\u0416\\u0443\\u043a\\u0438\\ \\=\\ 2\\:\\ \\u0436\\u0443\\u043a\\u0438\\!\n"
                            "size=176x208\nstore=Zhuki\n"));
        // The copy gets its own name beside the phone's jar, so making it does not overwrite that
        // one.
        QCOMPARE(pcJarPath(QStringLiteral("/p/bin/Zhuki.jar")), QStringLiteral("/p/bin/Zhuki-pc.jar"));
    }
};

// Runs without an application object: the processes here are waited for directly, so no event loop
// is needed.
QTEST_APPLESS_MAIN(JarArchiveTest)
#include "jar_archive.moc"

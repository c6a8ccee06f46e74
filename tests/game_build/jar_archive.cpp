// Our JAR writer read back by the JDK's own jar tool: stored and deflated
// entries, an empty one, a Russian name, and the order the phone needs.
#include "game_build/desktop_preview.h"
#include "game_build/jar_archive.h"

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
    void crcOfTheCheckString() { QCOMPARE(zipCrc32("123456789"), 0xCBF43926u); }

    void jdkReadsWhatWeWrite()
    {
        const QString jarTool = findJavaTool(QStringLiteral("jar"));
        if (jarTool.isEmpty())
            QSKIP("no JDK on this machine");
        QByteArray noise(5000, '\0');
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
        QVERIFY(archive.size() < 4000 + 5000); // the long run of 'x' was packed
        QFile file(dir.filePath("game.jar"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(archive), archive.size());
        file.close();

        // Russian file names need a UTF-8 locale in the JDK tool, whatever the test runs under.
        QProcessEnvironment utf8 = QProcessEnvironment::systemEnvironment();
        utf8.insert("LC_ALL", "C.UTF-8");
        QProcess list;
        list.setProcessEnvironment(utf8);
        list.start(jarTool, {"-J" + jvmHomeOption(), "tf", file.fileName()});
        QVERIFY(list.waitForFinished(60000));
        QCOMPARE(list.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"META-INF/MANIFEST.MF", "a.class", "noise.bin", "empty.txt", "жук.png"}));

        const QString out = dir.filePath("out");
        QDir().mkpath(out);
        QProcess extract;
        extract.setProcessEnvironment(utf8);
        extract.setWorkingDirectory(out);
        extract.start(jarTool, {"-J" + jvmHomeOption(), "xf", file.fileName()});
        QVERIFY(extract.waitForFinished(60000));
        QCOMPARE(extract.exitCode(), 0); // a CRC or size error fails here
        for (const JarEntry& entry : entries) {
            QFile back(QDir(out).filePath(entry.name));
            QVERIFY2(back.open(QIODevice::ReadOnly), qPrintable(entry.name));
            QCOMPARE(back.readAll(), entry.data);
        }
    }
};

QTEST_APPLESS_MAIN(JarArchiveTest)
#include "jar_archive.moc"

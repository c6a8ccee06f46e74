/*
 * Checks what importing a sound does to a project's sounds folder, to the source file and to the
 * user, who may be asked before a replacement. Sources are built in memory, written to one
 * temporary folder and imported into another, so the tests need no sample files and share no
 * state. Successful imports are judged by the returned name, the bytes of the copy and the
 * folder's listing. Refused ones are judged by the error text and by the absence of the folder.
 */
#include "files/project_folder.h"
#include "formats/sound_format.h"
#include "model/errors.h"
#include "persistence/sound_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QVERIFY2 returns only from this helper, so after a failed open the calling test still runs
    // on. The file is closed, and its bytes flushed, when f goes out of scope.
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    // A missing file reads as an empty array, so a caller that must tell the two apart needs a
    // further check, such as the folder listing.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray silentWav(int channels, int rate, int bits, int frames)
{
    // 8-bit WAV samples are unsigned with silence at 128, while 16-bit ones are signed with
    // silence at 0. The size is in bytes: 4410 stereo 16-bit frames give 4410 * 2 * 16 / 8 =
    // 17640.
    WavSound sound{channels, rate, bits, QByteArray(frames * channels * bits / 8, bits == 8 ? char(128) : '\0')};
    return writeWav(sound);
}

QByteArray midi()
{
    // A 14-byte header chunk and a 12-byte track chunk, 26 bytes in all; the damaged row below
    // keeps 20 and so ends inside the track chunk.
    return QByteArray("MThd") + QByteArray::fromHex("00000006000000010060") + QByteArray("MTrk")
           + QByteArray::fromHex("0000000400ff2f00");
}

} // namespace

class SoundImportTest : public QObject {
    Q_OBJECT

private slots:
    void importsIntoTheProjectsSounds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("unchanged");
        // Mono 8 kHz 8-bit is expected to be copied byte for byte, the stereo 44.1 kHz sound to be
        // converted. The extension becomes .wav or .mid, while the case of the base name stays.
        QTest::newRow("phone WAV") << "coin.wav" << silentWav(1, 8000, 8, 800) << "coin.wav" << true;
        QTest::newRow("stereo 44.1 kHz") << "Big_Bang.WAV" << silentWav(2, 44100, 16, 4410) << "Big_Bang.wav"
                                         << false;
        QTest::newRow("MIDI") << "tune.midi" << midi() << "tune.mid" << true;
    }
    void importsIntoTheProjectsSounds()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kept);
        QFETCH(bool, unchanged);
        QTemporaryDir elsewhere, project;
        const QString source = QDir(elsewhere.path()).filePath(file);
        writeFile(source, bytes);
        QCOMPARE(importSound(project.path(), source), kept);
        const QString copy = QDir(ProjectFolder(project.path()).sounds()).filePath(kept);
        const QByteArray copied = readFile(copy);
        QCOMPARE(copied == bytes, unchanged);
        // A converted sound put through phoneSound again must come out the same, or importing it a
        // second time would change it.
        QCOMPARE(phoneSound(copied, kept), copied);
        QCOMPARE(soundFilesIn(ProjectFolder(project.path()).sounds()), QStringList{kept});
        QCOMPARE(readFile(source), bytes); // the library's file stays as it was
    }

    // A refused file leaves the project without a sounds folder.
    void refusedFilesLeaveTheProjectAlone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("MP3") << "boom.mp3" << QByteArray("ID3") << "MIDI (.mid)";
        // The bytes are a valid WAV, so the name alone can cause this refusal.
        QTest::newRow("Cyrillic name") << "взрыв.wav" << silentWav(1, 8000, 8, 10) << "латинские буквы";
        QTest::newRow("damaged MIDI") << "tune.mid" << midi().left(20) << "повреждён";
    }
    void refusedFilesLeaveTheProjectAlone()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        QTemporaryDir elsewhere, project;
        const QString source = QDir(elsewhere.path()).filePath(file);
        writeFile(source, bytes);
        try {
            importSound(project.path(), source);
            QFAIL("imported");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
        QVERIFY(!QFileInfo::exists(ProjectFolder(project.path()).sounds()));
    }

    // A different sound of a name the project has is replaced only on a yes;
    // the same sound again (converted alike) is no question.
    void differentSoundOfTheSameNameIsAskedAbout_data()
    {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        const QByteArray first = silentWav(2, 44100, 16, 4410);
        QTest::newRow("the same sound") << first << false << false << false;
        QTest::newRow("another sound, no") << silentWav(1, 8000, 8, 200) << false << true << false;
        QTest::newRow("another sound, yes") << silentWav(1, 8000, 8, 200) << true << true << true;
    }
    void differentSoundOfTheSameNameIsAskedAbout()
    {
        QFETCH(QByteArray, second);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        QTemporaryDir elsewhere, project;
        const QString source = QDir(elsewhere.path()).filePath("boom.wav");
        writeFile(source, silentWav(2, 44100, 16, 4410));
        // The project is still empty at the first import, so a question there is an error; qFatal
        // ends the whole program.
        const auto never = [](const QString&) -> bool {
            qFatal("asked about a new name");
            return false;
        };
        QCOMPARE(importSoundAsking(project.path(), source, never), QStringLiteral("boom.wav"));
        const QString copy = QDir(ProjectFolder(project.path()).sounds()).filePath("boom.wav");
        // The copy is kept for comparison, not the source, because this stereo sound is converted
        // on import and differs from its source.
        const QByteArray kept = readFile(copy);

        writeFile(source, second);
        QStringList questions;
        const QString name = importSoundAsking(project.path(), source, [&](const QString& taken) {
            questions << taken;
            return answer;
        });
        QCOMPARE(questions, asked ? QStringList{"boom.wav"} : QStringList());
        // A refusal is reported as an empty name, not as an exception.
        QCOMPARE(name, asked && !answer ? QString() : QStringLiteral("boom.wav"));
        QCOMPARE(readFile(copy) == kept, !replaced);
        QCOMPARE(soundFilesIn(ProjectFolder(project.path()).sounds()), QStringList{"boom.wav"});
    }
};

QTEST_GUILESS_MAIN(SoundImportTest)
#include "sound_import.moc"

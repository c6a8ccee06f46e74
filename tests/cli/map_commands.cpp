// import-tmx and export-tmx from the command line: the files written, the
// refusals on standard error, and the exit codes.
#include "cli/command_line.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>

using namespace karvento;

namespace {

// Holds the two streams apart, so that a test can ask for one to be empty while it reads the
// other.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the command inside the test's own process rather than starting a program. A QTextStream on
// a QString appends straight to it, so both texts are complete when the result is returned.
Run run(const QStringList& arguments)
{
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = runCommandLine(arguments, QDir::tempPath(), out, err);
    return result;
}

QString fixture(const QString& name)
{
    // With the variable unset this becomes a path relative to the current directory, so the
    // fixtures are found only from the source root.
    return QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath(QStringLiteral("tests/formats/fixtures/tmx/") + name);
}

// The facts of a canonical PCM WAV as we write it (44-byte header), read here
// by hand so that the check does not lean on the reader under test.
struct PlainWav {
    // Zeros stand for "not read": a file that fails the first check leaves them all, and the
    // caller's comparison of channels then fails.
    int channels = 0, rate = 0, bits = 0;
    int frames = 0;
    // On a scale where full amplitude is 1, whatever the sample width.
    double rms = 0;
};

// Expects the data chunk at byte 36, so a WAV with any extra chunk before it counts as unreadable.
// A layout refused further down keeps its channels, rate and bits but reports no frames.
PlainWav readPlainWav(const QByteArray& b)
{
    PlainWav wav;
    // The size is tested first: the header reads below go up to byte 43 without checks of their
    // own.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(36, 4) != "data")
        return wav;
    // Little-endian. The uchar cast keeps a byte above 127 from becoming negative and spoiling the
    // upper bits: 0x80, 0x3E gives 0x3E80, which is 16000.
    const auto u16 = [&](int at) { return int(uchar(b[at]) | uchar(b[at + 1]) << 8); };
    wav.channels = u16(22);
    wav.rate = u16(24) | u16(26) << 16;
    wav.bits = u16(34);
    const int bytes = u16(40) | u16(42) << 16;
    // Past this point a sample is one or two bytes, so the division below cannot be by zero, and
    // the loop stays within the bytes present.
    if (wav.channels != 1 || (wav.bits != 8 && wav.bits != 16) || bytes > b.size() - 44)
        return wav;
    // One channel, so a frame is a sample: 16000 bytes of 16 bits are 8000 frames, half a second
    // at 16 kHz.
    wav.frames = bytes / (wav.bits / 8);
    double sum = 0;
    for (int i = 0; i < wav.frames; ++i) {
        // WAV keeps 8-bit samples unsigned around 128 and 16-bit ones signed. The qint16 cast
        // brings the sign back: 65535 becomes -1.
        const double v = wav.bits == 8 ? (uchar(b[44 + i]) - 128) / 128.0 : qint16(u16(44 + 2 * i)) / 32768.0;
        sum += v * v;
    }
    // Without the test, no frames would give 0/0, a NaN that fails every range check.
    wav.rms = wav.frames ? std::sqrt(sum / wav.frames) : 0;
    return wav;
}

} // namespace

// Qt Test runs each private slot as a test. A slot that has a partner ending in _data runs once
// for each row the partner adds.
class MapCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void importThenExport();
    void failures_data();
    void failures();
    void helpNamesTheCommands();
    void importsSounds_data();
    void importsSounds();
};

// The export reads the .obf that the import has just written, so the second half depends on the
// first.
void MapCommandsTest::importThenExport()
{
    QTemporaryDir dir;
    const QString obf = dir.filePath(QStringLiteral("meadow.obf"));
    const Run imported = run({QStringLiteral("import-tmx"), fixture(QStringLiteral("base64_zlib.tmx")), obf});
    QCOMPARE(imported.code, exitcode::ok);
    QCOMPARE(imported.err, QString());
    // One path per line. The newline after the last path would otherwise add an empty fourth piece
    // to the count.
    const QStringList written = imported.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(written.size(), 3);
    for (const QString& file : written)
        QVERIFY2(QFile::exists(file), qPrintable(file));
    // The pictures take their name from the .obf asked for, not from the map base64_zlib.tmx.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("meadow.png"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("meadow.bmp"))));

    const QString tmx = dir.filePath(QStringLiteral("meadow.tmx"));
    const Run exported = run({QStringLiteral("export-tmx"), obf, tmx});
    QCOMPARE(exported.code, exitcode::ok);
    QCOMPARE(exported.out, tmx + QLatin1Char('\n'));
    QFile file(tmx);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The source map held its cells as compressed base64; they come back as CSV, two rows of
    // three, with the empty cell still 0. The file is opened without text translation, so the line
    // ends must match too.
    QVERIFY(file.readAll().contains("<data encoding=\"csv\">\n1,0,8,\n3,5,2\n</data>"));
}

void MapCommandsTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // OUT/ is a placeholder: the rows are built before the temporary folder exists, and failures()
    // puts the real path in.
    QTest::newRow("refused map") << QStringList{QStringLiteral("import-tmx"), fixture(QStringLiteral("image_collection.tmx")), QStringLiteral("OUT/x.obf")}
                                 << exitcode::failed << "собран из отдельных картинок";
    QTest::newRow("missing map") << QStringList{QStringLiteral("import-tmx"), QStringLiteral("nowhere.tmx"), QStringLiteral("OUT/x.obf")}
                                 << exitcode::failed << "«nowhere.tmx» не найден";
    // The map itself is the one thing in order here; only the target's extension is wrong.
    QTest::newRow("names swapped") << QStringList{QStringLiteral("import-tmx"), fixture(QStringLiteral("csv.tmx")), QStringLiteral("OUT/x.tmx")}
                                   << exitcode::failed << "должен быть файлом .obf";
    QTest::newRow("export of a map that is not a background")
        << QStringList{QStringLiteral("export-tmx"), fixture(QStringLiteral("csv.tmx")), QStringLiteral("OUT/x.tmx")}
        << exitcode::failed << "не «fon»";
    // A wrong number of names has an exit code of its own, and is reported even though a.obf does
    // not exist.
    QTest::newRow("one file") << QStringList{QStringLiteral("export-tmx"), QStringLiteral("a.obf")} << exitcode::usage
                              << "нужны два файла";
    QTest::newRow("three files") << QStringList{QStringLiteral("import-tmx"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                 << exitcode::usage << "нужны два файла";
}

void MapCommandsTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // QFETCH made a local copy, so the row is not changed. OUT/x.obf becomes x.obf inside this
    // run's own folder.
    arguments.replaceInStrings(QStringLiteral("OUT/"), dir.path() + QLatin1Char('/'));
    const Run result = run(arguments);
    QCOMPARE(result.code, code);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(result.out, QString());
    // A refusal must leave no half-written file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void MapCommandsTest::helpNamesTheCommands()
{
    // Help on one of the commands has to show both, each with its source file before its target.
    const Run help = run({QStringLiteral("--help"), QStringLiteral("import-tmx")});
    QCOMPARE(help.code, exitcode::ok);
    QVERIFY(help.out.contains(QStringLiteral("karvento import-tmx ФАЙЛ.tmx ФАЙЛ.obf")));
    QVERIFY(help.out.contains(QStringLiteral("karvento export-tmx ФАЙЛ.obf ФАЙЛ.tmx")));
}

// Sounds as people have them, made by sox in the test's folder, through
// import-sound into a project: each comes out as a WAV a phone plays, of the
// same length, as loud as it went in; a tone above the phone rate's half is
// filtered out instead of folding back as an alias; damaged files are refused.
void MapCommandsTest::importsSounds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("soxArguments"); // between -n and the file; empty: the bytes below
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");                 // 0: refused
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("rmsLow");
    QTest::addColumn<double>("rmsHigh");
    // The word synth matters beyond sox: importsSounds() splits the arguments there.
    const QStringList tone{"synth", "0.5", "sine", "440", "vol", "0.5"};
    // A sine of amplitude 0.5 has an RMS of 0.354; an MP3 adds some silence
    // at either end, the encoder's delay and padding.
    QTest::newRow("MP3, 44.1 kHz stereo") << "boom.mp3" << QStringList{"-r", "44100", "-c", "2"} + tone << QByteArray() << 16000
                                          << 16 << 0.30 << 0.37;
    QTest::newRow("OGG Vorbis") << "Rain.ogg" << QStringList{"-r", "44100"} + tone << QByteArray() << 16000 << 16 << 0.33 << 0.37;
    // A rate of 22050 is kept, while 44100 and 48000 come down to 16000; the 24 bits become 16.
    QTest::newRow("FLAC, 24 bit") << "step.flac" << QStringList{"-r", "22050", "-b", "24"} + tone << QByteArray() << 22050 << 16
                                  << 0.34 << 0.365;
    QTest::newRow("float WAV") << "f.wav" << QStringList{"-r", "11025", "-e", "floating-point", "-b", "32"} + tone
                               << QByteArray() << 11025 << 16 << 0.34 << 0.365;
    QTest::newRow("IMA ADPCM WAV") << "ima.wav" << QStringList{"-r", "8000", "-e", "ima-adpcm"} + tone << QByteArray()
                                   << 8000 << 16 << 0.32 << 0.38;
    QTest::newRow("MS ADPCM WAV") << "ms.wav" << QStringList{"-r", "8000", "-e", "ms-adpcm"} + tone << QByteArray() << 8000
                                  << 16 << 0.32 << 0.38;
    QTest::newRow("48 kHz stereo, 16 bit") << "st.wav" << QStringList{"-r", "48000", "-c", "2", "-b", "16"} + tone
                                           << QByteArray() << 16000 << 16 << 0.34 << 0.365;
    // The one row that expects 8 bits to stay 8.
    QTest::newRow("8-bit 8 kHz, kept") << "u8.wav" << QStringList{"-r", "8000", "-b", "8", "-e", "unsigned"} + tone
                                       << QByteArray() << 8000 << 8 << 0.33 << 0.37;
    // 10 kHz lies above 8 kHz, half of the 16 kHz the phone gets: nothing of
    // it may stay. Linear interpolation left an alias of RMS 0.354 at 6 kHz.
    QTest::newRow("10 kHz tone at 48 kHz") << "alias.wav" << QStringList{"-r", "48000", "-b", "16", "synth", "0.5", "sine",
                                                                         "10000", "vol", "0.5"}
                                           << QByteArray() << 16000 << 16 << 0.0 << 0.02;
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    QTest::newRow("damaged: MP3 header only") << "cut.mp3" << QStringList() << QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00", 10)
                                              << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("damaged: noise named .ogg") << "noise.ogg" << QStringList() << QByteArray("OggS\x00\x02 some noise", 17)
                                               << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("damaged: FLAC cut in its header") << "cut.flac" << QStringList() << QByteArray("fLaC\x00\x00\x00\x22\x10", 9)
                                                     << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("damaged: empty WAV") << "empty.wav" << QStringList() << QByteArray() << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("not a sound") << "notes.txt" << QStringList() << QByteArray("la la la") << 0 << 0 << 0.0 << 0.0;
}

void MapCommandsTest::importsSounds()
{
    QFETCH(QString, file);
    QFETCH(QStringList, soxArguments);
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(double, rmsLow);
    QFETCH(double, rmsHigh);
    // The source lies outside the project, so the WAV found there later can only come from the
    // import.
    QTemporaryDir elsewhere, project;
    const QString source = elsewhere.filePath(file);
    if (!soxArguments.isEmpty()) {
        const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
        // Skips this row only; rows with bytes of their own need no sox and still run.
        if (sox.isEmpty())
            QSKIP("sox (Debian packages sox, libsox-fmt-all) is not installed: no test sounds.");
        QProcess process;
        // sox wants the format options before the output file and the effects after it: -n -r 8000
        // -b 8 -e unsigned u8.wav synth 0.5 sine 440 vol 0.5.
        process.start(sox, QStringList{"-n"} + soxArguments.mid(0, soxArguments.indexOf(QStringLiteral("synth")))
                               + QStringList{source} + soxArguments.mid(soxArguments.indexOf(QStringLiteral("synth"))));
        // Also false when sox could not be started; the exit code means something only after this.
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0 && QFile::exists(source), process.readAllStandardError().constData());
    } else {
        // The file closes at the end of this block, so its bytes are on disk before the import
        // reads them.
        QFile out(source);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }
    // Opening for writing is enough to create the empty file, and the temporary object closes it
    // at once.
    QFile(project.filePath(QStringLiteral("project.prg"))).open(QIODevice::WriteOnly);

    const Run result = run({QStringLiteral("import-sound"), source, project.path()});
    // boom.mp3 is expected as sounds/boom.wav; Rain.ogg keeps its capital letter.
    const QString kept = project.filePath(QStringLiteral("sounds/") + QFileInfo(file).completeBaseName() + QStringLiteral(".wav"));
    if (rate == 0) {
        QCOMPARE(result.code, exitcode::failed);
        QVERIFY2(result.err.contains(file) && result.err.contains(QStringLiteral("Загружаются WAV, FLAC, OGG Vorbis, MP3")),
                 qPrintable(result.err));
        // Not even the folder may appear after a refusal.
        QVERIFY(!QFileInfo::exists(project.filePath(QStringLiteral("sounds"))));
        return;
    }
    QVERIFY2(result.code == exitcode::ok, qPrintable(result.err));
    QCOMPARE(result.out, kept + QLatin1Char('\n'));
    QFile in(kept);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const PlainWav wav = readPlainWav(in.readAll());
    QCOMPARE(wav.channels, 1);
    QCOMPARE(wav.rate, rate);
    QCOMPARE(wav.bits, bits);
    // Half a second, give or take an encoder's padding.
    QVERIFY2(std::abs(wav.frames - rate / 2) <= rate / 20, qPrintable(QString::number(wav.frames)));
    // The lower limit catches silence or lost volume, the upper one added gain; for the 10 kHz
    // tone only the upper one matters.
    QVERIFY2(wav.rms >= rmsLow && wav.rms <= rmsHigh, qPrintable(QString::number(wav.rms)));
}

QTEST_GUILESS_MAIN(MapCommandsTest)
#include "map_commands.moc"

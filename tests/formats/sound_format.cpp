/*
 * Checks the path of a sound from the user's file to the phone: playable sounds come out byte for
 * byte, other readable recordings are decoded and written anew as mono WAV, and the rest are
 * refused with advice on formats. Most inputs are built in memory by makeWav and tinyMidi, some
 * then damaged at a known offset, and results are read back with decodeSound. The check of the
 * shipped library reads real files and needs KARVENTO_TEST_SOURCE_DIR to name the source folder.
 */
#include "formats/sound_format.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cmath>

using namespace karvento;

namespace {

// A PCM WAV of frames frames, each channel's sample given by value(frame, channel) in -1..1.
template <typename Value>
QByteArray makeWav(int channels, int rate, int bits, int frames, Value value)
{
    WavSound sound{channels, rate, bits, {}};
    for (int f = 0; f < frames; ++f) {
        // Channels are the inner loop because WAV interleaves them: left and right of one frame
        // lie side by side.
        for (int c = 0; c < channels; ++c) {
            const double v = value(f, c);
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so -1, 0 and 1 become 1, 128
                // and 255.
                sound.samples.append(char(int(std::lround(128 + 127 * v))));
            } else {
                // A multiplication, not a shift: shifting a negative sample is undefined.
                const qint32 s = qint32(std::lround(v * 32767)) * (qint32(1) << (bits - 16));
                // Lowest byte first, as WAV stores it. For 0.5 in 24 bits: 16384 × 256 = 0x400000,
                // written as 00 00 40.
                for (int b = 0; b < bits / 8; ++b)
                    sound.samples.append(char((s >> (8 * b)) & 0xff));
            }
        }
    }
    return writeWav(sound);
}

QByteArray tinyMidi()
{
    // These are 12 bytes, the 0000000c in the chunk header below; a longer track needs that length
    // changed too.
    const QByteArray track = QByteArray::fromHex("00903c60" "30803c00" "00ff2f00");
    QByteArray midi = QByteArray("MThd") + QByteArray::fromHex("00000006" "0000" "0001" "0060");
    midi += QByteArray("MTrk") + QByteArray::fromHex("0000000c") + track;
    return midi;
}

// A sample of the decoded sound as a 16-bit value.
int sample16(const DecodedSound& sound, size_t index)
{
    // Decoded samples are fractions of full scale, so 0.25 reads as 8192 and -0.25 as -8192.
    return int(std::lround(sound.samples[index] * 32768.0));
}

} // namespace

class SoundFormatTest : public QObject {
    Q_OBJECT

private slots:
    // The library the program ships: every file is one a phone plays as it is.
    void shippedLibraryIsPlayable()
    {
        const QDir folder(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + QStringLiteral("/sounds"));
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        // Extra files are allowed, but these names must be present; this also stops an empty or
        // wrong folder from passing, since the loop below would then check nothing.
        for (const char* expected : {"coin.wav", "hit.wav", "jump.wav", "lose.wav", "tune.mid", "win.wav"})
            QVERIFY2(names.contains(QLatin1String(expected)), expected);
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.size() < 8 * 1024, qPrintable(name));
            QVERIFY(isSoundFileName(name));
            // Only WAV files are decoded here; a MIDI tune has no samples to count.
            if (soundKindOf(name) == SoundKind::Wav) {
                const DecodedSound sound = decodeSound(bytes, name);
                QVERIFY2(phonePlays(sound), qPrintable(name));
                QVERIFY2(sound.samples.size() > 800, qPrintable(name)); // a tenth of a second at least
            }
            // The strictest demand, made of both kinds: no conversion may take place.
            QCOMPARE(phoneSound(bytes, name), bytes);
        }
    }

    void playableSoundsPassUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const auto ramp = [](int f, int) { return std::sin(f / 10.0) * 0.5; };
        QTest::newRow("8-bit 8 kHz") << "a.wav" << makeWav(1, 8000, 8, 400, ramp);
        QTest::newRow("16-bit 22.05 kHz") << "a.wav" << makeWav(1, 22050, 16, 400, ramp);
        QTest::newRow("MIDI") << "a.mid" << tinyMidi();
        // Capitals in the suffix and the long form .MIDI are accepted on loading.
        QTest::newRow(".MIDI suffix") << "A.MIDI" << tinyMidi();
    }
    void playableSoundsPassUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QCOMPARE(phoneSound(bytes, name), bytes);
    }

    // A stereo CD-quality recording becomes mono 16 kHz: the channels are
    // averaged and the length in time is kept.
    void stereoCdQualityIsConverted()
    {
        // Left and right cancel out in the first half; agree in the second.
        const int frames = 44100 / 2;
        // For the first 11025 frames the channels are 0.5 and -0.5 and average to 0; after that
        // both are 0.25. Taking one channel instead of the average would give a loud first half.
        const QByteArray stereo = makeWav(2, 44100, 16, frames, [&](int f, int c) {
            if (f < frames / 2)
                return c == 0 ? 0.5 : -0.5;
            return 0.25;
        });
        const QByteArray converted = phoneSound(stereo, QStringLiteral("a.wav"));
        const DecodedSound sound = decodeSound(converted, QStringLiteral("a.wav"));
        QCOMPARE(sound.channels, 1);
        QCOMPARE(sound.sampleRate, phone_wav::convertedSampleRate);
        QCOMPARE(sound.wavPcmBits, 16);
        QVERIFY(phonePlays(sound));
        // 22050 frames at 44100 Hz last half a second, which at 16000 Hz is 8000 samples.
        QCOMPARE(sound.samples.size(), size_t(8000)); // half a second
        QCOMPARE(sample16(sound, 100), 0);
        // The change of level falls at sample 4000, so 100 and 7000 lie well clear of it and of
        // any smoothing around it. 0.25 × 32768 = 8192, with 2 left for rounding.
        QVERIFY(std::abs(sample16(sound, 7000) - 8192) <= 2);
    }

    // Wider samples are cut to 16 bit; a stereo phone-rate WAV keeps its rate.
    void wideAndStereoSamples_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        const auto half = [](int, int) { return 0.5; };
        // 11025 Hz is kept and only the width changes, while the 48 kHz row below has its rate
        // lowered as well.
        QTest::newRow("24-bit mono 11 kHz") << makeWav(1, 11025, 24, 300, half) << 11025 << 16;
        QTest::newRow("32-bit mono 48 kHz") << makeWav(1, 48000, 32, 4800, half) << 16000 << 16;
        // Mixing to mono does not widen the samples: 8 bits stay 8.
        QTest::newRow("8-bit stereo 8 kHz") << makeWav(2, 8000, 8, 300, half) << 8000 << 8;
    }
    void wideAndStereoSamples()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rate);
        QFETCH(int, bits);
        const DecodedSound sound = decodeSound(phoneSound(bytes, QStringLiteral("a.wav")), QStringLiteral("a.wav"));
        QCOMPARE(sound.channels, 1);
        QCOMPARE(sound.sampleRate, rate);
        QCOMPARE(sound.wavPcmBits, bits);
        // The middle sample keeps away from the ends, where resampling may bend the constant
        // level.
        const int value = sample16(sound, sound.samples.size() / 2);
        // 0.5 is 16384. One step of an 8-bit sample is 256 on this scale, so 300 lets the coarsest
        // row be one step off.
        QVERIFY2(std::abs(value - 16384) < 300, qPrintable(QString::number(value)));
    }

    // A recording cut short keeps the samples it has, and its header, which
    // promises more, is written anew rather than handed to a phone.
    void cutRecordingIsRewritten()
    {
        QByteArray cut = makeWav(1, 8000, 16, 800, [](int f, int) { return std::sin(f / 5.0) * 0.5; });
        // 800 samples take 1600 bytes; without the last 600 there are 1000 left, which is 500
        // whole samples.
        cut.chop(600);
        const QByteArray kept = phoneSound(cut, QStringLiteral("a.wav"));
        QVERIFY(kept != cut);
        // The samples after the 44-byte header must be the same bytes, so only the header may
        // differ.
        QCOMPARE(kept.mid(44), cut.mid(44));
        const DecodedSound sound = decodeSound(kept, QStringLiteral("a.wav"));
        QCOMPARE(sound.samples.size(), size_t(500));
        QVERIFY(phonePlays(sound));
    }

    // A float WAV may hold what no sound is: NaN becomes silence, an
    // infinity full scale, a sample past 1 is clipped.
    void floatsOutsideTheScaleAreTamed()
    {
        const float values[] = {std::nanf(""), INFINITY, -INFINITY, 2.5f, -0.25f};
        QByteArray samples(reinterpret_cast<const char*>(values), sizeof values);
        // writeWav is given the raw floats as 32-bit samples; changing the format code afterwards
        // makes a reader take the same bytes as floats.
        QByteArray wav = writeWav(WavSound{1, 8000, 32, samples});
        wav[20] = 3; // the format code: IEEE float
        const DecodedSound sound = decodeSound(phoneSound(wav, QStringLiteral("f.wav")), QStringLiteral("f.wav"));
        QCOMPARE(sound.wavPcmBits, 16);
        QCOMPARE(sound.samples.size(), size_t(5));
        // Positive full scale stops at 32767, because 32768 does not fit in 16 bits, while the
        // negative side reaches -32768.
        const int expected[] = {0, 32767, -32768, 32767, -8192};
        for (size_t i = 0; i < 5; ++i)
            QCOMPARE(sample16(sound, i), expected[i]);
    }

    void refusedWithWhatToConvertTo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray adpcm = makeWav(1, 8000, 16, 100, [](int, int) { return 0.0; });
        adpcm[20] = 2; // the format code: Microsoft ADPCM
        QByteArray cutMidi = tinyMidi();
        // The track still declares 12 bytes but only 9 are left.
        cutMidi.chop(3);
        QByteArray noData = makeWav(1, 8000, 8, 10, [](int, int) { return 0.0; });
        // The first 36 bytes are the RIFF header and the format chunk, so the data chunk is gone
        // altogether.
        noData.truncate(36);
        QByteArray hugeRate = makeWav(1, 8000, 16, 100, [](int, int) { return 0.0; });
        // The rate is stored lowest byte first in bytes 24 to 27. Setting the third adds 0x7f0000
        // to 8000, which makes 8331072 Hz.
        hugeRate[26] = 0x7f; // over 8 MHz
        QTest::newRow("MP3 header only") << "a.mp3" << QByteArray("ID3\x03\x00", 5);
        QTest::newRow("OGG signature only") << "a.ogg" << QByteArray("OggS");
        QTest::newRow("ADPCM code, PCM data") << "a.wav" << adpcm;
        QTest::newRow("8 MHz rate") << "a.wav" << hugeRate;
        QTest::newRow("text file") << "a.txt" << QByteArray("hello");
        // The bytes are a good WAV, so it is the name alone that gets this one refused.
        QTest::newRow("no suffix") << "wav" << makeWav(1, 8000, 8, 400, [](int, int) { return 0.0; });
        QTest::newRow("WAV without samples") << "a.wav" << noData;
        QTest::newRow("not RIFF") << "a.wav" << QByteArray("ID3\x03\x00 and more bytes here", 25);
        QTest::newRow("cut MIDI") << "a.mid" << cutMidi;
        // 14 bytes are the whole MThd chunk, with no track after it.
        QTest::newRow("MIDI header only") << "a.mid" << tinyMidi().left(14);
    }
    void refusedWithWhatToConvertTo()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        try {
            phoneSound(bytes, name);
            QFAIL("accepted");
        } catch (const KarventoError& e) {
            QVERIFY2(e.message().contains(name), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("Загружаются WAV, FLAC, OGG Vorbis, MP3 и MIDI (.mid)")),
                     qPrintable(e.message()));
        }
    }

    void soundNames()
    {
        // The rule for names is narrower than what can be loaded: A.MIDI loads above, yet a.WAV
        // and a.mp3 are no sound names. Spaces, quotes, folders, Cyrillic letters and an empty
        // base name are refused too.
        QVERIFY(isSoundFileName(QStringLiteral("coin.wav")));
        QVERIFY(isSoundFileName(QStringLiteral("Tune_2-a.mid")));
        for (const char* bad : {"монета.wav", "a b.wav", "a\".wav", "../a.wav", "a.WAV", "a.mp3", ".wav"})
            QVERIFY2(!isSoundFileName(QString::fromUtf8(bad)), bad);
    }
};

QTEST_GUILESS_MAIN(SoundFormatTest)
#include "sound_format.moc"

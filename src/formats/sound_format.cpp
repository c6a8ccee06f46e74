/*
 * Turns the bytes of a sound file into the bytes a project keeps. phoneSound picks the path by the
 * name's suffix: MIDI is only checked and passed on, while other sounds are decoded by libsndfile
 * to interleaved floats, mixed to mono, resampled if too fast, and written as a WAV that is
 * compared with the input. decodeSound bounds the channels and the rate, and phoneWav relies on
 * that when it divides by them. What cannot be used ends in a KarventoError.
 */
#include "formats/sound_format.h"

#include "model/errors.h"
#include "model/rounding.h"

#include <QRegularExpression>

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace karvento {

namespace {

// why is the rest of a sentence that begins with the file name. Both parts go in through one arg
// call, so a "%2" inside a file name stays as it is.
QString refusal(const QString& fileName, const QString& why)
{
    return QStringLiteral("Звук «%1» %2. Загружаются WAV, FLAC, OGG Vorbis, MP3 и MIDI (.mid): сохраните его "
                          "в одном из этих видов (в любом звуковом редакторе: «Сохранить как») и загрузите снова.")
        .arg(fileName, why);
}

// The suffixes of the files libsndfile reads and we offer.
const char* const sampledSuffixes[] = {"wav", "flac", "ogg", "oga", "mp3", "aif", "aiff"};

// The caller must make sure that four bytes exist at the offset. They are read as unsigned, since
// a plain char of 0x80 or more may be negative and would spill into the higher bits.
quint32 be32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint16 be16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] << 8 | p[1]);
}

void putLe32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

void putLe16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

} // namespace

QByteArray writeWav(const WavSound& sound)
{
    const int frame = sound.channels * sound.bitsPerSample / 8;
    QByteArray out;
    out.reserve(44 + sound.samples.size() + 1);
    out.append("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file, hence 36 of the 44 header bytes, and
    // counts the pad byte; the data size below does not. With 3 sample bytes the two are 40 and 3,
    // and the file is 48 bytes long.
    putLe32(out, quint32(36 + sound.samples.size() + (sound.samples.size() & 1)));
    out.append("WAVEfmt ");
    putLe32(out, 16);
    putLe16(out, 1);
    putLe16(out, quint16(sound.channels));
    putLe32(out, quint32(sound.sampleRate));
    putLe32(out, quint32(sound.sampleRate * frame));
    putLe16(out, quint16(frame));
    putLe16(out, quint16(sound.bitsPerSample));
    out.append("data");
    putLe32(out, quint32(sound.samples.size()));
    out.append(sound.samples);
    if (sound.samples.size() & 1)
        out.append('\0');
    return out;
}

namespace {

// libsndfile reads from the bytes in memory: the file was read once through
// the capped read, and a fuzzer feeds bytes too.
struct MemoryFile {
    // Borrowed, so the bytes must outlive the open SNDFILE that reads through this struct.
    const QByteArray* bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<MemoryFile*>(user)->bytes->size(); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t size = file->bytes->size();
    sf_count_t to = offset;
    if (whence == SEEK_CUR)
        to = file->at + offset;
    else if (whence == SEEK_END)
        to = size + offset;
    // The end itself is a valid position; a refused seek leaves the old one, so memoryRead can
    // subtract it from the size without going below zero.
    if (to < 0 || to > size)
        return -1;
    file->at = to;
    return to;
}

sf_count_t memoryRead(void* into, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, file->bytes->size() - file->at);
    std::memcpy(into, file->bytes->constData() + file->at, static_cast<size_t>(n));
    file->at += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

QString containerName(int format)
{
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64: return QStringLiteral("WAV");
    case SF_FORMAT_FLAC: return QStringLiteral("FLAC");
    case SF_FORMAT_OGG: return QStringLiteral("OGG");
    case SF_FORMAT_MPEG: return QStringLiteral("MP3");
    case SF_FORMAT_AIFF: return QStringLiteral("AIFF");
    default: return QStringLiteral("звук");
    }
}

// Gives 0 for WAVEX and RF64 too, although containerName calls them WAV, so phonePlays does not
// pass them and phoneWav writes them as 16-bit.
int plainWavBits(int format)
{
    if ((format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV)
        return 0;
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8: return 8;
    case SF_FORMAT_PCM_16: return 16;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32: return 32;
    default: return 0;
    }
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

DecodedSound decodeSound(const QByteArray& bytes, const QString& fileName)
{
    MemoryFile memory{&bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file)
        throw KarventoError(refusal(fileName, QStringLiteral("повреждён или записан в виде, который не читается")));
    DecodedSound sound;
    sound.container = containerName(info.format);
    sound.wavPcmBits = plainWavBits(info.format);
    // Checked before these numbers size anything: at the limits the cap below is 600 * 384000 * 64
    // = 14745600000 samples, which needs its 64-bit type, and a chunk is 262144 floats.
    if (info.channels < 1 || info.channels > 64 || info.samplerate < 1000 || info.samplerate > 384000) {
        throw KarventoError(refusal(fileName, QStringLiteral("записан в неподдерживаемом виде (%1 кан., %2 Гц)")
                                                  .arg(info.channels)
                                                  .arg(info.samplerate)));
    }
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    // The frame count in a header may lie (a recording cut short, a hostile
    // file): the samples are read until the decoder stops, within the cap.
    const qint64 maxSamples = qint64(maxSoundSeconds) * info.samplerate * info.channels;
    constexpr sf_count_t chunkFrames = 4096;
    std::vector<float> chunk(static_cast<size_t>(chunkFrames * info.channels));
    for (;;) {
        // got counts frames, not samples: a full stereo chunk is 4096 frames and 8192 floats. The
        // cap is checked before the chunk is added, so the stored samples do not grow past it.
        const sf_count_t got = sf_readf_float(file.get(), chunk.data(), chunkFrames);
        if (got <= 0)
            break;
        if (qint64(sound.samples.size()) + got * info.channels > maxSamples) {
            throw KarventoError(refusal(fileName, QStringLiteral("длиннее %1 минут: для игры нужен звук покороче")
                                                      .arg(maxSoundSeconds / 60)));
        }
        sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (sound.samples.empty())
        throw KarventoError(refusal(fileName, QStringLiteral("пуст (в нём нет ни одного отсчёта)")));
    return sound;
}

bool phonePlays(const DecodedSound& sound)
{
    return sound.channels == 1 && sound.sampleRate <= phone_wav::maxSampleRate
           && (sound.wavPcmBits == 8 || sound.wavPcmBits == 16);
}

WavSound phoneWav(const DecodedSound& sound)
{
    const size_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
    std::vector<float> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < sound.channels; ++c)
            sum += sound.samples[f * static_cast<size_t>(sound.channels) + static_cast<size_t>(c)];
        mono[f] = sum / static_cast<float>(sound.channels);
    }
    WavSound out;
    out.channels = 1;
    out.bitsPerSample = sound.wavPcmBits == 8 ? 8 : 16;
    // 22050 Hz stays as it is, while 44100 Hz becomes 16000 Hz.
    out.sampleRate = sound.sampleRate <= phone_wav::maxSampleRate ? sound.sampleRate : phone_wav::convertedSampleRate;
    if (out.sampleRate != sound.sampleRate) {
        // libsoxr's high quality: its low-pass filter keeps what lies above
        // the new rate's half from folding back as an audible alias.
        std::vector<float> resampled(static_cast<size_t>(double(frames) * out.sampleRate / sound.sampleRate) + 16);
        // The buffer has the expected length plus 16 spare frames: 44100 frames at 44100 Hz give
        // 16016 slots. done receives the number really written, and the vector is cut to it.
        size_t done = 0;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_error_t error = soxr_oneshot(sound.sampleRate, out.sampleRate, 1, mono.data(), frames, nullptr,
                                                resampled.data(), resampled.size(), &done, &io, &quality, nullptr);
        if (error)
            throw KarventoError(QStringLiteral("Звук не удалось пересчитать на %1 Гц: %2.")
                                    .arg(out.sampleRate)
                                    .arg(QString::fromUtf8(error)));
        resampled.resize(done);
        mono = std::move(resampled);
    }
    out.samples.reserve(qsizetype(mono.size()) * (out.bitsPerSample / 8));
    for (const float v : mono) {
        // A float file may hold NaN (silence then) or infinities (full scale).
        const double clamped = std::isnan(v) ? 0.0 : std::clamp(double(v), -1.0, 1.0);
        // 8-bit WAV samples are unsigned with silence at 128: -1 gives 0, 0.5 gives 192, and 1
        // gives 256, which is cut to 255.
        if (out.bitsPerSample == 8) {
            // libsndfile's own scale: PCM read as floats comes back unchanged.
            out.samples.append(char(std::clamp(roundHalfEven(clamped * 128.0) + 128, 0, 255)));
        } else {
            // Full scale 1.0 gives 32768, one more than a signed 16-bit sample holds, and is cut
            // to 32767; -1.0 fits as -32768. The low byte goes first, as WAV wants.
            const quint16 s = quint16(qint16(std::clamp(roundHalfEven(clamped * 32768.0), -32768, 32767)));
            out.samples.append(char(s & 0xff));
            out.samples.append(char(s >> 8));
        }
    }
    return out;
}

void checkMidi(const QByteArray& bytes, const QString& fileName)
{
    const QString damaged = QStringLiteral("повреждён или не является файлом MIDI");
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || be32(bytes, 4) != 6)
        throw KarventoError(refusal(fileName, damaged));
    const int format = be16(bytes, 8);
    const int tracks = be16(bytes, 10);
    if (format > 2 || tracks < 1)
        throw KarventoError(refusal(fileName, damaged));
    qsizetype at = 14;
    int found = 0;
    while (found < tracks) {
        if (at + 8 > bytes.size())
            throw KarventoError(refusal(fileName, damaged));
        const quint32 size = be32(bytes, at + 4);
        // The chunk size is compared with what remains after its 8-byte head, which the test above
        // proved not negative, so the position stays within the file.
        if (qsizetype(size) > bytes.size() - at - 8)
            throw KarventoError(refusal(fileName, damaged));
        // Chunks of other kinds are skipped without being counted: with 2 tracks announced and a
        // foreign chunk between them, the loop ends after three chunks.
        if (bytes.mid(at, 4) == "MTrk")
            ++found;
        at += 8 + qsizetype(size);
    }
}

SoundKind soundKindOf(const QString& fileName)
{
    const QString suffix = fileName.section(QLatin1Char('.'), -1).toLower();
    // Without a dot section returns the whole name, so a file called just "wav" would pass as a
    // WAV without this test.
    if (fileName.contains(QLatin1Char('.'))) {
        if (suffix == QLatin1String("mid") || suffix == QLatin1String("midi"))
            return SoundKind::Midi;
        for (const char* sampled : sampledSuffixes)
            if (suffix == QLatin1String(sampled))
                return SoundKind::Wav;
    }
    throw KarventoError(refusal(fileName, QStringLiteral("— не звуковой файл известного вида")));
}

QByteArray phoneSound(const QByteArray& bytes, const QString& fileName)
{
    if (soundKindOf(fileName) == SoundKind::Midi) {
        checkMidi(bytes, fileName);
        return bytes;
    }
    const DecodedSound sound = decodeSound(bytes, fileName);
    // Built even for a sound that already plays, as the comparison needs it: PCM values survive
    // phoneWav, so a playable file with a plain header comes out byte for byte the same.
    const QByteArray playable = writeWav(phoneWav(sound));
    // A playable file is kept as it is only when it is just the header and
    // its samples: a recording cut short (its header promising more), extra
    // chunks a phone may stumble on, are written anew.
    return phonePlays(sound) && playable == bytes ? bytes : playable;
}

FileFormat soundFileFormat()
{
    QString patterns;
    // soundKindOf goes by the same table, so the dialog offers what loads. Each pattern ends in a
    // space, which separates the last one from "*.mid".
    for (const char* sampled : sampledSuffixes)
        patterns += QStringLiteral("*.%1 ").arg(QLatin1String(sampled));
    return {QStringLiteral("звук (%1*.mid *.midi)").arg(patterns), QStringLiteral("wav")};
}

bool isSoundFileName(const QString& name)
{
    // 36 characters and the 4 of the suffix make the limit of 40. \z refuses a trailing line break
    // that $ would let through, and "Song.WAV" fails because case counts.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]{1,36}\\.(?:wav|mid)\\z"));
    return pattern.match(name).hasMatch();
}

} // namespace karvento

#include "formats/sound_format.h"

#include "model/errors.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace karvento {

namespace {

const char* const phoneFormats = "WAV (PCM, 8 или 16 бит, моно, до 22 кГц) или MIDI (.mid)";

QString refusal(const QString& fileName, const QString& why)
{
    return QStringLiteral("Звук «%1» %2. Телефон проигрывает только %3: сохраните его в одном из этих видов "
                          "(в любом звуковом редакторе: «Сохранить как», WAV PCM, моно) и загрузите снова.")
        .arg(fileName, why, QString::fromUtf8(phoneFormats));
}

quint32 le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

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

// One sample as a 16-bit value, whatever its stored width.
int sampleAt(const QByteArray& samples, qsizetype at, int bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(samples.constData() + at);
    switch (bytes) {
    case 1: return (int(p[0]) - 128) * 256;
    case 2: return int(qint16(quint16(p[0] | p[1] << 8)));
    default: return int(qint16(quint16(p[bytes - 2] | p[bytes - 1] << 8))); // the top 16 bits
    }
}

} // namespace

WavSound readWav(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        throw KarventoError(refusal(fileName, QStringLiteral("— не файл WAV")));
    WavSound sound;
    int format = 0;
    bool haveFormat = false, haveData = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // A damaged size may run past the end: the data chunk of a recording
        // cut short is taken as far as it goes, any other chunk must be whole.
        const qsizetype available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || qsizetype(size) > available)
                throw KarventoError(refusal(fileName, QStringLiteral("повреждён (неполное описание формата)")));
            format = le16(bytes, body);
            sound.channels = le16(bytes, body + 2);
            sound.sampleRate = int(std::min<quint32>(le32(bytes, body + 4), 1000000));
            sound.bitsPerSample = le16(bytes, body + 14);
            // The extensible format names its real format in its sub-format.
            if (format == 0xFFFE && size >= 26)
                format = le16(bytes, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw KarventoError(refusal(fileName, QStringLiteral("повреждён (звук до описания формата)")));
            sound.samples = bytes.mid(body, std::min<qsizetype>(size, available));
            haveData = true;
            break;
        }
        if (qsizetype(size) > available)
            break;
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        throw KarventoError(refusal(fileName, QStringLiteral("повреждён (нет описания формата или звука)")));
    if (format != 1)
        throw KarventoError(refusal(fileName, QStringLiteral("сжат (код формата %1), а не записан как PCM").arg(format)));
    if (sound.channels < 1 || sound.channels > 8 || sound.sampleRate < 1000
        || !(sound.bitsPerSample == 8 || sound.bitsPerSample == 16 || sound.bitsPerSample == 24
             || sound.bitsPerSample == 32))
        throw KarventoError(refusal(fileName, QStringLiteral("записан в неподдерживаемом виде (%1 кан., %2 Гц, %3 бит)")
                                                  .arg(sound.channels)
                                                  .arg(sound.sampleRate)
                                                  .arg(sound.bitsPerSample)));
    const int frame = sound.channels * sound.bitsPerSample / 8;
    sound.samples.truncate(sound.samples.size() - sound.samples.size() % frame);
    return sound;
}

QByteArray writeWav(const WavSound& sound)
{
    const int frame = sound.channels * sound.bitsPerSample / 8;
    QByteArray out;
    out.reserve(44 + sound.samples.size() + 1);
    out.append("RIFF");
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

bool phonePlays(const WavSound& sound)
{
    return sound.channels == 1 && sound.sampleRate <= phone_wav::maxSampleRate
           && (sound.bitsPerSample == 8 || sound.bitsPerSample == 16);
}

WavSound phoneWav(const WavSound& sound)
{
    const int width = sound.bitsPerSample / 8;
    const qsizetype frames = sound.samples.size() / (width * sound.channels);
    // Mono first, as 16-bit values.
    std::vector<int> mono(size_t(frames), 0);
    for (qsizetype f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < sound.channels; ++c)
            sum += sampleAt(sound.samples, (f * sound.channels + c) * width, width);
        mono[size_t(f)] = sum / sound.channels;
    }
    WavSound out;
    out.channels = 1;
    out.bitsPerSample = sound.bitsPerSample == 8 ? 8 : 16;
    out.sampleRate = sound.sampleRate <= phone_wav::maxSampleRate ? sound.sampleRate : phone_wav::convertedSampleRate;
    // Linear interpolation between the neighbouring samples; going down from
    // 44.1 kHz to 16 kHz a proper filter would be cleaner, but the phone's
    // speaker cannot tell.
    const qsizetype outFrames = out.sampleRate == sound.sampleRate
                                    ? frames
                                    : qsizetype(double(frames) * out.sampleRate / sound.sampleRate);
    out.samples.reserve(outFrames * (out.bitsPerSample / 8));
    for (qsizetype i = 0; i < outFrames; ++i) {
        const double pos = double(i) * sound.sampleRate / out.sampleRate;
        const qsizetype left = std::min<qsizetype>(qsizetype(pos), frames - 1);
        const qsizetype right = std::min<qsizetype>(left + 1, frames - 1);
        const double part = pos - double(left);
        const int value = int(mono[size_t(left)] * (1.0 - part) + mono[size_t(right)] * part);
        if (out.bitsPerSample == 8) {
            out.samples.append(char(std::clamp(value / 256 + 128, 0, 255)));
        } else {
            const quint16 v = quint16(qint16(std::clamp(value, -32768, 32767)));
            out.samples.append(char(v & 0xff));
            out.samples.append(char(v >> 8));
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
        if (qsizetype(size) > bytes.size() - at - 8)
            throw KarventoError(refusal(fileName, damaged));
        if (bytes.mid(at, 4) == "MTrk")
            ++found;
        at += 8 + qsizetype(size);
    }
}

SoundKind soundKindOf(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return SoundKind::Wav;
    if (fileName.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".midi"), Qt::CaseInsensitive))
        return SoundKind::Midi;
    throw KarventoError(refusal(fileName, QStringLiteral("— не WAV и не MIDI (MP3, OGG и другие сжатые виды телефон "
                                                         "не проигрывает)")));
}

QByteArray phoneSound(const QByteArray& bytes, const QString& fileName)
{
    if (soundKindOf(fileName) == SoundKind::Midi) {
        checkMidi(bytes, fileName);
        return bytes;
    }
    const WavSound sound = readWav(bytes, fileName);
    if (sound.samples.isEmpty())
        throw KarventoError(refusal(fileName, QStringLiteral("пуст (в нём нет ни одного отсчёта)")));
    return phonePlays(sound) ? bytes : writeWav(phoneWav(sound));
}

FileFormat soundFileFormat()
{
    return {QStringLiteral("звук (*.wav *.mid)"), QStringLiteral("wav")};
}

bool isSoundFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]{1,36}\\.(?:wav|mid)\\z"));
    return pattern.match(name).hasMatch();
}

} // namespace karvento

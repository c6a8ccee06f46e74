// A sound file from arbitrary bytes through what an import does to it
// (libsndfile's reading, the mix-down and libsoxr's resampling, the MIDI
// check, the WAV writer): a KarventoError or a phone's sound, never a crash, a
// hang or an allocation the file's size does not justify. The first byte
// picks the name's suffix, so each reader gets its share of the inputs.
#include "formats/sound_format.h"
#include "model/errors.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const char* const names[] = {"fuzz.wav", "fuzz.mid", "fuzz.mp3", "fuzz.ogg", "fuzz.flac", "fuzz.aiff"};
    const QString name = QLatin1String(names[data[0] % (sizeof names / sizeof names[0])]);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        phoneSound(bytes, name);
    } catch (const KarventoError&) {
    }
    return 0;
}

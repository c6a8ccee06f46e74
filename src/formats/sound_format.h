// Sounds a phone can play: WAV with PCM samples (8 or 16 bit, mono, at most
// 22 kHz) and standard MIDI files. Any other sound libsndfile reads (WAV of
// any encoding, FLAC, OGG Vorbis, MP3, AIFF) is converted here: mixed down to
// mono, resampled behind an anti-aliasing filter (libsoxr), written as 16-bit
// PCM WAV. What nothing reads is refused with a message saying what to save it as.
#pragma once

#include "formats/file_format.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvento {

// What a project keeps a sound as.
enum class SoundKind { Wav, Midi };

// A PCM WAV to be written: samples as stored (little endian, channels
// interleaved; 8-bit samples unsigned).
struct WavSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray samples;
};

// The limits of a phone's WAV player.
namespace phone_wav {
constexpr int maxSampleRate = 22050;
constexpr int convertedSampleRate = 16000; // what a faster recording is resampled to
} // namespace phone_wav

// A sound as libsndfile decodes it.
struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    // Bits of integer PCM samples (8 or 16 …) in a plain WAV, 0 for any other
    // container or encoding (float, ADPCM, FLAC, Vorbis, MP3 …).
    int wavPcmBits = 0;
    QString container; // as a user knows it: "WAV", "FLAC", "OGG", "MP3" …
    std::vector<float> samples; // -1..1, channels interleaved
};

// Decodes a sound file from its bytes. A file libsndfile cannot read, an
// empty one, one of absurd rate or channel count or longer than
// maxSoundSeconds raises KarventoError naming fileName.
DecodedSound decodeSound(const QByteArray& bytes, const QString& fileName);
constexpr int maxSoundSeconds = 600;

// A canonical 44-byte-header WAV file of the sound.
QByteArray writeWav(const WavSound& sound);
// Whether a phone plays the decoded file's kind of sound: PCM WAV, 8 or 16
// bit, mono, at most 22 kHz.
bool phonePlays(const DecodedSound& sound);
// The sound made playable: mono (channels averaged), at most 22 kHz (a
// faster one resampled to 16 kHz by libsoxr), 8-bit PCM staying 8-bit and
// everything else 16-bit. 8- and 16-bit PCM keep their sample values.
WavSound phoneWav(const DecodedSound& sound);

// Checks a standard MIDI file: the "MThd" header of 6 bytes, formats 0..2,
// and as many "MTrk" chunks as the header says, each within the file.
// Raises KarventoError naming fileName.
void checkMidi(const QByteArray& bytes, const QString& fileName);

// What the file becomes in a project by its name's suffix (.mid and .midi
// stay MIDI; .wav, .flac, .ogg, .oga, .mp3, .aif, .aiff become WAV), or
// KarventoError naming the formats that load.
SoundKind soundKindOf(const QString& fileName);

// The bytes to keep in a project for the file: a MIDI file and a playable WAV
// of just a header and samples as they are, any other sound converted by
// phoneWav. A file nothing
// can read raises KarventoError saying what to save it as.
QByteArray phoneSound(const QByteArray& bytes, const QString& fileName);

// "звук (*.wav *.mp3 *.ogg …)": every file soundKindOf takes.
FileFormat soundFileFormat();

// Whether name may name a sound in the game: ASCII letters, digits, "_" and
// "-" before ".wav" or ".mid", at most 40 characters; the game loads it as
// "/name" from its JAR and the event code quotes it.
bool isSoundFileName(const QString& name);

} // namespace karvento

// Sounds a phone can play: WAV with PCM samples (8 or 16 bit, mono, at most
// 22 kHz) and standard MIDI files. What a phone refuses is either converted
// here (PCM of other shapes: mixed down to mono, resampled, cut to 16 bit) or
// refused with a message saying what to save it as.
#pragma once

#include "formats/file_format.h"

#include <QByteArray>
#include <QString>

namespace karvento {

enum class SoundKind { Wav, Midi };

// The facts of a PCM WAV file, and its samples as stored (little endian,
// channels interleaved; 8-bit samples unsigned).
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

// Reads a RIFF WAVE file with PCM samples (format 1, or the extensible
// format carrying PCM); anything else raises KarventoError naming fileName.
WavSound readWav(const QByteArray& bytes, const QString& fileName);
// A canonical 44-byte-header WAV file of the sound.
QByteArray writeWav(const WavSound& sound);
// Whether a phone plays the sound as it is.
bool phonePlays(const WavSound& sound);
// The sound made playable: mono (channels averaged), at most 22 kHz (a
// faster one resampled to 16 kHz), 8 or 16 bit (wider samples cut to 16).
WavSound phoneWav(const WavSound& sound);

// Checks a standard MIDI file: the "MThd" header of 6 bytes, formats 0..2,
// and as many "MTrk" chunks as the header says, each within the file.
// Raises KarventoError naming fileName.
void checkMidi(const QByteArray& bytes, const QString& fileName);

// The sound file by its name's suffix (.wav or .mid), or KarventoError with
// what to convert it to (MP3, OGG and anything else).
SoundKind soundKindOf(const QString& fileName);

// The bytes to keep in a project for the file: a playable WAV or a MIDI
// file as they are, another PCM WAV converted by phoneWav. Anything a phone
// cannot play raises KarventoError saying what to save it as.
QByteArray phoneSound(const QByteArray& bytes, const QString& fileName);

// "звук (*.wav *.mid)"
FileFormat soundFileFormat();

// Whether name may name a sound in the game: ASCII letters, digits, "_" and
// "-" before ".wav" or ".mid", at most 40 characters; the game loads it as
// "/name" from its JAR and the event code quotes it.
bool isSoundFileName(const QString& name);

} // namespace karvento

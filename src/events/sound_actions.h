// The values of the sound column's actions: the sound file a «звук» or
// «музыка» entry plays, and the note, length and volume of a «тон». An
// action keeps one value for them (ActionParams::sound): the file name, or a
// tone as "note,ms,volume", which is how the game's Sounds.tone takes it.
#pragma once

#include "events/catalogue_builder.h"

#include <QString>

#include <optional>

namespace karvento {

struct ToneSettings {
    int note = 60;    // MIDI note: 60 is the C in the middle of the piano
    int ms = 200;     // length
    int volume = 80;  // 0..100
};

namespace tone_limits {
constexpr int maxNote = 127;
constexpr int minMs = 1;
constexpr int maxMs = 9999;
constexpr int maxVolume = 100;
} // namespace tone_limits

QString toneValue(const ToneSettings& tone);
// The settings of "note,ms,volume" within the limits, or nothing.
std::optional<ToneSettings> parseTone(const QString& value);

// Fills the sound slots from an action's sound value: the file (SoundFile),
// the tone (Tone) and the tone in words (ToneText).
void fillSoundValues(PieceValues& values, const QString& sound);

// The sound value an action's Java fragment carries: the quoted file of
// Sounds.play or Sounds.music, the numbers of Sounds.tone; empty for others.
QString soundValueOfCode(const QString& code);

// What the game's code may hold in the sound slots (code_recognition).
QString soundFilePattern();
QString tonePattern();

} // namespace karvento

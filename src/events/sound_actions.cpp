/*
 * Converts an action's sound value between its text, ToneSettings, the catalogue's slots and the
 * Java fragment. One text serves files and tones alike; parseTone tells which it is.
 */
#include "events/sound_actions.h"

#include <QRegularExpression>

namespace karvento {

QString toneValue(const ToneSettings& tone)
{
    return QStringLiteral("%1,%2,%3").arg(tone.note).arg(tone.ms).arg(tone.volume);
}

std::optional<ToneSettings> parseTone(const QString& value)
{
    static const QRegularExpression shape(QStringLiteral("\\A(" "[0-9]{1,3}" "),([0-9]{1,4}),([0-9]{1,3})\\z"));
    const QRegularExpressionMatch m = shape.match(value);
    if (!m.hasMatch())
        return std::nullopt;
    const ToneSettings tone{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    // "128,200,80" and "60,0,80" have the right shape but fail here. maxMs needs no test, since
    // four digits end at 9999.
    if (tone.note > tone_limits::maxNote || tone.ms < tone_limits::minMs || tone.volume > tone_limits::maxVolume)
        return std::nullopt;
    // Leading zeros would give a second spelling of the same tone.
    if (toneValue(tone) != value)
        return std::nullopt;
    // "060,200,80" does not get this far: toneValue writes it back as "60,200,80".
    return tone;
}

void fillSoundValues(PieceValues& values, const QString& sound)
{
    // Both slots take the same text; ToneText is set only for a tone.
    values[Slot::SoundFile] = sound;
    values[Slot::Tone] = sound;
    if (const std::optional<ToneSettings> tone = parseTone(sound))
        values[Slot::ToneText] =
            QStringLiteral("нота %1, %2 мс, громкость %3").arg(tone->note).arg(tone->ms).arg(tone->volume);
}

QString soundValueOfCode(const QString& code)
{
    // The sole capturing group is the value: {Sounds.play("jump.wav");} gives jump.wav.
    static const QRegularExpression file(QStringLiteral("\\A\\{Sounds\\.(?:play|music)\\(\"(")
                                         + soundFilePattern() + QStringLiteral(")\"\\);\\}\\z"));
    static const QRegularExpression tone(QStringLiteral("\\A\\{Sounds\\.tone\\((") + tonePattern()
                                         + QStringLiteral(")\\);\\}\\z"));
    if (const QRegularExpressionMatch m = file.match(code); m.hasMatch())
        return m.captured(1);
    if (const QRegularExpressionMatch m = tone.match(code); m.hasMatch())
        return m.captured(1);
    return QString();
}

QString soundFilePattern()
{
    return QStringLiteral("[A-Za-z0-9_-]{1,36}\\.(?:wav|mid)");
}

QString tonePattern()
{
    // Spells out 0..127, 1..9999 and 0..100 without leading zeros, the same tones parseTone
    // accepts.
    return QStringLiteral("(?:12[0-7]|1[01][0-9]|[1-9]?[0-9]),(?:[1-9][0-9]{0,3}),(?:100|[1-9]?[0-9])");
}

} // namespace karvento

/*
 * Turns a JAR's size in bytes into a warning for the user, or into nothing.
 */
#include "game_build/jar_size_note.h"

namespace karvento {

QString jarSizeNote(qint64 jarBytes)
{
    const QString smaller = QStringLiteral("Сделать игру меньше помогут более короткие звуки (WAV 8 кГц, 8 бит) или "
                                           "MIDI вместо WAV, и меньше картинок.");
    // The larger limit is tested first. Both comparisons are strict: exactly 131072 bytes gets the
    // 64 KB text.
    if (jarBytes > jar_limits::manyPhones)
        return QStringLiteral("Игра больше 128 КБ: многие телефоны не установят её. ") + smaller;
    if (jarBytes > jar_limits::olderPhones)
        return QStringLiteral("Игра больше 64 КБ: многие старые телефоны не установят её. ") + smaller;
    return QString();
}

} // namespace karvento

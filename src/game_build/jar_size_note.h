// What the size of a phone's JAR means to the user: many older phones refuse
// to install a game over 64 KB, and some over 128 KB. Sounds are what grows a
// game past them most often.
#pragma once

#include <QString>

namespace karvento {

namespace jar_limits {
constexpr qint64 olderPhones = 64 * 1024;
constexpr qint64 manyPhones = 128 * 1024;
} // namespace jar_limits

// Empty up to 64 KB; past it, a sentence saying which phones may refuse the
// game and what makes it smaller.
QString jarSizeNote(qint64 jarBytes);

} // namespace karvento

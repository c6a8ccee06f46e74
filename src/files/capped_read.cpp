/*
 * Reads an open file piece by piece into one buffer.
 */
#include "files/capped_read.h"

#include <algorithm>

namespace karvento {

QByteArray readAtMost(QFileDevice& file, qint64 maxBytes)
{
    QByteArray bytes;
    bytes.reserve(std::min(file.size(), maxBytes) + 1);
    constexpr qint64 chunk = 64 * 1024;
    while (bytes.size() <= maxBytes) {
        // With a cap of 10 and 8 bytes held, at most 3 more are requested, giving 11.
        const QByteArray more = file.read(std::min(chunk, maxBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return bytes;
}

} // namespace karvento

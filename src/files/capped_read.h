// Reading a whole file that a cap bounds.
#pragma once

#include <QByteArray>
#include <QFileDevice>

namespace karvento {

// The bytes of an open file, up to maxBytes + 1 (one past the cap tells the
// caller the file grew past it). Reading asks for the file's size, not the cap:
// a buffer of the cap for every small file cost more than the reading itself.
QByteArray readAtMost(QFileDevice& file, qint64 maxBytes);

} // namespace karvento

// What the warm toolchain and the preview's JVM share: a child process the
// program keeps, spoken to over its standard input and output, which are one
// end of a private socket pair. No port, so no other program instance can
// reach it; it ends when the program closes its end, on exit or on a crash.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace karvento {

struct KeptChild {
    pid_t pid = 0;
    int fd = -1;    // this program's end of the socket pair
    int errFd = -1; // the child's standard error, when asked for
};

// Starts arguments (the program's path first). Its standard error goes to a
// pipe read through errFd when keepErrors, else to /dev/null. Nothing when
// it could not start.
std::optional<KeptChild> startKeptChild(const QStringList& arguments, bool keepErrors);

// Writes all of bytes; false when the child has gone. A socket pair rather
// than pipes: writing to a child that died fails (MSG_NOSIGNAL) instead of
// raising a SIGPIPE that would end this program.
bool sendToChild(int fd, const QByteArray& bytes);

// After its end was closed: waits up to 2 s for the child to end by itself
// (skipped with kill), then kills it, and reaps it either way.
void endKeptChild(pid_t pid, bool kill);

} // namespace karvento

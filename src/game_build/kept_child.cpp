/*
 * Starts a child process joined to this one by a socket pair, sends it bytes, and ends it. The
 * caller owns the returned pid and descriptors: it closes its end of the pair first and then calls
 * endKeptChild, since a child that waits for the end of its input would otherwise use up the whole
 * grace period.
 */
#include "game_build/kept_child.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace karvento {

std::optional<KeptChild> startKeptChild(const QStringList& arguments, bool keepErrors)
{
    // Owns the bytes that argv points into. It is filled completely before any pointer is taken,
    // as growing it could move the strings.
    std::vector<QByteArray> storage;
    for (const QString& a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pair[2];
    // Close-on-exec keeps the child from inheriting the parent's end, which would hide the end of
    // input from it. The dup2 copies below do not carry the flag.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return std::nullopt;
    int errors[2] = {-1, -1};
    if (keepErrors && ::pipe2(errors, O_CLOEXEC) != 0) {
        ::close(pair[0]);
        ::close(pair[1]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
    if (keepErrors)
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program is taken by its path, with no search in PATH. The result is an error number, 0
    // for success.
    const int spawned = ::posix_spawn(&pid, storage.front().constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    // While this process held the write end, reading errFd would never reach the end.
    if (keepErrors)
        ::close(errors[1]);
    if (spawned != 0) {
        ::close(pair[0]);
        if (keepErrors)
            ::close(errors[0]);
        return std::nullopt;
    }
    return KeptChild{pid, pair[0], errors[0]};
}

bool sendToChild(int fd, const QByteArray& bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, so the loop goes on from what was accepted.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

void endKeptChild(pid_t pid, bool kill)
{
    if (pid <= 0)
        return;
    if (!kill) {
        // The end of its input ends a JVM within moments.
        const QDeadlineTimer deadline(2000);
        // 0 means still running; once the child has ended, this call also reaps it. Polled every
        // 20 ms.
        while (::waitpid(pid, nullptr, WNOHANG) == 0) {
            if (deadline.hasExpired()) {
                kill = true;
                break;
            }
            ::usleep(20000);
        }
        if (!kill)
            return;
    }
    ::kill(pid, SIGKILL);
    // Without this wait the killed child would stay a zombie; a signal may interrupt it, hence the
    // loop.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace karvento

#include "game_build/preview_host.h"

#include "files/program_folder.h"
#include "model/build_control.h"
#include "game_build/desktop_preview.h"
#include "game_build/kept_child.h"
#include "model/errors.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace karvento {

namespace {

// Compiling a whole game at full capacity takes a while on a slow machine.
constexpr int answerTimeoutMs = 300000;
constexpr int hideTimeoutMs = 10000;
// Enough of the end of what the JVM printed to tell why it went.
constexpr qsizetype keptErrorBytes = 16384;

} // namespace

PreviewHost::~PreviewHost()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    stop(false);
}

PreviewHost& PreviewHost::forThisProgram()
{
    static PreviewHost host;
    return host;
}

pid_t PreviewHost::processId() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return pid_;
}

int PreviewHost::starts() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return starts_;
}

void PreviewHost::stop(bool kill)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (errFd_ >= 0)
        ::close(errFd_);
    errFd_ = -1;
    buffer_.clear();
    endKeptChild(pid_, kill);
    pid_ = 0;
}

void PreviewHost::start(const ProgramFolder& folder)
{
    const QString java = previewJava();
    const QString jar = midpJar(folder);
    if (!QFileInfo::exists(jar))
        throw KarventoError(QStringLiteral("Не найдена библиотека телефона «%1».").arg(jar));

    // The serial collector: a window and a game need no more threads on a small machine.
    const QStringList arguments{java, QStringLiteral("-XX:+UseSerialGC"), jvmHomeOption(), QStringLiteral("-cp"), jar,
                                QStringLiteral("karvento.runner.PreviewService")};
    // Its standard error only says why a JVM could not start or went; the
    // service itself prints nothing there.
    const std::optional<KeptChild> child = startKeptChild(arguments, true);
    if (!child)
        throw KarventoError(QStringLiteral("Не удалось запустить «%1».").arg(java));
    pid_ = child->pid;
    fd_ = child->fd;
    errFd_ = child->errFd;
    errors_.clear();
    gone_ = false;
    display_ = qgetenv("DISPLAY");
    ++starts_;
}

bool PreviewHost::send(const QByteArray& request)
{
    if (!sendToChild(fd_, request)) {
        gone_ = true;
        return false;
    }
    return true;
}

bool PreviewHost::fill(int waitMs, const BuildControl* control)
{
    char chunk[65536];
    if (control && control->cancelled()) {
        stop(true);
        control->throwIfCancelled();
    }
    pollfd p[2] = {{fd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    const int ready = ::poll(p, errFd_ >= 0 ? 2 : 1, waitMs);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true; // nothing yet: the caller checks its deadline and asks again
    if (errFd_ >= 0 && (p[1].revents & (POLLIN | POLLHUP))) {
        const ssize_t n = ::read(errFd_, chunk, sizeof chunk);
        if (n > 0) {
            errors_.append(chunk, n);
            if (errors_.size() > keptErrorBytes)
                errors_.remove(0, errors_.size() - keptErrorBytes);
        } else if (n == 0) {
            ::close(errFd_);
            errFd_ = -1;
        }
    }
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            return true;
        if (n <= 0) {
            gone_ = true;
            return false;
        }
        buffer_.append(chunk, n);
    }
    return true;
}

bool PreviewHost::readLine(QByteArray* line, int timeoutMs, const BuildControl* control)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end >= 0) {
            *line = buffer_.left(end);
            buffer_.remove(0, end + 1);
            return true;
        }
        if (deadline.hasExpired() || !fill(100, control))
            return false;
    }
}

bool PreviewHost::readBytes(qint64 wanted, QByteArray* bytes, const BuildControl* control)
{
    while (buffer_.size() < wanted) {
        if (!fill(100, control))
            return false;
    }
    *bytes = buffer_.left(wanted);
    buffer_.remove(0, wanted);
    return true;
}

QString PreviewHost::deathMessage()
{
    // What it printed while going still comes in after its answers stopped.
    while (errFd_ >= 0) {
        pollfd p{errFd_, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            break;
        char chunk[4096];
        const ssize_t n = ::read(errFd_, chunk, sizeof chunk);
        if (n <= 0)
            break;
        errors_.append(chunk, n);
    }
    int status = 0;
    const bool ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
    if (ended)
        pid_ = 0;
    stop(true);
    const QString printed = QString::fromUtf8(errors_.right(keptErrorBytes)).trimmed();
    if (!printed.isEmpty())
        return previewFailureMessage(printed);
    return QStringLiteral("Окно просмотра закрылось, не показав игру (код завершения %1).")
        .arg(ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

void PreviewHost::play(const QString& projectDir, const ProgramFolder& folder, const QStringList& sources, int width,
                       int height, const BuildControl* control, const QString& firstFrameShot)
{
    QStringList options = previewOptions(projectDir, sources, width, height);
    if (!firstFrameShot.isEmpty())
        options << QStringLiteral("--shot") << firstFrameShot;
    QByteArray request = QByteArrayLiteral("play ") + QByteArray::number(options.size()) + '\n';
    for (const QString& o : options) {
        // One option a line: a path with a line break in it cannot be said.
        if (o.contains(QLatin1Char('\n')) || o.contains(QLatin1Char('\r')))
            throw KarventoError(QStringLiteral("Путь «%1» содержит перевод строки: просмотр его не откроет.").arg(o));
        request += o.toUtf8() + '\n';
    }

    const std::lock_guard<std::mutex> lock(mutex_);
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) {
        // It died since the last preview (or was killed): reaped, and started anew.
        pid_ = 0;
        stop(true);
    }
    // A window on a display that went away cannot come back on another.
    if (pid_ > 0 && qgetenv("DISPLAY") != display_)
        stop(false);
    // A JVM that served earlier previews may have died a moment ago, before
    // it could be reaped: then one new JVM is asked before anything is said.
    bool fresh = pid_ <= 0;
    if (fresh)
        start(folder);
    QByteArray head;
    for (;;) {
        if (send(request) && readLine(&head, answerTimeoutMs, control))
            break;
        if (!gone_ && fd_ >= 0) {
            // Still there, and no answer: a game that never shows.
            stop(true);
            throw KarventoError(QStringLiteral("Окно просмотра не показало игру за пять минут."));
        }
        if (fresh)
            throw KarventoError(deathMessage());
        stop(true);
        start(folder);
        fresh = true;
    }
    if (head == "started")
        return;
    static const QRegularExpression failed(QStringLiteral("^failed (\\d+)$"));
    const QRegularExpressionMatch m = failed.match(QString::fromLatin1(head));
    QByteArray text;
    if (!m.hasMatch() || !readBytes(m.captured(1).toLongLong(), &text, control)) {
        stop(true);
        throw KarventoError(QStringLiteral("Окно просмотра ответило непонятно: «%1».").arg(QString::fromUtf8(head)));
    }
    throw KarventoError(previewFailureMessage(QString::fromUtf8(text).trimmed()));
}

void PreviewHost::hide()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (pid_ <= 0)
        return;
    QByteArray answer;
    if (!send(QByteArrayLiteral("hide\n")) || !readLine(&answer, hideTimeoutMs, nullptr) || answer != "hidden")
        stop(true);
}

} // namespace karvento

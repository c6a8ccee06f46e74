#include "game_build/warm_toolchain.h"

#include "files/program_folder.h"
#include "model/build_control.h"
#include "game_build/desktop_preview.h"
#include "game_build/kept_child.h"
#include "model/file_names.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace karvento {

namespace {

const QByteArray readyLine = QByteArrayLiteral("karvento-toolchain ready");
// A JVM that has not loaded both tools by then is taken as unable to.
constexpr int startTimeoutMs = 60000;

QStringList jarsNamedBy(const QString& command)
{
    const QString script = QStandardPaths::findExecutable(command);
    QFile file(script);
    if (script.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > 65536)
        return {};
    static const QRegularExpression jar(QStringLiteral("(/[^\\s\"':=]+\\.jar)"));
    QStringList jars;
    for (auto it = jar.globalMatch(QString::fromLocal8Bit(file.readAll())); it.hasNext();) {
        const QString path = it.next().captured(1);
        if (QFileInfo(path).isFile() && !jars.contains(path))
            jars << path;
    }
    return jars;
}

} // namespace

QStringList phoneToolJars()
{
    const QStringList compiler = jarsNamedBy(QStringLiteral("ecj"));
    const QStringList shrinker = jarsNamedBy(QStringLiteral("proguard"));
    if (compiler.isEmpty() || shrinker.isEmpty())
        return {};
    return compiler + shrinker;
}

WarmToolchain::~WarmToolchain()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    stop(false);
}

WarmToolchain& WarmToolchain::forThisProgram()
{
    static WarmToolchain toolchain;
    return toolchain;
}

pid_t WarmToolchain::processId() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return pid_;
}

int WarmToolchain::starts() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return starts_;
}

void WarmToolchain::stop(bool kill)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    endKeptChild(pid_, kill);
    pid_ = 0;
}

bool WarmToolchain::fill(const BuildControl* control)
{
    char chunk[65536];
    for (;;) {
        if (control && control->cancelled()) {
            stop(true);
            control->throwIfCancelled();
        }
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            return true; // nothing yet: the caller checks its deadline and asks again
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer_.append(chunk, n);
        return true;
    }
}

bool WarmToolchain::readLine(QByteArray* line, const BuildControl* control)
{
    // A null line is the start's ready line, which has a deadline; a request
    // waits as long as the tool works.
    const QDeadlineTimer deadline = line->isNull() ? QDeadlineTimer(startTimeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end >= 0) {
            *line = buffer_.left(end);
            buffer_.remove(0, end + 1);
            return true;
        }
        if (deadline.hasExpired() || !fill(control))
            return false;
    }
}

bool WarmToolchain::readBytes(qint64 wanted, QByteArray* bytes, const BuildControl* control)
{
    while (buffer_.size() < wanted) {
        if (!fill(control))
            return false;
    }
    *bytes = buffer_.left(wanted);
    buffer_.remove(0, wanted);
    return true;
}

bool WarmToolchain::start(const ProgramFolder& folder, const BuildControl* control)
{
    const QString java = findJavaTool(QStringLiteral("java"));
    const QString server = joinPath(joinPath(folder.root(), QStringLiteral("midp")), QStringLiteral("toolchain.jar"));
    const QStringList tools = phoneToolJars();
    if (java.isEmpty() || !QFileInfo(server).isFile() || tools.isEmpty())
        return false;

    // The serial collector: one JVM for a few requests needs no more threads on a small machine.
    QStringList arguments{java, QStringLiteral("-XX:+UseSerialGC"), jvmHomeOption(), QStringLiteral("-cp"), server,
                          QStringLiteral("karvento.toolchain.ToolchainServer")};
    arguments += tools;
    const std::optional<KeptChild> child = startKeptChild(arguments, false);
    if (!child)
        return false;
    pid_ = child->pid;
    fd_ = child->fd;
    ++starts_;
    QByteArray line; // null: the start's deadline applies
    if (!readLine(&line, control) || line != readyLine) {
        stop(true);
        return false;
    }
    return true;
}

std::optional<ToolRun> WarmToolchain::run(Tool tool, const QStringList& arguments, const ProgramFolder& folder,
                                          const BuildControl* control)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    QByteArray request = tool == Tool::Compiler ? QByteArrayLiteral("compile ") : QByteArrayLiteral("shrink ");
    request += QByteArray::number(arguments.size()) + '\n';
    for (const QString& a : arguments) {
        // One argument a line: a name with a line break in it goes the old way.
        if (a.contains(QLatin1Char('\n')) || a.contains(QLatin1Char('\r')))
            return std::nullopt;
        request += a.toUtf8() + '\n';
    }

    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) {
        // It died since the last request (or was killed): reaped, and started anew.
        pid_ = 0;
        stop(true);
    }
    if (pid_ <= 0 && !start(folder, control))
        return std::nullopt;

    if (!sendToChild(fd_, request)) {
        stop(true);
        return std::nullopt;
    }

    QByteArray head(""); // not null: a request waits as long as the tool works
    static const QRegularExpression answer(QStringLiteral("^done (-?\\d+) (\\d+)$"));
    if (!readLine(&head, control)) {
        stop(true);
        return std::nullopt;
    }
    const QRegularExpressionMatch m = answer.match(QString::fromLatin1(head));
    QByteArray printed;
    if (!m.hasMatch() || !readBytes(m.captured(2).toLongLong(), &printed, control)) {
        stop(true);
        return std::nullopt;
    }
    ToolRun result;
    result.exitCode = m.captured(1).toInt();
    result.output = QString::fromUtf8(printed);
    // A request the server itself could not carry out (exit 2) goes the old way too.
    if (result.exitCode == 2)
        return std::nullopt;
    return result;
}

} // namespace karvento

// The phone build's compiler (ecj) and shrinker (ProGuard) in one JVM that
// stays up between builds (midp/toolchain.jar, karvento.toolchain.ToolchainServer):
// a JVM's start and the loading of both tools cost more than their work on a
// game. The JVM is this program's child, talking over its standard input and
// output only, so no other program instance can reach it; it ends when this
// program closes its end (on exit, or on a crash, the same). When it cannot
// start, the caller runs the tools as processes of their own, as before.
#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <sys/types.h>

namespace karvento {

class BuildControl;
class ProgramFolder;

// What a tool printed and how it ended (0 for success, as its program would exit).
struct ToolRun {
    int exitCode = 0;
    QString output;
};

class WarmToolchain {
public:
    enum class Tool { Compiler, Shrinker };

    WarmToolchain() = default;
    // Closes the JVM's input, which ends it; one that lingers is killed.
    ~WarmToolchain();
    WarmToolchain(const WarmToolchain&) = delete;
    WarmToolchain& operator=(const WarmToolchain&) = delete;

    // The one of this program, kept for its life.
    static WarmToolchain& forThisProgram();

    // Runs the tool with its command-line arguments in the JVM, starting it on
    // first need and again when it died. Nothing (and the JVM left stopped)
    // when it cannot start or dies during the request: the caller runs the
    // tool as a process. A cancel through control kills the JVM at once and
    // raises KarventoError; the next request starts a new one.
    std::optional<ToolRun> run(Tool tool, const QStringList& arguments, const ProgramFolder& folder,
                               const BuildControl* control = nullptr);

    // The running JVM's process id, 0 when none runs; and how many JVMs this
    // object has started.
    pid_t processId() const;
    int starts() const;

private:
    bool start(const ProgramFolder& folder, const BuildControl* control);
    void stop(bool kill);
    // Reads until buffer_ holds a line or wanted bytes; false when the JVM is gone.
    bool readLine(QByteArray* line, const BuildControl* control);
    bool readBytes(qint64 wanted, QByteArray* bytes, const BuildControl* control);
    bool fill(const BuildControl* control);

    mutable std::mutex mutex_;
    pid_t pid_ = 0;
    int fd_ = -1;
    int starts_ = 0;
    QByteArray buffer_;
};

// The jars of ecj and ProGuard as Debian's ecj and proguard commands name
// them (their wrapper scripts), both found or nothing.
QStringList phoneToolJars();

} // namespace karvento

// The preview window's JVM, kept for the program's life
// (karvento.runner.PreviewService in midp.jar): a JVM's start, its window
// toolkit and a cold compiler cost more than showing a game again. Each
// «Просмотр» asks it to compile what changed and to play the game from its
// start in a fresh class loader, in the same window. The JVM is this
// program's child, talking over its standard input and output only, so no
// other program instance can reach it; it ends when this program closes its
// end (on exit, or on a crash, the same), and starts again if it died.
//
// A build thread calls play while the window's thread goes on; calls are
// serialised here, and nothing of it belongs to a thread: there is no
// process object to hand between threads.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <mutex>
#include <sys/types.h>

namespace karvento {

class BuildControl;
class ProgramFolder;

class PreviewHost {
public:
    PreviewHost() = default;
    // Closes the JVM's input, which ends it; one that lingers is killed.
    ~PreviewHost();
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;

    // The one of this program, kept for its life.
    static PreviewHost& forThisProgram();

    // Compiles the named sources of projectDir/src (what changed since the
    // last preview, into the project's preview folder) and shows the game
    // from its start in the preview window; returns once its first frame is
    // on the screen. A compile error (with the compiler's "File.java:LINE:
    // error" lines), or a window that cannot open, raises KarventoError with
    // the Russian message; the window is hidden then. A cancel through
    // control kills the JVM at once and raises; the next preview starts a new
    // one. firstFrameShot, when given, receives that frame as a PNG.
    void play(const QString& projectDir, const ProgramFolder& folder, const QStringList& sources, int width, int height,
              const BuildControl* control = nullptr, const QString& firstFrameShot = QString());

    // What closing the window does: the game stops (its threads, timers and
    // sounds) and the window hides; the JVM stays. Nothing when none runs.
    void hide();

    // The running JVM's process id, 0 when none runs; and how many JVMs this
    // object has started.
    pid_t processId() const;
    int starts() const;

private:
    void start(const ProgramFolder& folder);
    void stop(bool kill);
    bool send(const QByteArray& request);
    // The next answer line; false when the JVM is gone or the deadline passed.
    bool readLine(QByteArray* line, int timeoutMs, const BuildControl* control);
    bool readBytes(qint64 wanted, QByteArray* bytes, const BuildControl* control);
    bool fill(int waitMs, const BuildControl* control);
    // Why the JVM went, from what it printed before its end.
    QString deathMessage();

    mutable std::mutex mutex_;
    pid_t pid_ = 0;
    int fd_ = -1;
    int errFd_ = -1;
    int starts_ = 0;
    // Its answers ended: it went, or is going.
    bool gone_ = false;
    QByteArray buffer_;
    QByteArray errors_;
    // The display the window opened on: another one needs another JVM.
    QByteArray display_;
};

} // namespace karvento

/*
 * Serves the game while an event loop blocks the caller. A signal handler writes one byte to a
 * pipe, a notifier on its read end quits the loop, and the server is then stopped. The pipe is
 * shared by the whole process, so only one serving can run at a time, and a Qt application object
 * must exist for the loop.
 */
#include "cli/serve_command.h"

#include "model/errors.h"
#include "phone_install/install_server.h"
#include "phone_install/local_address.h"
#include "phone_install/qr_code.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace karvento {

namespace {

int interruptPipe[2] = {-1, -1};

extern "C" void onInterrupt(int)
{
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already says it.
    [[maybe_unused]] const ssize_t written = ::write(interruptPipe[1], &byte, 1);
}

// The signals that end the serving go to the event loop through a pipe, and
// their old handlers come back when serving ends.
class InterruptWatch {
public:
    InterruptWatch()
    {
        // Non-blocking, so the handler cannot hang on a full pipe; made before the handlers are
        // set, so they never see -1.
        if (::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            throw KarventoError(QStringLiteral("Не удалось подготовить остановку по Ctrl+C."));
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < 3; ++i)
            sigaction(watched[i], &action, &old[i]);
    }
    ~InterruptWatch()
    {
        // Handlers go back first: a signal arriving after the close would otherwise write to a
        // closed or reused descriptor.
        for (int i = 0; i < 3; ++i)
            sigaction(watched[i], &old[i], nullptr);
        ::close(interruptPipe[0]);
        ::close(interruptPipe[1]);
        interruptPipe[0] = interruptPipe[1] = -1;
    }
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    int readEnd() const { return interruptPipe[0]; }

private:
    static constexpr int watched[3] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction old[3];
};

} // namespace

void serveUntilInterrupted(const QString& jadPath, const QString& jarPath, const QString& address, quint16 port,
                           QTextStream& out, QTextStream& err)
{
    const QString host = address.isEmpty() ? localNetworkAddress() : address;
    InstallServer server(readServedGame(jadPath, jarPath));
    // Set after the game files are read, so a failure there leaves the handlers alone, and before
    // the server starts, so an early signal waits in the pipe until the loop runs.
    InterruptWatch interrupt;
    server.start(host, port);
    const QByteArray link = server.jadUrl().toEncoded();
    // Only the link goes to out; the QR code and the hints go to err. Flushed now because the loop
    // below blocks.
    out << QString::fromLatin1(link) << '\n';
    out.flush();
    err << QStringLiteral("Откройте эту ссылку в браузере телефона (телефон в той же сети, что и компьютер) "
                          "или наведите на QR-код камеру:\n")
        << qrCodeText(link) << QStringLiteral("Остановить: Ctrl+C.\n");
    err.flush();
    QObject::connect(&server, &InstallServer::fileSent, &server, [&err](const QByteArray& path) {
        err << QStringLiteral("Отправлен файл %1").arg(QString::fromLatin1(path)) << '\n';
        err.flush();
    });
    QEventLoop loop;
    QSocketNotifier notifier(interrupt.readEnd(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
    server.stop();
    err << QStringLiteral("Раздача игры остановлена.") << '\n';
    err.flush();
}

} // namespace karvento

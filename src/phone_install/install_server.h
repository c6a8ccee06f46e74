// The server a phone installs a game from: it listens on one address of
// this computer only between start() and stop() (or its end), answers GET
// and HEAD of the game's JAD and JAR from memory and 404 to everything else,
// and closes each connection after one answer. Addresses are text
// ("192.168.1.10", "127.0.0.1"), so that only this area builds on QtNetwork.
#pragma once

#include "phone_install/served_game.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace karvento {

class InstallServer : public QObject {
    Q_OBJECT
public:
    explicit InstallServer(ServedGame game, QObject* parent = nullptr);
    ~InstallServer() override;

    // Listens on address (port 0: one the system picks). Raises KarventoError
    // when the address is no address of this computer, names all of them
    // ("0.0.0.0"), or cannot be had.
    void start(const QString& address, quint16 port = 0);
    void stop();
    bool listening() const;

    QString address() const; // empty while not listening
    quint16 port() const;
    // The link to give the phone: http://ADDRESS:PORT/game.jad
    QUrl jadUrl() const;

signals:
    // A file was sent whole (a GET of it answered), for the window to tell.
    void fileSent(const QByteArray& path);

private:
    void accept();
    void answer(QTcpSocket* socket);

    ServedGame game_;
    QList<ServedFile> files_;
    std::unique_ptr<QTcpServer> server_;
};

} // namespace karvento

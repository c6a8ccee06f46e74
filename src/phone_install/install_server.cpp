/*
 * Serves one game over HTTP to a phone on the network, on Qt's event loop. start() binds the
 * address and only then builds the served files, since the JAD carries a link with the real port.
 * accept() makes each socket it keeps a child of this object, and answer() gathers bytes until the
 * head is decided, replies once and closes. What a connection has sent, and whether it was
 * answered, lives in the socket's own "received" and "answered" properties.
 */
#include "phone_install/install_server.h"

#include "model/errors.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace karvento {

namespace {

// A connection that sends no whole request in this time is dropped, so a
// silent one cannot hold the server.
constexpr int requestWaitMs = 15000;
constexpr int maxConnections = 32;

// An IPv6 address contains colons, so it needs brackets to keep them apart from the port: "::1"
// becomes "[::1]".
QByteArray hostForUrl(const QHostAddress& address)
{
    return address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + address.toString().toLatin1() + ']'
                                                                 : address.toString().toLatin1();
}

} // namespace

InstallServer::InstallServer(ServedGame game, QObject* parent)
    : QObject(parent)
    , game_(std::move(game))
    , server_(std::make_unique<QTcpServer>())
{
    server_->setMaxPendingConnections(maxConnections);
    connect(server_.get(), &QTcpServer::newConnection, this, &InstallServer::accept);
}

InstallServer::~InstallServer()
{
    // Runs while game_, files_ and server_ still exist, so open connections end before the data
    // their handlers use is gone.
    stop();
}

bool InstallServer::listening() const
{
    return server_->isListening();
}

QString InstallServer::address() const
{
    return server_->isListening() ? server_->serverAddress().toString() : QString();
}

quint16 InstallServer::port() const
{
    return server_->isListening() ? server_->serverPort() : 0;
}

void InstallServer::start(const QString& addressText, quint16 port)
{
    // A running server is stopped even if the new address is then refused, so after an error
    // nothing is listening.
    stop();
    QHostAddress address;
    if (!address.setAddress(addressText))
        throw KarventoError(QStringLiteral("«%1» не адрес: нужен адрес этого компьютера, например 192.168.1.10.")
                                .arg(briefQuote(addressText)));
    // The links are built from the bound address, and a phone could not open one that names all
    // addresses.
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6)
        throw KarventoError(QStringLiteral("Нужен один адрес этого компьютера в сети, а не «все адреса»."));
    if (!server_->listen(address, port))
        throw KarventoError(QStringLiteral("Не удалось открыть адрес %1:%2 для телефона: %3.")
                                .arg(address.toString())
                                .arg(port)
                                .arg(server_->errorString()));
    // The server is asked for its port because the argument may be 0; only after listen() is the
    // real number known. The files must be rebuilt on every start, as the JAR link inside the JAD
    // changes with address and port.
    files_ = game_.files("http://" + hostForUrl(server_->serverAddress()) + ':'
                         + QByteArray::number(server_->serverPort()) + '/');
}

void InstallServer::stop()
{
    if (server_->isListening())
        server_->close();
    // Connections still open end with the server.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>())
        socket->abort();
}

QUrl InstallServer::jadUrl() const
{
    if (!server_->isListening())
        return {};
    return QUrl(QString::fromLatin1("http://" + hostForUrl(server_->serverAddress()) + ':'
                                    + QByteArray::number(server_->serverPort()) + '/' + game_.jadName));
}

void InstallServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (findChildren<QTcpSocket*>().size() > maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // As children of this object the sockets are found by stop() and by the count above; until
        // now the socket belonged to server_.
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        QPointer<QTcpSocket> guarded(socket);
        // The time runs from the connection, not from the last byte, so a request that trickles in
        // gets no extension.
        QTimer::singleShot(requestWaitMs, socket, [guarded] {
            if (guarded && guarded->property("answered").isNull())
                guarded->abort();
        });
        // Bytes may have come with the connection.
        if (socket->bytesAvailable() > 0)
            answer(socket);
    }
}

void InstallServer::answer(QTcpSocket* socket)
{
    if (!socket->property("answered").isNull()) {
        socket->readAll(); // what follows the one request is not read
        return;
    }
    QByteArray buffer = socket->property("received").toByteArray();
    // The buffer is held to one byte over the limit, enough for the parser to report TooLarge. An
    // incomplete head is always shorter than the limit, so there is room left to read on the next
    // call.
    buffer += socket->read(maxRequestHeadBytes + 1 - buffer.size());
    HttpRequest request;
    QByteArray reply;
    switch (parseRequestHead(buffer, request)) {
    case RequestHead::Incomplete:
        socket->setProperty("received", buffer);
        return;
    case RequestHead::Malformed:
        reply = httpErrorResponse(400);
        break;
    case RequestHead::TooLarge:
        reply = httpErrorResponse(431);
        break;
    case RequestHead::Complete:
        reply = httpResponse(request, files_);
        // Only a 200 to a GET is told: a HEAD carries no file, and a 206 carries just a part. The
        // query is cut off so that listeners get the served path.
        if (request.method == "GET" && reply.startsWith("HTTP/1.1 200"))
            emit fileSent(request.target.indexOf('?') < 0 ? request.target
                                                          : request.target.left(request.target.indexOf('?')));
        break;
    }
    // Set before the reply goes out, so that later bytes are discarded and the timer leaves the
    // connection alone, even if a large JAR takes longer than the wait to send.
    socket->setProperty("answered", true);
    socket->setProperty("received", QVariant());
    socket->write(reply);
    // Unlike abort(), this closes only after the queued reply has been written.
    socket->disconnectFromHost();
}

} // namespace karvento

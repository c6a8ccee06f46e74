// The little HTTP a phone's browser needs to install a game: one request read
// from the bytes a connection sent, and the one answer to it. Only the files
// handed over are ever answered; the request's path is compared with their
// names, never turned into a file name.
#pragma once

#include <QByteArray>
#include <QList>

namespace karvento {

// The most a request's head may hold; a longer one is refused (431).
constexpr int maxRequestHeadBytes = 16 * 1024;

struct HttpRequest {
    QByteArray method;
    QByteArray target; // as sent: "/game.jad", "/a?b", "*", "http://host/x"
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, values trimmed
    QByteArray header(const QByteArray& lowerCaseName) const;
};

enum class RequestHead {
    Incomplete, // the blank line that ends the head has not come yet
    Complete,
    Malformed, // not a request line and headers: 400
    TooLarge,  // no end within maxRequestHeadBytes: 431
};

// Reads the head at the start of bytes (request line and headers up to the
// blank line; a body is never expected).
RequestHead parseRequestHead(const QByteArray& bytes, HttpRequest& request);

// A file the server answers for, held in memory.
struct ServedFile {
    QByteArray path;        // "/game.jad"
    QByteArray contentType; // "text/vnd.sun.j2me.app-descriptor"
    QByteArray body;
};

// The whole answer (status line, headers, body) to a complete request; every
// answer closes the connection. GET and HEAD of a served path give 200, or
// 206 for one satisfiable byte range, 416 for one that is not; other paths
// 404, other methods 405.
QByteArray httpResponse(const HttpRequest& request, const QList<ServedFile>& files);

// The answer to a head that never became a request (400, 431).
QByteArray httpErrorResponse(int status);

} // namespace karvento

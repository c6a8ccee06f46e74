/*
 * Turns the bytes of one request into a parsed head and builds the complete answer to it from
 * files in memory. The parser keeps no state between calls, so the caller collects bytes and
 * parses from the start again until the result is no longer Incomplete. A Complete request then
 * goes to httpResponse, which checks version, method, path and range in that order; a head that
 * failed gets httpErrorResponse. Answers share one header builder, which also announces that the
 * connection closes.
 */
#include "phone_install/http_exchange.h"

#include <algorithm>
#include <limits>

namespace karvento {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
    }
}

// extra must be whole header lines, each ended by CRLF, because it is pasted in just before the
// closing header. The length is passed in rather than measured, so a HEAD answer can state the
// size of a body it does not carry.
QByteArray head(int status, const QByteArray& contentType, qint64 length, const QByteArray& extra = {})
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    out += extra;
    out += "Connection: close\r\n\r\n";
    return out;
}

QByteArray plainAnswer(int status, bool withBody, const QByteArray& extra = {})
{
    const QByteArray text = QByteArray::number(status) + ' ' + reason(status) + '\n';
    // The length counts the text even when it is withheld: a HEAD that gets 404 still states 14,
    // the size of "404 Not Found" and its newline.
    return head(status, "text/plain; charset=utf-8", text.size(), extra) + (withBody ? text : QByteArray());
}

bool isToken(const QByteArray& word)
{
    if (word.isEmpty())
        return false;
    // Where char is signed, bytes from 128 up are negative and fall under the first test; where it
    // is unsigned, the second one catches them.
    for (char c : word)
        if (c <= ' ' || c >= 127 || QByteArray("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    return true;
}

// A decimal number of bytes, or -1 for anything else (signs, blanks, overflow).
qint64 byteNumber(const QByteArray& text)
{
    // Eighteen digits give at most 999999999999999999, which fits in a qint64, so the loop below
    // cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Both ends are inclusive and mean something only when kind is Satisfiable. None tells the caller
// to send the whole file.
struct ByteRange {
    enum Kind { None, Satisfiable, Unsatisfiable } kind = None;
    qint64 first = 0;
    qint64 last = 0;
};

// One range of "bytes=a-b", "bytes=a-" or "bytes=-n". Several ranges, other
// units or a malformed value are ignored, and the whole file is sent, as
// HTTP allows.
ByteRange byteRange(const QByteArray& value, qint64 size)
{
    ByteRange r;
    if (!value.startsWith("bytes="))
        return r;
    const QByteArray spec = value.mid(6).trimmed();
    if (spec.contains(','))
        return r;
    const int dash = spec.indexOf('-');
    if (dash < 0)
        return r;
    const QByteArray a = spec.left(dash).trimmed();
    const QByteArray b = spec.mid(dash + 1).trimmed();
    if (a.isEmpty()) {
        const qint64 suffix = byteNumber(b);
        if (suffix < 0)
            return r;
        // No last bytes were asked for, or there are none to give, so no valid first and last
        // exist.
        if (suffix == 0 || size == 0) {
            r.kind = ByteRange::Unsatisfiable;
            return r;
        }
        r.kind = ByteRange::Satisfiable;
        // For a file of 2000 bytes "bytes=-500" gives 1500 to 1999; "bytes=-5000" is longer than
        // the file and gives all of it, from 0.
        r.first = std::max<qint64>(0, size - suffix);
        r.last = size - 1;
        return r;
    }
    const qint64 first = byteNumber(a);
    // An open end becomes the largest number and is cut to the file's last byte below:
    // "bytes=100-" of 2000 bytes gives 100 to 1999.
    const qint64 last = b.isEmpty() ? std::numeric_limits<qint64>::max() : byteNumber(b);
    // This comes before the size check, so a reversed range such as "bytes=5-2" is ignored as
    // malformed instead of being answered with 416.
    if (first < 0 || last < 0 || last < first)
        return r;
    if (first >= size) {
        r.kind = ByteRange::Unsatisfiable;
        return r;
    }
    r.kind = ByteRange::Satisfiable;
    r.first = first;
    r.last = std::min(last, size - 1);
    return r;
}

} // namespace

QByteArray HttpRequest::header(const QByteArray& lowerCaseName) const
{
    // The comparison is exact, so the name asked for must be in lower case. When a header is
    // repeated, the first one counts.
    for (const auto& h : headers)
        if (h.first == lowerCaseName)
            return h.second;
    return {};
}

// request is overwritten once the request line is accepted, and a bad header after that leaves it
// partly filled, so its contents count only when the result is Complete.
RequestHead parseRequestHead(const QByteArray& bytes, HttpRequest& request)
{
    const int end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return bytes.size() >= maxRequestHeadBytes ? RequestHead::TooLarge : RequestHead::Incomplete;
    // The blank line may be present and still lie beyond the limit, when the caller passes more
    // bytes than a head may hold.
    if (end + 4 > maxRequestHeadBytes)
        return RequestHead::TooLarge;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    QList<QByteArray> clean;
    for (const QByteArray& line : lines) {
        // Cutting at the blank line also takes the CRLF of the last line, so that line alone may
        // lack its '\r'. Any other line without one ended in a bare '\n' and is refused.
        if (!line.endsWith('\r') && &line != &lines.constLast())
            return RequestHead::Malformed;
        clean << (line.endsWith('\r') ? line.chopped(1) : line);
    }
    const QList<QByteArray> words = clean.constFirst().split(' ');
    // Exactly one space must separate the three words: a doubled space yields an empty fourth word
    // and the line is refused.
    if (words.size() != 3 || !isToken(words.at(0)) || words.at(1).isEmpty() || !words.at(2).startsWith("HTTP/"))
        return RequestHead::Malformed;
    for (char c : words.at(1))
        if (c <= ' ' || c >= 127)
            return RequestHead::Malformed;
    request = HttpRequest();
    request.method = words.at(0);
    request.target = words.at(1);
    request.version = words.at(2);
    for (int i = 1; i < clean.size(); ++i) {
        const int colon = clean.at(i).indexOf(':');
        // Refuses a missing colon and an empty name. The token check also refuses a blank before
        // the colon and a continuation line that begins with a space.
        if (colon <= 0 || !isToken(clean.at(i).left(colon)))
            return RequestHead::Malformed;
        request.headers.append({clean.at(i).left(colon).toLower(), clean.at(i).mid(colon + 1).trimmed()});
    }
    return RequestHead::Complete;
}

QByteArray httpResponse(const HttpRequest& request, const QList<ServedFile>& files)
{
    // The parser accepts anything that starts with "HTTP/", so that a well-formed request of
    // another version gets 505 here and not 400.
    if (request.version != "HTTP/1.1" && request.version != "HTTP/1.0")
        return plainAnswer(505, true);
    const bool isHead = request.method == "HEAD";
    if (request.method != "GET" && !isHead)
        return plainAnswer(405, true, "Allow: GET, HEAD\r\n");
    // The query part a browser may add changes nothing; the path must be one
    // of the served names exactly, byte for byte, undecoded.
    const int question = request.target.indexOf('?');
    const QByteArray path = question < 0 ? request.target : request.target.left(question);
    const ServedFile* file = nullptr;
    for (const ServedFile& f : files)
        if (f.path == path)
            file = &f;
    if (file == nullptr)
        return plainAnswer(404, !isHead);
    const qint64 size = file->body.size();
    const QByteArray ranges = "Accept-Ranges: bytes\r\n";
    const QByteArray rangeHeader = request.header("range");
    const ByteRange range = rangeHeader.isEmpty() ? ByteRange() : byteRange(rangeHeader, size);
    if (range.kind == ByteRange::Unsatisfiable)
        return plainAnswer(416, !isHead, "Content-Range: bytes */" + QByteArray::number(size) + "\r\n");
    if (range.kind == ByteRange::Satisfiable) {
        // Both ends are included, hence the 1: bytes 0 to 99 are 100 bytes.
        const qint64 length = range.last - range.first + 1;
        const QByteArray extra = ranges + "Content-Range: bytes " + QByteArray::number(range.first) + '-'
                                 + QByteArray::number(range.last) + '/' + QByteArray::number(size) + "\r\n";
        return head(206, file->contentType, length, extra)
               + (isHead ? QByteArray() : file->body.mid(range.first, length));
    }
    return head(200, file->contentType, size, ranges) + (isHead ? QByteArray() : file->body);
}

QByteArray httpErrorResponse(int status)
{
    return plainAnswer(status, true);
}

} // namespace karvento

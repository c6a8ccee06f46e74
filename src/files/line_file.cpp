/*
 * Turns Windows-1251 files into lines and integers and back. A LineReader takes its bytes from
 * readCheckedFile or from memory, decodes them once and records where each line lies; the reading
 * calls then move one index, next_, forward over those positions. LineWriter goes the other way,
 * gathering encoded lines in memory until a save hands them to the atomic writers. Both directions
 * rest on one conversion table, and bad input raises KarventoError.
 */
#include "files/line_file.h"

#include "model/errors.h"
#include "files/safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QHash>

#include <array>

#include <limits>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvento {

namespace {

// The code page as two tables, filled once from Qt's converter. Opening a
// converter costs far more than a small file's whole reading, and readers and
// the value translation run for every file and every typed value.
struct CodePage1251 {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    CodePage1251()
    {
        // Decoding all 256 byte values in one call puts the character of byte b at position b of
        // the result, which the loop below relies on.
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        QStringDecoder decoder("windows-1251");
        const QString decoded = decoder.decode(all);
        for (int b = 0; b < 256 && b < decoded.size(); ++b) {
            const char16_t u = decoded.at(b).unicode();
            toUnicode[static_cast<size_t>(b)] = u;
            // A byte decoded to U+FFFD stands for no character, so it is left out; otherwise
            // U+FFFD in a text would encode as that byte instead of being refused.
            if (u != QChar::ReplacementCharacter)
                fromUnicode.insert(u, static_cast<char>(b));
        }
    }
};

const CodePage1251& codePage()
{
    static const CodePage1251 table;
    return table;
}

} // namespace

QString decodeWindows1251(const QByteArray& bytes)
{
    const auto& table = codePage().toUnicode;
    QString text(bytes.size(), Qt::Uninitialized);
    // The cast to uchar below matters where char is signed: byte 0xE0 would be -32 there and index
    // far outside the table.
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table[static_cast<uchar>(bytes[i])]);
    return text;
}

QString firstNonWindows1251(const QString& text)
{
    const auto& table = codePage().fromUnicode;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (table.contains(text.at(i).unicode()))
            continue;
        // A character outside the basic plane takes two UTF-16 units; returning both keeps the
        // message from showing half of it.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return QString();
}

QByteArray encodeWindows1251(const QString& text)
{
    const auto& table = codePage().fromUnicode;
    // One UTF-16 unit becomes one byte, so the size is known up front; a surrogate is never in the
    // table and ends in the error.
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto found = table.constFind(text.at(i).unicode());
        if (found == table.constEnd()) {
            throw KarventoError(QStringLiteral("Символ «%1» нельзя записать в кодировке Windows-1251: «%2».")
                                    .arg(firstNonWindows1251(text), briefQuote(text)));
        }
        out[i] = *found;
    }
    return out;
}

// Looks at the path without opening the file, so its answer holds only for that moment;
// readCheckedFile checks the descriptor it reads from instead.
void requireReadableFile(const QString& path, qint64 maxBytes, const QString& kindOfFile)
{
    const QFileInfo info(path);
    const QString cannot = QStringLiteral("Не удалось открыть %1 «%2»: ").arg(kindOfFile, path);
    if (!info.exists())
        throw KarventoError(cannot + QStringLiteral("такого файла нет."));
    if (info.isDir())
        throw KarventoError(cannot + QStringLiteral("это папка, а не файл."));
    if (!info.isFile())
        throw KarventoError(cannot + QStringLiteral("это не обычный файл, а устройство, канал или сокет."));
    if (info.size() > maxBytes) {
        throw KarventoError(cannot + QStringLiteral("в нём %1 байт, а допустимо не больше %2.")
                                         .arg(info.size())
                                         .arg(maxBytes));
    }
}

QByteArray readCheckedFile(const QString& path, qint64 maxBytes, const QString& kindOfFile)
{
    const QString cannot = QStringLiteral("Не удалось открыть %1 «%2»: ").arg(kindOfFile, path);
    // Without blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            throw KarventoError(cannot + QStringLiteral("такого файла нет."));
        throw KarventoError(cannot + QStringLiteral("нет доступа или файл исчез."));
    }
    // Closes the descriptor on every way out, the throws included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // fstat asks about the descriptor already open, so the checks and the reading concern the same
    // file even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw KarventoError(cannot + QStringLiteral("нет доступа или файл исчез."));
    if (S_ISDIR(st.st_mode))
        throw KarventoError(cannot + QStringLiteral("это папка, а не файл."));
    if (!S_ISREG(st.st_mode))
        throw KarventoError(cannot + QStringLiteral("это не обычный файл, а устройство, канал или сокет."));
    if (st.st_size > maxBytes) {
        throw KarventoError(cannot + QStringLiteral("в нём %1 байт, а допустимо не больше %2.")
                                         .arg(qint64(st.st_size))
                                         .arg(maxBytes));
    }
    // The file may grow after the look; reading stops one byte past the cap.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    // The buffer's one spare byte lets an unchanged file reach its end without growing it: 10
    // bytes fill 10 of 11, and the next read returns 0.
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // A full buffer past the cap means the file is too large. Otherwise it grows, but
            // never beyond maxBytes + 1: 11 bytes held become room for 4118 if the cap allows.
            if (got > maxBytes)
                break;
            bytes.resize(std::min<qsizetype>(got * 2 + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw KarventoError(QStringLiteral("Не удалось прочитать %1 «%2»: ошибка чтения с диска.").arg(kindOfFile, path));
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        throw KarventoError(cannot + QStringLiteral("в нём больше %1 байт.").arg(maxBytes));
    bytes.truncate(got);
    return bytes;
}

LineReader::LineReader(const QString& path)
    : name_(path)
{
    // One open that is checked and read: a file swapped for a FIFO after a
    // look at it cannot hang the reading.
    split(readCheckedFile(path, maxLineFileBytes, QStringLiteral("файл")));
}

LineReader::LineReader(const QByteArray& bytes, const QString& name)
    : name_(name)
{
    split(bytes);
}

// Records the bounds of each line with its terminator left out: for "a", CR, LF, "b" the starts
// are 0 and 3, the ends 1 and 4.
void LineReader::split(const QByteArray& bytes)
{
    // CR LF is the rule; a lone LF or CR also ends a line, as in the files'
    // original run time.
    text_ = decodeWindows1251(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        const QChar ch = text_.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            lineStarts_.append(start);
            lineEnds_.append(i);
            if (ch == QLatin1Char('\r') && i + 1 < text_.size() && text_.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // Text after the last terminator is a line too, while a file ending in a terminator gains no
    // empty line; an empty file has no lines.
    if (start < text_.size()) {
        lineStarts_.append(start);
        lineEnds_.append(text_.size());
    }
}

// The view points into text_, so it must not outlive the reader; index has to be below the line
// count.
QStringView LineReader::line(qsizetype index) const
{
    return QStringView(text_).mid(lineStarts_.at(index), lineEnds_.at(index) - lineStarts_.at(index));
}

void LineReader::failEndOfFile(const char* expected) const
{
    throw KarventoError(QStringLiteral("Файл «%1» оборвался после строки %2: ожидалось %3.")
                            .arg(name_)
                            .arg(lineEnds_.size())
                            .arg(QString::fromUtf8(expected)));
}

QString LineReader::readLine()
{
    if (atEnd())
        failEndOfFile("ещё одно значение");
    return line(next_++).toString();
}

// Callers have already moved next_ past the offending line, which makes it that line's 1-based
// number.
void LineReader::failRange(const QString& what, int least, int most, const QString& written) const
{
    throw KarventoError(QStringLiteral("Файл «%1», строка %2: %3 вне допустимых пределов %4..%5, а записано %6.")
                            .arg(name_)
                            .arg(next_)
                            .arg(what)
                            .arg(least)
                            .arg(most)
                            .arg(briefQuote(written)));
}

int LineReader::readInt()
{
    return readInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), QStringLiteral("число"));
}

int LineReader::readInt(int least, int most, const QString& what)
{
    const auto isBlank = [](QChar c) { return c.isSpace(); };
    qsizetype start = 0;
    // Blank lines are passed for good: next_ moves on, and start ends at the first non-blank
    // character of the line kept.
    for (; !atEnd(); ++next_) {
        const QStringView text = line(next_);
        start = 0;
        while (start < text.size() && isBlank(text.at(start)))
            ++start;
        if (start < text.size())
            break;
    }
    if (atEnd())
        failEndOfFile("целое число");
    const QStringView line = this->line(next_++);

    // Parsed by hand: the reading is linear in the file, with nothing built per number.
    qsizetype end = start;
    // Only the first blank-delimited word counts: "12 abc" gives 12, while "12abc" is refused.
    while (end < line.size() && !isBlank(line.at(end)))
        ++end;
    qsizetype i = start;
    const bool negative = line.at(i) == QLatin1Char('-');
    if (negative || line.at(i) == QLatin1Char('+'))
        ++i;
    // A sign with nothing after it is refused here.
    bool digits = i < end;
    long long magnitude = 0;
    // Once the magnitude reaches 2^32, further digits are checked but no longer added, so a long
    // number cannot overflow long long: "99999999999" stops at 9999999999, still outside int.
    constexpr long long beyondInt = 1LL << 32;
    for (; i < end && digits; ++i) {
        const char16_t u = line.at(i).unicode();
        if (u < u'0' || u > u'9')
            digits = false;
        else if (magnitude < beyondInt)
            magnitude = magnitude * 10 + (u - u'0');
    }
    if (!digits) {
        throw KarventoError(QStringLiteral("Файл «%1», строка %2: ожидалось целое число, а записано «%3».")
                                .arg(name_)
                                .arg(next_)
                                .arg(briefQuote(line.toString())));
    }
    // The sign is applied in long long, so -2147483648 passes although its magnitude is over the
    // int maximum.
    const long long value = negative ? -magnitude : magnitude;
    if (value < least || value > most)
        failRange(what, least, most, line.mid(start, end - start).toString());
    return static_cast<int>(value);
}

// Encoding comes first, so a text that cannot be encoded raises its error before bytes_ changes.
void LineWriter::writeLine(const QString& text)
{
    bytes_.append(encodeWindows1251(text));
    bytes_.append("\r\n", 2);
}

void LineWriter::writeInt(long long value)
{
    bytes_.append(QByteArray::number(value));
    bytes_.append("\r\n", 2);
}

void LineWriter::save(const QString& path) const
{
    writeFileAtomically(path, bytes_);
}

void LineWriter::saveCache(const QString& path) const
{
    writeCacheFileAtomically(path, bytes_);
}

} // namespace karvento

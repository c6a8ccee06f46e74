// Reading and writing the program's text files: one value a line, CR LF,
// Windows-1251, integers in plain decimal, booleans "TRUE"/"FALSE".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace karvento {

// Windows-1251 conversion. Every byte decodes; encoding a character the code
// page lacks raises KarventoError (never a silent '?').
QString decodeWindows1251(const QByteArray& bytes);
QByteArray encodeWindows1251(const QString& text);
// The first character of text that Windows-1251 cannot hold, or an empty string.
QString firstNonWindows1251(const QString& text);

// Largest text file the program reads. Real projects and object files are a
// few kilobytes; a bigger file is damaged or not ours, and is refused before a
// byte of it is read.
constexpr qint64 maxLineFileBytes = 4 * 1024 * 1024;

// Refuses, with a Russian message naming path, anything but an existing
// regular file of at most maxBytes: a folder, a device such as /dev/null, a
// FIFO (which would stall the reading) or an oversized file.
void requireReadableFile(const QString& path, qint64 maxBytes, const QString& kindOfFile);

// The same checks on the open file, then its bytes: one open and one look at
// the file instead of several, for callers that read many small files.
QByteArray readCheckedFile(const QString& path, qint64 maxBytes, const QString& kindOfFile);

class LineReader {
public:
    // Reads the whole file; a file that cannot be opened, that is not a
    // regular file or that is over maxLineFileBytes raises KarventoError.
    explicit LineReader(const QString& path);
    // For text already in memory; name is used in error messages.
    LineReader(const QByteArray& bytes, const QString& name);

    bool atEnd() const { return next_ >= lineEnds_.size(); }
    // The whole next line; past the end of the file raises KarventoError.
    QString readLine();
    // An integer that may be preceded by blanks and blank lines; the rest of
    // its line is skipped. A line without a number raises KarventoError naming
    // the file and the line; a number outside the int range is reported as
    // out of range.
    int readInt();
    // The same, in least..most: any other number raises KarventoError saying
    // that what (e.g. "число столбцов") is out of range, with file, line and range.
    int readInt(int least, int most, const QString& what);
    // "TRUE" gives true, anything else false.
    bool readBool() { return readLine() == QLatin1String("TRUE"); }
    // Number (1-based) of the line read last.
    int lineNumber() const { return static_cast<int>(next_); }
    const QString& fileName() const { return name_; }

private:
    [[noreturn]] void failEndOfFile(const char* expected) const;
    [[noreturn]] void failRange(const QString& what, int least, int most, const QString& written) const;
    void split(const QByteArray& bytes);
    QStringView line(qsizetype index) const;

    QString name_;
    // The decoded text once, and where each line starts and ends in it: a
    // string per line cost an allocation each, which dominated the reading.
    QString text_;
    QList<qsizetype> lineStarts_;
    QList<qsizetype> lineEnds_;
    qsizetype next_ = 0;
};

class LineWriter {
public:
    void writeLine(const QString& text);
    void writeInt(long long value);
    void writeBool(bool value) { writeLine(value ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); }

    const QByteArray& bytes() const { return bytes_; }
    // Writes through a temporary file renamed over path, so a failed save never
    // destroys the previous file.
    void save(const QString& path) const;
    // The same through writeCacheFileAtomically, for files that only save work.
    void saveCache(const QString& path) const;

private:
    QByteArray bytes_;
};

} // namespace karvento

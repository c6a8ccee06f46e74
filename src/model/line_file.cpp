/*
 * Reads and writes Windows-1251 text line by line, holding the whole content in memory. A
 * LineReader decodes and splits its bytes on construction; readLine and readInt then move one
 * shared position, next_, forward through lines_. A LineWriter gathers encoded lines in bytes_,
 * and save passes them on as one block.
 */
#include "model/line_file.h"

#include "model/errors.h"
#include "model/safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QRegularExpression>

namespace karvento {

QString decodeWindows1251(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

QString firstNonWindows1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested and returned as one piece, so the error message shows a whole
        // character and not half of one.
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, len);
        QByteArray out = encoder.encode(piece);
        if (encoder.hasError())
            return piece;
        i += len - 1;
    }
    return QString();
}

QByteArray encodeWindows1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    QByteArray out = encoder.encode(text);
    // The encoder replaces what it cannot store and carries on, so without this check the text
    // would change unnoticed.
    if (encoder.hasError()) {
        throw KarventoError(QStringLiteral("Символ «%1» нельзя записать в кодировке Windows-1251: «%2».")
                                .arg(firstNonWindows1251(text), text));
    }
    return out;
}

LineReader::LineReader(const QString& path)
    : name_(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll has no way to report a failure itself; this check keeps a partly read file from
    // passing as a short one.
    if (file.error() != QFileDevice::NoError)
        throw KarventoError(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, file.errorString()));
    split(bytes);
}

LineReader::LineReader(const QByteArray& bytes, const QString& name)
    : name_(name)
{
    split(bytes);
}

void LineReader::split(const QByteArray& bytes)
{
    // CR LF is the rule; a lone LF or CR also ends a line, as in the files'
    // original run time.
    const QString text = decodeWindows1251(bytes);
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            lines_.append(line);
            line.clear();
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line.append(ch);
        }
    }
    // Text after the last line end still counts as a line, but a final line end adds no empty one:
    // "a" CR LF gives one line, "a" CR LF CR LF gives two.
    if (!line.isEmpty())
        lines_.append(line);
}

void LineReader::failEndOfFile(const char* expected) const
{
    // The reader fails here with all lines used up, so the line count is also the number of the
    // last line read.
    throw KarventoError(QStringLiteral("Файл «%1» оборвался после строки %2: ожидалось %3.")
                            .arg(name_)
                            .arg(lines_.size())
                            .arg(QString::fromUtf8(expected)));
}

QString LineReader::readLine()
{
    if (atEnd())
        failEndOfFile("ещё одно значение");
    return lines_.at(next_++);
}

int LineReader::readInt()
{
    // Unlike readLine, which returns blank lines as they are, this skips them, and the skipped
    // lines stay consumed.
    while (!atEnd() && lines_.at(next_).trimmed().isEmpty())
        ++next_;
    if (atEnd())
        failEndOfFile("целое число");
    const QString line = lines_.at(next_++);
    const QString trimmed = line.trimmed();
    // Just the first word of the line is parsed and the rest is dropped: "12 abc" gives 12, while
    // "12abc" or a number too big for int is refused.
    const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString token = blank < 0 ? trimmed : trimmed.left(blank);
    bool ok = false;
    const int value = token.toInt(&ok, 10);
    if (!ok) {
        // next_ has already moved past the line, so it equals that line's number counted from 1.
        throw KarventoError(QStringLiteral("Файл «%1», строка %2: ожидалось целое число, а записано «%3».")
                                .arg(name_)
                                .arg(next_)
                                .arg(line));
    }
    return value;
}

void LineWriter::writeLine(const QString& text)
{
    // Encoding may throw, and it does so before anything is appended. A line break inside text
    // would read back as an extra line.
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

} // namespace karvento

/*
 * Writes and reads ZIP archives held wholly in memory, using zlib for the compression. Writing
 * fills two buffers in one pass, the entries with their local headers and the central directory,
 * and joins them at the end because the directory needs each entry's offset. Reading goes the
 * other way: it finds the end record, walks the directory, and follows each record to its data.
 * Both directions share the CRC routine and the method constants, and numbers are stored
 * little-endian. Sizes and offsets read from an archive are checked against its bounds before they
 * are used.
 */
#include "game_build/jar_archive.h"

#include "model/errors.h"

#include <QtEndian>

#include <zlib.h>

#include <array>

namespace karvento {

namespace {

// Remainders for the 256 byte values, built on the first call and kept; C++ makes this
// initialization of a static local thread-safe.
const std::array<quint32, 256>& crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            // Eight steps, one per bit, lowest bit first, with the bit-reversed polynomial. For n
            // = 128 seven steps only shift, down to 1, and the eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Raw deflate data: qCompress gives a 4-byte length, the 2-byte zlib header,
// the deflate stream and a 4-byte Adler-32; ZIP wants the stream alone.
QByteArray rawDeflate(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 9);
    // Empty input gives a result shorter than these 10 bytes of framing. The empty return makes
    // jarArchive store the entry.
    if (zlib.size() < 4 + 2 + 4)
        return QByteArray();
    return zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
}

void put16(QByteArray& out, quint32 value)
{
    char bytes[2];
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

// 2010-01-01 00:00 in MS-DOS form.
constexpr quint32 dosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 30 * 512 + 32 + 1 =
// 0x3C21.
constexpr quint32 dosDate = ((2010 - 1980) << 9) | (1 << 5) | 1;
constexpr quint32 methodStored = 0;
constexpr quint32 methodDeflated = 8;
// Tells readers that the name is UTF-8 and not in the old DOS code page.
constexpr quint32 flagUtf8Name = 1u << 11;
// Means version 2.0 of the format, the one that deflate calls for.
constexpr quint32 versionNeeded = 20;

} // namespace

// Starts from all ones and inverts at the end, as the standard CRC-32 does; empty data therefore
// gives 0. The cast to quint8 keeps a negative char from being sign-extended into the index.
quint32 zipCrc32(const QByteArray& data)
{
    const auto& table = crcTable();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ static_cast<quint8>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray jarArchive(const std::vector<JarEntry>& entries)
{
    // ZIP without its 64-bit extension counts entries in 16 bits and offsets in 32.
    if (entries.size() > 0xFFFF)
        throw KarventoError(QStringLiteral("В игре слишком много файлов для архива JAR: %1.").arg(entries.size()));
    QByteArray out;
    QByteArray directory;
    for (const JarEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        const quint32 crc = zipCrc32(entry.data);
        QByteArray packed = rawDeflate(entry.data);
        quint32 method = methodDeflated;
        // An entry that deflate does not shrink is kept as it is, and so is an empty one, for
        // which rawDeflate returns nothing.
        if (packed.isEmpty() || packed.size() >= entry.data.size()) {
            packed = entry.data;
            method = methodStored;
        }
        bool plainAscii = true;
        for (const char c : name)
            plainAscii = plainAscii && static_cast<quint8>(c) < 0x80;
        const quint32 flags = plainAscii ? 0 : flagUtf8Name;
        // Taken before the local header is written, since the directory must point at the header
        // and not at the data. As qint64 it lets the sum below pass 4 GB without wrapping.
        const qint64 offset = out.size();
        if (offset + packed.size() + 1024 > 0xFFFFFFFFLL)
            throw KarventoError(QStringLiteral("Игра слишком велика для архива JAR (больше 4 ГБ)."));

        // The local header. Little-endian order turns the signature into the bytes "PK", 3, 4. CRC
        // and sizes are already known here, so no data descriptor has to follow the data.
        put32(out, 0x04034b50);
        put16(out, versionNeeded);
        put16(out, flags);
        put16(out, method);
        put16(out, dosTime);
        put16(out, dosDate);
        put32(out, crc);
        put32(out, static_cast<quint32>(packed.size()));
        put32(out, static_cast<quint32>(entry.data.size()));
        put16(out, static_cast<quint32>(name.size()));
        put16(out, 0);
        out += name;
        out += packed;

        // The directory record repeats the local header's values, and the two must agree. The
        // version appears twice: the one that made the entry, then the one needed to read it.
        put32(directory, 0x02014b50);
        put16(directory, versionNeeded);
        put16(directory, versionNeeded);
        put16(directory, flags);
        put16(directory, method);
        put16(directory, dosTime);
        put16(directory, dosDate);
        put32(directory, crc);
        put32(directory, static_cast<quint32>(packed.size()));
        put32(directory, static_cast<quint32>(entry.data.size()));
        put16(directory, static_cast<quint32>(name.size()));
        put16(directory, 0); // extra field
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, static_cast<quint32>(offset));
        directory += name;
    }
    // Must be read before the directory is appended, as it is the position where the directory
    // begins.
    const qint64 directoryOffset = out.size();
    out += directory;
    // The end record: two disk numbers, the entry count for this disk and for the whole archive,
    // the directory's size and offset, and an empty comment. That makes 22 bytes, the distance
    // from which jarEntries starts its search.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<quint32>(entries.size()));
    put16(out, static_cast<quint32>(entries.size()));
    put32(out, static_cast<quint32>(directory.size()));
    put32(out, static_cast<quint32>(directoryOffset));
    put16(out, 0);
    return out;
}

namespace {

// Does no bounds check, and neither does get32: the caller makes sure that the bytes exist.
quint32 get16(const QByteArray& in, qint64 at)
{
    return qFromLittleEndian<quint16>(in.constData() + at);
}

quint32 get32(const QByteArray& in, qint64 at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

QByteArray rawInflate(const QByteArray& data, qint64 size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream z{};
    // Negative window bits tell zlib to expect a bare deflate stream without header or checksum,
    // which is what ZIP holds.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = inflate(&z, Z_FINISH);
    // The stream must end and fill exactly the declared size. One that is cut short, or that would
    // give more, yields an empty array.
    const bool whole = result == Z_STREAM_END && z.total_out == uLong(size);
    inflateEnd(&z);
    return whole ? out : QByteArray();
}

} // namespace

std::vector<JarEntry> jarEntries(const QByteArray& archive, const QString& fileName, qint64 maxBytes)
{
    const auto broken = [&fileName](const QString& what) {
        return KarventoError(QStringLiteral("Файл «%1» не читается как архив JAR: %2.").arg(fileName, what));
    };
    // The end of the central directory: 22 bytes, then a comment of up to 64 KB.
    qint64 end = -1;
    // Searches backwards, so an archive without a comment matches on the first try. One shorter
    // than 22 bytes never enters the loop and is reported as having no directory.
    for (qint64 at = archive.size() - 22; at >= 0 && at >= archive.size() - 22 - 0xFFFF; --at)
        if (get32(archive, at) == 0x06054b50u) {
            end = at;
            break;
        }
    if (end < 0)
        throw broken(QStringLiteral("нет оглавления"));
    const quint32 count = get16(archive, end + 10);
    // Positions are 64-bit, so adding 32-bit values from the archive to them cannot wrap past the
    // checks below.
    qint64 at = get32(archive, end + 16);
    std::vector<JarEntry> entries;
    qint64 total = 0;
    for (quint32 i = 0; i < count; ++i) {
        // 46 bytes is the fixed part of a directory record; it must end before the end record
        // starts.
        if (at + 46 > end || get32(archive, at) != 0x02014b50u)
            throw broken(QStringLiteral("оглавление повреждено"));
        const quint32 method = get16(archive, at + 10);
        const quint32 crc = get32(archive, at + 16);
        const qint64 packed = get32(archive, at + 20);
        const qint64 size = get32(archive, at + 24);
        const qint64 nameLength = get16(archive, at + 28);
        const qint64 extraLength = get16(archive, at + 30);
        const qint64 commentLength = get16(archive, at + 32);
        const qint64 local = get32(archive, at + 42);
        if (at + 46 + nameLength > end)
            throw broken(QStringLiteral("оглавление повреждено"));
        const QString name = QString::fromUtf8(archive.mid(at + 46, nameLength));
        // Moved on before the folder test, so that skipping a folder entry still leads to the next
        // record.
        at += 46 + nameLength + extraLength + commentLength;
        if (name.endsWith(QLatin1Char('/')))
            continue;
        // Adds up the declared sizes and refuses before rawInflate allocates a buffer of that
        // size.
        total += size;
        if (total > maxBytes)
            throw broken(QStringLiteral("в нём больше %1 байт").arg(maxBytes));
        if (local + 30 > archive.size() || get32(archive, local) != 0x04034b50u)
            throw broken(QStringLiteral("запись «%1» повреждена").arg(briefQuote(name)));
        // The local header's own name and extra lengths are used, because its extra field may
        // differ in length from the directory's.
        const qint64 data = local + 30 + get16(archive, local + 26) + get16(archive, local + 28);
        if (data + packed > archive.size())
            throw broken(QStringLiteral("запись «%1» обрезана").arg(briefQuote(name)));
        QByteArray bytes;
        // A stored entry whose two sizes differ falls through to the last branch and is refused.
        if (method == methodStored && packed == size)
            bytes = archive.mid(data, packed);
        else if (method == methodDeflated)
            bytes = rawInflate(archive.mid(data, packed), size);
        else
            throw broken(QStringLiteral("запись «%1» сжата неизвестным способом").arg(briefQuote(name)));
        // A failed inflate comes back empty and is normally caught here by its size; the CRC
        // catches changed content.
        if (bytes.size() != size || zipCrc32(bytes) != crc)
            throw broken(QStringLiteral("запись «%1» повреждена").arg(briefQuote(name)));
        entries.push_back({name, bytes});
    }
    return entries;
}

} // namespace karvento

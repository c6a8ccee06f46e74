/*
 * Decides whether a PNG can be used as it is by walking its chunks from the signature to IEND,
 * without unpacking pixels. Each chunk must fit in the remaining bytes and match its checksum
 * before its type is judged. The first failed test ends the walk with false.
 */
#include "formats/plain_png.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace karvento {

namespace {

// Entry n is the checksum remainder of byte n, worked out lowest bit first. For n = 128, seven
// shifts give 1 and the eighth step gives 0xedb88320.
const std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(const unsigned char* data, size_t size)
{
    std::uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i)
        c = crcTable[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t bigEndian(const unsigned char* p)
{
    // The casts come before the shifts because a byte promoted to int could overflow at 24 bits.
    // Bytes 0, 0, 0, 13 give 13.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool isType(const unsigned char* p, const char* type) { return std::memcmp(p, type, 4) == 0; }

// What Qt's own encoder writes, and every phone's decoder must read.
bool plainHeader(const unsigned char* h)
{
    const std::uint32_t width = bigEndian(h);
    const std::uint32_t height = bigEndian(h + 4);
    const int depth = h[8];
    const int colour = h[9];
    const bool compression = h[10] == 0, filter = h[11] == 0, interlace = h[12] == 0;
    return width > 0 && height > 0 && width <= 0x7fffffffu && height <= 0x7fffffffu && depth == 8
        && (colour == 0 || colour == 2 || colour == 3 || colour == 6) && compression && filter && interlace;
}

} // namespace

quint32 pngChunkChecksum(const QByteArray& typeAndData)
{
    return crc32(reinterpret_cast<const unsigned char*>(typeAndData.constData()), size_t(typeAndData.size()));
}

bool isPlainPng(const QByteArray& bytes)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const size_t size = static_cast<size_t>(bytes.size());
    if (size < 8 || std::memcmp(data, signature, 8) != 0)
        return false;
    size_t at = 8;
    bool first = true;
    bool sawData = false;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. at never passes
    // size, so the subtraction cannot wrap.
    while (size - at >= 12) {
        const std::uint32_t length = bigEndian(data + at);
        const unsigned char* type = data + at + 4;
        // Subtracting avoids a sum that might overflow. With 92 bytes left, length may be at most
        // 80.
        if (length > size - at - 12)
            return false;
        // The checksum covers type and data but not the length field.
        if (crc32(type, 4 + size_t(length)) != bigEndian(type + 4 + length))
            return false;
        // One comparison holds two rules: the first chunk must be IHDR, and no later one may be.
        if (first != isType(type, "IHDR"))
            return false;
        if (isType(type, "IHDR")) {
            // The length is tested first, since plainHeader reads 13 bytes.
            if (length != 13 || !plainHeader(type + 4))
                return false;
        } else if (isType(type, "IDAT")) {
            sawData = true;
        } else if (isType(type, "IEND")) {
            return length == 0 && sawData && at + 12 == size;
        } else if (!isType(type, "PLTE") && !isType(type, "tRNS") && !isType(type, "pHYs")) {
            return false;
        }
        first = false;
        at += 12 + size_t(length);
    }
    // The bytes ran out before an IEND chunk.
    return false;
}

} // namespace karvento

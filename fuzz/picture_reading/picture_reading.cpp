// A picture of any format Qt knows, as the editors and the level canvas read
// the user's files: the header check (format, declared size against the
// picture cap) and the decoding refuse with a KarventoError or give a
// picture, never crash, hang or allocate what the file's size does not justify.
#include "formats/picture_reading.h"
#include "model/errors.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    silenceImageLibraryWarnings();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The first byte picks the format the caller names: any, BMP (thumbnails,
    // object pictures) or PNG.
    static const char* const formats[] = {"", "BMP", "PNG"};
    const char* format = size > 0 ? formats[data[0] % 3] : "";
    try {
        PictureReader reader(bytes.mid(size > 0 ? 1 : 0), format, QStringLiteral("fuzz"));
        reader.read();
    } catch (const KarventoError&) {
    }
    return 0;
}

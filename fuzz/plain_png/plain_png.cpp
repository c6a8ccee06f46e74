// A PNG as the conversion meets it: the plain-PNG test that lets a picture
// through byte for byte, then the decoding that must prove it whole. Either
// may say no; neither may crash, hang or allocate beyond the picture cap.
#include "formats/picture_reading.h"
#include "formats/plain_png.h"
#include "model/errors.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    silenceImageLibraryWarnings();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool plain = isPlainPng(bytes);
    try {
        PictureReader reader(bytes, "PNG", QStringLiteral("fuzz.png"));
        reader.read();
    } catch (const KarventoError&) {
    }
    (void)plain;
    return 0;
}

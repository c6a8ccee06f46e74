// The .obl reader from arbitrary bytes: a KarventoError or a file read, never a
// crash, a hang or an allocation the file's size does not justify.
#include "formats/obl_format.h"
#include "model/errors.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        readOblBytes(bytes, QStringLiteral("fuzz.obl"));
    } catch (const KarventoError&) {
    }
    return 0;
}

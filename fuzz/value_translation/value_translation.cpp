// A typed value (UTF-8 bytes) through the translation into Java, and a Java
// fragment through the loop-variable search that rebuilds the object lists.
#include "events/value_translation.h"
#include "formats/object_lists.h"
#include "model/errors.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        translateValue(text);
    } catch (const KarventoError&) {
    }
    loopObjectNumbers(text);
    return 0;
}

// The line reader over arbitrary bytes: numbers where they parse, whole lines
// where they do not, and the brief quote that error messages use.
#include "model/errors.h"
#include "model/line_file.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LineReader reader(bytes, QStringLiteral("fuzz.txt"));
    int turn = 0;
    while (!reader.atEnd()) {
        try {
            // Alternate the full range with a narrow one, so both refusals run.
            if (++turn % 2)
                reader.readInt();
            else
                reader.readInt(-5, 100, QStringLiteral("число"));
        } catch (const KarventoError& error) {
            (void)briefQuote(error.message());
            if (!reader.atEnd())
                (void)briefQuote(reader.readLine());
        }
    }
    return 0;
}

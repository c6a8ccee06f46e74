// The line reader over arbitrary bytes: numbers where they parse, whole lines
// where they do not, and the brief quote that error messages use.
#include "model/errors.h"
#include "files/line_file.h"

#include <cstdint>

using namespace karvento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LineReader reader(bytes, QStringLiteral("fuzz.txt"));
    int turn = 0;
    int refusals = 0;
    while (!reader.atEnd()) {
        // A refusal throws, and a throw costs far more than reading a line:
        // past a few of them the rest is read as lines, so that long inputs
        // still run at a pace that reaches every path often.
        if (refusals >= 8) {
            (void)briefQuote(reader.readLine());
            continue;
        }
        try {
            // Alternate the full range with a narrow one, so both refusals run.
            if (++turn % 2)
                reader.readInt();
            else
                reader.readInt(-5, 100, QStringLiteral("число"));
        } catch (const KarventoError& error) {
            ++refusals;
            (void)briefQuote(error.message());
            if (!reader.atEnd())
                (void)briefQuote(reader.readLine());
        }
    }
    return 0;
}

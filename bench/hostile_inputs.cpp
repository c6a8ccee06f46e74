// Inputs built to be slow: each must cost time linear in its size. Goals:
// an .obf declaring 2000 × 1000 cells refused in well under a millisecond; a
// condition naming 120 000 distinct loop variables scanned in well under a
// second; a 100 × 100 map read in a few milliseconds.
#include "formats/obf_format.h"
#include "formats/object_lists.h"
#include "model/errors.h"

#include <benchmark/benchmark.h>

using namespace karvento;

namespace {

QByteArray obfText(int columns, int rows, int cells)
{
    QByteArray text("fon\r\nmap.png\r\n16\r\n16\r\n");
    text += QByteArray::number(columns) + "\r\n" + QByteArray::number(rows) + "\r\n";
    for (int i = 0; i < cells; ++i)
        text += QByteArray::number(i % 400) + "\r\n";
    return text;
}

void oversizedMapIsRefused(benchmark::State& state)
{
    // Declares two million cells and carries a hundred thousand.
    const QByteArray text = obfText(2000, 1000, 100000);
    for (auto _ : state) {
        try {
            readObfBytes(text, QStringLiteral("big.obf"));
        } catch (const KarventoError&) {
        }
    }
}
BENCHMARK(oversizedMapIsRefused)->Unit(benchmark::kMillisecond);

void largestMapIsRead(benchmark::State& state)
{
    const QByteArray text = obfText(100, 100, 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(readObfBytes(text, QStringLiteral("map.obf")));
}
BENCHMARK(largestMapIsRead)->Unit(benchmark::kMillisecond);

void manyLoopVariables(benchmark::State& state)
{
    QString condition;
    for (int k = 1; k <= 120000; ++k)
        condition += QStringLiteral("kr%1>0&&").arg(k);
    condition += QStringLiteral("true");
    for (auto _ : state)
        benchmark::DoNotOptimize(loopObjectNumbers(condition));
}
BENCHMARK(manyLoopVariables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// A 300 ft log with an empty body printed through the shipped "Boring Log.tpl": the key page and
// nine log sheets of frames, titles and depth and elevation scales. Reports the time per sheet
// and the text-box layouts the job took (trial layouts of fitted scale numbers included).
#include "PrintBench.h"

using namespace vantrel;

namespace {

void BM_PrintEmptyLog300ft(benchmark::State& state) {
    bench::printLogBenchmark(
        state, "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\" FontSizeOverride=\"default\">"
               "<Header><Data Index=\"16\" Value=\"300\"/><Data Index=\"17\" Value=\"250.5\"/>"
               "</Header><HeaderChecks><Depth Auto=\"0\"/></HeaderChecks></Dataset></Document>");
}
BENCHMARK(BM_PrintEmptyLog300ft)->Unit(benchmark::kMillisecond);

} // namespace

// A 300 ft log with a body printed through the shipped "Boring Log.tpl": 150 layers of mixed
// boundaries and patterned symbols (split and retried ids among them), 150 samples of several
// sampler types, groundwater marks; the key page and nine log sheets. Reports the time per
// sheet, the text-box layouts and the bytes of the file.
#include "PrintBench.h"

using namespace vantrel;

namespace {

void BM_PrintLongLog300ft(benchmark::State& state) {
    bench::printLogBenchmark(state, bench::longLog());
}
BENCHMARK(BM_PrintLongLog300ft)->Unit(benchmark::kMillisecond);

} // namespace

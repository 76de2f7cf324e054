// Logs with a body printed through the shipped "Boring Log.tpl": one layer every 2 ft of mixed
// boundaries and patterned symbols (split and retried ids among them), one sample every 2 ft of
// several sampler types, groundwater marks; 300 ft deep (the key page and nine log sheets), and
// the same log scaled to 1,000, 3,000 and 10,000 ft. Reports the time per sheet, the text-box
// layouts and the bytes of the file: a time per sheet that grows with the depth is work that
// grows with the square of the log.
#include "PrintBench.h"

using namespace vantrel;

namespace {

void BM_PrintLongLog300ft(benchmark::State& state) {
    bench::printLogBenchmark(state, bench::longLog());
}
BENCHMARK(BM_PrintLongLog300ft)->Unit(benchmark::kMillisecond);

void BM_PrintLongLogDepth(benchmark::State& state) {
    bench::printLogBenchmark(state, bench::longLog({}, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PrintLongLogDepth)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace

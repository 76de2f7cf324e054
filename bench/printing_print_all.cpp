// Print all of document files of 1, 3, 5, 20 and 50 logs (each a made-up 20-row log of about three
// sheets) through the shipped "Boring Log.tpl" into one job PDF, each log after the pages of
// the logs before it. Reports the time per log and per page: a time per log that grows with
// the count is work that grows with the square of it. VANTREL_BENCH_KEEP=folder keeps each job
// PDF there as print-all-<logs>.pdf, to be looked at or compared.
//
// Only the job PDF is synced to disk: each log's part is deleted once it is joined. Counted with
// `strace -f -c -e trace=fsync build/bench/printing_print_all --benchmark_filter=/50
// --benchmark_min_time=0.0001`: 8 calls for the 50 logs, the job PDF and its folder and the six of
// the start-up's combined symbol and pattern files, against 108 when every part was synced.
#include "PrintBench.h"
#include "SyntheticLog.h"
#include "printing/PrintAll.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace vantrel;

namespace {

void BM_PrintAllLogs(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int logs = static_cast<int>(state.range(0));
    const fs::path home = bench::setUpPrintFolder();
    std::string text = "<Document Version=\"3.0.0\">";
    for (int n = 1; n <= logs; ++n)
        text += bench::syntheticDataset(n, 20);
    xml::Document doc;
    doc.loadString(text + "</Document>");
    PrintContext base;
    base.splash = false;
    const std::string templ = std::string(VANTREL_SOURCE_DIR) + "/templates/Boring Log.tpl";
    const std::string out = (home / "job.pdf").string();
    modPrintLogs::PrintAllOutcome outcome;
    for (auto _ : state)
        outcome = modPrintLogs::printAllLogs(doc.root(), templ, out, 3, 1, base,
                                             modPrintLogs::defaultPrintDriver());
    state.counters["logs"] = logs;
    state.counters["pages"] = outcome.pages;
    state.counters["failures"] = outcome.failures;
    state.counters["time_per_log"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * logs,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["time_per_page"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * std::max(1, outcome.pages),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::error_code ec;
    state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(out, ec));
    if (const char* keep = std::getenv("VANTREL_BENCH_KEEP"))
        fs::copy_file(out, fs::path(keep) / ("print-all-" + std::to_string(logs) + ".pdf"),
                      fs::copy_options::overwrite_existing, ec);
    fs::remove_all(home, ec);
    folders::resetForTests();
}
BENCHMARK(BM_PrintAllLogs)->Arg(1)->Arg(3)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

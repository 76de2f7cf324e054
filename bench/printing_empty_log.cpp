// A 300 ft log with an empty body printed through the shipped "Boring Log.tpl": the key page and
// nine log sheets of frames, titles and depth and elevation scales. Reports the time per sheet
// and the text-box layouts the job took (trial layouts of fitted scale numbers included).
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "platform/xml/XmlDocument.h"
#include "printing/modPrintLogs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vantrel;

namespace {

void BM_PrintEmptyLog300ft(benchmark::State& state) {
    const fs::path home = fs::temp_directory_path() / ("vantrel-bench-" + std::to_string(getpid()));
    setenv("VANTREL_HOME", home.c_str(), 1);
    folders::resetForTests();
    modVantrel::setResourcePaths();
    modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
    xml::Document doc;
    doc.loadString(
        "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\" FontSizeOverride=\"default\">"
        "<Header><Data Index=\"16\" Value=\"300\"/><Data Index=\"17\" Value=\"250.5\"/>"
        "</Header><HeaderChecks><Depth Auto=\"0\"/></HeaderChecks></Dataset></Document>");
    PrintContext context;
    context.dataset = doc.root().firstChild("Dataset");
    context.splash = false;
    const std::string templ = std::string(VANTREL_SOURCE_DIR) + "/templates/Boring Log.tpl";
    const std::string out = (home / "bench.pdf").string();
    modPrintLogs::PrintOutcome outcome;
    for (auto _ : state)
        outcome = modPrintLogs::printLogs(context, templ, out, 3);
    state.counters["sheets"] = outcome.pages;
    state.counters["time_per_sheet"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * outcome.pages,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["text_box_layouts"] = static_cast<double>(outcome.textBoxLayouts);
    state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(out));
    std::error_code ec;
    fs::remove_all(home, ec);
    folders::resetForTests();
}
BENCHMARK(BM_PrintEmptyLog300ft)->Unit(benchmark::kMillisecond);

} // namespace

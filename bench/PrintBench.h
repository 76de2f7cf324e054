#pragma once
// One log printed through the shipped "Boring Log.tpl" (the key page and the log sheets) in a
// program folder of the benchmark's own, with the shipped symbol and pattern files; reports the
// time per sheet, the text-box layouts the job took and the bytes of the file.
// VANTREL_BENCH_KEEP=file.pdf keeps the printed log.
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "platform/xml/XmlDocument.h"
#include "printing/modPrintLogs.h"
#include "symbols/CombinedFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vantrel::bench {

inline void printLogBenchmark(benchmark::State& state, const std::string& documentXml) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("vantrel-bench-" + std::to_string(getpid()));
    setenv("VANTREL_HOME", home.c_str(), 1);
    folders::resetForTests();
    modVantrel::setResourcePaths();
    modVantrel::unattended = true;
    modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
    const fs::path resources = folders::resourcesFolder();
    fs::create_directories(resources);
    for (const char* name : {"materials_std.xml", "samplers_std.xml", "hatch_pl.xml"})
        fs::copy_file(fs::path(VANTREL_SOURCE_DIR) / "resources" / name, resources / name,
                      fs::copy_options::overwrite_existing);
    symbols::buildCombinedFiles(resources);
    xml::Document doc;
    doc.loadString(documentXml);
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
    state.counters["failures"] = outcome.failures;
    std::error_code ec;
    // VANTREL_BENCH_KEEP names a file the printed log is kept in, to be looked at.
    if (const char* keep = std::getenv("VANTREL_BENCH_KEEP"))
        fs::copy_file(out, keep, fs::copy_options::overwrite_existing, ec);
    fs::remove_all(home, ec);
    folders::resetForTests();
}

} // namespace vantrel::bench

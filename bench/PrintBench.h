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
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace vantrel::bench {

// A log `depth` ft deep (300 by default): one layer and one sample every 2 ft, of mixed
// boundaries, patterned symbols and several sampler types, and a groundwater text; `extra` goes
// into the Dataset after the samples.
inline std::string longLog(const std::string& extra = {}, int depth = 300) {
    const int rows = depth / 2;
    const std::string bottom = std::to_string(rows * 2);
    const char* soils[] = {"SM",   "CL",    "GW",          "ML*", "SP", "CH",
                           "(GP)", "SM-ML", "clayey sand", "PT",  "SC", "GRAVEL"};
    const char* types[] = {"Known (-----)",        "Inferred (-- --)", "Queried (--?--)",
                           "Minor Change (Arrow)", "Known (-----)",    "Thin Layer (Bracket)"};
    const char* samplers[] = {"SPT", "ST", "RING", "CORE", "BULK", "XS"};
    std::string s =
        "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\" FontSizeOverride=\"default\">"
        "<Header><Data Index=\"8\" Value=\"12 feet ATD, 8 feet after 24 hours\"/>"
        "<Data Index=\"16\" Value=\"" +
        bottom +
        "\"/><Data Index=\"17\" Value=\"250.5\"/>"
        "</Header><HeaderChecks><Depth Auto=\"0\"/></HeaderChecks><Soil_Layers>";
    for (int r = 0; r < rows; ++r) {
        const std::string top = std::to_string(r * 2);
        s += "<Data Top=\"" + top + "\" Type=\"" + types[r % 6] + "\" Bottom=\"" +
             std::to_string(r * 2 + 1) + "\" Soil_Type=\"" + soils[r % 12] +
             "\" Consistency=\"medium dense\" Description=\"Silty SAND, brown, moist, fine to "
             "medium grained, trace gravel, layer " +
             top + "\"/>";
    }
    s += "<Data Top=\"" + bottom + "\" Type=\"Bottom (-----)\" Description=\"Bottom of Boring at " +
         bottom + " feet bgs\"/></Soil_Layers><Samples>";
    for (int r = 0; r < rows; ++r)
        s += "<Data Top=\"" + std::to_string(r * 2) + ".5\" Type=\"" + samplers[r % 6] +
             "\" Number=\"S-" + std::to_string(r) +
             "\" Length=\"18\" Blows=\"4-6-8\" Consistency=\"stiff\" Lab1=\"12\" Lab2=\"98\""
             " Remarks=\"no recovery\" Style=\"" +
             (r % 5 == 0 ? "Left 1/2" : "Normal") + "\"/>";
    return s + "</Samples>" + extra + "</Dataset></Document>";
}

// A program folder of the benchmark's own with the shipped symbol and pattern files, English
// units and no one to answer messages; returns it (remove it at the end).
inline std::filesystem::path setUpPrintFolder() {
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
    return home;
}

inline void printLogBenchmark(benchmark::State& state, const std::string& documentXml,
                              const std::string& templateName = "Boring Log.tpl") {
    namespace fs = std::filesystem;
    const fs::path home = setUpPrintFolder();
    xml::Document doc;
    doc.loadString(documentXml);
    PrintContext context;
    context.dataset = doc.root().firstChild("Dataset");
    context.splash = false;
    const std::string templ = std::string(VANTREL_SOURCE_DIR) + "/templates/" + templateName;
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
    // Fonts the file holds: one per face and style, however much text the log has.
    {
        std::ifstream in(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        int fonts = 0;
        for (size_t at = bytes.find("/Type /Font"); at != std::string::npos;
             at = bytes.find("/Type /Font", at + 1))
            fonts += bytes.compare(at, 19, "/Type /FontDescript") != 0;
        state.counters["fonts"] = fonts;
    }
    std::error_code ec;
    // VANTREL_BENCH_KEEP names a file the printed log is kept in, to be looked at.
    if (const char* keep = std::getenv("VANTREL_BENCH_KEEP"))
        fs::copy_file(out, keep, fs::copy_options::overwrite_existing, ec);
    fs::remove_all(home, ec);
    folders::resetForTests();
}

} // namespace vantrel::bench

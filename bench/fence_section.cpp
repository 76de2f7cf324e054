// The fence section page of 10, 50 and 200 logs (30 layers and 20 samples each, along one
// section line) in its sheet frame from the shipped "Boring Log.tpl", with the shipped symbols:
// the frame, the section and the end of the document, in the graphic (0) and stick (1) log
// styles. Reports the time per log and the bytes of the file. VANTREL_BENCH_KEEP=folder keeps
// each PDF there as fence-<logs>-<style>.pdf.
#include "PrintBench.h"
#include "SyntheticLog.h"
#include "fence/FenceFrame.h"
#include "fence/FenceSection.h"
#include "printing/surface/clsPrinterObject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace vantrel;

namespace {

void BM_FenceSection(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int logs = static_cast<int>(state.range(0));
    const bool stick = state.range(1) != 0;
    const fs::path home = bench::setUpPrintFolder();
    std::string text = "<Document Version=\"3.0.0\">";
    std::vector<fence::FenceLog> grid;
    for (int n = 1; n <= logs; ++n) {
        text += bench::syntheticDataset(n, 30, 20);
        grid.push_back({"B-" + std::to_string(n), "", "", "", "", "1", "1"});
    }
    xml::Document doc;
    doc.loadString(text + "</Document>");

    fence::SectionInput input;
    input.north = {"5000", "5000"};
    input.east = {"1000", "2000"};
    input.stick = stick;
    input.left = {"Sample ID", "None", "None"};
    input.right = {"USCS Symbol", "Blow Count", "None"};
    input.labTitles = std::vector<std::string>(7, "n/a  ");
    input.logs = fence::readSectionLogs(doc, grid, false);
    for (int n = 0; n < logs; ++n) {
        fence::SectionLog& log = input.logs[n];
        log.north = std::to_string(4990 + n % 20);
        log.east = std::to_string(1000 + (n + 1) * 1000 / (logs + 1));
        log.elevation = 100 + n % 7;
    }
    fence::FrameInput frame;
    frame.templateFile = fs::path(VANTREL_SOURCE_DIR) / "templates" / "Boring Log.tpl";
    frame.title = "Fence Diagram";
    frame.logs = grid;
    frame.north = input.north;
    frame.east = input.east;

    const std::string out = (home / "fence.pdf").string();
    for (auto _ : state) {
        clsPrinterObject printer;
        printer.initPDF(out);
        printer.pdf().SetPaperSize(clsPrinterObject::getPDFPaperSize(Variant("letterr")), 0, 0);
        printer.pdf().BeginPage(0);
        const fence::LogArea area = fence::drawFenceFrame(printer, frame);
        fence::drawSection(printer, area, input);
        printer.endDocument();
    }
    state.counters["logs"] = logs;
    state.counters["time_per_log"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * logs,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::error_code ec;
    state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(out, ec));
    if (const char* keep = std::getenv("VANTREL_BENCH_KEEP"))
        fs::copy_file(out,
                      fs::path(keep) / ("fence-" + std::to_string(logs) + "-" +
                                        (stick ? "stick" : "graphic") + ".pdf"),
                      fs::copy_options::overwrite_existing, ec);
    fs::remove_all(home, ec);
    folders::resetForTests();
}
BENCHMARK(BM_FenceSection)
    ->Args({10, 0})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

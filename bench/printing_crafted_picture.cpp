// A crafted file named as a picture and as the logo of a 300 ft log (ten sheets): a JPEG start of
// image followed by 20 MB of fill bytes, which the reader refuses and the job names once. Reports
// the time of the whole job; beside it the size probe and the reader alone on the same file.
#include "PrintBench.h"

#include "pdf/image/JpegReader.h"
#include "pdf/image/PictureSize.h"

#include <fstream>

using namespace vantrel;

namespace {

std::string craftedBytes() {
    return "\xFF\xD8" + std::string(20u << 20, '\xFF');
}

std::filesystem::path writeCrafted() {
    const auto file = std::filesystem::temp_directory_path() /
                      ("vantrel-bench-crafted-" + std::to_string(getpid()) + ".jpg");
    const std::string bytes = craftedBytes();
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void BM_ProbeCraftedJpeg(benchmark::State& state) {
    const auto file = writeCrafted();
    for (auto _ : state)
        benchmark::DoNotOptimize(pictureSize(file.string()));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ProbeCraftedJpeg)->Unit(benchmark::kMillisecond);

void BM_ReadCraftedJpeg(benchmark::State& state) {
    const std::string bytes = craftedBytes();
    for (auto _ : state) {
        try {
            JpegReader::read(bytes);
        } catch (const ImageError&) {
        }
    }
}
BENCHMARK(BM_ReadCraftedJpeg)->Unit(benchmark::kMillisecond);

void BM_PrintCraftedPictureAndLogo(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path crafted = writeCrafted();
    const fs::path home = bench::setUpPrintFolder();
    xml::Document templ;
    templ.load(fs::path(VANTREL_SOURCE_DIR) / "templates" / "Boring Log.tpl");
    xml::Element logo = templ.root().firstChild("pagedefaults").firstChild("logo");
    logo.setAttribute("enabled", "1");
    logo.setAttribute("filename", crafted.string());
    const fs::path templFile = home / "crafted.tpl";
    templ.save(templFile);
    xml::Document doc;
    doc.loadString(bench::longLog("<Images><Data Filename=\"" + crafted.string() +
                                  "\" Top=\"5\" Height=\"4\"/></Images>"));
    PrintContext context;
    context.dataset = doc.root().firstChild("Dataset");
    context.splash = false;
    const std::string out = (home / "bench.pdf").string();
    modPrintLogs::PrintOutcome outcome;
    for (auto _ : state)
        outcome = modPrintLogs::printLogs(context, templFile.string(), out, 3);
    state.counters["sheets"] = outcome.pages;
    state.counters["left_out"] = static_cast<double>(outcome.leftOut.size());
    std::error_code ec;
    fs::remove_all(home, ec);
    fs::remove(crafted, ec);
    folders::resetForTests();
}
BENCHMARK(BM_PrintCraftedPictureAndLogo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Opening one log of a large document file into the document window, and saving it back.
//
// The file holds 200 logs; log 100 has 150 layers and 150 samples, the others 10 of each. The
// XML library's share is measured on its own (parse and save of the same file through the XML
// layer), next to pugixml's own parse and save, and the program's own work (the Dataset read into
// the log, the log built back) without the XML file work.
//
// BM_LongLogRatios opens a file of one long log (20,000 layers, 2,000 samples) into the window,
// reads it without the window and saves it, each against pugixml's own load or save (with
// fsync, as our save syncs) of the same file in the same run.
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "document/DocumentFile.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "symbols/CombinedFiles.h"

#include "SyntheticLog.h"
#include <QApplication>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vantrel;

namespace {

const int logCount = 200;
const int bigLog = 99; // 0-based
const int bigRows = 150;
const int longLayers = 20000;
const int longSamples = 2000;

// The state shared by the benchmarks here: the two files on disk and the one document window. The
// constructor works in order: folders, symbol files, document files, and the window last.
struct Setup {
    fs::path dir;
    fs::path file;
    fs::path longFile; // one log only
    std::unique_ptr<frmDocument> window;

    Setup() {
        dir = fs::temp_directory_path() / "vantrel-bench-document";
        // The folder has a fixed name, so what an earlier run left in it is cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The two variables are set before the folders are reset and the resource paths set, so
        // that the steps below don't work from paths set up earlier.
        qputenv("VANTREL_HOME", QByteArray::fromStdString((dir / "home").string()));
        qputenv("VANTREL_DATA", VANTREL_SOURCE_DIR);
        folders::resetForTests();
        modVantrel::setResourcePaths();
        symbols::buildCombinedFiles();
        // Nobody is there to answer a message during a benchmark, and a modal window would stop
        // the run.
        modErrorHandler::suppressErrors = true;
        ui::Messages::setInteractive(false);
        file = dir / "big.vtl";
        std::ofstream out(file, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document Title=\"Vantrel\" "
               "Version=\"3.0.0\">\n";
        for (int i = 0; i < logCount; ++i)
            out << bench::syntheticDataset(i, i == bigLog ? bigRows : 10);
        out << "</Document>\n";
        out.close();
        longFile = dir / "long.vtl";
        std::ofstream longOut(longFile, std::ios::binary);
        longOut << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document Title=\"Vantrel\" "
                   "Version=\"3.0.0\">\n"
                << bench::syntheticDataset(0, longLayers, longSamples) << "</Document>\n";
        longOut.close();
        window = std::make_unique<frmDocument>();
        // file_open and savexml get no window as an argument; the window is registered in these
        // globals instead. Ownership stays with the unique_ptr, so both pointers are valid only
        // until main resets it.
        modVantrel::currentDocument = window.get();
        modVantrel::documentForm = window.get();
    }
    QString path() const { return QString::fromStdString(file.string()); }
    QString longPath() const { return QString::fromStdString(longFile.string()); }
};

Setup& setup() {
    // Created on the first call. Each benchmark calls this before its loop, which keeps the
    // building of files and window out of the measured time.
    static Setup s;
    return s;
}

void BM_OpenLog(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        modVantrel::file_open(s.path(), bigLog);
    // The counter gives the row count the file was built with, not one read back from the grid.
    state.counters["layers"] = s.window->gridLayers ? bigRows : 0;
}
BENCHMARK(BM_OpenLog)->Unit(benchmark::kMillisecond);

void BM_SaveLog(benchmark::State& state) {
    Setup& s = setup();
    // savexml is given a path and a position but no log, so the log is brought into the window
    // first, outside the timed loop. The save goes back to the same file, so benchmarks that run
    // later read the saved file, not the generated text.
    modVantrel::file_open(s.path(), bigLog);
    for (auto _ : state) {
        bool ok = false;
        modVantrel::savexml(s.path(), bigLog, false, &ok);
        if (!ok)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveLog)->Unit(benchmark::kMillisecond);

double seconds(const std::function<void()>& f) {
    // The steady clock measures elapsed time and does not jump when the system time is adjusted.
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// pugixml's save as our save makes it: the whole file, then fsync.
bool pugixmlSaveSynced(const pugi::xml_document& doc, const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    pugi::xml_writer_file writer(f);
    doc.save(writer);
    // The order matters: fflush hands the C library's buffer to the system, and only then can
    // fsync bring those bytes to the disk. An fsync alone would miss what is still buffered.
    const bool ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    // fclose stands first in the condition so that the file is closed even when the flush or the
    // sync has failed.
    return std::fclose(f) == 0 && ok;
}

// Times four pieces of work separately within one pass, so that each ratio compares times taken
// side by side on the same file. The time the library itself reports for this benchmark is that of
// the whole pass; the counters hold the useful figures.
void BM_LongLogRatios(benchmark::State& state) {
    Setup& s = setup();
    const fs::path pugiOut = s.dir / "long_pugixml.vtl";
    double tPugiLoad = 0, tPugiSave = 0, tOpen = 0, tRead = 0, tSave = 0;
    bool ok = true;
    for (auto _ : state) {
        pugi::xml_document pdoc;
        tPugiLoad += seconds([&] { pdoc.load_file(s.longFile.c_str()); });
        // The save stands to the left of &&, so it runs and is timed even after an earlier
        // failure, while ok stays false once it has become false.
        tPugiSave += seconds([&] { ok = pugixmlSaveSynced(pdoc, pugiOut) && ok; });
        tOpen += seconds([&] { modVantrel::file_open(s.longPath(), 0); });
        // The same file without the window: load, find the Dataset, read it into a LogData. The
        // gap between reader_ratio and open_ratio is what opening through the window adds.
        tRead += seconds([&] {
            xml::Document doc;
            doc.load(s.longFile);
            LogData log;
            benchmark::DoNotOptimize(
                DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log).empty());
        });
        // Saves the log that the open above put into the window, over the file it came from. From
        // the second pass on, the loads therefore read a file this save has written.
        tSave += seconds([&] {
            bool saved = false;
            modVantrel::savexml(s.longPath(), 0, false, &saved);
            ok = saved && ok;
        });
    }
    if (!ok)
        state.SkipWithError("a save failed");
    // Only the millisecond counters need the number of passes; in the ratios it cancels out. With
    // 6 s of opening and 2 s of pugixml loading over 3 passes, open_ms is 2000 and open_ratio is
    // 3.
    const double n = static_cast<double>(state.iterations());
    state.counters["pugixml_load_ms"] = tPugiLoad / n * 1e3;
    state.counters["pugixml_save_ms"] = tPugiSave / n * 1e3;
    state.counters["open_ms"] = tOpen / n * 1e3;
    state.counters["open_ratio"] = tOpen / tPugiLoad;
    state.counters["reader_ratio"] = tRead / tPugiLoad;
    state.counters["save_ratio"] = tSave / tPugiSave;
}
// The number of passes is fixed at three, not left to the library to choose by running time.
BENCHMARK(BM_LongLogRatios)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the XML library's share ---------------------------------------------------------------

void BM_XmlLayerParse(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        // The document lives inside the loop, so freeing the tree is part of the time, as it is in
        // BM_PugixmlParse below.
        xml::Document doc;
        benchmark::DoNotOptimize(doc.load(s.file).ok());
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(s.file));
}
BENCHMARK(BM_XmlLayerParse)->Unit(benchmark::kMillisecond);

void BM_PugixmlParse(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(s.file.c_str()));
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(s.file));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

void BM_XmlLayerSave(benchmark::State& state) {
    Setup& s = setup();
    xml::Document doc;
    doc.load(s.file);
    // Written to a file of its own, so that the input of the other benchmarks stays as it is.
    fs::path out = s.dir / "xml_layer_save.vtl";
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.save(out));
}
BENCHMARK(BM_XmlLayerSave)->Unit(benchmark::kMillisecond);

void BM_PugixmlSave(benchmark::State& state) {
    Setup& s = setup();
    pugi::xml_document doc;
    doc.load_file(s.file.c_str());
    fs::path out = s.dir / "pugixml_save.vtl";
    // save_file does not call fsync, so this time leaves out the sync that pugixmlSaveSynced
    // includes for save_ratio.
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.save_file(out.c_str()));
}
BENCHMARK(BM_PugixmlSave)->Unit(benchmark::kMillisecond);

// --- the program's own work, without files ---------------------------------------------------

void BM_ReadDataset(benchmark::State& state) {
    Setup& s = setup();
    xml::Document doc;
    doc.load(s.file);
    xml::Element ds = DocumentFile::datasetAt(doc.root(), bigLog);
    for (auto _ : state) {
        // A new LogData for each pass, so that reading starts from an empty log and not from the
        // rows of the pass before.
        LogData log;
        benchmark::DoNotOptimize(DocumentFile::readDataset(ds, log).empty());
    }
}
BENCHMARK(BM_ReadDataset)->Unit(benchmark::kMicrosecond);

void BM_BuildDataset(benchmark::State& state) {
    Setup& s = setup();
    xml::Document doc;
    doc.load(s.file);
    LogData log;
    DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), bigLog), log);
    for (auto _ : state) {
        xml::Document out;
        // Each pass builds from its own copy, so that whatever buildDataset does to its argument
        // cannot carry over to the next one. The copying is part of the measured time.
        LogData copy = log;
        DocumentFile::buildDataset(copy, out.setRoot("Document").appendChild("Dataset"));
    }
}
BENCHMARK(BM_BuildDataset)->Unit(benchmark::kMicrosecond);

// The window's share of opening: the log into the controls, symbols drawn.
void BM_WindowFill(benchmark::State& state) {
    Setup& s = setup();
    xml::Document doc;
    doc.load(s.file);
    LogData log;
    DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), bigLog), log);
    // The log was read before the loop, so no file or XML work is counted here.
    for (auto _ : state)
        s.window->setLogData(log);
}
BENCHMARK(BM_WindowFill)->Unit(benchmark::kMillisecond);

void BM_WindowRead(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.window->logData().layers.rows());
}
BENCHMARK(BM_WindowRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A platform chosen in the environment is respected; offscreen is only the default. This has
    // to come before the QApplication.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The fixture is a static and would be destroyed after main returns, when the QApplication is
    // gone. The window is a widget and must go while the application still exists.
    setup().window.reset();
    benchmark::Shutdown();
    return 0;
}

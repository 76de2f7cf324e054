// The frame's file commands on a large document file, as the user waits for them: a save of one
// log (written, read back, the log list refilled, the template applied), a click in the log list
// that shows another log, a save as, and a merge of two large files.
//
// Each file holds 200 logs of 20 layers and 20 samples; the measured log is the last one, so
// that the commands walk the whole file.
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/TemplateLibrary.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"
#include "symbols/CombinedFiles.h"

#include "SyntheticLog.h"
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace vantrel;

namespace {

const int logCount = 200;
const int rows = 20;

void writeFile(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document Title=\"Vantrel\" "
           "Version=\"3.0.0\">\n";
    for (int i = 0; i < logCount; ++i)
        out << bench::syntheticDataset(i, rows);
    out << "</Document>\n";
}

// The state shared by the benchmarks here: two equal files and the program's main window with the
// first file open. The symbol files and template folders are set up before the window is created.
struct Setup {
    fs::path dir;
    fs::path first, second;
    std::unique_ptr<frmMain> frame;

    Setup() {
        dir = fs::temp_directory_path() / "vantrel-bench-file-commands";
        fs::remove_all(dir);
        fs::create_directories(dir);
        qputenv("VANTREL_HOME", QByteArray::fromStdString((dir / "home").string()));
        qputenv("VANTREL_DATA", VANTREL_SOURCE_DIR);
        folders::resetForTests();
        modVantrel::setResourcePaths();
        symbols::buildCombinedFiles();
        TemplateLibrary::folders() = TemplateLibrary::Folders::program();
        modErrorHandler::suppressErrors = true;
        ui::Messages::setInteractive(false);
        first = dir / "first.vtl";
        second = dir / "second.vtl";
        writeFile(first);
        writeFile(second);
        frame = std::make_unique<frmMain>();
        frame->show();
        // openFile takes no argument; the path is handed over in this global, so each openFile in
        // these benchmarks has an assignment to it first.
        modVantrel::commandLine = first.string();
        frame->openFile();
    }
    // Asks the global on each call and keeps no pointer, so that a document window replaced by a
    // command is not used after its end.
    frmDocument* document() const { return modVantrel::currentDocument; }
    // Imitates a click in the log list: selects the item, then calls the mouse handler directly.
    // Positions count from 1 and tree items from 0, so position 200 is item 199. The position must
    // be between 1 and the number of logs, as topLevelItem returns null outside that range.
    void showLog(int position) {
        frame->tvLogs->setCurrentItem(frame->tvLogs->topLevelItem(position - 1));
        frame->tvLogs_MouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_SaveLastLog(benchmark::State& state) {
    Setup& s = setup();
    s.showLog(logCount);
    for (auto _ : state) {
        // Marked as changed before each save, so that no pass finds an unmodified document.
        s.document()->modified(true);
        if (!s.frame->fileSave())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveLastLog)->Unit(benchmark::kMillisecond);

void BM_ShowAnotherLog(benchmark::State& state) {
    Setup& s = setup();
    int position = 1;
    for (auto _ : state) {
        // Successive passes ask for opposite ends of the file: 200, 1, 200 and so on. Asking for
        // the same log twice would not measure a change of log.
        s.showLog(position == 1 ? logCount : 1);
        position = position == 1 ? logCount : 1;
    }
}
BENCHMARK(BM_ShowAnotherLog)->Unit(benchmark::kMillisecond);

void BM_SaveAs(benchmark::State& state) {
    Setup& s = setup();
    s.showLog(logCount);
    const fs::path copy = s.dir / "copy.vtl";
    for (auto _ : state) {
        modVantrel::commandLine = s.first.string();
        // Each pass starts again from the first file with its last log shown, so that it does not
        // depend on what the previous save as left open. This preparation is not timed.
        state.PauseTiming();
        s.frame->openFile();
        s.showLog(logCount);
        state.ResumeTiming();
        CommonDialogScript dialogs;
        // The answer is queued before the command runs, because the file dialog is asked for
        // within the call itself.
        dialogs.choose(QString::fromStdString(copy.string()));
        s.frame->mnuFileSaveAs_Click();
    }
}
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state) {
    Setup& s = setup();
    const fs::path merged = s.dir / "merged.vtl";
    for (auto _ : state) {
        state.PauseTiming();
        modVantrel::commandLine = s.first.string();
        s.frame->openFile();
        state.ResumeTiming();
        CommonDialogScript dialogs;
        // The answers are in the order in which the command needs them: first the file to merge
        // in, then the name of the result.
        dialogs.choose(QString::fromStdString(s.second.string()))
            .choose(QString::fromStdString(merged.string()));
        s.frame->mnuFileMerge_Click();
    }
    state.counters["logs"] = 2 * logCount;
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The change mark is cleared so that closing the frame does not meet unsaved changes. The
    // frame is then destroyed while the QApplication still exists, which the static fixture would
    // outlive.
    if (frmDocument* document = setup().document())
        document->unsavedChanges = false;
    setup().frame.reset();
    benchmark::Shutdown();
    return 0;
}

// Print All Logs with the real print driver, as the user runs it on a file of three logs: the
// job PDF holds every log's pages, in file order, page for page what each log prints alone.
#include "FakeViewer.h"
#include "FrameTestEnv.h"
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/PrintDialogForm.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "printing/modPrintLogs.h"
#include "support/PdfLayout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QThread>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::string pageText(const fs::path& pdf, int page) {
    const std::string p = std::to_string(page);
    return test::runTool({"pdftotext", "-f", p, "-l", p, "-layout", pdf.string(), "-"}).out;
}

// The pixels of one page as poppler renders it in gray: what a page draws, marks without text
// (such as the groundwater triangles) included.
std::string pagePixels(const fs::path& pdf, int page, const fs::path& scratch) {
    const std::string p = std::to_string(page);
    const fs::path out = scratch / "page";
    test::runTool({"pdftoppm", "-r", "72", "-gray", "-f", p, "-l", p, "-singlefile", pdf.string(),
                   out.string()});
    std::ifstream in(out.string() + ".pgm", std::ios::binary);
    std::string pixels((std::istreambuf_iterator<char>(in)), {});
    fs::remove(out.string() + ".pgm");
    return pixels;
}

// A frame opened, as from the command line, on `file`: a copy of the fixture of that name.
std::unique_ptr<frmMain> frameOnCopy(const char* fixture, const fs::path& file) {
    fs::copy_file(test::fixture(fixture), file);
    auto frame = std::make_unique<frmMain>();
    frame->show();
    modVantrel::commandLine = file.string();
    frame->openFile();
    return frame;
}

TEST(PrintAll, TheJobHoldsEveryLogsPagesInFileOrder) {
    if (!test::needTool("pdfinfo") || !test::needTool("pdftotext"))
        return;
    test::ScratchDir home;
    test::useOwnProgramFolder(home);
    const fs::path file = home / "B.vtl";
    auto frame = frameOnCopy("B.vtl", file);
    ASSERT_TRUE(modVantrel::currentDocument);
    const std::string templ = (folders::templatesFolder() / "Boring Log.tpl").string();

    ui::MessageScript script;
    // The fixture's unknown samplers and the core photo that each log names and that is not
    // there, once per log and job.
    for (int i = 0; i < 14; ++i)
        script.press("OK");

    // Each log alone, log sheets only.
    xml::Document document;
    ASSERT_TRUE(document.load(file).ok());
    std::vector<fs::path> alone;
    int pages = 0;
    for (int i = 0; i < 3; ++i) {
        PrintContext context;
        context.dataset = document.root().child("Dataset", i);
        context.splash = false;
        context.templateName = "Boring Log";
        context.documentCaption = file.string();
        alone.push_back(home / ("alone" + std::to_string(i) + ".pdf"));
        modPrintLogs::printLogs(context, templ, alone.back().string(), 2);
        ASSERT_GT(test::pdfPages(alone.back()), 0);
        pages += test::pdfPages(alone.back());
    }

    // Print All Logs, answered with Preview of the log sheets: the job opens in the viewer.
    const test::FakeViewer viewer(home.path());
    PrintDialogForm::answer() = [](const QString&, const QString&, bool) { return -2; };
    frame->menuView()->actionForKey("mnuFilePrintAllLogs")->trigger();
    PrintDialogForm::answer() = nullptr;
    int missingPhoto = 0;
    for (const ui::MessageRequest& request : script.asked()) {
        EXPECT_EQ(request.text.find("not available yet"), std::string::npos) << request.text;
        EXPECT_NE(request.title, "Application Error") << request.text;
        missingPhoto += request.text.find("picture \"/data/photos/core1.jpg\" is not found") !=
                        std::string::npos;
    }
    EXPECT_EQ(missingPhoto, 6);

    const fs::path job = folders::tmpPdf();
    EXPECT_EQ(viewer.opened(), job.string() + "\n");
    ASSERT_EQ(test::pdfPages(job), pages);
    if (test::needTool("qpdf")) {
        const test::ToolResult check = test::runTool({"qpdf", "--check", job.string()});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    }
    int page = 1;
    for (const fs::path& one : alone)
        for (int p = 1; p <= test::pdfPages(one); ++p, ++page)
            EXPECT_EQ(pageText(job, page), pageText(one, p)) << "page " << page;
    if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
        fs::copy_file(job, keep, fs::copy_options::overwrite_existing);
    test::closeFrameQuietly(frame);
}

// A feet log and a metric log of one file: whichever of them the window shows, Print All gives
// each its own units and values, page for page as that log prints alone from the window: the
// same words, and the same drawing (its groundwater marks, read in its own units, among it).
TEST(PrintAll, EachLogPrintsInItsOwnUnitsWhicheverLogTheWindowShows) {
    if (!test::needTool("pdfinfo") || !test::needTool("pdftotext") || !test::needTool("pdftoppm"))
        return;
    test::ScratchDir home;
    test::useOwnProgramFolder(home);
    const fs::path file = home / "mixed.vtl";
    auto frame = frameOnCopy("mixed_units.vtl", file);
    ASSERT_TRUE(modVantrel::currentDocument);
    const auto showLog = [&](int position) {
        frame->tvLogs->setCurrentItem(frame->tvLogs->topLevelItem(position - 1));
        frame->tvLogs_MouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    };
    ui::MessageScript script;
    for (int i = 0; i < 40; ++i) // the fixture's unknown samplers and notices
        script.press("OK");
    PrintDialogForm::answer() = [](const QString&, const QString&, bool) { return 2; };

    // Each log alone, from the window, as Save as PDF writes it.
    std::vector<fs::path> alone;
    for (int log = 1; log <= 2; ++log) {
        showLog(log);
        alone.push_back(home / ("alone" + std::to_string(log) + ".pdf"));
        CommonDialogScript dialogs;
        dialogs.choose(QString::fromStdString(alone.back().string()));
        frame->menuView()->actionForKey("mnuFilePrintCurrentLogToPDF")->trigger();
        ASSERT_GT(test::pdfPages(alone.back()), 0) << log;
    }
    // The metric sheets are clear of words struck by rules or other words. (The feet log's
    // sample T-2 is moved up by its Offset onto its own top line, as its user asked.)
    test::layout::LayoutRules rules;
    rules.wordsAllowedToTouch = {"?"}; // a queried boundary's own marks
    for (int p = 1; p <= test::pdfPages(alone[1]); ++p)
        EXPECT_TRUE(test::layout::clearLayout(alone[1], p, rules)) << "page " << p;
    // The titles read up the page, side by side: their words are looked for one by one.
    const auto words = [](const std::string& text) {
        std::set<std::string> out;
        std::istringstream in(text);
        for (std::string w; in >> w;)
            out.insert(w);
        return out;
    };
    const std::set<std::string> feet = words(pageText(alone[0], 1)),
                                metric = words(pageText(alone[1], 1));
    for (const char* w : {"Depth,", "feet", "inches", "pcf"})
        EXPECT_TRUE(feet.count(w)) << w;
    for (const char* w : {"kN/m3", "mm"})
        EXPECT_TRUE(metric.count(w)) << w;
    for (const char* w : {"feet", "inches", "pcf"})
        EXPECT_FALSE(metric.count(w)) << w;

    const test::FakeViewer viewer(home.path());
    for (int from = 1; from <= 2; ++from) {
        SCOPED_TRACE("Print All started from log " + std::to_string(from));
        showLog(from);
        fs::remove(viewer.record);
        PrintDialogForm::answer() = [](const QString&, const QString&, bool) { return -2; };
        frame->menuView()->actionForKey("mnuFilePrintAllLogs")->trigger();
        const fs::path job = folders::tmpPdf();
        EXPECT_EQ(viewer.opened(), job.string() + "\n");
        ASSERT_EQ(test::pdfPages(job), test::pdfPages(alone[0]) + test::pdfPages(alone[1]));
        int page = 1;
        for (size_t log = 0; log < alone.size(); ++log)
            for (int p = 1; p <= test::pdfPages(alone[log]); ++p, ++page) {
                EXPECT_EQ(pageText(job, page), pageText(alone[log], p))
                    << "log " << log + 1 << ", page " << p;
                EXPECT_TRUE(pagePixels(job, page, home.path()) ==
                            pagePixels(alone[log], p, home.path()))
                    << "log " << log + 1 << ", page " << p << " is drawn otherwise";
            }
    }
    PrintDialogForm::answer() = nullptr;
    test::closeFrameQuietly(frame);
}

} // namespace
} // namespace vantrel

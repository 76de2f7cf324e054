// Print All Logs with the real print driver, as the user runs it on a file of three logs: the
// job PDF holds every log's pages, in file order, page for page what each log prints alone.
#include "FrameTestEnv.h"
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/PrintDialogForm.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProcessRunner.h"
#include "platform/xml/XmlDocument.h"
#include "printing/modPrintLogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class OpenRecorder : public ui::ProcessRunner {
public:
    std::vector<std::vector<std::string>> opened;
    ui::ProcessResult run(const std::string&, const std::vector<std::string>&, int) override {
        return {true, true, 0, "", ""};
    }
    bool start(const std::string& program, const std::vector<std::string>& arguments) override {
        if (program == "xdg-open")
            opened.push_back(arguments);
        return true;
    }
};

int pageCount(const fs::path& pdf) {
    const test::ToolResult info = test::runTool({"pdfinfo", pdf.string()});
    const auto at = info.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
}

std::string pageText(const fs::path& pdf, int page) {
    const std::string p = std::to_string(page);
    return test::runTool({"pdftotext", "-f", p, "-l", p, "-layout", pdf.string(), "-"}).out;
}

TEST(PrintAll, TheJobHoldsEveryLogsPagesInFileOrder) {
    if (!test::haveTool("pdfinfo") || !test::haveTool("pdftotext"))
        GTEST_SKIP() << "poppler's tools are not installed";
    test::ScratchDir home;
    test::useOwnProgramFolder(home);
    const fs::path file = home / "B.vtl";
    fs::copy_file(test::fixture("B.vtl"), file);
    auto frame = std::make_unique<frmMain>();
    frame->show();
    modVantrel::commandLine = file.string();
    frame->openFile();
    ASSERT_TRUE(modVantrel::currentDocument);
    const std::string templ = (folders::templatesFolder() / "Boring Log.tpl").string();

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
        alone.push_back(home / ("alone" + std::to_string(i) + ".pdf"));
        modPrintLogs::printLogs(context, templ, alone.back().string(), 2);
        ASSERT_GT(pageCount(alone.back()), 0);
        pages += pageCount(alone.back());
    }

    // Print All Logs, answered with Preview of the log sheets: the job opens in the viewer.
    OpenRecorder runner;
    ui::ScopedProcessRunner scoped(runner);
    PrintDialogForm::answer() = [](const QString&, const QString&, bool) { return -2; };
    ui::MessageScript script;
    for (int i = 0; i < 6; ++i) // the fixture's unknown samplers, once per log
        script.press("OK");
    frame->menuView()->actionForKey("mnuFilePrintAllLogs")->trigger();
    PrintDialogForm::answer() = nullptr;
    for (const ui::MessageRequest& request : script.asked())
        EXPECT_EQ(request.text.find("not available yet"), std::string::npos) << request.text;

    const fs::path job = folders::tmpPdf();
    ASSERT_EQ(runner.opened, std::vector<std::vector<std::string>>{{job.string()}});
    ASSERT_EQ(pageCount(job), pages);
    if (test::haveTool("qpdf")) {
        const test::ToolResult check = test::runTool({"qpdf", "--check", job.string()});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    }
    int page = 1;
    for (const fs::path& one : alone)
        for (int p = 1; p <= pageCount(one); ++p, ++page)
            EXPECT_EQ(pageText(job, page), pageText(one, p)) << "page " << page;
    if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
        fs::copy_file(job, keep, fs::copy_options::overwrite_existing);
    test::closeFrameQuietly(frame);
}

} // namespace
} // namespace vantrel

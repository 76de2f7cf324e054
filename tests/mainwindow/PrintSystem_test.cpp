// File > Print on a real print system: the queues of the tests' own CUPS daemon, which
// scripts/test starts (scripts/print-system) and points CUPS_SERVER at. Each queue keeps on a
// file the PDF that would reach its paper, after the print system's own filters have fitted
// and turned the sheets; the real lp and lpstat are run, through the program's process runner.
#include "FrameTestEnv.h"
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "mainwindow/PrintDialogForm.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PrintQueue.h"
#include "platform/ui/ProcessRunner.h"
#include "platform/ui/Shell.h"
#include "support/PdfLayout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct Queue {
    std::string name;
    fs::path output; // what the queue printed, as PDF
};

// The queue of the tests' print system that these variables name.
std::optional<Queue> queueOf(const char* nameVariable, const char* outputVariable = nullptr) {
    const char* name = std::getenv(nameVariable);
    const char* output = outputVariable ? std::getenv(outputVariable) : "";
    if (!name || !*name || !output || !std::getenv("CUPS_SERVER"))
        return std::nullopt;
    return Queue{name, output};
}

constexpr const char* noPrintSystem =
    "no print system of the tests' own: scripts/test starts one (scripts/print-system)";

// Run by hand without the print system, a test is skipped; in CI, where scripts/test always
// starts one, its absence is a fault.
#define NEED_PRINT_QUEUE(queue)                                                                    \
    if (!(queue)) {                                                                                \
        if (std::getenv("CI"))                                                                     \
            FAIL() << noPrintSystem;                                                               \
        GTEST_SKIP() << noPrintSystem;                                                             \
    }

class PrintSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOwnProgramFolder(home_);
        fs::create_directories(work_);
        fs::copy_file(test::fixture("B.vtl"), b_);
        modVantrel::printCopies = 1;
        frame_ = std::make_unique<frmMain>();
        frame_->show();
        modVantrel::commandLine = b_.string();
        frame_->openFile();
        ASSERT_TRUE(modVantrel::currentDocument);
    }
    void TearDown() override {
        test::closeFrameQuietly(frame_);
        ui::shell::resetCurrentPrinter();
    }

    // File > Print of the current log on the queue, on the printer's own paper, the print
    // options answered with Print and every message with OK: the messages shown.
    std::vector<ui::MessageRequest> printOn(const std::string& queue) {
        EXPECT_TRUE(ui::shell::setCurrentPrinter(queue));
        QTimer::singleShot(0, [] {
            if (auto* form = qobject_cast<PrintDialogForm*>(QApplication::activeModalWidget()))
                form->CmdPrint->click();
        });
        ui::MessageScript script;
        for (int i = 0; i < 8; ++i)
            script.press("OK");
        frame_->filePrintCurrent(false);
        return script.asked();
    }

    // Waits (a minute at most) until the queue holds no job and its file is written.
    static bool printed(const Queue& queue) {
        for (int i = 0; i < 600; ++i) {
            const test::ToolResult jobs = test::runTool({"lpstat", "-o", queue.name});
            std::error_code ec;
            if (jobs.exitCode == 0 && jobs.out.empty() && fs::file_size(queue.output, ec) > 0)
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    static bool told(const std::vector<ui::MessageRequest>& asked, const std::string& text) {
        for (const ui::MessageRequest& request : asked)
            if (request.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    test::ScratchDir home_;
    fs::path work_ = home_ / "logs";
    fs::path b_ = work_ / "B.vtl";
    std::unique_ptr<frmMain> frame_;
    ui::QtProcessRunner real_;
    ui::ScopedProcessRunner useReal_{real_};
};

std::multiset<std::string> wordsOf(const test::layout::PageLayout& page) {
    std::multiset<std::string> words;
    for (const test::layout::Word& word : page.words)
        words.insert(word.text);
    return words;
}

// The Letter sheets on a queue whose paper is A4: the print system shrinks each to the paper,
// and every word of the sheet, the footer at the right margin included, is on the paper.
TEST_F(PrintSystemTest, LetterSheetsOnAnA4QueueAreFittedWithEveryWord) {
    const std::optional<Queue> queue = queueOf("VANTREL_CUPS_QUEUE", "VANTREL_CUPS_OUTPUT");
    NEED_PRINT_QUEUE(queue);
    fs::remove(queue->output);
    const std::vector<ui::MessageRequest> asked = printOn(queue->name);
    ASSERT_TRUE(printed(*queue)) << "nothing came out of " << queue->name;
    EXPECT_FALSE(told(asked, "could not be printed on")) << asked.back().text;
    EXPECT_FALSE(told(asked, "The job waits"));

    const int pages = test::pdfPages(folders::tmpPdf());
    ASSERT_GE(pages, 2); // B-1 takes several sheets
    ASSERT_EQ(test::pdfPages(queue->output), pages);
    test::layout::LayoutRules rules; // nothing off the paper, no word struck
    rules.wordsAllowedToTouch = {"?"};
    for (int page = 1; page <= pages; ++page) {
        const auto sheet = test::layout::readPageLayout(folders::tmpPdf(), page);
        const auto paper = test::layout::readPageLayout(queue->output, page);
        EXPECT_NEAR(sheet.pageBox.width(), 8.5, 0.01);
        EXPECT_NEAR(paper.pageBox.width(), 595.0 / 72, 0.02) << "page " << page;
        EXPECT_NEAR(paper.pageBox.height(), 842.0 / 72, 0.02) << "page " << page;
        const std::multiset<std::string> onSheet = wordsOf(sheet), onPaper = wordsOf(paper);
        EXPECT_EQ(onPaper, onSheet) << "page " << page;
        EXPECT_TRUE(sheet.words.size() > 20) << "page " << page;
        EXPECT_TRUE(test::layout::clearLayout(queue->output, page, rules)) << "page " << page;
        if (page == 1) {
            EXPECT_TRUE(onSheet.count("[Boring") && onSheet.count("Log.tpl]"));
        }
    }
    if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
        fs::copy_file(queue->output, keep, fs::copy_options::overwrite_existing);
}

// On Letter paper the Letter sheets print as they are: same size, every word where it was.
TEST_F(PrintSystemTest, LetterSheetsOnALetterQueueAreNotScaled) {
    const std::optional<Queue> queue =
        queueOf("VANTREL_CUPS_LETTER_QUEUE", "VANTREL_CUPS_LETTER_OUTPUT");
    NEED_PRINT_QUEUE(queue);
    fs::remove(queue->output);
    printOn(queue->name);
    ASSERT_TRUE(printed(*queue)) << "nothing came out of " << queue->name;
    const auto sheet = test::layout::readPageLayout(folders::tmpPdf(), 2);
    const auto paper = test::layout::readPageLayout(queue->output, 2);
    EXPECT_NEAR(paper.pageBox.width(), 8.5, 0.01);
    EXPECT_NEAR(paper.pageBox.height(), 11, 0.01);
    ASSERT_EQ(paper.words.size(), sheet.words.size());
    for (size_t i = 0; i < sheet.words.size(); ++i) {
        EXPECT_EQ(paper.words[i].text, sheet.words[i].text);
        EXPECT_NEAR(paper.words[i].box.x1, sheet.words[i].box.x1, 0.01) << sheet.words[i].text;
        EXPECT_NEAR(paper.words[i].box.y2, sheet.words[i].box.y2, 0.01) << sheet.words[i].text;
    }
}

// A stopped queue takes the job and keeps it: the user is told it waits, and why.
TEST_F(PrintSystemTest, AStoppedQueueIsNamedWithItsReason) {
    const std::optional<Queue> queue = queueOf("VANTREL_CUPS_STOPPED_QUEUE");
    NEED_PRINT_QUEUE(queue);
    const std::vector<ui::MessageRequest> asked = printOn(queue->name);
    test::runTool({"cancel", "-a", queue->name});
    EXPECT_TRUE(told(asked, "The job waits: printer " + queue->name + " is stopped: out of paper"));
    EXPECT_FALSE(told(asked, "could not be printed on"));
}

// With no print system answering, lp says the printer does not exist; the user reads that
// the print system does not answer. Needs only lp and lpstat, pointed at a socket nobody has.
TEST_F(PrintSystemTest, APrintSystemThatDoesNotAnswerIsNamedAsSuch) {
    const QByteArray server = qgetenv("CUPS_SERVER");
    test::ScratchDir nowhere;
    qputenv("CUPS_SERVER", QByteArray::fromStdString((nowhere / "cups.sock").string()));
    const std::vector<ui::MessageRequest> asked = printOn("VantrelA4");
    server.isNull() ? qunsetenv("CUPS_SERVER") : qputenv("CUPS_SERVER", server);
    EXPECT_TRUE(told(asked, std::string("The log could not be printed on VantrelA4.\n") +
                                ui::shell::printSystemSilentText));
    EXPECT_FALSE(told(asked, "does not exist"));
}

} // namespace
} // namespace vantrel

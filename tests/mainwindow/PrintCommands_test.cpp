// The print commands of the frame on real document files: a recording print driver shows what
// each command asks it to render, a recording process runner what reaches the spooler and the
// viewer, and the real driver writes the PDF a user gets from File > Save as PDF.
#include "mainwindow/PrintCommands.h"

#include "FrameTestEnv.h"
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/PrintDialogForm.h"
#include "mainwindow/frmMain.h"
#include "pdf/PdfWriter.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProcessRunner.h"
#include "platform/ui/Shell.h"
#include "platform/xml/XmlDocument.h"
#include "support/PdfLayout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct Job {
    std::string label, output, append;
    int code = 0;
    std::optional<double> blankDepth;
    bool open = false;
    std::string project; // header field 1 as the job got it
};

class RecordingRunner : public ui::ProcessRunner {
public:
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Call> calls;
    ui::ProcessResult result{true, true, 0, "", ""};
    ui::ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                          int) override {
        calls.push_back({program, arguments});
        return result;
    }
    bool start(const std::string& program, const std::vector<std::string>& arguments) override {
        calls.push_back({program, arguments});
        return true;
    }
};

std::string headerField(const xml::Element& dataset, int field) {
    const xml::Element header = dataset.firstChild("Header");
    for (int i = 0; header && i < header.childCount("Data"); ++i)
        if (header.child("Data", i).attribute("Index") == std::to_string(field))
            return header.child("Data", i).attribute("Value");
    return {};
}

// A PDF of one page, as a job of the recording driver leaves it.
void writeOnePage(const std::string& path) {
    PdfWriter pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.EndDoc();
}

class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOwnProgramFolder(home_);
        fs::create_directories(work_);
        fs::copy_file(test::fixture("B.vtl"), b_);
        savedDriver_ = PrintCommands::driver();
        PrintCommands::driver() =
            [this](PrintContext context, const std::string&, const std::string& output, int code,
                   std::optional<double> depth, bool open, const std::string& append) {
                jobs_.push_back({context.dataset.attribute("Label"), output, append, code, depth,
                                 open, headerField(context.dataset, 1)});
                writeOnePage(output);
                modPrintLogs::PrintOutcome outcome;
                outcome.written = true;
                outcome.outputPath = output;
                outcome.pages = 1;
                return outcome;
            };
        ui::shell::setCurrentPrinter("Office Laser");
        modVantrel::printCopies = 1;
        frame_ = std::make_unique<frmMain>();
        frame_->show();
        modVantrel::commandLine = b_.string();
        frame_->openFile();
        ASSERT_TRUE(modVantrel::currentDocument);
    }
    void TearDown() override {
        PrintDialogForm::answer() = nullptr;
        PrintCommands::driver() = savedDriver_;
        test::closeFrameQuietly(frame_);
        ui::shell::resetCurrentPrinter();
    }
    // The print options dialog answers `code`, as Print (and `copies`) or Preview would.
    void dialogAnswers(int code, int copies = 1) {
        PrintDialogForm::answer() = [this, code, copies](const QString& title, const QString&,
                                                         bool toPdf) {
            asked_.push_back({title, toPdf});
            if (code > 0)
                modVantrel::printCopies = static_cast<std::int16_t>(copies);
            return code;
        };
    }
    std::vector<int> codes() const {
        std::vector<int> c;
        for (const Job& job : jobs_)
            c.push_back(job.code);
        return c;
    }
    std::vector<std::string> lpCalls() const {
        std::vector<std::string> lines;
        for (const auto& call : runner_.calls)
            if (call.program == "lp") {
                std::string line;
                for (const std::string& a : call.arguments)
                    line += a + " ";
                lines.push_back(line);
            }
        return lines;
    }

    test::ScratchDir home_;
    fs::path work_ = home_ / "logs";
    fs::path b_ = work_ / "B.vtl";
    std::unique_ptr<frmMain> frame_;
    modPrintLogs::PrintDriver savedDriver_;
    std::vector<Job> jobs_;
    std::vector<std::pair<QString, bool>> asked_;
    RecordingRunner runner_;
    ui::ScopedProcessRunner scoped_{runner_};
};

TEST_F(PrintCommandsTest, PrintAllRendersEveryLogOnceAndTheKeyPageOnlyFirst) {
    const std::string job = folders::tmpPdf().string();
    struct Case {
        int answer, copies;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {3, 1, {3, 2, 2}},
        {103, 1, {103, 102, 102}},
        {13, 1, {13, 12, 12}},
        {2, 1, {2, 2, 2}},
        {3, 2, {3, 2, 2, 3, 2, 2}},
        {-3, 4, {3, 2, 2}}, // Preview: one copy, opened instead of printed
    };
    for (const Case& c : cases) {
        jobs_.clear();
        runner_.calls.clear();
        dialogAnswers(c.answer, c.copies);
        frame_->mnuFilePrintAll_Click();
        EXPECT_EQ(codes(), c.codes) << c.answer;
        for (size_t i = 0; i < jobs_.size(); ++i) {
            EXPECT_EQ(jobs_[i].label, "B-" + std::to_string(i % 3 + 1));
            // Each log alone into a file of its own in the private temporary folder.
            EXPECT_EQ(fs::path(jobs_[i].output).parent_path(), folders::tempFolder());
            EXPECT_NE(jobs_[i].output, job);
            EXPECT_TRUE(jobs_[i].append.empty());
            EXPECT_FALSE(fs::exists(jobs_[i].output)) << "left behind";
            EXPECT_FALSE(jobs_[i].open);
        }
        if (test::needTool("pdfinfo")) { // every log's page joined into the job
            EXPECT_EQ(test::pdfPages(job), static_cast<int>(jobs_.size())) << c.answer;
        }
        if (c.answer > 0) {
            // The copies are in the file: it goes to the printer once.
            // The printer is not installed, so its paper is not known: the sheets are fitted.
            EXPECT_EQ(lpCalls(),
                      std::vector<std::string>{"-d Office Laser -n 1 -o print-scaling=fit "
                                               "-o fit-to-page -- " +
                                               job + " "});
        } else {
            ASSERT_EQ(runner_.calls.size(), 1u);
            EXPECT_EQ(runner_.calls[0].program, "xdg-open");
            EXPECT_EQ(runner_.calls[0].arguments, std::vector<std::string>{job});
        }
    }
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_[0].first, "Key to Log of Boring");
    EXPECT_FALSE(asked_[0].second);
}

TEST_F(PrintCommandsTest, PrintAllWithUnsavedEditsAsksAndNoRendersNothing) {
    frmDocument* document = modVantrel::currentDocument;
    document->inputvalue[1]->setEditText("Edited project");
    document->modified(true);
    dialogAnswers(3);
    {
        ui::MessageScript script;
        script.press("No");
        frame_->mnuFilePrintAll_Click();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "Save changed data (" + b_.string() + ")?");
        EXPECT_EQ(script.last().title, "Unsaved Data");
    }
    EXPECT_TRUE(jobs_.empty());
    {
        ui::MessageScript script;
        script.press("Yes");
        frame_->mnuFilePrintAll_Click();
    }
    ASSERT_EQ(jobs_.size(), 3u);
    EXPECT_EQ(jobs_[0].project, "Edited project"); // saved before the file was read
    EXPECT_FALSE(document->unsavedChanges);
}

TEST_F(PrintCommandsTest, CurrentLogPrintsWhatTheWindowShowsAndLeavesTheFileAlone) {
    const std::string bytes = test::readFile(b_);
    const auto stamp = fs::last_write_time(b_);
    frmDocument* document = modVantrel::currentDocument;
    document->inputvalue[1]->setEditText("Unsaved project");
    document->modified(true);

    dialogAnswers(3, 2);
    frame_->filePrintCurrent(false);
    ASSERT_EQ(jobs_.size(), 1u);
    EXPECT_EQ(jobs_[0].project, "Unsaved project");
    EXPECT_EQ(jobs_[0].code, 3);
    EXPECT_EQ(jobs_[0].output, folders::tmpPdf().string());
    EXPECT_TRUE(jobs_[0].append.empty());
    EXPECT_EQ(lpCalls(), std::vector<std::string>{"-d Office Laser -n 2 -o print-scaling=fit -o "
                                                  "fit-to-page -- " +
                                                  folders::tmpPdf().string() + " "});
    EXPECT_EQ(asked_.back().second, false);

    // Preview renders the absolute code and opens the file.
    dialogAnswers(-113);
    frame_->filePrintCurrent(false);
    EXPECT_EQ(jobs_.back().code, 113);
    EXPECT_TRUE(jobs_.back().open);
    // The Preview command: code 3, no dialog.
    PrintDialogForm::answer() = nullptr;
    frame_->mnuFilePrintPreview_Click();
    EXPECT_EQ(jobs_.back().code, 3);
    EXPECT_TRUE(jobs_.back().open);

    EXPECT_EQ(test::readFile(b_), bytes);
    EXPECT_EQ(fs::last_write_time(b_), stamp);
    EXPECT_TRUE(document->unsavedChanges);
    EXPECT_FALSE(fs::exists(folders::tempFile("junk.txt")));
}

TEST_F(PrintCommandsTest, SaveAsPdfRendersIntoTheChosenNameAndCancelRendersNothing) {
    dialogAnswers(3);
    {
        CommonDialogScript dialogs;
        dialogs.choose("x");
        frame_->filePrintCurrent(true);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].title, "Save PDF");
        EXPECT_EQ(dialogs.asked()[0].filter, "PDF Files (*.pdf)|*.pdf");
        EXPECT_EQ(dialogs.asked()[0].kind, CommonDialogRequest::Kind::Save);
    }
    ASSERT_EQ(jobs_.size(), 1u);
    EXPECT_EQ(jobs_[0].output, "x");
    EXPECT_FALSE(jobs_[0].open);
    EXPECT_TRUE(asked_.back().second); // the dialog in its to-PDF mode
    EXPECT_TRUE(lpCalls().empty());
    fs::remove("x");
    {
        CommonDialogScript dialogs;
        dialogs.cancel();
        frame_->filePrintCurrent(true);
    }
    EXPECT_EQ(jobs_.size(), 1u);
    dialogAnswers(0);
    frame_->filePrintCurrent(false);
    EXPECT_EQ(jobs_.size(), 1u);
}

TEST_F(PrintCommandsTest, AFailingSpoolerIsReported) {
    runner_.result = {true, true, 1, "", "lp: Printer not found"};
    dialogAnswers(3);
    ui::MessageScript script;
    script.press("OK");
    frame_->filePrintCurrent(false);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text,
              "The log could not be printed on Office Laser.\nlp: Printer not found");
}

TEST_F(PrintCommandsTest, NoValidTemplateAndBlankLogDepths) {
    frame_->tvTemplates->setCurrentItem(frame_->tvTemplates->topLevelItem(0)); // a group node
    {
        ui::MessageScript script;
        script.press("OK");
        frame_->filePrintCurrent(false);
        frame_->tvTemplates->clearSelection();
        frame_->tvTemplates->setCurrentItem(nullptr);
        script.press("OK");
        frame_->mnuFilePrintAll_Click();
        ASSERT_EQ(script.asked().size(), 2u);
        EXPECT_EQ(script.asked()[0].text, PrintCommands::invalidTemplateText);
        EXPECT_EQ(script.asked()[1].text, PrintCommands::invalidTemplateText);
    }
    EXPECT_TRUE(jobs_.empty());

    modVantrel::commandLine = b_.string();
    frame_->openFile(); // selects the log's template again
    dialogAnswers(2);
    for (const char* answer : {"0", "", "deep", "-5"}) {
        ui::MessageScript script;
        script.type(answer);
        frame_->mnuBlankLogs_Click();
        EXPECT_EQ(script.last().text, "Anticipated/Desired Depth");
        EXPECT_EQ(script.last().defaultText, "50");
    }
    EXPECT_TRUE(jobs_.empty());
    ui::MessageScript script;
    script.type("50");
    frame_->mnuBlankLogs_Click();
    ASSERT_EQ(jobs_.size(), 1u);
    EXPECT_EQ(jobs_[0].blankDepth, 50.0);
    EXPECT_EQ(lpCalls().size(), 1u);
}

// The page setup's "Default Title for Key" is where the print options dialog's key title starts,
// for the current log, Print All and blank logs alike (and its figure number for the current
// log); a template without one gives the stock title.
TEST_F(PrintCommandsTest, TheKeyTitleStartsFromTheTemplatesDefaultTitle) {
    const fs::path templ = folders::templatesFolder() / "Boring Log.tpl";
    xml::Document document;
    ASSERT_TRUE(document.load(templ).ok());
    xml::Element key = document.root().firstChild("key");
    key.setAttribute("title", "Key to Test Pit Logs");
    key.setAttribute("figure", "K-9");
    // No key title item on the key page, which would stand for the current log's key.
    for (int i = key.childCount() - 1; i >= 0; --i)
        if (key.child(i).tag() == "Text" && key.child(i).attribute("LabelType") == "KeyTitle")
            key.removeChild(i);
    ASSERT_TRUE(document.save(templ));
    dialogAnswers(0);
    modVantrel::keyFigureNumber.clear();
    frame_->filePrintCurrent(false);
    EXPECT_EQ(modVantrel::keyFigureNumber, "K-9");
    frame_->mnuFilePrintAll_Click();
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0].first, "Key to Test Pit Logs");
    EXPECT_EQ(asked_[1].first, "Key to Test Pit Logs");
}

// The real driver, reached from the File menu as the user reaches it: the print options dialog
// answered with a click, the file name through the common dialog's script.
TEST_F(PrintCommandsTest, FileSaveAsPdfWritesTheLogsSheets) {
    PrintCommands::driver() = savedDriver_;
    const fs::path out = work_ / "B-1 log.pdf";
    CommonDialogScript dialogs;
    dialogs.choose(QString::fromStdString((work_ / "B-1 log").string()));
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<PrintDialogForm*>(QApplication::activeModalWidget()))
            form->CmdPrint->click();
    });
    ui::MessageScript script; // the driver's messages (the fixture's unknown samplers) answered
    for (int i = 0; i < 4; ++i)
        script.press("OK");
    QAction* item = frame_->menuView()->actionForKey("mnuFilePrintCurrentLogToPDF");
    ASSERT_TRUE(item);
    item->trigger();
    ASSERT_TRUE(fs::exists(out));
    if (test::needTool("qpdf")) {
        const test::ToolResult check = test::runTool({"qpdf", "--check", out.string()});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    }
    if (test::needTool("pdfinfo") && test::needTool("pdftotext")) {
        // The key page and the log sheets, each with the footer naming the log's file and the
        // template it was printed through.
        const int pages = test::pdfPages(out);
        EXPECT_GE(pages, 2);
        // The footer reads up the page; pdftotext breaks its words onto lines of their own.
        const auto words = [](std::string text) {
            std::replace(text.begin(), text.end(), '\n', ' ');
            return text;
        };
        const std::string footer = b_.string() + " [Boring Log.tpl]";
        for (int page = 1; page <= pages; ++page) {
            const std::string p = std::to_string(page);
            const std::string text = words(
                test::runTool({"pdftotext", "-raw", "-f", p, "-l", p, out.string(), "-"}).out);
            EXPECT_NE(text.find(footer), std::string::npos) << "page " << page << ":\n" << text;
            // No word struck by a rule or set on another word; the question marks of a queried
            // boundary are that boundary's own line.
            test::layout::LayoutRules rules;
            rules.wordsAllowedToTouch = {"?"};
            EXPECT_TRUE(test::layout::clearLayout(out, page, rules));
        }
    }
    if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
        fs::copy_file(out, keep, fs::copy_options::overwrite_existing);
    for (const ui::MessageRequest& request : script.asked())
        EXPECT_EQ(request.text.find("not available yet"), std::string::npos) << request.text;
}

} // namespace
} // namespace vantrel

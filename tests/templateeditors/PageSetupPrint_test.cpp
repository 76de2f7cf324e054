// A log printed through a template the page setup changed: what OK writes is what the sheet
// shows, and an OK without a change leaves the printed sheets as they were.
#include "platform/ui/Grid.h"
#include "printing/PrintTestSupport.h"
#include "printing/modPrintLogs.h"
#include "support/ModalSteps.h"
#include "templateeditors/TemplateSaving.h"
#include "templateeditors/frmEditPage.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Prints a log through a private copy of the shipped template, runs the page setup on that copy,
// and prints again to compare the sheets.
class PageSetupPrint : public test::PrintTest {
protected:
    void SetUp() override {
        // The data folder is set before the base set-up runs, so that whatever it resolves already
        // comes from the source tree.
        setenv("VANTREL_DATA", test::sourceRoot().c_str(), 1);
        PrintTest::SetUp();
        modErrorHandler::suppressErrors = true;
        if (!test::needTool("pdftotext") || !test::needTool("pdfinfo"))
            return;
        std::string text = test::readFile(test::shippedTemplate());
        // The 15 characters replaced are the whole attribute with its quotes, 8 for the name, 1
        // for the equals sign and 6 for the quoted value. The shipped template must contain it, as
        // replace throws when find returns npos.
        text.replace(text.find("Template=\"true\""), 15, "Template=\"false\"");
        templ_ = home.path() / "user.tpl";
        test::writeFile(templ_, text);
    }
    void TearDown() override {
        unsetenv("VANTREL_DATA");
        PrintTest::TearDown();
    }
    fs::path print(const std::string& name) {
        // The log is made anew with the same argument each time, so two prints can be compared for
        // what the template changed.
        log_ = test::makeLog(60);
        PrintContext context;
        context.dataset = test::datasetOf(log_);
        context.splash = false;
        const fs::path out = home.path() / name;
        const modPrintLogs::PrintOutcome outcome =
            modPrintLogs::printLogs(context, templ_.string(), out.string(), 3);
        EXPECT_TRUE(outcome.written);
        if (const char* keep = std::getenv("VANTREL_SCREENSHOTS"))
            fs::copy_file(out, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return out;
    }
    void edit(const std::function<void(templateeditors::frmEditPage&)>& step) {
        // The step is registered before the dialog opens, because editPageSetup does not return
        // until the dialog is closed; each step therefore has to end by closing it.
        test::whenModal("vantrel::templateeditors::frmEditPage", [step](QWidget* d) {
            step(*static_cast<templateeditors::frmEditPage*>(d));
        });
        templateeditors::editPageSetup(templ_);
    }

    fs::path templ_;
    xml::Document log_;
};

TEST_F(PageSetupPrint, TheSheetsShowWhatTheEditorWrote) {
    const std::string before = test::pdfText(print("before.pdf"));
    edit([](templateeditors::frmEditPage& w) { w.cmdOK->click(); });
    EXPECT_EQ(test::pdfText(print("unchanged.pdf")), before);

    edit([](templateeditors::frmEditPage& w) {
        w.txtSheetLabel->setText("Page");
        w.gridLayout->setCellText(templateeditors::frmEditPage::areaRow(1, 0), 3, "legal");
        w.cmdOK->click();
    });
    const fs::path changed = print("changed.pdf");
    const std::string text = test::pdfText(changed);
    EXPECT_NE(text.find("Page 1 of"), std::string::npos) << text;
    EXPECT_EQ(text.find("Sheet 1 of"), std::string::npos) << text;
    // The first log sheet (page 2 after the key) is printed on legal paper, the others on letter.
    const std::string info = test::runTool({"pdfinfo", "-f", "1", "-l", "3", changed.string()}).out;
    // Sizes are in points, 72 to the inch: legal is 8.5 x 14 inches, so 612 x 1008, and letter is
    // 8.5 x 11, so 612 x 792.
    EXPECT_NE(info.find("Page    2 size:  612 x 1008"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    3 size:  612 x 792"), std::string::npos) << info;
}

} // namespace
} // namespace vantrel

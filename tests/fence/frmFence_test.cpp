/*
 * Drives the fence dialog the way a user would: each test loads it on a scratch copy of a fixture,
 * edits widgets, presses OK or Cancel, then checks the stored XML, the PDF and the calls made to
 * the host. FenceWindow stands in for the host, and its fields can be changed after construction
 * to steer what the dialog is told. Form_Load has to succeed before the grid is read or OK is
 * pressed. Where a message is expected, a MessageScript with its answer is set up before the call
 * that raises it. Checks that need an external PDF tool are skipped when it is absent.
 */
#include "fence/frmFence.h"

#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "printing/PrintSymbols.h"
#include "support/ModalSteps.h"
#include "support/PdfLayout.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <regex>

using namespace vantrel;
namespace fs = std::filesystem;

namespace {

// sha256sum prints 64 hex digits and then the file name, so the cut keeps the name out of
// comparisons. Shorter output comes back as it is, without an exception.
std::string sha256(const fs::path& file) {
    const test::ToolResult r = test::runTool({"sha256sum", file.string()});
    return r.out.substr(0, 64);
}

// A window on a copy of a fixture, whose opener records what it was asked to open.
struct FenceWindow {
    // The callbacks capture this, so the object must stay where it was built; each test keeps it
    // as a local variable. An empty labTitles is replaced by seven filler titles.
    explicit FenceWindow(const char* fixture, std::vector<std::string> labTitles = {}) {
        document = scratch / "log.vtl";
        fs::copy_file(test::fixture(fixture), document);
        FenceHost host;
        // Like the other callbacks, this reads the field when it is called, not now. A test can
        // therefore point document elsewhere after construction and Form_Load will see the new
        // path.
        host.documentFile = [this] { return std::optional<fs::path>(document); };
        host.hasUnsavedChanges = [this] { return unsaved; };
        // Only counts the call and reports success; the file on disk is left alone, so a save by
        // the host never alters a hash taken by a test.
        host.saveDocument = [this] {
            ++saves;
            return true;
        };
        host.templateFile = [this] { return templateFile; };
        // The path is recorded before the result is returned, so opened also holds files whose
        // opening was reported as failed.
        host.openFile = [this](const fs::path& file) {
            opened.push_back(file);
            return openResult;
        };
        host.labTitles = labTitles.empty() ? std::vector<std::string>(7, "n/a  ") : labTitles;
        host.outputFile = scratch / "fencelog.pdf";
        window = std::make_unique<frmFence>(std::move(host));
    }
    // Members are destroyed in reverse order, so the window goes first, while the fields its
    // callbacks refer to and the folder holding its files still exist.
    test::ScratchDir scratch;
    fs::path document;
    std::optional<fs::path> templateFile;
    bool unsaved = false;
    int saves = 0;
    int openResult = ui::shell::Success;
    std::vector<fs::path> opened;
    std::unique_ptr<frmFence> window;
};

// Names are listed in index order, so comparing the result with a vector checks the order of the
// attributes as well as that none is missing or extra.
std::vector<std::string> attributeNames(const xml::Element& element) {
    std::vector<std::string> names;
    for (int i = 0; i < element.attributeCount(); ++i)
        names.push_back(element.attributeName(i));
    return names;
}

} // namespace

TEST(frmFence, OpensWithEveryLogOfTheFileAndTheStoredChoices) {
    FenceWindow f("three_logs.vtl", {"Moisture", "Dry Density", "c", "d", "e", "f", "g"});
    f.unsaved = true;
    ASSERT_TRUE(f.window->Form_Load());
    EXPECT_EQ(f.saves, 1); // unsaved changes reach the file before it is read

    frmFence& w = *f.window;
    // Row 0 holds the headings, so three logs make four rows and log n sits in row n.
    ASSERT_EQ(w.logs->rows(), 4);
    EXPECT_EQ(w.logs->cellText(0, 0), "Boring");
    EXPECT_EQ(w.logs->cellText(0, 6), "On Fence");
    // The rows are not sorted by name: B-3 comes before B-1 and B-2.
    EXPECT_EQ(w.logs->cellText(1, frmFence::Boring), "B-3");
    EXPECT_EQ(w.logs->cellText(2, frmFence::Boring), "B-1");
    EXPECT_EQ(w.logs->cellText(3, frmFence::Boring), "B-2");
    EXPECT_EQ(w.logs->cellText(1, frmFence::Elevation), "152.3");
    EXPECT_EQ(w.logs->cellText(1, frmFence::Depth), "20");
    EXPECT_EQ(w.logs->cellText(2, frmFence::OnPlan), "1");
    EXPECT_EQ(w.logs->columnKind(frmFence::OnFence), ui::CellKind::CheckBox);

    EXPECT_FALSE(w.checkSitePlan->isChecked());
    EXPECT_TRUE(w.checkFence->isChecked());
    EXPECT_EQ(w.txtN[1]->text(), "30");
    EXPECT_EQ(w.txtE[1]->text(), "40");
    EXPECT_EQ(w.txtProjectNumber->text(), "0123");
    EXPECT_TRUE(w.optLogStyle[1]->isChecked());
    // A ticked fit box goes with an empty scale text; a number there would mean a fixed scale
    // instead.
    EXPECT_TRUE(w.checkFit[0]->isChecked());
    EXPECT_TRUE(w.txtScale->text().isEmpty());
    // The first two titles passed in appear at indexes 7 and 8, so seven entries stand before
    // them, and 7 plus the seven titles gives the 14 counted. Index 0 is the choice when nothing
    // else is selected.
    for (QComboBox* list : {w.comboLeft[0], w.comboLeft[2], w.comboRight[1]}) {
        ASSERT_EQ(list->count(), 14);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->itemText(7), "Moisture");
        EXPECT_EQ(list->itemText(8), "Dry Density");
    }
    EXPECT_EQ(w.cmbScale[1]->count(), 9);
    EXPECT_EQ(w.cmbScale[1]->currentIndex(), -1);
}

TEST(frmFence, ScaleListsAndFitBoxesKeepTheirOwnFrame) {
    FenceWindow f("three_logs.vtl");
    ASSERT_TRUE(f.window->Form_Load());
    frmFence& w = *f.window;
    w.cmbScale[0]->setCurrentIndex(w.cmbScale[0]->findText("40 scale"));
    // The handler is called directly because QComboBox emits activated only for a user's choice,
    // not for setCurrentIndex.
    w.cmbScale_Click(0);
    // At 40 scale one inch stands for 40 feet, and 40 x 12 = 480, the ratio written to the box.
    // Index 0 is the horizontal frame and index 1 the vertical one, which must not react here.
    EXPECT_EQ(w.txtScale->text(), "480");
    EXPECT_FALSE(w.checkFit[0]->isChecked());
    EXPECT_TRUE(w.txtVerticalScale->text().isEmpty());
    EXPECT_TRUE(w.checkFit[1]->isChecked());

    w.txtVerticalScale->setText("240");
    EXPECT_FALSE(w.checkFit[1]->isChecked());
    // Ticking fit clears the scale text, which is itself a text change, whereas the text change
    // above unticked the box. The two reactions must not undo each other.
    w.checkFit[1]->click();
    EXPECT_TRUE(w.txtVerticalScale->text().isEmpty());
    EXPECT_TRUE(w.checkFit[1]->isChecked()); // emptying the box leaves "fit" ticked
    EXPECT_EQ(w.txtScale->text(), "480");
}

TEST(frmFence, CancelLeavesTheFileByteIdentical) {
    FenceWindow f("three_logs.vtl");
    const std::string before = sha256(f.document);
    // Guards the comparison below: if the tool failed both times, two empty strings would compare
    // equal and the test would prove nothing.
    ASSERT_EQ(before.size(), 64u);
    ASSERT_TRUE(f.window->Form_Load());
    // Edits a grid cell and a text box first, so that Cancel has something to discard.
    f.window->logs->setCellText(1, frmFence::North, "999");
    f.window->txtProject->setText("changed");
    f.window->cmdCancel->click();
    EXPECT_EQ(f.window->result(), QDialog::Rejected);
    EXPECT_EQ(sha256(f.document), before);
    EXPECT_TRUE(f.opened.empty());
}

TEST(frmFence, OkStoresTheChoicesThenWritesThePagesTickedAndOpensThem) {
    struct Case {
        bool plan, fence;
        // pages is what the PDF file contains, while drawn is what lastRun() reports; they differ
        // only in the first case, where 0 drawn pages still give a file of 1.
        int pages;
        int drawn;
    } cases[] = {
        // With neither ticked the writer's rule, a document has at least one page, leaves one
        // blank page.
        {false, false, 1, 0},
        {false, true, 1, 1},
        {true, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        FenceWindow f("no_fence.vtl");
        f.templateFile = test::fixture("frame.tpl");
        ASSERT_TRUE(f.window->Form_Load());
        frmFence& w = *f.window;
        w.logs->setCellText(2, frmFence::North, "77");
        w.logs->setCellText(2, frmFence::OnFence, "1");
        // The leading space has to survive storing; the attribute is compared with it untrimmed
        // below.
        w.txtProject->setText(" Quay");
        w.checkSitePlan->setChecked(c.plan);
        w.checkFence->setChecked(c.fence);
        w.cmdOK->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_TRUE(w.lastRun().stored);
        EXPECT_TRUE(w.lastRun().written);
        EXPECT_EQ(w.lastRun().pages, c.drawn);

        xml::Document saved;
        ASSERT_TRUE(saved.load(f.document).ok());
        const xml::Element root = saved.root();
        // Taken by position, not by name, so this also requires Fence to be the last child of the
        // root.
        const xml::Element fence = root.child(root.childCount() - 1);
        ASSERT_EQ(fence.tag(), "Fence");
        EXPECT_EQ(attributeNames(fence),
                  (std::vector<std::string>{"X1", "Y1", "X2", "Y2", "Plan", "Fence", "project",
                                            "projectnumber", "date", "figureplan", "figurefence"}));
        EXPECT_EQ(fence.attribute("project"), " Quay");
        EXPECT_EQ(fence.attribute("Plan"), c.plan ? "1" : "0");
        EXPECT_EQ(root.childCount("Dataset"), 3);
        // Grid row 2 was edited, and with the heading row taken off that is the Dataset at index
        // 1.
        const xml::Element coords = root.child("Dataset", 1).firstChild("Coords");
        EXPECT_EQ(attributeNames(coords), (std::vector<std::string>{"X", "Y", "Plan", "Fence"}));
        EXPECT_EQ(coords.attribute("X"), "77");
        EXPECT_EQ(coords.attribute("Fence"), "1");

        const fs::path pdf = f.scratch / "fencelog.pdf";
        ASSERT_EQ(f.opened, std::vector<fs::path>{pdf});
        // Skips only the PDF checks of this case; what was stored and opened has already been
        // checked above.
        if (!test::needTool("qpdf") || !test::needTool("pdfinfo"))
            continue;
        const test::ToolResult check = test::runTool({"qpdf", "--check", pdf.string()});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
        EXPECT_EQ(test::pdfPages(pdf), c.pages);
        if (c.pages > 0) {
            const test::ToolResult info =
                test::runTool({"pdfinfo", "-f", "1", "-l", "2", pdf.string()});
            // PDF points are 1/72 inch, so 792 x 612 is 11 x 8.5 inches, a letter sheet lying on
            // its side.
            EXPECT_NE(info.out.find("792 x 612 pts"), std::string::npos) << info.out;
        }
        if (c.pages == 2 && test::needTool("pdftotext")) {
            // The site plan first, then the fence, each in its sheet frame.
            auto page = [&](const char* n) {
                return test::runTool({"pdftotext", "-f", n, "-l", n, pdf.string(), "-"}).out;
            };
            EXPECT_NE(page("1").find("(Site Plan)"), std::string::npos);
            EXPECT_NE(page("2").find("(Fence Diagram)"), std::string::npos);
            EXPECT_NE(page("2").find("Borehole Information"), std::string::npos);
        }
    }
}

TEST(frmFence, AFileThatDoesNotLoadIsNeverSavedOver) {
    {
        FenceWindow f("broken.vtl");
        const std::string before = sha256(f.document);
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        EXPECT_FALSE(f.window->Form_Load());
        EXPECT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(sha256(f.document), before);
    }
    {
        // Broken between the opening and OK: nothing is stored, nothing drawn.
        FenceWindow f("three_logs.vtl");
        ASSERT_TRUE(f.window->Form_Load());
        // The window was loaded from the good copy, so OK can only notice the damage by reading
        // the file again before it stores anything.
        fs::copy_file(test::fixture("broken.vtl"), f.document,
                      fs::copy_options::overwrite_existing);
        // Hashed after the overwrite: the broken content is what has to remain untouched.
        const std::string before = sha256(f.document);
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        f.window->cmdOK->click();
        EXPECT_FALSE(f.window->lastRun().stored);
        EXPECT_EQ(sha256(f.document), before);
        EXPECT_TRUE(f.opened.empty());
        EXPECT_FALSE(fs::exists(f.scratch / "fencelog.pdf"));
    }
}

TEST(frmFence, AWindowWithoutAFileShowsWhyAndStaysClosed) {
    FenceWindow f("three_logs.vtl");
    // Nothing exists at this path. The last check makes sure that the failed load does not create
    // a file there.
    f.document = f.scratch / "never saved";
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    EXPECT_FALSE(f.window->Form_Load());
    EXPECT_EQ(script.asked().size(), 1u);
    EXPECT_FALSE(fs::exists(f.document));
}

TEST(frmFence, AShellErrorIsShownAndTheWindowStillCloses) {
    FenceWindow f("three_logs.vtl");
    f.templateFile = test::fixture("frame.tpl"); // a log area: the fence page has nothing to tell
    f.openResult = ui::shell::NoAssociation;
    ASSERT_TRUE(f.window->Form_Load());
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    f.window->cmdOK->click();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().title, "Error running program");
    // The PDF is already written when the opener is called, so a failed opening costs one message
    // but neither the accepted result nor the file.
    EXPECT_EQ(f.window->result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(f.scratch / "fencelog.pdf"));
}

// The whole run on five logs with the shipped template and symbols, in both log styles.
TEST(frmFence, FiveLogsMakeAFencePageInBothStyles) {
    if (!test::needTool("qpdf") || !test::needTool("pdftotext") || !test::needTool("pdfinfo"))
        return;
    test::PrintSymbolFiles symbols;
    symbols.useShipped();
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        FenceWindow f("five_logs.vtl", {"Moisture", "Dry Density", "c", "d", "e", "f", "g"});
        f.templateFile = test::sourceRoot() / "templates" / "Boring Log.tpl";
        ASSERT_TRUE(f.window->Form_Load());
        frmFence& w = *f.window;
        // The baseline runs 50 north and 300 east, so its length is the root of 2500 + 90000,
        // about 304.1; that is where the end tick's label 304 comes from.
        w.txtN[0]->setText("1000");
        w.txtE[0]->setText("1980");
        w.txtN[1]->setText("1050");
        w.txtE[1]->setText("2280");
        w.optLogStyle[style]->setChecked(true);
        // On a list that is not editable, setCurrentText selects the entry with exactly this text
        // and changes nothing if there is none. "Moisture" therefore has to match the title passed
        // in above.
        w.comboRight[0]->setCurrentText("USCS Symbol");
        w.comboRight[1]->setCurrentText("Blow Count");
        w.comboLeft[0]->setCurrentText("Sample ID");
        w.comboLeft[1]->setCurrentText("Moisture");
        ui::MessageScript script; // nothing is asked: every log lies on the line
        w.cmdOK->click();
        EXPECT_TRUE(script.asked().empty());
        ASSERT_TRUE(w.lastRun().written);

        const fs::path pdf = f.scratch / "fencelog.pdf";
        const test::ToolResult check = test::runTool({"qpdf", "--check", pdf.string()});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
        EXPECT_EQ(test::pdfPages(pdf), 2);
        const std::string text =
            test::runTool({"pdftotext", "-f", "2", "-l", "2", pdf.string(), "-"}).out;
        // The texts beside the logs reach 0.6875 in to either side, which the plot keeps free:
        // at 1:50 (304 over 7.225 in) the distance lines run to 300, whose label gives way to the
        // end tick's 304 beside it.
        for (const char* word : {"Distance Along Baseline", "Elevation", "B-1", "B-2", "B-3", "B-4",
                                 "S-1", "4-5-6", "SM", "GW", "250", "304", "110"})
            EXPECT_NE(text.find(word), std::string::npos) << word;
        // Searches the whole text of the page, so a 300 printed anywhere on it, not just as a
        // distance label, would fail the test.
        EXPECT_EQ(text.find("300"), std::string::npos);
        // Both pages clear: nothing runs out of the plot (the frame's default log area less its
        // margin), no word is struck by a rule or another word. The names and the texts beside
        // the logs stand on white labels that hide the dotted grid line behind them.
        if (test::needTool("mutool")) {
            test::layout::LayoutRules rules;
            // The plot is 9.8 - 1.2 = 8.6 in wide; less 0.6875 in on either side this leaves the
            // 7.225 in used in the scale sum above.
            rules.regions = {{"the plot", {1.2, 1.25, 9.8, 6.25}}};
            EXPECT_TRUE(test::layout::clearLayout(pdf, 1, rules));
            EXPECT_TRUE(test::layout::clearLayout(pdf, 2, rules));
        }
        // The variable's value is used as a path prefix, to which the style's suffix is added, so
        // the two runs do not overwrite each other.
        if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
            fs::copy_file(pdf, std::string(keep) + (style == 0 ? "-stick.pdf" : "-graphic.pdf"),
                          fs::copy_options::overwrite_existing);
    }
}

// Logs kept in feet and in metres on one fence: the borehole table lists each in the page's unit,
// as the section draws it, and names that unit.
TEST(frmFence, TheBoreholeTableListsMixedLogsInThePagesUnit) {
    if (!test::needTool("pdftotext"))
        return;
    test::PrintSymbolFiles symbols;
    symbols.useShipped();
    struct Case {
        const char* units;
        const char* unit;
        // With 0.3048 m to the foot, B-3's 98 and 15 ft become 29.87 and 4.57 m, and B-1's 20 ft
        // becomes 6.096, listed as 6.1. M-1 keeps all three decimals of 6.096 on the metric page
        // and is listed as 20 on the English one.
        std::vector<std::string> rows; // elevation and depth of B-1, M-1, B-3
    } cases[] = {
        {modVantrel::unitsEnglish, "ft", {"100 20", "100 20", "98 15"}},
        {modVantrel::unitsMetric, "m", {"30.48 6.1", "30.48 6.096", "29.87 4.57"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        modVantrel::setUnitSystems(c.units, c.units);
        FenceWindow f("mixed_units.vtl");
        f.templateFile = test::sourceRoot() / "templates" / "Boring Log.tpl";
        ASSERT_TRUE(f.window->Form_Load());
        frmFence& w = *f.window;
        // This baseline runs 40 north and 240 east. M-1, 20 north and 120 east of its start, lies
        // exactly on it, while B-1 and B-3 lie about 3.3 to either side.
        w.txtN[0]->setText("1000");
        w.txtE[0]->setText("1980");
        w.txtN[1]->setText("1040");
        w.txtE[1]->setText("2220");
        ui::MessageScript script;
        // An answer stands ready in case a message comes up; whether one does is not checked here.
        script.answer(ui::MessageAnswer::Ok);
        w.cmdOK->click();
        ASSERT_TRUE(w.lastRun().written);
        const fs::path pdf = f.scratch / "fencelog.pdf";
        for (const char* page : {"1", "2"}) {
            // The -layout option pads columns with spaces, so runs of them are reduced to one; a
            // table row can then be searched for as a single string such as "B-1 1000 2000 100
            // 20".
            const std::string text = std::regex_replace(
                test::runTool({"pdftotext", "-layout", "-f", page, "-l", page, pdf.string(), "-"})
                    .out,
                std::regex(" +"), " ");
            EXPECT_NE(text.find(std::string("Elev. (") + c.unit + ") Depth (" + c.unit + ")"),
                      std::string::npos)
                << text;
            const char* names[] = {"B-1", "M-1", "B-3"};
            const char* coords[] = {"1000 2000", "1020 2100", "1040 2200"};
            for (size_t i = 0; i < 3; ++i)
                EXPECT_NE(text.find(std::string(names[i]) + " " + coords[i] + " " + c.rows[i]),
                          std::string::npos)
                    << names[i] << "\n"
                    << text;
        }
        if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
            fs::copy_file(pdf, std::string(keep) + "-mixed-" + c.unit + ".pdf",
                          fs::copy_options::overwrite_existing);
    }
    // The unit systems are not part of the window and outlast it, so they are set back for the
    // tests that follow.
    modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
}

// A log whose elevation is beyond the number range: the window opens, shows the elevation
// empty, and OK draws both pages, the section naming the log it leaves off.
TEST(frmFence, AnElevationThatIsNoUsableNumberLeavesTheLogOffTheSection) {
    FenceWindow f("huge_elevation.vtl");
    f.templateFile = test::fixture("frame.tpl");
    {
        // The block ends this script before the one for OK is created, so each counts only the
        // messages of its own step.
        ui::MessageScript script; // nothing to tell on opening
        ASSERT_TRUE(f.window->Form_Load());
        EXPECT_TRUE(script.asked().empty());
    }
    frmFence& w = *f.window;
    ASSERT_EQ(w.logs->rows(), 2);
    EXPECT_EQ(w.logs->cellText(1, frmFence::Boring), "B-1");
    EXPECT_EQ(w.logs->cellText(1, frmFence::Elevation), "");
    EXPECT_EQ(w.logs->cellText(1, frmFence::Depth), "20");
    // The log stays ticked for the fence, so it is its elevation that keeps it off the section,
    // not the user's choice.
    EXPECT_EQ(w.logs->cellText(1, frmFence::OnFence), "1");
    w.show();
    test::screenshot(&w, "fence-huge-elevation");

    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    w.cmdOK->click();
    EXPECT_TRUE(w.lastRun().written);
    EXPECT_EQ(w.lastRun().pages, 2);
    ASSERT_EQ(script.asked().size(), 1u);
    // The message quotes the text as stored, although the grid shows an empty cell. 1e999 is
    // beyond a double, whose largest value is about 1.8e308.
    EXPECT_EQ(script.last().text, "Left off the fence, for a value that is no usable number: B-1 "
                                  "(elevation \"1e999 feet MSL\").");
    const fs::path pdf = f.scratch / "fencelog.pdf";
    if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
        fs::copy_file(pdf, std::string(keep) + "-unusable.pdf",
                      fs::copy_options::overwrite_existing);
    if (test::needTool("qpdf")) {
        const test::ToolResult check = test::runTool({"qpdf", "--check", pdf.string()});
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    }
}

// Both pages read the plan/horizontal scale box; the question about it comes once a run, in
// the box's own numbers.
TEST(frmFence, TheScaleQuestionIsAskedOnceARun) {
    FenceWindow f("huge_elevation.vtl");
    f.templateFile = test::fixture("frame.tpl");
    ASSERT_TRUE(f.window->Form_Load());
    frmFence& w = *f.window;
    // Unticks the only log, whose elevation would otherwise bring up the message about logs left
    // off; the scale question is then the only one to count.
    w.logs->setCellText(1, frmFence::OnFence, "0");
    w.txtScale->setText("120");
    ui::MessageScript script;
    script.press(1);
    w.cmdOK->click();
    EXPECT_EQ(w.lastRun().pages, 2);
    ASSERT_EQ(script.asked().size(), 1u);
    // Index 1 is the button pressed above. It carries the 120 typed into the box, not a converted
    // figure.
    EXPECT_EQ(script.last().buttons.at(1), "1:120");
}

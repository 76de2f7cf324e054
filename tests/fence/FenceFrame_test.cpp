/*
 * Checks the frame drawn around a fence diagram by making real PDF pages and reading them back,
 * and checks area rectangles, placeholder text and the borehole table on their own. Most cases
 * start from one shared FrameInput and its fixture template; cases about other templates swap only
 * templateFile. The full frame is checked twice: first by the operators recorded while the page is
 * open, then by the text that command line tools find in the file. The document has to be ended
 * before a tool reads it, so those cases draw in an inner block.
 */
#include "fence/FenceFrame.h"

#include "fence/FenceTestPage.h"
#include "printing/PageRecording.h"
#include "printing/surface/clsPrinterObject.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::fence;
namespace fs = std::filesystem;

namespace {

// The last two strings are the plan and fence flags, "1" meaning on; the fence flag is off unless
// a case asks for it.
FenceLog log(const char* name, const char* plan, const char* fence = "0") {
    return {name, "10", "20", "100", "15", plan, fence};
}

FrameInput input() {
    FrameInput in;
    in.templateFile = test::fixture("frame.tpl");
    in.title = "Fence Diagram";
    in.project = "Harbour Quay";
    in.projectNumber = "0123";
    in.date = "2026-12-26";
    in.figureNumber = "3";
    // Only B-1 and B-4 qualify for the borehole table: B-2 is on the fence but not on the plan,
    // and the third log is on the plan but has no name.
    in.logs = {log("B-1", "1"), log("B-2", "0", "1"), log("", "1"), log("B-4", "1")};
    in.north = {"1", "30"};
    in.east = {"2", ""};
    in.lengthUnit = "m";
    return in;
}

// The element is a view into doc, so the document belongs to the caller and has to outlive the
// element.
xml::Element area(xml::Document& doc, const std::string& xml) {
    EXPECT_TRUE(doc.loadString(xml).ok());
    return doc.root();
}

std::string pdfText(const fs::path& pdf) {
    return test::runTool({"pdftotext", "-layout", pdf.string(), "-"}).out;
}

} // namespace

// An end that does not lie beyond its start becomes the start plus the default extent. The log
// area is 9.6 wide by default, so x1 at 2 in with x2 at 1 in ends at 2 + 9.6 = 11.6; the title
// block is 1 high, so two ys of 7.5 give a bottom of 8.5.
TEST(FenceFrame, AreaRectanglesTakeTheirDefaultsAndTheWidthRule) {
    test::ScratchDir scratch;
    test::FencePage page(scratch / "a.pdf");
    struct Case {
        const char* xml;
        AreaRect expected;
    } cases[] = {
        {R"(<log x1="0" x2="0"/>)", {0.7f, 0.75f, 10.3f, 6.75f}},
        {R"(<log/>)", {0.7f, 0.75f, 10.3f, 6.75f}},
        {R"(<log x1="2 in" x2="1 in"/>)", {2, 0.75f, 11.6f, 6.75f}},
        {R"(<LOG x1="1" x2="5.08 cm" y1="1" y2="72 pt"/>)", {1, 1, 2, 7}},
        {R"(<titleblock y1="7.5" y2="7.5"/>)", {7.1f, 7.5f, 10.3f, 8.5f}},
        {R"(<boreholeinfo/>)", {0.7f, 7, 3.9f, 8}},
    };
    // In the LOG case 5.08 cm is 2 in, while 72 pt is 1 in and so equal to y1: the bottom becomes
    // 1 + 6 = 7. Tag names match in capitals too.
    for (const Case& c : cases) {
        xml::Document doc;
        // Fresh for each case, because areaRect leaves the defaults it used in this array and the
        // next call could pick them up.
        std::array<double, 4> defaults{0, 0, 0, 0};
        const AreaRect r = areaRect(page.printer, area(doc, c.xml), defaults);
        EXPECT_NEAR(r.left, c.expected.left, 1e-4) << c.xml;
        EXPECT_NEAR(r.top, c.expected.top, 1e-4) << c.xml;
        EXPECT_NEAR(r.right, c.expected.right, 1e-4) << c.xml;
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-4) << c.xml;
    }
    // An area of another name keeps the defaults of the one before it.
    xml::Document doc;
    std::array<double, 4> defaults{0, 0, 0, 0};
    areaRect(page.printer, area(doc, "<titleblock/>"), defaults);
    const AreaRect other = areaRect(page.printer, area(doc, "<notes/>"), defaults);
    EXPECT_NEAR(other.left, 7.1, 1e-4);
    EXPECT_NEAR(other.bottom, 8, 1e-4);
}

TEST(FenceFrame, PlaceholdersAreReplacedInOrderAndByCase) {
    const FrameInput in = input();
    EXPECT_EQ(fillPlaceholders("Figure $figurenumber", in), "Figure 3");
    // The longer name has to be replaced first: with $project done before it, $projectnumber would
    // come out as "Harbour Quaynumber".
    EXPECT_EQ(fillPlaceholders("$projectnumber / $project", in), "0123 / Harbour Quay");
    EXPECT_EQ(fillPlaceholders("$PROJECT $title $date", in), "$PROJECT Fence Diagram 2026-12-26");
    FrameInput self = in;
    self.project = "$project"; // a value holding a placeholder is not replaced again
    EXPECT_EQ(fillPlaceholders("$project", self), "$project");
}

TEST(FenceFrame, DrawsTheTemplatesFrameAndReturnsItsLogArea) {
    test::ScratchDir scratch;
    const fs::path pdf = scratch / "frame.pdf";
    {
        test::FencePage page(pdf);
        test::PageRecording rec(page.printer.pdf());
        const LogArea area = drawFenceFrame(page.printer, input());
        EXPECT_EQ(area, (LogArea{0.7f, 1, 10.3f, 6}));

        // Kind by kind: the round box (curved corners), the square box, the line, then the
        // tables and the texts, whatever their order in the file.
        const std::vector<test::PageOp> ops = rec.ops();
        // Gives the index of the first match, or ops.size() when nothing matches. The chain of
        // comparisons below ends with text < ops.size(), so it also proves that all four kinds
        // were drawn.
        auto first = [&](auto match) {
            for (size_t i = 0; i < ops.size(); ++i)
                if (match(ops[i]))
                    return i;
            return ops.size();
        };
        const size_t curve = first([](const test::PageOp& o) { return o.op == "c"; });
        // The boxes and lines are told apart by position: this one by its left edge at 7.15 in,
        // the line by its end point at (10.3, 7.35).
        const size_t square = first([](const test::PageOp& o) {
            return o.op == "re" && o.args.size() == 4 && test::near(o.args[0], 7.15);
        });
        const size_t line = first([](const test::PageOp& o) {
            return o.op == "l" && o.args.size() == 2 && test::near(o.args[0], 10.3) &&
                   test::near(o.args[1], 7.35);
        });
        const size_t text =
            first([](const test::PageOp& o) { return o.op == "Tj" || o.op == "TJ"; });
        EXPECT_LT(curve, square);
        EXPECT_LT(square, line);
        EXPECT_LT(line, text);
        EXPECT_LT(text, ops.size());
        page.printer.endDocument();
    }
    // Without the tools the test stops here, and the operator checks above still count.
    if (!test::needTool("pdftotext") || !test::needTool("qpdf"))
        return;
    const test::ToolResult check = test::runTool({"qpdf", "--check", pdf.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    const std::string text = pdfText(pdf);
    // The unit in the last two captions comes from lengthUnit, and "$PROJECT stays" shows that
    // capitals are left alone in the template's texts as well.
    for (const char* expected : {"Borehole Information", "Section Line Information", "Figure 3",
                                 "Harbour Quay", "No. 0123", "(Fence Diagram)", "$PROJECT stays",
                                 "Endpoint", "B-1", "B-4", "Elev. (m)", "Depth (m)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Not on the plan, or without a name: not listed; a style tag is no text of its own.
    EXPECT_EQ(text.find("B-2"), std::string::npos);
    EXPECT_EQ(text.find("<big>"), std::string::npos);
    // Only the last area's untyped legends.
    EXPECT_EQ(text.find("NOT THE LAST AREA"), std::string::npos);
    EXPECT_EQ(text.find("TYPED NOTES"), std::string::npos);
}

TEST(FenceFrame, TheLogoIsThePageDefaultsLogo) {
    if (!test::needTool("pdfimages"))
        return;
    test::ScratchDir scratch;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QString::fromStdString((scratch / "logo.bmp").string())));
    // A frame without areas still draws the logo.
    test::writeFile(scratch / "logo.tpl",
                    "<template><fence><sections/></fence><pagedefaults><logo x1=\"0.5 in\" "
                    "y1=\"0.5 in\" width=\"2 in\" filename=\"" +
                        (scratch / "logo.bmp").string() + "\"/></pagedefaults></template>");
    const fs::path pdf = scratch / "logo.pdf";
    {
        test::FencePage page(pdf);
        FrameInput in = input();
        in.templateFile = scratch / "logo.tpl";
        // An empty log area does not mean an empty page: the sections hold no area here, yet the
        // logo is drawn.
        EXPECT_EQ(drawFenceFrame(page.printer, in), LogArea{});
        page.printer.endDocument();
    }
    const std::string list = test::runTool({"pdfimages", "-list", pdf.string()}).out;
    // The padded numbers are the width and height columns of the listing, matching the 40 by 20
    // pixel bitmap made above.
    EXPECT_NE(list.find("   40    20 "), std::string::npos) << list;
}

TEST(FenceFrame, ATemplateWithoutAFrameDrawsNothingAndHasNoLogArea) {
    test::ScratchDir scratch;
    test::FencePage page(scratch / "none.pdf");
    test::writeFile(scratch / "bare.tpl", "<template><fence><sections/></fence></template>");
    test::writeFile(scratch / "nolog.tpl",
                    "<template><fence><sections><titleblock/></sections></fence></template>");
    // The last name is never written to disk, so a template that cannot be read gives the same
    // empty area as one without a log element.
    for (const char* name : {"bare.tpl", "nolog.tpl", "missing.tpl"}) {
        FrameInput in = input();
        in.templateFile = scratch / name;
        EXPECT_EQ(drawFenceFrame(page.printer, in), LogArea{}) << name;
    }
    FrameInput none = input();
    none.templateFile.reset();
    EXPECT_EQ(drawFenceFrame(page.printer, none), LogArea{});
}

TEST(FenceFrame, BoreholeTableFillsItsRectangleWithEmptyRows) {
    test::ScratchDir scratch;
    test::FencePage page(scratch / "t.pdf");
    PdfWriter& pdf = page.printer.pdf();
    pdf.SetFontSize(7);
    // Rows are one text line high, so the height is measured after the font size is set; the cases
    // then give their rectangles in rows.
    const float h = pdf.TextHeight();
    // Four logs, but B-9 is not on the plan and takes no row, which leaves the three counted
    // below.
    const std::vector<FenceLog> three = {log("B-1", "1"), log("B-2", "1"), log("B-3", "1"),
                                         log("B-9", "0")};
    struct Case {
        float rows;
        std::vector<FenceLog> logs;
        int empty;
    } cases[] = {
        {10.5f, three, 5}, // 10.5 - (2 + 3) rows, rounded down
        {10.5f, {}, 8},    // title and captions only
        {3, three, 0},     // more logs than fit: the table runs on, no empty rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawBoreholeTable(page.printer, c.logs, 1, 1, 4, 1 + c.rows * h), c.empty)
            << c.rows;
    // The table must put back the caller's font size; the cases in the loop rely on that too,
    // since h was measured once at size 7.
    EXPECT_FLOAT_EQ(pdf.GetFontSize(), 7);
}

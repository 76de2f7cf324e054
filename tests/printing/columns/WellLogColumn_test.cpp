#include "core/Strings.h"
#include "core/modVantrel.h"
#include "printing/PageRecording.h"
#include "printing/PrintJob.h"
#include "printing/PrintSymbols.h"
#include "printing/PrintTestSupport.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/modPrintLogs.h"
#include "printing/surface/SurfaceTest.h"
#include "support/PdfLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

namespace vantrel {
namespace {

// A 300 ft monitoring well: 150 layers, 150 samples, two pipes in double casing with slotted
// sections, backfill, a pump, a water mark and top-of-casing labels.
std::string wellExtra(const std::string& labels) {
    std::string s = "<Samples>";
    const char* samplers[] = {"SPT", "ST", "RING", "CORE", "BULK"};
    for (int r = 0; r < 150; ++r)
        s += "<Data Top=\"" + std::to_string(r * 2) + ".5\" Type=\"" + samplers[r % 5] +
             "\" Number=\"S-" + std::to_string(r) + "\" Length=\"18\" Blows=\"4-6-8\"/>";
    s += "</Samples><Well_Completion txtCasing0=\"104.5\" txtStickup2=\"1.5\" "
         "txtStickupProtector=\"3\" OffsetDepth=\"6\" chkDoubleCasing=\"1\">"
         "<Pipe1 Enabled=\"1\" Depth=\"280\" EndCap=\"1\" WellBox=\"1\">"
         "<SlottedSections Top=\"200\" Bottom=\"275\"/></Pipe1>"
         "<Pipe2 Enabled=\"1\" Depth=\"120\" EndCap=\"1\"/>"
         "<Pipe3 Enabled=\"0\"/><Pipe4 Enabled=\"0\"/><Pipe5 Enabled=\"0\"/>"
         "<Backfill Top=\"0\" Bottom=\"190\" Backfill=\"GROUT\"/>"
         "<Backfill Top=\"190\" Bottom=\"285\" Backfill=\"SP\"/>" +
         labels + "</Well_Completion>";
    return s;
}

class WellLog : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("pdftotext"))
            return;
    }
    std::filesystem::path print(const std::string& labels, const char* out) {
        log = test::makeLog(300, "100 feet MSL", wellExtra(labels));
        modVantrel::setUnitSystems(modVantrel::unitsEnglish, out);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        const std::filesystem::path pdf = dir / "well.pdf";
        outcome = modPrintLogs::printLogs(
            context, test::shippedTemplate("Boring Log with Well.tpl").string(), pdf.string(), 3);
        return pdf;
    }
    test::ScratchDir dir;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
};

const std::string labels =
    "<Labels Depth=\"-4.5\" PointsTo=\"Pipe 1\" Label=\"TOC 123.456 ft\"/>"
    "<Labels Depth=\"-1.5\" PointsTo=\"Pipe 2\" Label=\"Casing top\"/>"
    "<Labels Depth=\"40\" PointsTo=\"No Arrow\" Label=\"TOC 123.456 ft\"/>"
    "<Labels Depth=\"150\" PointsTo=\"Pipe 1\" Label=\"[pump0.5]Submersible pump\"/>"
    "<Labels Depth=\"60\" PointsTo=\"Center\" Label=\"[water1]Static 60 ft\"/>"
    "<Labels Depth=\"210\" PointsTo=\"Left Fill\" Label=\"Screen 0.010 in slot\" "
    "FontSizeOverride=\"10\"/>";

TEST_F(WellLog, TheWholeWellPrintsOnEverySheetItCrosses) {
    const std::string feet = test::pdfText(print(labels, modVantrel::unitsEnglish));
    EXPECT_NE(feet.find("TOC 123.46 ft"), std::string::npos);
    const auto pdf = print(labels, modVantrel::unitsMetric);
    EXPECT_EQ(outcome.failures, 0);
    const std::string text = test::pdfText(pdf);
    // The first two labels follow the output units; a third is left as typed.
    EXPECT_NE(text.find("TOC 37.63 m"), std::string::npos);
    EXPECT_NE(text.find("TOC 123.456 ft"), std::string::npos);
    EXPECT_NE(text.find("Submersible pump"), std::string::npos);
    EXPECT_NE(text.find("Static 60 ft"), std::string::npos);
    EXPECT_NE(text.find("Casing top"), std::string::npos);
    EXPECT_NE(text.find("Screen"), std::string::npos);
    test::expectCleanPdf(pdf);
}

// With double casing the last pipe is the outer casing and is cross-hatched, also when it is
// the one pipe installed.
TEST_F(WellLog, DoubleCasingCrossHatchesTheLastPipeAlsoWhenItIsTheOnlyOne) {
    if (!test::needTool("qpdf"))
        return;
    for (const char* second : {"1", "0"}) {
        SCOPED_TRACE(std::string("pipe 2 installed: ") + second);
        log = test::makeLog(40, "100",
                            std::string("<Well_Completion chkDoubleCasing=\"1\">") +
                                "<Pipe1 Enabled=\"1\" Depth=\"30\" EndCap=\"1\"/>"
                                "<Pipe2 Enabled=\"" +
                                second +
                                "\" Depth=\"20\" EndCap=\"1\"/>"
                                "</Well_Completion>");
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        const std::filesystem::path pdf = dir / "casing.pdf";
        outcome = modPrintLogs::printLogs(
            context, test::shippedTemplate("Boring Log with Well.tpl").string(), pdf.string(), 2);
        ASSERT_TRUE(outcome.written);
        const std::string qdf =
            test::runTool({"qpdf", "--qdf", "--object-streams=disable", pdf.string(), "-"}).out;
        EXPECT_NE(Strings::lower(qdf).find("xhatch_thin"), std::string::npos);
    }
}

TEST_F(WellLog, LabelsBelongToTheSheetTheirDepthFallsIn) {
    // The shipped template's first sheet ends at some depth; a label there starts the next.
    const auto pdf = print("<Labels Depth=\"-0.5\" Label=\"Above ground\"/>"
                           "<Labels Depth=\"295\" Label=\"Near the bottom\"/>",
                           modVantrel::unitsEnglish);
    EXPECT_EQ(outcome.failures, 0);
    const int pages = test::pdfPages(pdf);
    ASSERT_GT(pages, 3);
    EXPECT_NE(test::pdfText(pdf, 2).find("Above ground"), std::string::npos);
    EXPECT_NE(test::pdfText(pdf, pages).find("Near the bottom"), std::string::npos);
    for (int p = 3; p < pages; ++p)
        EXPECT_EQ(test::pdfText(pdf, p).find("Near the bottom"), std::string::npos) << p;
}

// Above the column's body are its title band and the header block: with a Log Offset or without
// one, the stick-up, its protector and a top-of-casing label stay below the column top, and the
// column's caption stays clear.
TEST_F(WellLog, AboveGroundPartsStayBelowTheCaptionWithoutALogOffset) {
    // The layout read fails the test where its tools are missing.
    for (const char* offset : {"0", "6"}) {
        std::string extra = wellExtra("<Labels Depth=\"-4.5\" PointsTo=\"Pipe 1\" "
                                      "Label=\"TOC 123.456 ft\"/>");
        extra.replace(extra.find("OffsetDepth=\"6\""), 15,
                      std::string("OffsetDepth=\"") + offset + "\"");
        log = test::makeLog(300, "100 feet MSL", extra);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        const std::filesystem::path pdf = dir / "offset.pdf";
        outcome = modPrintLogs::printLogs(
            context, test::shippedTemplate("Boring Log with Well.tpl").string(), pdf.string(), 3);
        const test::layout::PageLayout page = test::layout::readPageLayout(pdf, 2);
        const auto caption = test::wordsNamed(test::pageWords(pdf.string(), 2), "Completion");
        ASSERT_EQ(caption.size(), 1u) << offset;
        const test::layout::Box captionBox{caption[0].xMin, caption[0].yMin, caption[0].xMax,
                                           caption[0].yMax};
        for (const test::layout::Mark& m : page.marks)
            if (m.kind == test::layout::Mark::Kind::Fill && !m.white) {
                EXPECT_FALSE(m.box.overlaps(captionBox, 0.005)) << offset << ": " << m.box.text();
            }
        for (const test::layout::Segment& s : page.rules())
            EXPECT_FALSE(s.crosses(captionBox)) << offset << ": " << s.box().text();
        // The label names the top of the casing either way, in the Remarks column's body.
        const auto toc = test::wordsNamed(test::pageWords(pdf.string(), 2), "TOC");
        ASSERT_EQ(toc.size(), 1u) << offset;
        EXPECT_GT(toc[0].yMin, caption[0].yMax) << offset;
    }
}

// Where a printed sheet puts its well column and its depths: the column's edges (the rules either
// side of its caption in the title band), the top of its body (the rule under that band), and
// the page y of the ground and the inches of one depth unit, from the ticks of the depth scale's
// 0 and 5.
struct WellSheet {
    bool found = false;
    double left = 0, right = 99, bodyTop = 99, ground = 0, unit = 0;

    static WellSheet read(const test::layout::PageLayout& page,
                          const std::vector<test::PageWord>& words, const test::PageWord& caption) {
        WellSheet s;
        const std::vector<test::layout::Segment> rules = page.rules();
        for (const test::layout::Segment& r : rules)
            if (std::abs(r.x1 - r.x2) < 1e-3 && std::min(r.y1, r.y2) < caption.yMin &&
                std::max(r.y1, r.y2) > caption.yMax) {
                if (r.x1 < caption.xMid())
                    s.left = std::max(s.left, r.x1);
                else
                    s.right = std::min(s.right, r.x1);
            }
        for (const test::layout::Segment& r : rules)
            if (std::abs(r.y1 - r.y2) < 1e-3 && r.y1 > caption.yMax &&
                std::min(r.x1, r.x2) < s.left + 0.01 && std::max(r.x1, r.x2) > s.right - 0.01)
                s.bodyTop = std::min(s.bodyTop, r.y1);
        // The scale's labels left of the caption that stand furthest right: the depth column's.
        std::optional<test::PageWord> zero, five;
        for (const test::PageWord& w : words)
            if (w.xMax < caption.xMin && (w.text == "0" || w.text == "5")) {
                auto& slot = w.text == "0" ? zero : five;
                if (!slot || w.xMin > slot->xMin)
                    slot = w;
            }
        if (!zero || !five || !(s.left < s.right) || s.bodyTop == 99)
            return s;
        s.ground = tick(rules, *zero);
        s.unit = (tick(rules, *five) - s.ground) / 5;
        s.found = true;
        return s;
    }
    // The y of the scale's tick beside a label.
    static double tick(const std::vector<test::layout::Segment>& rules,
                       const test::PageWord& label) {
        const double middle = (label.yMin + label.yMax) / 2;
        double best = middle, distance = 0.05;
        for (const test::layout::Segment& r : rules)
            if (std::abs(r.y1 - r.y2) < 1e-3 && std::max(r.x1, r.x2) > label.xMin - 0.2 &&
                std::min(r.x1, r.x2) < label.xMax + 0.2 && std::abs(r.y1 - middle) < distance) {
                best = r.y1;
                distance = std::abs(r.y1 - middle);
            }
        return best;
    }
};

// A 25 ft well with a 2.5 ft stick-up under its well box and a 3 ft protector, typed without a
// Log Offset: sheet 1 starts 4 ft above the ground, so the riser, the box and the protector
// stand inside the well column above the ground line, below the column's caption; the depth
// scale reads true.
TEST_F(WellLog, TheStickUpAndProtectorStandAboveTheGroundOnSheetOne) {
    if (!test::needTool("mutool"))
        return;
    const std::string well =
        R"(<Well_Completion txtStickup="2.5" txtStickupProtector="3" OffsetDepth="">)"
        R"(<Pipe1 Enabled="1" Depth="24" EndCap="1" WellBox="1"/>)"
        R"(<Backfill Top="0" Bottom="25" Backfill="SP"/></Well_Completion>)";
    test::PrintSymbolFiles files;
    files.useShipped();
    for (const char* output : {modVantrel::unitsEnglish, modVantrel::unitsMetric}) {
        SCOPED_TRACE(output);
        log = test::makeLog(25, "100 feet MSL", well);
        modVantrel::setUnitSystems(modVantrel::unitsEnglish, output);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        // Kept to be looked at: build/printing-renders.
        const std::filesystem::path renders =
            std::filesystem::path(VANTREL_BINARY_DIR) / "printing-renders";
        std::filesystem::create_directories(renders);
        const std::filesystem::path pdf =
            renders / (std::string("well_stickup_") + (output[0] == 'm' ? "m" : "ft") + ".pdf");
        outcome = modPrintLogs::printLogs(
            context, test::shippedTemplate("Boring Log with Well.tpl").string(), pdf.string(), 3);
        ASSERT_TRUE(outcome.written);
        EXPECT_EQ(outcome.failures, 0);
        const auto words = test::pageWords(pdf.string(), 2);
        const auto caption = test::wordsNamed(words, "Completion");
        ASSERT_EQ(caption.size(), 1u);
        const test::layout::PageLayout page = test::layout::readPageLayout(pdf, 2);
        const WellSheet sheet = WellSheet::read(page, words, caption[0]);
        ASSERT_TRUE(sheet.found);
        const double left = sheet.left, right = sheet.right, bodyTop = sheet.bodyTop;
        const double ground = sheet.ground, unit = sheet.unit;
        const double ft = output[0] == 'm' ? 0.3048 : 1;
        // Below the title band, every mark of the well; at their heights the riser, its box a
        // quarter unit over it and the two walls of the protector (moved down 0.01 in).
        const double riserTop = ground - 2.5 * ft * unit, boxTop = riserTop - 0.25 * unit,
                     protectorTop = ground - 3 * ft * unit + 0.01;
        int risers = 0, boxes = 0, walls = 0;
        for (const test::layout::Mark& m : page.marks) {
            if (m.white || m.kind == test::layout::Mark::Kind::Glyphs || m.box.x1 < left + 0.01 ||
                m.box.x2 > right - 0.01)
                continue;
            EXPECT_GT(m.box.y1, bodyTop - 0.005) << m.box.text();
            const bool narrow = m.box.width() < 0.01;
            if (m.kind == test::layout::Mark::Kind::Stroke && narrow &&
                test::near(m.box.y1, riserTop, 0.02))
                ++risers;
            // the box's top edge is drawn 0.02 in wide
            if (m.kind == test::layout::Mark::Kind::Stroke && !narrow &&
                test::near(m.box.y1, boxTop - 0.01, 0.02))
                ++boxes;
            if (m.kind == test::layout::Mark::Kind::Fill && test::near(m.box.y2, ground, 0.02) &&
                test::near(m.box.y1, protectorTop, 0.02))
                ++walls;
        }
        EXPECT_EQ(risers, 2);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(walls, 2);
        EXPECT_TRUE(test::layout::clearLayout(pdf, 2));
        // The highest part, the protector's 3 ft (in metres the box's 1.01 m), gives the height:
        // sheet 1 begins at the next whole unit above it, 4 ft (2 m).
        EXPECT_TRUE(test::near(ground - bodyTop, (output[0] == 'm' ? 2 : 4) * unit, 0.02))
            << ground - bodyTop;
    }
}

// How high the well stands above the ground, which sheet 1 must make room for: the highest riser
// of the installed pipes (a stick-up, or a top of casing above the surface elevation), the well
// box a quarter unit over it, the protector; in the output unit.
TEST(WellRise, TheHighestPartOfTheWellAboveTheGround) {
    struct Case {
        const char* well;
        const char* output;
        float rise;
    } cases[] = {
        {"", modVantrel::unitsEnglish, 0},
        {R"(<Well_Completion txtStickup="2.5" txtStickupProtector="3">)"
         R"(<Pipe1 Enabled="1" Depth="20"/></Well_Completion>)",
         modVantrel::unitsEnglish, 3},
        {R"(<Well_Completion txtStickup="2.5" txtStickupProtector="3">)"
         R"(<Pipe1 Enabled="1" Depth="20"/></Well_Completion>)",
         modVantrel::unitsMetric, 0.9144f},
        // the second pipe's top of casing over the surface elevation 100, under its well box
        {R"(<Well_Completion txtStickup="1" txtCasing1="103.5"><Pipe1 Enabled="1" WellBox="1"/>)"
         R"(<Pipe2 Enabled="1"/></Well_Completion>)",
         modVantrel::unitsEnglish, 3.75f},
        // a pipe not installed stands nowhere; the protector still does
        {R"(<Well_Completion txtStickup="6" txtStickupProtector="2"><Pipe1 Enabled="0"/>)"
         R"(</Well_Completion>)",
         modVantrel::unitsEnglish, 2},
        // flush with the ground: the well box stays at the ground line; a stick-up that is no
        // number reads as its leading number
        {R"(<Well_Completion txtStickup="0"><Pipe1 Enabled="1" WellBox="1"/></Well_Completion>)",
         modVantrel::unitsEnglish, 0},
        {R"(<Well_Completion txtStickup="x" txtStickupProtector="y"><Pipe1 Enabled="1"/>)"
         R"(</Well_Completion>)",
         modVantrel::unitsEnglish, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.well) + " to " + c.output);
        const xml::Document log = test::makeLog(20, "100 feet MSL", c.well);
        PrintJob job;
        job.units = PrintUnits::forSystems(modVantrel::unitsEnglish, c.output);
        EXPECT_NEAR(modPrintLogs::wellRiseAboveGround(job, test::datasetOf(log)), c.rise, 1e-4);
    }
}

// The groundwater levels of a static-well-level reading stand in the well at pipe 1, drawn
// straight onto a page whose content is read back.
class WellLevels : public test::SurfaceTest {
protected:
    void SetUp() override {
        test::SurfaceTest::SetUp();
        files.write("<materials/>", "<samplers/>", "<hatchpatterns/>");
        job.sheetDepths = {0, 0, 20, 40};
        job.columnTopY = 1;
        job.columnLength = 7;
        job.logFontSize = 6;
        job.units = PrintUnits::current();
        clsColumn well; // a pipe width of 0: pipe 1 of 0.15 in, centred from 4.425
        well.columnType = 9;
        well.left = 4;
        well.right = 5;
        clsColumn remarks;
        remarks.columnType = 10;
        remarks.left = 5;
        remarks.right = 7;
        remarks.defaultFontSize = 6;
        columns = {well, remarks};
        recording.emplace(printer.pdf());
    }
    struct Tip {
        double x, y;
        std::string fill;
    };
    // The tips of the triangles drawn, with their fill colours.
    std::vector<Tip> draw(const std::string& water, bool pipe, int sheet) {
        xml::Document log;
        EXPECT_TRUE(log.loadString("<Dataset><Header><Data Index=\"8\" Value=\"" + water +
                                   "\"/></Header><Well_Completion><Pipe1 Enabled=\"" +
                                   (pipe ? "1" : "0") +
                                   "\" Depth=\"35\"/></Well_Completion></Dataset>"));
        recording->mark();
        modPrintLogs::printWellLog(printer, job, log.root(), columns, sheet);
        EXPECT_TRUE(job.errors.entries().empty());
        std::vector<Tip> tips;
        std::string fill;
        std::vector<std::pair<double, double>> points;
        for (const test::PageOp& o : recording->ops()) {
            if (o.op == "rg" && o.raw.size() == 3)
                fill = std::to_string(int(o.raw[0])) + std::to_string(int(o.raw[2]));
            else if (o.op == "m" && o.args.size() == 2)
                points = {{o.args[0], o.args[1]}};
            else if (o.op == "l" && o.args.size() == 2)
                points.push_back({o.args[0], o.args[1]});
            else if (o.op == "b*" && points.size() == 3)
                tips.push_back({points[0].first, points[0].second, fill});
        }
        return tips;
    }

    test::PrintSymbolFiles files;
    PrintJob job;
    std::vector<clsColumn> columns;
    std::optional<test::PageRecording> recording;
};

TEST_F(WellLevels, TheAtdLevelOpenAndTheStaticLevelFilledAtPipeOne) {
    struct Case {
        const char* water;
        bool pipe;
        int sheet;
        std::vector<std::pair<double, const char*>> marks; // depth on the sheet, fill ("11" white)
    };
    const Case cases[] = {
        {"10 feet ATD, 6 feet static well level", true, 1, {{10, "11"}, {6, "00"}}},
        {"10 feet ATD, 6 feet static well level", false, 1, {}},
        {"10 feet ATD, 30 feet static well level", true, 1, {{10, "11"}}},
        {"10 feet ATD, 30 feet static well level", true, 2, {{30, "00"}}},
        // a level on the boundary of two sheets stands on both
        {"10 feet ATD, 20 feet static well level", true, 1, {{10, "11"}, {20, "00"}}},
        {"10 feet ATD, 20 feet static well level", true, 2, {{20, "00"}}},
        {"10 feet ATD, 8 ft 24 hours", true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.water) + (c.pipe ? "" : ", no pipe") + ", sheet " +
                     std::to_string(c.sheet));
        const std::vector<Tip> tips = draw(c.water, c.pipe, c.sheet);
        ASSERT_EQ(tips.size(), c.marks.size());
        for (size_t k = 0; k < tips.size(); ++k) {
            const double top = c.sheet == 1 ? 0 : 20;
            EXPECT_TRUE(test::near(tips[k].x, 4.425 + 0.15)) << tips[k].x;
            EXPECT_TRUE(test::near(tips[k].y, 1 + (c.marks[k].first - top) * 7 / 20)) << tips[k].y;
            EXPECT_EQ(tips[k].fill, c.marks[k].second);
        }
    }
}

} // namespace
} // namespace vantrel

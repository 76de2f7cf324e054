// The sample columns of one sheet drawn on a page whose content is read back: where a sample's
// symbol, frame, boundary lines and texts stand, and the groundwater marks.
#include "printing/PageRecording.h"
#include "printing/PrintJob.h"
#include "printing/PrintSymbols.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/surface/SurfaceTest.h"

#include "platform/ui/Messages.h"

#include <optional>

namespace vantrel {
namespace {

using test::near;

// Sheets of 10 and 35 ft on a depth area from 1 to 8 inches.
float yOn(int sheet, float depth) {
    return sheet == 1 ? 1 + depth * 7 / 10 : 1 + (depth - 10) * 7 / 35;
}

const char* kSamplers = "<samplers><sampler><id>SPT</id><hatch><type>solid</type>"
                        "<color>255</color></hatch></sampler></samplers>";

class Samples : public test::SurfaceTest {
protected:
    void SetUp() override {
        test::SurfaceTest::SetUp();
        files.write("<materials/>", kSamplers, "<hatchpatterns/>");
        job.firstSheetRange = 10;
        job.nextSheetRange = 35;
        job.sheetDepths = {0, 0, 10, 45, 80};
        job.columnTopY = 1;
        job.columnBottomY = 8;
        job.logFontSize = 6;
        job.units = PrintUnits::current();
        recording.emplace(printer.pdf());
        columns = {column(2, 1, 1.4f), column(3, 1.4f, 2), column(5, 2, 3), column(10, 3, 5)};
        columns[1].sampleBoundary = true;
    }
    static clsColumn column(int kind, float left, float right) {
        clsColumn c;
        c.columnType = kind;
        c.left = left;
        c.right = right;
        c.defaultFontSize = 6;
        return c;
    }
    void draw(const std::string& samples, int sheet, const std::string& water = {}) {
        ASSERT_TRUE(log.loadString("<Dataset><Samples>" + samples + "</Samples></Dataset>"));
        job.context.headerTexts[8] = water;
        recording->mark();
        modPrintLogs::printSamples(printer, job, log.root(), columns, sheet);
        EXPECT_TRUE(job.errors.entries().empty());
    }
    // The red sampler fills, as (x1, y1, x2, y2).
    std::vector<test::PageRecording::Fill> symbols() const {
        std::vector<test::PageRecording::Fill> out;
        for (const auto& f : recording->fills())
            if (f.color == "1 0 0")
                out.push_back(f);
        return out;
    }
    bool hasLine(double x1, double y, double x2) const {
        for (const auto& p : recording->paths())
            if (p.size() == 2 && near(p[0].first, x1) && near(p[0].second, y) &&
                near(p[1].first, x2) && near(p[1].second, y))
                return true;
        return false;
    }
    // Where poppler finds a word on the page: its top and its middle, inches.
    double wordBox(const std::string& word, bool middle) const {
        const std::string x = test::runTool({"pdftotext", "-bbox", path, "-"}).out;
        const std::string tail = "\">" + word + "</word>";
        const size_t at = x.find(tail);
        if (at == std::string::npos)
            return -1;
        const size_t line = x.rfind("<word", at);
        const auto attr = [&](const char* name) {
            const size_t p = x.find(name, line) + std::string(name).size() + 2;
            return std::stod(x.substr(p)) / 72;
        };
        return middle ? (attr("yMin") + attr("yMax")) / 2 : attr("yMin");
    }
    double wordTop(const std::string& word) const { return wordBox(word, false); }
    double wordMiddle(const std::string& word) const { return wordBox(word, true); }
    // The text lines of the page in the order poppler reads them.
    std::string text() {
        finish();
        return test::pdfText(path);
    }

    test::PrintSymbolFiles files;
    PrintJob job;
    std::vector<clsColumn> columns;
    xml::Document log;
    std::optional<test::PageRecording> recording;
    ui::MessageScript messages;
};

TEST_F(Samples, ASampleAcrossTwoSheetsIsDrawnOnBothInItsVisibleParts) {
    const std::string sample = "<Data Top=\"9\" Type=\"SPT\" Number=\"S-1\" Length=\"24\"/>";
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        draw(sample, sheet);
        const float top = sheet == 1 ? 9 : 10, bottom = sheet == 1 ? 10 : 11;
        const auto s = symbols();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_TRUE(near(s[0].x1, 1) && near(s[0].x2, 1.4));
        EXPECT_TRUE(near(s[0].y1, yOn(sheet, top)) && near(s[0].y2, yOn(sheet, bottom)))
            << s[0].y1 << " " << s[0].y2;
        EXPECT_TRUE(hasLine(1.4, yOn(sheet, top), 2));
        EXPECT_TRUE(hasLine(1.4, yOn(sheet, bottom), 2));
    }
    // its id on each sheet (both drawn on this one page)
    const std::string t = text();
    EXPECT_NE(t.find("S-1"), t.rfind("S-1"));
}

TEST_F(Samples, ASampleStartingOnTheSheetBottomIsOnTheNextSheetOnly) {
    draw("<Data Top=\"10\" Type=\"SPT\" Number=\"S-1\" Length=\"12\"/>", 1);
    EXPECT_TRUE(symbols().empty());
    draw("<Data Top=\"10\" Type=\"SPT\" Number=\"S-1\" Length=\"12\"/>", 2);
    ASSERT_EQ(symbols().size(), 1u);
    EXPECT_TRUE(near(symbols()[0].y1, 1) && near(symbols()[0].y2, yOn(2, 11)));
}

TEST_F(Samples, ASampleFromFarAboveIsCutAtTheSheetBottom) {
    // 5 to 60 ft: on sheet 2 (10 to 45) from its top to its bottom, not below
    draw("<Data Top=\"5\" Type=\"SPT\" Number=\"S-1\" Length=\"660\"/>", 2);
    ASSERT_EQ(symbols().size(), 1u);
    EXPECT_TRUE(near(symbols()[0].y1, 1) && near(symbols()[0].y2, 8));
}

TEST_F(Samples, LengthsInSmallUnits) {
    struct Case {
        const char* input;
        const char* output;
        float length; // output depth units
    } cases[] = {{modVantrel::unitsEnglish, modVantrel::unitsEnglish, 1.5f},
                 {modVantrel::unitsEnglish, modVantrel::unitsMetric, 0.4572f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        modVantrel::setUnitSystems(c.input, c.output);
        job.units = PrintUnits::current();
        draw("<Data Top=\"0\" Type=\"SPT\" Number=\"S-1\" Length=\"18\"/>", 1);
        ASSERT_EQ(symbols().size(), 1u);
        EXPECT_NEAR(symbols()[0].y2 - symbols()[0].y1, c.length * 0.7, 1e-3);
    }
}

TEST_F(Samples, HalvesOfTheSampleTypeColumn) {
    struct Case {
        const char* style;
        double x1, x2;
    } cases[] = {{"Left 1/2", 1, 1.2}, {"Right 1/2", 1.2, 1.4}, {"Normal", 1, 1.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        draw(std::string("<Data Top=\"2\" Type=\"SPT\" Length=\"12\" Style=\"") + c.style + "\"/>",
             1);
        ASSERT_EQ(symbols().size(), 1u);
        EXPECT_TRUE(near(symbols()[0].x1, c.x1) && near(symbols()[0].x2, c.x2));
        // framed: a stroked rectangle over the same half
        bool framed = false;
        const auto ops = recording->ops();
        for (size_t k = 0; k + 1 < ops.size(); ++k)
            framed |= ops[k].op == "re" && ops[k + 1].op == "S" && near(ops[k].args[0], c.x1) &&
                      near(ops[k].args[2], c.x2 - c.x1);
        EXPECT_TRUE(framed);
    }
}

TEST_F(Samples, OffsetMovesTheTextsAndNotTheSymbolAndNoneHasNoSymbol) {
    draw("<Data Top=\"2\" Type=\"SPT\" Number=\"S-1\" Length=\"12\" Offset=\"2\""
         " Consistency=\"stiff\" Remarks=\"wet\"/>"
         "<Data Top=\"6\" Type=\"None\" Number=\"S-2\" Length=\"12\" Consistency=\"soft\"/>",
         1);
    ASSERT_EQ(symbols().size(), 1u) << "a sample of type None has no symbol";
    EXPECT_TRUE(near(symbols()[0].y1, yOn(1, 2)));
    // the texts' lines: the boundary lines stay at the sample, the texts below by 2 ft
    EXPECT_TRUE(hasLine(1.4, yOn(1, 2), 2));
    finish();
    // where poppler finds the words: S-1 centred on 4.5 ft (2.5 ft moved down by 2), the remark
    // from 4 ft, "soft" at the top of its interval at 6 ft
    EXPECT_NEAR(wordMiddle("S-1"), yOn(1, 4.5), 0.05);
    EXPECT_NEAR(wordTop("wet"), yOn(1, 4), 0.05);
    EXPECT_NEAR(wordTop("soft"), yOn(1, 6), 0.05);
}

// A refusal of 1 in (0.06 in at 0.7 in per foot) is lower than a 6 pt line: its number stands
// at the column's 6 pt, centred on the sample, and its boundary lines stop at the text's sides.
// One whose text would reach into the next sample's interval is named instead of drawn smaller.
TEST_F(Samples, AShortSamplesTextStandsCentredAtTheColumnSizeOrIsNamed) {
    draw("<Data Top=\"2\" Type=\"SPT\" Number=\"S-1\" Length=\"1\"/>"
         "<Data Top=\"5\" Type=\"SPT\" Number=\"S-2\" Length=\"1\"/>"
         "<Data Top=\"5.0833\" Type=\"SPT\" Number=\"S-3\" Length=\"12\"/>",
         1);
    const float middle = yOn(1, 2 + 0.5f / 12);
    EXPECT_FALSE(hasLine(1.4, yOn(1, 2), 2)) << "the line stops short of the number";
    bool leftPart = false;
    for (const auto& p : recording->paths())
        leftPart |= p.size() == 2 && near(p[0].first, 1.4) && near(p[0].second, yOn(1, 2)) &&
                    p[1].first > 1.5 && p[1].first < 1.7;
    EXPECT_TRUE(leftPart);
    finish();
    // The box's middle stands a quarter of the size above the baseline, not at the line's.
    EXPECT_NEAR(wordMiddle("S-1"), middle, 0.02);
    // pdftotext's box reaches 0.925 of the size from ascent to descent.
    const double height = 2 * (wordMiddle("S-1") - wordTop("S-1"));
    EXPECT_NEAR(height * 72 / 0.925, 6, 0.1);
    EXPECT_LT(wordTop("S-2"), 0);
    EXPECT_GT(wordTop("S-3"), 0);
    bool named = false;
    for (const std::string& line : job.leftOut)
        named |= line.find("\"S-2\" does not fit and is not printed") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(job.leftOut);
}

// A refusal continued from the sheet above: its number stands inside the depth area, below
// the sheet's top, rather than being named.
TEST_F(Samples, AShortSampleAtTheSheetTopKeepsItsTextInTheDepthArea) {
    draw("<Data Top=\"9.99\" Type=\"SPT\" Number=\"S-9\" Length=\"1\"/>", 2);
    finish();
    EXPECT_GE(wordTop("S-9"), yOn(2, 10) - 0.005);
    EXPECT_TRUE(job.leftOut.empty()) << ::testing::PrintToString(job.leftOut);
}

TEST_F(Samples, UndefinedTypesAndZeroLengthsAreToldOncePerJob) {
    messages.answer(ui::MessageAnswer::Ok);
    const std::string samples = "<Data Top=\"12.5\" Type=\"XS\" Length=\"12\"/>"
                                "<Data Top=\"14\" Type=\"xs\" Length=\"12\"/>"
                                "<Data Top=\"15\" Type=\"SPT\" Length=\"0\"/>"
                                "<Data Top=\"16\" Type=\"None\" Length=\"0\"/>";
    draw(samples, 1);
    draw(samples, 2);
    draw(samples, 3);
    EXPECT_TRUE(job.undefinedSamplerFound);
    EXPECT_EQ(job.undefinedSamplerMessage,
              "There were undefined sampler types:\r\n12.5 ft/12.5 ft - XS");
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.asked()[0].text,
              "Your sample at 15 feet has a zero length.\r\nYou should assign a length to this "
              "sample.");
}

TEST_F(Samples, GroundwaterMarks) {
    columns[2].showWater = true;
    columns[2].showWaterText = true;
    columns[2].waterSize = 0.1f;
    columns[2].waterOffset = 0.2f;
    // kind 5: an open mark at the first depth and a filled one at the second
    draw("", 1, "8 feet ATD, 6 feet after 24 hours");
    std::vector<std::pair<double, double>> tips;
    for (const auto& p : recording->paths())
        if (p.size() == 3)
            tips.push_back(p[0]);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_TRUE(near(tips[0].first, 2.2) && near(tips[0].second, yOn(1, 8)));
    EXPECT_TRUE(near(tips[1].first, 2.2) && near(tips[1].second, yOn(1, 6)));
    // hanging from the right edge inwards, without labels
    columns[2].waterSide = 1;
    columns[2].showWaterText = false;
    draw("", 1, "8 feet ATD, 6 feet after 24 hours");
    tips.clear();
    for (const auto& p : recording->paths())
        if (p.size() == 3)
            tips.push_back(p[0]);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_TRUE(near(tips[0].first, 2.8));
    EXPECT_EQ(recording->ops("BT").size(), 0u);
    const std::string t = text();
    EXPECT_NE(t.find("(ATD)"), std::string::npos) << t;
    EXPECT_NE(t.find("(after 24 hours)"), std::string::npos);
}

} // namespace
} // namespace vantrel

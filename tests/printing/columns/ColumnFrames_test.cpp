#include "printing/columns/ColumnFrames.h"

#include "printing/PrintJob.h"
#include "printing/columns/clsColumn.h"
#include "printing/surface/SurfaceTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>

namespace vantrel {
namespace {

using modPrintLogs::base_drawcolumn_new;
using modPrintLogs::printusingtemplate_column_new;

struct Segment {
    float x1, y1, x2, y2; // inches
    float length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// The straight lines of a finished file's page content ("x y m x y l").
std::vector<Segment> segments(const std::string& pdf) {
    std::vector<Segment> out;
    static const std::regex line("(-?[\\d.]+) (-?[\\d.]+) m (-?[\\d.]+) (-?[\\d.]+) l");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), line); it != std::sregex_iterator();
         ++it)
        out.push_back({std::stof((*it)[1]) / 72, std::stof((*it)[2]) / 72, std::stof((*it)[3]) / 72,
                       std::stof((*it)[4]) / 72});
    return out;
}

class Frames : public test::SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        column.columnType = static_cast<int>(ColumnKind::Depth);
        column.left = 1;
        column.right = 1.5f;
        column.defaultFontSize = 7;
        column.defaultLineWidthL = column.defaultLineWidthR = column.defaultLineWidthT = 0.01f;
        column.titleFontSize = 7;
        column.englishTitle = "Depth, feet";
        column.metricTitle = "Depth, m";
        job.logFontSize = 7;
        job.sheetDepths = {0, 0, 30, 65, 100};
    }
    // Ticks: the short lines of the scale, by length (0.05 or 0.1 in), at their page y.
    static std::vector<Segment> ticks(const std::vector<Segment>& all, float length) {
        std::vector<Segment> t;
        for (const Segment& s : all)
            if (std::fabs(s.length() - length) < 0.002f && s.y1 == s.y2)
                t.push_back(s);
        return t;
    }
    std::set<std::string> labels() {
        std::set<std::string> words;
        std::istringstream in(test::pdfText(path));
        for (std::string w; in >> w;)
            words.insert(w);
        return words;
    }

    PrintJob job;
    clsColumn column;
};

TEST_F(Frames, DepthScaleTicksEveryUnitAndNumbersEveryFive) {
    column.drawLeft = column.drawLeftTicksRight = column.drawLeftLabels = true;
    base_drawcolumn_new(printer, job, column, 2, 6, 0, 30, true);
    const auto all = segments(finish());
    const auto shortTicks = ticks(all, 0.05f), longTicks = ticks(all, 0.1f);
    EXPECT_EQ(shortTicks.size(), 24u);
    ASSERT_EQ(longTicks.size(), 7u);
    EXPECT_NEAR(longTicks.front().y1, 2, 1e-3);     // 0 at the very top
    EXPECT_NEAR(longTicks.back().y1, 8, 1e-3);      // 30 at the foot
    EXPECT_NEAR(shortTicks.front().y1, 2.2f, 1e-3); // 0.2 in a unit
    EXPECT_NEAR(longTicks.front().x1, 1, 1e-3);     // from the left edge, into the column
    EXPECT_NEAR(longTicks.front().x2, 1.1f, 1e-3);
    const auto words = labels();
    for (const char* n : {"0", "5", "10", "15", "20", "25", "30"})
        EXPECT_TRUE(words.count(n)) << n;
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(job.errors.empty());
}

TEST_F(Frames, FallingAndCrossingScales) {
    column.drawLeft = column.drawLeftTicksLeft = column.drawLeftLabels = true;
    base_drawcolumn_new(printer, job, column, 2, 6, 102, 72, true);
    base_drawcolumn_new(printer, job, column, 2, 6, 3, -8, true);
    const auto all = segments(finish());
    // 102 .. 72: long ticks at 100 .. 75; 3 .. -8: at 0 and -5.
    EXPECT_EQ(ticks(all, 0.1f).size(), 6u + 2u);
    EXPECT_EQ(ticks(all, 0.05f).size(), 25u + 10u);
    const auto words = labels();
    for (const char* n : {"100", "95", "75", "0", "-5"})
        EXPECT_TRUE(words.count(n)) << n;
    for (const char* n : {"102", "72", "70", "5", "-8"})
        EXPECT_FALSE(words.count(n)) << n;
}

TEST_F(Frames, FlagsSwitchEachPiece) {
    // Grid and top lines without a side line: nothing at all.
    column.drawTop = column.drawGridLines = column.drawLeftTicksLeft = true;
    base_drawcolumn_new(printer, job, column, 2, 6, 0, 30, true);
    // No labels wanted: ticks keep their lengths.
    clsColumn right = column;
    right.drawTop = right.drawGridLines = right.drawLeftTicksLeft = false;
    right.drawRight = right.drawRightTicksLeft = right.drawRightLabels = true;
    base_drawcolumn_new(printer, job, right, 2, 6, 0, 30, false);
    // One value: the lines, no ticks.
    clsColumn flat = right;
    flat.left = 3;
    flat.right = 3.5f;
    base_drawcolumn_new(printer, job, flat, 2, 6, 5, 5, true);
    EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), 7); // the log font again
    const auto all = segments(finish());
    const auto longTicks = ticks(all, 0.1f);
    ASSERT_EQ(longTicks.size(), 7u);
    EXPECT_NEAR(longTicks[0].x1, 1.5f, 1e-3); // from the right edge, pointing into the column
    EXPECT_NEAR(longTicks[0].x2, 1.4f, 1e-3);
    EXPECT_EQ(ticks(all, 0.05f).size(), 24u);
    EXPECT_EQ(all.size(), 1u + 31u + 1u); // right line, ticks; the flat column's right line
    EXPECT_TRUE(labels().empty());
}

TEST_F(Frames, TitlesOnEverySheetScalesOnLogSheetsOnly) {
    column.drawLeft = column.drawLeftTicksRight = column.drawLeftLabels = true;
    printusingtemplate_column_new(printer, job, column, 3.5f, 2.9f, 6, 0);
    EXPECT_FLOAT_EQ(job.columnTopY, 3.5f);
    EXPECT_TRUE(segments(finish()).empty());
    EXPECT_TRUE(labels().count("Depth,")); // the title, wrapped in its narrow box
    EXPECT_TRUE(labels().count("feet"));
}

TEST_F(Frames, MetricOutputAndSecondSheet) {
    job.units.outUnitLengthAbbrev = "m";
    column.drawLeft = column.drawLeftTicksRight = column.drawLeftLabels = true;
    printusingtemplate_column_new(printer, job, column, 3.5f, 2.9f, 7, 2);
    finish();
    const std::string text = test::pdfText(path);
    EXPECT_NE(text.find("Depth, m"), std::string::npos) << text;
    const auto words = labels();
    for (const char* n : {"30", "35", "65"})
        EXPECT_TRUE(words.count(n)) << n;
    EXPECT_FALSE(words.count("25"));
}

// A word longer than its title box is set smaller until it fits: at the title's own size
// "Consistency" ran past the top of its rotated band, over the section above, and past the
// right edge of a narrow flat column. Shrunk only as far as needed, it fills most of its box.
TEST_F(Frames, ALongTitleWordIsShrunkIntoItsBand) {
    struct Case {
        bool rotated;
        float left, right; // the column
    } cases[] = {{true, 1, 1.25f}, {false, 3, 3.45f}};
    const float sectionTop = 3, columnTop = 3.5f;
    column.columnType = static_cast<int>(ColumnKind::Consistency);
    column.englishTitle = "Consistency";
    for (const Case& c : cases) {
        clsColumn title = column;
        title.rotateText = c.rotated;
        title.left = c.left;
        title.right = c.right;
        printusingtemplate_column_new(printer, job, title, columnTop, sectionTop, 6, 0);
        // The next column's title font is the full size again.
        EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), 7);
    }
    finish();
    const std::string boxes = test::runTool({"pdftotext", "-bbox", path, "-"}).out;
    std::vector<std::array<double, 4>> found; // xMin, yMin, xMax, yMax in inches
    static const std::regex word("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                 "yMax=\"([\\d.]+)\">Consistency</word>");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it)
        found.push_back({std::stod((*it)[1]) / 72, std::stod((*it)[2]) / 72,
                         std::stod((*it)[3]) / 72, std::stod((*it)[4]) / 72});
    ASSERT_EQ(found.size(), 2u) << boxes;
    std::sort(found.begin(), found.end());
    const double slack = 0.01;
    {
        SCOPED_TRACE("rotated");
        const auto& b = found[0];
        // Upwards from 0.05 in above the column top to no nearer the band's top than that.
        EXPECT_GE(b[1], sectionTop + 0.05 - slack);
        EXPECT_LE(b[3], columnTop - 0.05 + slack);
        EXPECT_GT(b[3] - b[1], 0.8 * 0.4);
    }
    {
        SCOPED_TRACE("flat");
        const auto& b = found[1];
        EXPECT_GE(b[0], 3 - slack);
        EXPECT_LE(b[2], 3.45 + slack);
        EXPECT_GT(b[2] - b[0], 0.8 * 0.35);
    }
}

TEST_F(Frames, ElevationsStartAtTheSurfaceOfThePrintedLog) {
    xml::Document log = test::makeLog(30, "102.4 ft MSL");
    job.context.dataset = test::datasetOf(log);
    column.columnType = static_cast<int>(ColumnKind::Elevation);
    column.drawLeft = column.drawLeftTicksLeft = column.drawLeftLabels = true;
    printusingtemplate_column_new(printer, job, column, 2, 1.4f, 6, 1);
    const auto all = segments(finish());
    const auto longTicks = ticks(all, 0.1f);
    ASSERT_FALSE(longTicks.empty());
    // Elevation 100 lies 2.4 ft below the top: 2.4 × 0.2 in.
    EXPECT_NEAR(longTicks.front().y1, 2 + 2.4f * 0.2f, 1e-3);
    EXPECT_TRUE(labels().count("100"));
    struct Case {
        const char* surface;
        std::optional<double> top;
    } cases[] = {{"102.4", 102.4},        {"0", 0.0},  {"", std::nullopt}, {"N/A", std::nullopt},
                 {"El. 31.46 ft", 31.46}, {"-1", -1.0}};
    for (const Case& c : cases) {
        xml::Document l = test::makeLog(10, c.surface);
        job.context.dataset = test::datasetOf(l);
        const auto top = modPrintLogs::elevationAtTop(job, 0);
        ASSERT_EQ(top.has_value(), c.top.has_value()) << c.surface;
        if (top) {
            EXPECT_NEAR(*top, *c.top, 1e-4) << c.surface;
        }
    }
    // Input in feet printed in meters.
    job.units.depthFactor = 0.3048;
    xml::Document l = test::makeLog(10, "100");
    job.context.dataset = test::datasetOf(l);
    EXPECT_NEAR(*modPrintLogs::elevationAtTop(job, 0), 30.48, 1e-4);
}

} // namespace
} // namespace vantrel

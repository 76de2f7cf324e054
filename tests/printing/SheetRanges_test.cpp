/*
 * Checks how the depth of a log turns into printed sheets: how many there are, at what depth each
 * begins, how a value maps onto a page range, and how a print code selects what is printed. The
 * fixture supplies logs and templates, and the cases pass them with a PrintJob, which carries the
 * spans in and the sheet table and errors out. Counting needs the two spans set on the job
 * beforehand, while setSheetDepths takes them from the template.
 */
#include "printing/SheetRanges.h"

#include "printing/PrintJob.h"
#include "printing/PrintTestSupport.h"
#include "printing/modPrintLogs.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using modPrintLogs::getnumsheets;
using modPrintLogs::mapRange;
using modPrintLogs::setSheetDepths;

class Sheets : public test::PrintTest {
protected:
    xml::Document templ(const std::string& ranges) {
        xml::Document t;
        // A fatal ASSERT cannot stand in a function that returns a value, so a bad template is
        // reported here and the caller still goes on with it.
        EXPECT_TRUE(t.loadString("<PageTemplate><sectiondefaults>" + ranges +
                                 "</sectiondefaults></PageTemplate>"));
        return t;
    }
    int sheetsFor(double depth, double factor = 1) {
        xml::Document log = test::makeLog(depth);
        PrintJob job;
        job.units.depthFactor = factor;
        job.firstSheetRange = 30;
        job.nextSheetRange = 35;
        return getnumsheets(job, test::datasetOf(log));
    }
};

TEST_F(Sheets, CountFollowsTheDeepestDepth) {
    // The sheets end at 30, 65, 100 and so on, and a depth exactly on an end needs no further
    // sheet. For 300, eight sheets reach 30 + 7 * 35 = 275 and nine reach 310.
    struct Case {
        double depth;
        int sheets;
    } cases[] = {{0, 1}, {30, 1}, {30.5, 2}, {65, 2}, {65.5, 3}, {100, 3}, {300, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(sheetsFor(c.depth), c.sheets) << c.depth;
    // Ten meters printed in feet are 32.8 feet: two sheets.
    EXPECT_EQ(sheetsFor(10, 3.2808), 2);
}

TEST_F(Sheets, TypedTotalDepthCountsOnlyWithoutTheAutoBox) {
    xml::Document log = test::makeLog(20);
    xml::Element ds = test::datasetOf(log);
    ASSERT_EQ(ds.firstChild("Header").child("Data", 2).attribute("Index"), "16");
    // The log is 20 deep and fits one sheet; the typed 50 lies between 30 and 65 and needs two.
    // The differing counts show which depth was used.
    ds.firstChild("Header").child("Data", 2).setAttribute("Value", "50");
    PrintJob job;
    job.firstSheetRange = 30;
    job.nextSheetRange = 35;
    job.context.dataset = ds;
    EXPECT_EQ(getnumsheets(job, ds), 1); // the box of the log is ticked
    job.context.autoDepth = false;
    EXPECT_EQ(getnumsheets(job, ds), 2);
    // A blank form counts its own depth, whatever the layers say.
    EXPECT_EQ(getnumsheets(job, ds, 100.0), 3);
    // A depth no log reaches is held at the most sheets a job prints, and said so.
    EXPECT_TRUE(job.errors.empty());
    EXPECT_EQ(getnumsheets(job, ds, 1e12), modPrintLogs::maxSheets);
    EXPECT_EQ(job.errors.entries().size(), 1u);
    // Spans that cannot advance still give a count.
    job.nextSheetRange = 0;
    // The first sheet ends at 30 and later ones add nothing, so 1000 is out of reach and the count
    // stays at 2.
    EXPECT_EQ(getnumsheets(job, ds, 1000.0), 2);
}

TEST(MapRange, MapsLinearlyAndKeepsDegenerateRangesSafe) {
    EXPECT_FLOAT_EQ(mapRange(5, 0, 10, 1, 7), 4);
    EXPECT_FLOAT_EQ(mapRange(15, 0, 10, 1, 7), 10); // extrapolated
    // An empty source range gives no slope to divide by, so the value itself comes back.
    EXPECT_FLOAT_EQ(mapRange(3, 2, 2, 100, 200), 3);
    // An empty target range is that one place on the page, never the depth itself.
    EXPECT_FLOAT_EQ(mapRange(3, 0, 10, 4, 4), 4);
}

TEST(PrintChoice, CodesDecodeIntoSheetsFitAndColour) {
    using modPrintLogs::PrintChoice;
    // The sign is dropped, 100 adds black and white, 10 adds the fit, and the last digit picks key
    // (1), log (2) or both (3 or 0). So -112 is the log alone, fitted, in black and white. Fitting
    // needs log sheets, hence 11 does not set it.
    struct Case {
        int code;
        bool key, log, fit, bw;
    } cases[] = {
        {1, true, false, false, false},  {2, false, true, false, false},
        {3, true, true, false, false},   {0, true, true, false, false},
        {13, true, true, true, false},   {103, true, true, false, true},
        {112, false, true, true, true},  {-3, true, true, false, false},
        {-112, false, true, true, true}, {11, true, false, false, false}, // key alone
        {100, true, true, false, true},
    };
    for (const Case& c : cases) {
        const PrintChoice p = PrintChoice::decode(c.code);
        EXPECT_EQ(p.keyPage, c.key) << c.code;
        EXPECT_EQ(p.logSheets, c.log) << c.code;
        EXPECT_EQ(p.fitToOneSheet, c.fit) << c.code;
        EXPECT_EQ(p.blackAndWhite, c.bw) << c.code;
    }
}

TEST_F(Sheets, DepthsOfEverySheet) {
    // An offset of 2 moves each start up by 2, so the third sheet ends at 98 and a depth of 100
    // takes a fourth. A fitted sheet ends at the next multiple of five strictly below the log's
    // end: 42 gives 45, but 45 gives 50.
    struct Case {
        double depth;
        float offset;
        bool fit;
        std::vector<int> depths; // sheetDepths 0 .. numSheets + 1
    } cases[] = {
        {100, 0, false, {0, 0, 30, 65, 100}},
        {20, 0, false, {0, 0, 30}},
        {25, 0, false, {0, 0, 30}},
        {100, 2, false, {0, -2, 28, 63, 98, 133}},
        {20, 0, true, {0, 0, 25}},
        {25, 0, true, {0, 0, 30}},
        {42, 0, true, {0, 0, 45}},
        {45, 0, true, {0, 0, 50}},
    };
    xml::Document t = templ("<log range1=\"30\" range2=\"35\"/>");
    for (const Case& c : cases) {
        xml::Document log = test::makeLog(c.depth);
        PrintJob job;
        setSheetDepths(job, t.root(), test::datasetOf(log), c.offset, std::nullopt, c.fit);
        std::vector<int> got(job.sheetDepths.begin(), job.sheetDepths.begin() + job.numSheets + 2);
        EXPECT_EQ(got, c.depths) << c.depth << " offset " << c.offset << " fit " << c.fit;
        EXPECT_TRUE(job.errors.empty());
    }
}

TEST_F(Sheets, TemplateSpansAndTheirFallbacks) {
    xml::Document log = test::makeLog(100);
    auto depthsWith = [&](const std::string& ranges, int& failures) {
        xml::Document t = templ(ranges);
        PrintJob job;
        setSheetDepths(job, t.root(), test::datasetOf(log), 0, std::nullopt, false);
        failures = static_cast<int>(job.errors.entries().size());
        return std::vector<int>(job.sheetDepths.begin(),
                                job.sheetDepths.begin() + job.numSheets + 2);
    };
    int failures = 0;
    EXPECT_EQ(depthsWith("", failures), (std::vector<int>{0, 0, 30, 65, 100}));
    // A second span of 0 repeats the first one without an error, whereas an unusable first span
    // brings back 30 and 35 and records one.
    EXPECT_EQ(depthsWith("<log range1=\"40\" range2=\"0\"/>", failures),
              (std::vector<int>{0, 0, 40, 80, 120}));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(depthsWith("<log range1=\"0\" range2=\"-5\"/>", failures),
              (std::vector<int>{0, 0, 30, 65, 100}));
    EXPECT_EQ(failures, 1);
    // Twelve sheets grow the table without a word.
    EXPECT_EQ(depthsWith("<log range1=\"5\" range2=\"9\"/>", failures).size(), 14u);
}

} // namespace
} // namespace vantrel

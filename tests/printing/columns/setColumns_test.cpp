/*
 * Feeds small XML texts to modPrintLogs::setColumns and checks the columns it makes: their order,
 * edges, defaults, conversions and listed failures. Each test describes its columns through build,
 * which loads them into doc and hands back the filled list. Failures gather in job.errors, which
 * the printer shares, so within one test they add up from call to call. Widths are in inches.
 */
#include "printing/columns/clsColumn.h"

#include "core/Strings.h"
#include "printing/PrintJob.h"
#include "printing/PrintTestSupport.h"
#include "printing/surface/clsPrinterObject.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

class Columns : public test::PrintTest {
protected:
    // A columns element with the displayed names and the column elements given as XML.
    std::vector<clsColumn> build(const std::string& displayed, const std::string& columnsXml,
                                 float scale = 1) {
        std::string x = "<columns><displayed>";
        // The comma parts the names and nothing is escaped, so a name holding a comma, an
        // ampersand or an angle bracket can't be given here.
        for (const std::string& name : Strings::split(displayed, ","))
            x += "<displaycolumn>" + name + "</displaycolumn>";
        x += "</displayed>" + columnsXml + "</columns>";
        EXPECT_TRUE(doc.loadString(x));
        std::vector<clsColumn> columns;
        modPrintLogs::setColumns(printer, job, doc.root(), columns, scale);
        return columns;
    }
    // An empty width leaves the width element out altogether instead of writing an empty one.
    static std::string column(int type, const std::string& width, const std::string& more = {}) {
        return "<column><columntype>" + std::to_string(type) + "</columntype>" +
               (width.empty() ? "" : "<width>" + width + "</width>") + more + "</column>";
    }

    xml::Document doc;
    PrintJob job;
    // Takes the address of job.errors, so job must stay declared above it.
    clsPrinterObject printer{&job.errors};
};

TEST_F(Columns, LieEdgeToEdgeInTheListedOrder) {
    // The definitions come in the order 8, 1, 2, so a first column of type 1 shows that the
    // displayed list sets the order. The edges add up the widths: 0.5, then 0.5 + 0.6 = 1.1, then
    // 1.1 + 3 = 4.1.
    auto c = build("Depth,Sample Type,Material Description",
                   column(8, "3 in") + column(1, "0.5 in") + column(2, "0.6 in"));
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].columnType, 1);
    EXPECT_FLOAT_EQ(c[0].left, 0);
    EXPECT_FLOAT_EQ(c[0].right, 0.5f);
    EXPECT_FLOAT_EQ(c[1].left, 0.5f);
    EXPECT_FLOAT_EQ(c[1].right, 1.1f);
    EXPECT_FLOAT_EQ(c[2].left, 1.1f);
    EXPECT_FLOAT_EQ(c[2].right, 4.1f);
    EXPECT_FLOAT_EQ(c[2].Width(), 3.0f);
    EXPECT_TRUE(job.errors.empty());
}

TEST_F(Columns, WidthsScaleToTheOutputPaperAndRoundToFourPlaces) {
    auto c = build("Depth,Remarks", column(1, "0.5 in") + column(10, ""), 11.0f / 8.5f);
    ASSERT_EQ(c.size(), 2u);
    // 0.5 * 11 / 8.5 = 0.647059, which is rounded to 0.6471.
    EXPECT_FLOAT_EQ(c[0].right, 0.6471f);
    // No width: no room, and the next column starts at the same place.
    EXPECT_FLOAT_EQ(c[1].left, 0.6471f);
    EXPECT_FLOAT_EQ(c[1].Width(), 0);
}

TEST_F(Columns, FieldsTakeTheirDefaultsAndConversions) {
    // Must be set before build, as the title size is taken from it while the columns are read.
    job.logFontSize = 7;
    auto c = build("Depth,Remarks,Consistency,Sample ID",
                   column(1, "1 in", "<defaultfontsize>9</defaultfontsize>") +
                       column(10, "1 in",
                              "<defaultfontsize>9 pt</defaultfontsize>"
                              "<englishconvert>2.54 cm</englishconvert>"
                              "<metricconvert>abc</metricconvert>") +
                       column(5, "1 in", "<defaultfontsize>0.125 in</defaultfontsize>") +
                       column(3, "1 in",
                              "<titlefontsize>8.5</titlefontsize>"
                              "<drawleft>true</drawleft><drawright>-1</drawright>"
                              "<drawtop>False</drawtop><watersize>1 mm</watersize>"));
    ASSERT_EQ(c.size(), 4u);
    // Three spellings of one size: a bare 9, 9 pt, and 0.125 in * 72 = 9 points.
    EXPECT_FLOAT_EQ(c[0].defaultFontSize, 9);
    EXPECT_FLOAT_EQ(c[1].defaultFontSize, 9);
    EXPECT_FLOAT_EQ(c[2].defaultFontSize, 9);
    EXPECT_FLOAT_EQ(c[0].titleFontSize, 7); // the log font size
    EXPECT_FLOAT_EQ(c[3].titleFontSize, 8.5f);
    // The number is kept and its unit dropped: 2.54 cm doesn't become 1 inch. Text without a
    // number gives 0 and lists no failure.
    EXPECT_FLOAT_EQ(c[1].englishConvert, 2.54f);
    EXPECT_FLOAT_EQ(c[1].metricConvert, 0);
    EXPECT_FLOAT_EQ(c[0].englishConvert, 1);
    // Defaults.
    EXPECT_TRUE(c[0].titleFontBold);
    EXPECT_TRUE(c[0].drawTop);
    EXPECT_TRUE(c[0].autoContinue);
    EXPECT_FALSE(c[0].drawLeft);
    EXPECT_FLOAT_EQ(c[0].waterSize, 0.05f);
    EXPECT_FLOAT_EQ(c[0].waterOffset, 0.15f);
    EXPECT_FLOAT_EQ(c[0].defaultLineWidthL, 0.005f);
    EXPECT_FLOAT_EQ(c[0].pipeWidth, 0.15f);
    // Given values.
    EXPECT_TRUE(c[3].drawLeft);
    // -1 counts as true.
    EXPECT_TRUE(c[3].drawRight);
    EXPECT_FALSE(c[3].drawTop);
    // Sizes are kept in inches: 1 mm is 1 / 25.4 = 0.03937.
    EXPECT_NEAR(c[3].waterSize, 1 / 25.4f, 1e-6);
    EXPECT_TRUE(job.errors.empty());
}

TEST_F(Columns, MatchingIgnoresLetterCaseAndTheLastDefinitionWins) {
    // Kind 8 is defined as 2 in and later as 3 in, so the first column ends at 3. The two Depth
    // columns then start at 3 and 3.5.
    auto c = build("material description,Depth,Depth",
                   column(8, "2 in") + column(1, "0.5 in") + column(8, "3 in"));
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[0].Width(), 3);
    // A kind listed twice gives two columns with the same settings.
    EXPECT_EQ(c[1].columnType, c[2].columnType);
    EXPECT_FLOAT_EQ(c[2].left, 3.5f);
}

TEST_F(Columns, FailuresAreListedAndLeaveFieldsAtTheirStart) {
    // An empty Boolean, a titlefontsize with a unit word, a displayed kind nobody defines.
    auto c = build("Depth,Well Log,Remarks",
                   column(1, "0.5 in", "<drawleft></drawleft><titlefontsize>8 pt</titlefontsize>") +
                       column(10, "1 in"));
    ASSERT_EQ(c.size(), 2u); // the undefined Well Log is left out
    EXPECT_FALSE(c[0].drawLeft);
    EXPECT_FLOAT_EQ(c[0].titleFontSize, 0);
    // A kind left out takes no room: Remarks starts where Depth ends.
    EXPECT_FLOAT_EQ(c[1].left, 0.5f);
    ASSERT_EQ(job.errors.entries().size(), 3u);
    for (const auto& e : job.errors.entries())
        EXPECT_EQ(e.source, "Vantrel.modPrintLogs.setColumns");

    // No displayed list: the columns stay as they were.
    std::vector<clsColumn> kept(2);
    ASSERT_TRUE(doc.loadString("<columns>" + column(1, "1 in") + "</columns>"));
    modPrintLogs::setColumns(printer, job, doc.root(), kept, 1);
    EXPECT_EQ(kept.size(), 2u);
    // The missing list adds one failure to the three already there.
    EXPECT_EQ(job.errors.entries().size(), 4u);
}

} // namespace
} // namespace vantrel

#include "pdf/PdfNumber.h"
#include "printing/TemplateFile.h"
#include "printing/modPrintLogs.h"
#include "printing/surface/SurfaceTest.h"

#include <gtest/gtest.h>

#include <regex>

namespace vantrel {
namespace {

// A page template of three sections and two columns; `placed` is the first page's sections.
std::string templateText(const std::string& placed, const std::string& columnsAttributes = {}) {
    return "<PageTemplate><key papersizedesign=\"letter\" papersizeoutput=\"letter\"><sections>" +
           placed +
           "</sections></key><firstpage papersizedesign=\"letter\" "
           "papersizeoutput=\"letter\"><sections>" +
           placed +
           "</sections></firstpage>"
           "<sectiondefaults>"
           "<top x1=\"0.5 in\" y1=\"0.5 in\" x2=\"8 in\" y2=\"1.4 in\" width=\"0.01 in\" "
           "fontsize=\"8 pt\"><line X1=\"0 in\" Y1=\"0.4 in\" X2=\"7.5 in\" Y2=\"0.4 in\"/>"
           "<roundbox X1=\"0.1\" Y1=\"0.1\" X2=\"1\" Y2=\"0.3\"/></top>"
           "<headers x1=\"0.5 in\" y1=\"1.4 in\" x2=\"8 in\" y2=\"2.9 in\" fontsize=\"9 pt\"/>"
           "<log x1=\"0.5 in\" y1=\"2.9 in\" x2=\"8 in\" y2=\"10.45 in\" width=\"0.02 in\" "
           "fontsize=\"7 pt\" columntop=\"0.6 in\" columnlength=\"6.7 in\"/></sectiondefaults>"
           "<columns " +
           columnsAttributes +
           "><displayed><displaycolumn>Depth</displaycolumn>"
           "<displaycolumn>Remarks</displaycolumn></displayed>"
           "<column><columntype>1</columntype><width>0.5 in</width><drawleft>1</drawleft>"
           "<drawright>1</drawright></column><column><columntype>10</columntype>"
           "<width>1 in</width><drawleft>1</drawleft></column></columns></PageTemplate>";
}

class Sections : public test::SurfaceTest {
protected:
    // Runs the sections stage of sheet 1 (or 0) of a template on the surface.
    void run(const std::string& placed, const std::string& columnsAttributes = {},
             const std::string& datasetAttributes = {}, float pX = 1, float pY = 1, int sheet = 1) {
        ASSERT_TRUE(templ.loadString(templateText(placed, columnsAttributes)));
        ASSERT_TRUE(log.loadString("<Document><Dataset " + datasetAttributes + "/></Document>"));
        job.context.dataset = log.root().firstChild("Dataset");
        job.templ = &templ;
        job.sheet = sheet;
        job.page = templ.page(sheet);
        job.horizontalScale = pX;
        job.verticalScale = pY;
        job.defaultColumnTop = 0.6f;
        job.defaultColumnLength = 6.7f;
        modPrintLogs::printSections(printer, job);
    }
    static std::string log3(const char* extra = "") {
        return std::string("<top enabled=\"true\"/><headers enabled=\"false\"/>"
                           "<log enabled=\"true\" ") +
               extra + "/>";
    }

    TemplateFile templ;
    xml::Document log;
    PrintJob job;
};

TEST_F(Sections, DrawnSectionsSetTheLogValues) {
    run(log3());
    EXPECT_FLOAT_EQ(job.logFontSize, 7); // not the disabled headers section's 9
    EXPECT_FLOAT_EQ(job.logLeft, 0.5f);
    EXPECT_FLOAT_EQ(job.logRight, 8);
    EXPECT_FLOAT_EQ(job.logTop, 2.9f);
    EXPECT_FLOAT_EQ(job.frameLineWidth, 0.02f);
    // No columntop placed: the default column top below the section's top.
    EXPECT_FLOAT_EQ(job.columnTop, 3.5f);
    EXPECT_FLOAT_EQ(job.columnLength, 6.7f);
    ASSERT_EQ(job.columns.size(), 2u);
    EXPECT_FLOAT_EQ(job.columnOffset, (7.5f - 1.5f) / 2); // centred
    EXPECT_TRUE(job.errors.empty());
    test::expectCleanPdf((finish(), path));
}

TEST_F(Sections, FontSizeOverrideAndPageFontSize) {
    run(log3(), {}, "FontSizeOverride=\"9\"");
    EXPECT_FLOAT_EQ(job.logFontSize, 9);
    run(log3("fontsize=\"0.125 in\""), {}, "FontSizeOverride=\"Default\"");
    EXPECT_FLOAT_EQ(job.logFontSize, 9);
    run("<log enabled=\"true\"/>");
    EXPECT_FLOAT_EQ(job.logFontSize, 7); // the section default's
}

TEST_F(Sections, ColumnTopAndLengthFollowTheirRules) {
    run(log3("columntop=\"0\""), {}, {}, 1, 14.0f / 11.0f);
    EXPECT_NEAR(job.columnTop, 2.9f * 14 / 11 + 0.6f * 14 / 11, 1e-4); // scaled by SY
    run(log3("columntop=\"4 in\" columnlength=\"9 in\""));
    EXPECT_FLOAT_EQ(job.columnTop, 4);
    EXPECT_NEAR(job.columnLength, 10.45f - 4 - 0.2f, 1e-5); // ends 0.2 in above the foot
}

// Letter layout on legal paper: a placed column top moves down with the sections (it stayed at
// its letter inches, above the scaled log section's top); a missing one still keeps its
// distance below that top.
TEST_F(Sections, ColumnTopOnLongerPaper) {
    const float pY = 14.0f / 11.0f;
    run(log3("columntop=\"3.5 in\" columnlength=\"6.7 in\""), {}, {}, 1, pY);
    EXPECT_NEAR(job.logTop, 2.9f * pY, 1e-5);
    EXPECT_NEAR(job.columnTop, 3.5f * pY, 1e-5);
    EXPECT_NEAR(job.columnLength, 6.7f * pY, 1e-5);
    run(log3(), {}, {}, 1, pY);
    EXPECT_NEAR(job.columnTop, 2.9f * pY + 0.6f, 1e-5);
}

TEST_F(Sections, ColumnsStartAtColstartWhenNotCentred) {
    run(log3(), "centercolumns=\"0\" colstart=\"0.25 in\"", {}, 11.0f / 8.5f);
    EXPECT_NEAR(job.columnOffset, 0.25f * 11 / 8.5f, 1e-5);
}

TEST_F(Sections, PlacedRectanglesScaleTheItems) {
    // The top section placed twice as wide: its line reaches twice as far.
    run("<top enabled=\"true\" x1=\"0.5 in\" x2=\"15.5 in\"/>");
    const std::string pdf = finish();
    static const std::regex line("36 64.8 m 1116 64.8 l"); // (0.5, 0.9) to (15.5, 0.9) in
    EXPECT_TRUE(std::regex_search(pdf, line)) << pdf.substr(0, 2000);
    // A section left out, or switched off, changes nothing.
    EXPECT_FLOAT_EQ(job.logLeft, 0);
    EXPECT_FLOAT_EQ(job.logFontSize, 8);
}

TEST_F(Sections, ColumnsArePlacedAndFramedInTheLogArea) {
    run(log3(), {}, {}, 1, 1, 0);
    job.lastSheet = 0;
    job.columns.insert(job.columns.begin() + 1, job.columns.front());
    job.columns[1].columnType = -1; // a gap, 0.5 in wide
    job.columns[1].left = 0.5f;
    job.columns[1].right = 1;
    job.columns[2].left = 1;
    job.columns[2].right = 2;
    modPrintLogs::printColumnsAndFinishSheet(printer, job);
    const float start = 0.5f + job.columnOffset;
    EXPECT_FLOAT_EQ(job.columns[0].left, start);
    EXPECT_FLOAT_EQ(job.columns[2].right, start + 2);
    const std::string pdf = finish();
    // The key page closes the block: a left line at its start and a right line at its end
    // (the Remarks column does not draw its right line), from the column top up to the section.
    auto vertical = [&](float x) {
        const std::string at = PdfNumber::format(x * 72);
        return std::regex_search(pdf, std::regex(at + " 252 m " + at + " 208.8 l"));
    };
    EXPECT_TRUE(vertical(start));
    EXPECT_TRUE(vertical(start + 2));
    EXPECT_TRUE(vertical(start + 0.5f)); // the depth column's right line
    EXPECT_TRUE(vertical(start + 1));    // the remarks column's left line
}

} // namespace
} // namespace vantrel

#include "printing/PageRecording.h"
#include "printing/PrintSymbols.h"
#include "printing/pageitems/LegendTest.h"
#include "support/PdfLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>

namespace vantrel {
namespace {

using modPrintLogs::drawSymbolLegend;

const char* kMaterials = "<materials>"
                         "<material><id>SM</id><description>Silty sand</description>"
                         "<hatch><type>solid</type><color>255</color></hatch></material>"
                         "<material><id>CL</id><description>Lean clay</description>"
                         "<hatch><type>solid</type><color>65280</color></hatch></material>"
                         "</materials>";

class SymbolLegend : public test::LegendTest {
protected:
    void SetUp() override {
        LegendTest::SetUp();
        files.emplace(); // after the program's paths are set
        files->write(kMaterials, "<samplers/>", "<patterns/>");
    }
    // A typed block with rows of `type`, "R1" ... as descriptions.
    static std::string rows(const std::vector<std::string>& types, int columns) {
        std::ostringstream x;
        x << "<key><symbollegend type=\"materials\" numcols=\"" << columns
          << "\" title=\"SYMBOLS\" boxheight=\"0.2 in\" boxwidth=\"0.2 in\" itemfontsize=\"6\">"
          << "<titlefont fontsize=\"8\"/>";
        for (size_t i = 0; i < types.size(); ++i)
            x << "<item symboltype=\"" << types[i] << "\" symbol=\"SM\" description=\"R" << i + 1
              << "\"/>";
        x << "</symbollegend></key>";
        return x.str();
    }
    // Descriptions "R<n>" by column of a block drawn at x 1, `width` wide.
    static std::vector<std::vector<int>> columnsOf(const std::vector<test::PageWord>& words,
                                                   int columns, double width) {
        std::vector<std::vector<int>> out(static_cast<size_t>(columns));
        for (const test::PageWord& w : words)
            if (w.text.size() > 1 && w.text[0] == 'R')
                out[static_cast<size_t>((w.xMin - 1) / (width / columns))].push_back(
                    std::stoi(w.text.substr(1)));
        return out;
    }

    std::optional<test::PrintSymbolFiles> files;
};

TEST_F(SymbolLegend, RowsFillTheColumnsUnusedRowsAreNotCounted) {
    using Columns = std::vector<std::vector<int>>;
    struct Case {
        std::vector<std::string> types;
        int columns;
        Columns expected;
    };
    const std::vector<Case> cases = {
        {{"soil", "soil", "soil", "soil", "soil"}, 2, Columns{{1, 2, 3}, {4, 5}}},
        {{"soil"}, 3, Columns{{1}, {}, {}}},
        {{"SOIL", "Soil", "soil", "soil"}, 3, Columns{{1, 2}, {3, 4}, {}}},
        // "Unused" is left out and not counted: 4 counted rows, 2 a column.
        {{"soil", "Unused", "soil", "soil", "soil"}, 2, Columns{{1, 3}, {4, 5}}},
        // Any other type is counted but takes no row: the last column comes out a row short.
        {{"soil", "unused", "soil", "soil", "soil", "soil"}, 2, Columns{{1, 3, 4}, {5, 6}}},
    };
    open();
    std::vector<xml::Document> pages(cases.size());
    for (size_t c = 0; c < cases.size(); ++c) {
        if (c > 0)
            printer.nextPage();
        ASSERT_TRUE(pages[c].loadString(rows(cases[c].types, cases[c].columns)));
        printer.pdf().SetXY(1, 1);
        drawSymbolLegend(printer, pages[c].root(), "materials", 6);
    }
    printer.endDocument();
    for (size_t c = 0; c < cases.size(); ++c)
        EXPECT_EQ(columnsOf(test::pageWords(path, static_cast<int>(c) + 1), cases[c].columns, 6),
                  cases[c].expected)
            << "case " << c;
    EXPECT_TRUE(errors.entries().empty());
}

TEST_F(SymbolLegend, MarksOfOtherRows) {
    open();
    const xml::Element key =
        page("<key><symbollegend type=\"other\" numcols=\"1\" title=\"OTHER\" itemfontsize=\"6\">"
             "<item symboltype=\"other\" symbol=\"Water\" description=\"Water at drilling\"/>"
             "<item symboltype=\"other\" symbol=\"Water2\" description=\"Water after drilling\"/>"
             "<item symboltype=\"other\" symbol=\"Inferred\" description=\"Inferred boundary\"/>"
             "<item symboltype=\"other\" symbol=\"water\" description=\"No mark\"/>"
             "</symbollegend></key>");
    printer.pdf().SetXY(1, 1);
    test::PageRecording recording(printer.pdf());
    drawSymbolLegend(printer, key, "other", 3);
    // The two triangles, filled and stroked: white, then black.
    const std::string content = recording.text();
    static const std::regex triangle(
        "([01] [01] [01]) rg\\s*[-0-9. ]+ m\\s*[-0-9. ]+ l\\s*[-0-9. ]+ l\\s*b\\*");
    std::vector<std::string> triangles;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), triangle);
         it != std::sregex_iterator(); ++it)
        triangles.push_back((*it)[1]);
    EXPECT_EQ(triangles, (std::vector<std::string>{"1 1 1", "0 0 0"})) << content;
    // The inferred line: dashes of 0.1 in, a line 0.275 in long, then solid lines again.
    const size_t dash = content.find("[7.2 ] 72 d");
    ASSERT_NE(dash, std::string::npos) << content;
    EXPECT_NE(content.find("[ ] 0 d", dash), std::string::npos);
    bool line = false;
    for (const auto& p : recording.paths())
        if (p.size() == 2 && test::near(p[0].first, 1) && test::near(p[1].first, 1.275))
            line = true;
    EXPECT_TRUE(line);
    const auto words = finish();
    EXPECT_EQ(test::wordsNamed(words, "Inferred").size(), 1u);
    if (test::needTool("mutool")) {
        // As a viewer sees it: one dashed line, 0.275 in long, and the two triangles' fills.
        int dashed = 0;
        for (const test::TracedLine& l : test::tracedLines(path))
            dashed += !l.dash.empty() && test::near(l.x2 - l.x1, 19.8, 0.05);
        EXPECT_EQ(dashed, 1);
        const std::string trace = test::runTool({"mutool", "trace", path}).out;
        const size_t white = trace.find("<fill_path winding=\"eofill\" colorspace=\"DeviceRGB\" "
                                        "color=\"1 1 1\"");
        ASSERT_NE(white, std::string::npos) << trace;
        EXPECT_NE(trace.find("<fill_path winding=\"eofill\" colorspace=\"DeviceRGB\" "
                             "color=\"0 0 0\"",
                             white),
                  std::string::npos);
    }
    EXPECT_EQ(test::wordsNamed(words, "mark").size(), 1u);
}

TEST_F(SymbolLegend, BadValuesCostTheirOwnStatement) {
    open();
    // No columns: the title alone, without a failure.
    xml::Element key = page(rows({"soil", "soil"}, 0));
    printer.pdf().SetXY(1, 1);
    const float bottom = drawSymbolLegend(printer, key, "materials", 6);
    EXPECT_TRUE(errors.entries().empty());
    EXPECT_FLOAT_EQ(bottom, 1);
    // A size with its unit fails its statement; the rows are drawn all the same.
    printer.nextPage();
    key = page(rows({"soil", "soil"}, 1));
    key.firstChild("symbollegend").setAttribute("itemfontsize", "8 pt");
    printer.pdf().SetXY(1, 1);
    drawSymbolLegend(printer, key, "materials", 6);
    EXPECT_FALSE(errors.entries().empty());
    printer.endDocument();
    EXPECT_TRUE(test::wordsNamed(test::pageWords(path, 1), "R1").empty());
    EXPECT_EQ(test::wordsNamed(test::pageWords(path, 2), "R2").size(), 1u);
}

// A material swatch as a reader tells the material by it: the whole tile of its pattern, made
// smaller where the box is smaller than the tile; a box of its own even when the row before it
// was filled with a pattern; and its description whole, the row growing with it.
TEST_F(SymbolLegend, SoilRowsShowTheirWholePatternAndDescription) {
    ASSERT_TRUE(test::needTool("mutool") && test::needTool("qpdf")) << "mutool and qpdf are needed";
    files->write("<materials>"
                 "<material><id>DOTS</id><description>Dots</description>"
                 "<hatch><type>dots</type></hatch></material>"
                 "<material><id>SM</id><description>Silty sand</description>"
                 "<hatch><type>solid</type><color>255</color></hatch></material>"
                 "</materials>",
                 "<samplers/>",
                 "<hatch><dots defaultsize=\"0.3\" pointsize=\"0.01\"><point>0.25,0.25</point>"
                 "<point>0.75,0.75</point></dots></hatch>");
    open();
    const std::string longText = "Poorly graded gravel with sand and cobbles, subrounded, "
                                 "gray-brown, wet, little or no fines";
    xml::Element key = page(
        "<key><symbollegend type=\"materials\" numcols=\"1\" title=\"SYMBOLS\" "
        "boxheight=\"0.2 in\" boxwidth=\"0.2 in\" offsetfrombox=\"0.1 in\" itemfontsize=\"8\">"
        "<titlefont fontsize=\"8\"/>"
        "<item symboltype=\"soil\" symbol=\"DOTS\" description=\"" +
        longText +
        "\"/>"
        "<item symboltype=\"soil\" symbol=\"UNKNOWN\" description=\"Second\"/>"
        "<item symboltype=\"soil\" symbol=\"DOTS\" description=\"Third\"/></symbollegend></key>");
    printer.pdf().SetXY(1, 1);
    const float bottom = drawSymbolLegend(printer, key, "materials", 2);
    const std::vector<test::PageWord> words = finish();

    // Every word of the long description, wrapped within its row, above the next row.
    std::string printed;
    double lastLine = 0;
    for (const test::PageWord& w : words)
        if (longText.find(w.text) != std::string::npos && w.yMin < 2) {
            printed += w.text + " ";
            lastLine = std::max(lastLine, w.yMax);
            EXPECT_LE(w.xMax, 3.0) << w.text;
        }
    EXPECT_EQ(printed, longText + " ");
    const auto second = test::wordsNamed(words, "Second");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_GT(second[0].yMin, lastLine);
    EXPECT_GT(lastLine - 1.0, 0.2); // more than the box: the row grew
    EXPECT_GT(bottom, second[0].yMax);

    // The swatches are tiled with the pattern at 0.2 in (14.4 pt), not its own 0.3 in.
    const std::filesystem::path qdf = dir / "qdf.pdf";
    test::runTool({"qpdf", "--qdf", "--object-streams=disable", path, qdf.string()});
    const std::string text = test::readFile(qdf);
    EXPECT_NE(text.find("/XStep 14.4"), std::string::npos);
    EXPECT_EQ(text.find("/XStep 21.6"), std::string::npos);

    // Nothing is filled inside the box of the unknown symbol: it is a frame alone.
    const test::layout::PageLayout layout = test::layout::readPageLayout(path, 1);
    const double boxTop = second[0].yMin + second[0].height() / 2 - 0.1;
    const test::layout::Box box{1.02, boxTop + 0.02, 1.18, boxTop + 0.18};
    for (const test::layout::Mark& m : layout.marks)
        if (m.kind == test::layout::Mark::Kind::Fill && !m.white) {
            EXPECT_FALSE(m.box.overlaps(box)) << m.box.text();
        }
}

TEST_F(SymbolLegend, WellAutofillListsEachBackfillOnce) {
    xml::Document log =
        test::makeLog(20, "100",
                      "<Well_Completion><Backfill Top=\"0\" Bottom=\"2\" Backfill=\"SM\"/>"
                      "<Backfill Top=\"2\" Bottom=\"5\" Backfill=\"CL\"/>"
                      "<Backfill Top=\"5\" Bottom=\"8\" Backfill=\"sm\"/>"
                      "<Backfill Top=\"8\" Bottom=\"9\" Backfill=\"\"/></Well_Completion>");
    open();
    const xml::Element key = page("<key><symbollegend x1=\"1 in\" y1=\"1 in\" width=\"4 in\" "
                                  "numcols=\"1\" title=\"WELL\" autofill=\"Well\"/></key>");
    for (int sheet = 0; sheet < 2; ++sheet) {
        if (sheet > 0)
            printer.nextPage();
        drawSymbolLegend(printer, key, "", 0, test::datasetOf(log));
    }
    const xml::Element block = key.firstChild("symbollegend");
    ASSERT_EQ(block.childCount("item"), 2);
    EXPECT_EQ(block.child("item", 0).attribute("symbol"), "SM");
    EXPECT_EQ(block.child("item", 0).attribute("description"), "Silty sand");
    EXPECT_EQ(block.child("item", 1).attribute("symbol"), "CL");
    printer.endDocument();
    for (int sheet = 1; sheet <= 2; ++sheet)
        EXPECT_EQ(test::wordsNamed(test::pageWords(path, sheet), "Lean").size(), 1u) << sheet;
}

// A well legend over no rows would be a title for nothing: a log without a well, or with a well
// but no backfill, shows none; a block listing its own rows still shows them.
TEST_F(SymbolLegend, AWellLegendWithNothingToListIsNotDrawn) {
    struct Case {
        const char* well;
        const char* items;
        size_t titles;
    } cases[] = {
        {"", "", 0},
        {"<Well_Completion><Pipe1 Enabled=\"1\" Depth=\"9\"/></Well_Completion>", "", 0},
        {"", "<item symboltype=\"soil\" symbol=\"CL\" description=\"Clay\"/>", 1},
        {"<Well_Completion><Backfill Top=\"0\" Bottom=\"2\" Backfill=\"SM\"/>"
         "</Well_Completion>",
         "", 1},
    };
    open();
    std::vector<xml::Document> logs;
    for (size_t c = 0; c < std::size(cases); ++c) {
        if (c > 0)
            printer.nextPage();
        logs.push_back(test::makeLog(20, "100", cases[c].well));
        const xml::Element key =
            page(std::string("<key><symbollegend x1=\"1 in\" y1=\"1 in\" width=\"4 in\" "
                             "numcols=\"1\" title=\"WELLKEY\" autofill=\"well\">") +
                 cases[c].items + "</symbollegend></key>");
        drawSymbolLegend(printer, key, "", 0, test::datasetOf(logs.back()));
    }
    printer.endDocument();
    for (size_t c = 0; c < std::size(cases); ++c)
        EXPECT_EQ(
            test::wordsNamed(test::pageWords(path, static_cast<int>(c) + 1), "WELLKEY").size(),
            cases[c].titles)
            << c;
}

} // namespace
} // namespace vantrel

/*
 * Draws textbox legend blocks with printTextBoxLegend and reads the words back from the PDF to
 * check how entries fill columns, how unit words and box numbers are printed, which position is
 * returned and what odd input does. A test opens the printer, sets the position with SetXY where
 * the block is to start, and draws. The document has to be ended, by finish or endDocument, before
 * its words are read, since they come from the file at path.
 */
#include "printing/pageitems/LegendTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace vantrel {
namespace {

using modPrintLogs::printTextBoxLegend;

// Entries are numbered so that a word found on the page tells which item it came from.
class TextBoxLegend : public test::LegendTest {
protected:
    // A block of `n` entries "E1" ... in `columns` columns, `width` inches wide.
    static std::string entries(int n, int columns, const std::string& width,
                               const std::string& extra = {}) {
        std::ostringstream x;
        // The text in extra lands inside the opening tag, so it needs a leading space and must be
        // attributes. itemspercol stays 1 although the tests expect up to six rows in a column:
        // the rows follow from the entry count and numcols.
        x << "<key><textbox type=\"notes\" width=\"" << width << "\" numcols=\"" << columns
          << "\" itemspercol=\"1\" title=\"NOTES\"" << extra << "><titlefont fontsize=\"8\"/>"
          << "<descriptionfont fontsize=\"6\"/>";
        for (int i = 1; i <= n; ++i)
            x << "<item Description=\"E" << i << "\"/>";
        x << "</textbox></key>";
        return x.str();
    }
};

TEST_F(TextBoxLegend, EntriesFillTheColumnsAsTheirCountSays) {
    struct Case {
        int entries, columns;
        std::vector<int> perColumn;
    };
    // The expected counts fit entries divided by columns, rounded to the nearest with halves up,
    // the last column taking what is left. 5 / 2 = 2.5 gives 3 and then 2; 201 / 100 = 2.01 gives
    // 2 in each of 99 columns, 198 in all, and 3 in the last.
    std::vector<int> hundred(100, 2);
    hundred.back() = 3;
    const std::vector<Case> cases = {
        {5, 2, {3, 2}}, {7, 2, {4, 3}}, {3, 5, {1, 1, 1, 0, 0}}, {6, 1, {6}}, {201, 100, hundred}};
    open(200);
    std::vector<xml::Document> pages;
    for (size_t c = 0; c < cases.size(); ++c) {
        if (c > 0)
            printer.nextPage();
        pages.emplace_back();
        ASSERT_TRUE(pages.back().loadString(entries(cases[c].entries, cases[c].columns, "190 in")));
        printer.pdf().SetXY(1, 1);
        printTextBoxLegend(printer, pages.back().root(), "notes", test::feetUnits());
    }
    printer.endDocument();
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case& k = cases[c];
        const double columnWidth = 190.0 / k.columns;
        std::vector<int> counts(static_cast<size_t>(k.columns), 0);
        std::map<int, double> lastTop;
        int seen = 0;
        for (const test::PageWord& w : test::pageWords(path, static_cast<int>(c) + 1)) {
            // The title "NOTES" is skipped here too, as only entries begin with E.
            if (w.text.empty() || w.text[0] != 'E')
                continue;
            // The block starts at x 1, so the distance from there in column widths is the column's
            // index. With 5 columns of 38 in, a word at 39 in is in column 1. Rounding lets a word
            // sit slightly to either side of its column's edge.
            const int column = static_cast<int>(std::lround((w.xMin - 1) / columnWidth));
            ASSERT_LT(column, k.columns) << w.text;
            ++counts[static_cast<size_t>(column)];
            // Entries run down their column in order, the first at the column's top row.
            const int number = std::stoi(w.text.substr(1));
            // The numbers must rise over the whole page, not just within a column, so this also
            // relies on pageWords giving the words column by column.
            EXPECT_GT(number, seen) << "case " << c;
            seen = number;
            if (lastTop.count(column)) {
                EXPECT_GT(w.yMin, lastTop[column]) << w.text;
            }
            lastTop[column] = w.yMin;
        }
        EXPECT_EQ(counts, k.perColumn) << "case " << c;
    }
    EXPECT_TRUE(errors.entries().empty());
}

TEST_F(TextBoxLegend, UnitWordsLabelsAndNumberedBoxes) {
    // The description mixes markers that are replaced with look-alikes that must stay: [l1] in
    // lower case and [a|b|c] with three choices. In [[x|y] only the inner pair is a choice, so the
    // outer bracket is printed.
    const std::string block =
        "<key><textbox type=\"abbreviations\" width=\"6 in\" numcols=\"1\" title=\"ABBR\">"
        "<titlefont fontsize=\"8\"/><boxfont fontsize=\"6\"/><descriptionfont fontsize=\"6\"/>"
        "<item BoxedText=\"x\" BoxSizeText=\"00\" Label=\"Depth\" "
        "Description=\"in [L1] or [LENGTH1] and [L2] not [l1] per [BLOWS], [No. 200|0.075 mm] "
        "[a|b|c] [[x|y]\"/>"
        "<item BoxedText=\"x\" BoxSizeText=\"00\" Description=\"\"/>"
        "<item BoxedText=\"x\" BoxSizeText=\"00\" Description=\"third\"/>"
        "</textbox></key>";
    // Of a pair such as [No. 200|0.075 mm], feet units take the first half and metre units the
    // second. The label goes in front, followed by a colon.
    struct Case {
        PrintUnits units;
        std::string text;
    } cases[] = {{test::feetUnits(), "Depth: in ft or feet and in not [l1] per foot, No. 200 "
                                     "[a|b|c] [x"},
                 {test::metreUnits(), "Depth: in m or meters and cm not [l1] per 0.3 meter, "
                                      "0.075 mm [a|b|c] [y"}};
    open();
    std::vector<xml::Document> pages(2);
    for (int c = 0; c < 2; ++c) {
        if (c > 0)
            printer.nextPage();
        ASSERT_TRUE(pages[c].loadString(block));
        printer.pdf().SetXY(1, 1);
        printTextBoxLegend(printer, pages[c].root(), "abbreviations", cases[c].units);
    }
    printer.endDocument();
    for (int c = 0; c < 2; ++c) {
        const std::string text = test::pdfText(path, c + 1);
        EXPECT_NE(text.find(cases[c].text), std::string::npos) << text;
        // The boxes hold the entries' positions: the empty second entry keeps its number.
        const auto words = test::pageWords(path, c + 1);
        // Every item has the same BoxedText, "x", so the 1 and 3 can only come from the positions.
        EXPECT_EQ(test::wordsNamed(words, "1").size(), 1u) << text;
        EXPECT_EQ(test::wordsNamed(words, "2").size(), 0u) << text;
        EXPECT_EQ(test::wordsNamed(words, "3").size(), 1u) << text;
    }
}

TEST_F(TextBoxLegend, ReturnsTheFootOfTheLowestDescription) {
    open();
    // Five entries in two columns give 3 rows and then 2, so the entry drawn last, E5, is not the
    // lowest. Returning the position after the last entry would fall short of E3.
    const xml::Element key = page(entries(5, 2, "6 in"));
    printer.pdf().SetXY(1, 1);
    const float bottom = printTextBoxLegend(printer, key, "notes", test::feetUnits());
    const auto words = finish();
    double lowest = 0;
    for (const test::PageWord& w : words)
        lowest = std::max(lowest, w.yMax);
    // The foot of the description's line lies a little below the glyphs' boxes, then 0.01 in.
    EXPECT_GT(bottom, lowest);
    EXPECT_LT(bottom, lowest + 0.06);
    ASSERT_EQ(test::wordsNamed(words, "E3").size(), 1u);
    EXPECT_NEAR(test::wordsNamed(words, "E3")[0].yMax, lowest, 1e-6); // 3 rows, then 2
}

TEST_F(TextBoxLegend, NoMatchingBlockAndNoColumnsDrawTheirShare) {
    open();
    // Nothing of another type: the position at the call comes back.
    printer.pdf().SetXY(1, 2.5f);
    // The block's type is "notes" while "abbreviations" is asked for, so nothing matches.
    EXPECT_FLOAT_EQ(printTextBoxLegend(printer, page(entries(3, 1, "6 in")), "abbreviations",
                                       test::feetUnits()),
                    2.5f);
    // No columns: the title alone, and no failure. Sizes not given take the log font size.
    const xml::Element key = page("<key><textbox type=\"notes\" width=\"4 in\" numcols=\"0\" "
                                  "title=\"NOTES\"><item Description=\"hidden\"/></textbox></key>");
    printer.pdf().SetXY(1, 1);
    printTextBoxLegend(printer, key, "notes", test::feetUnits());
    const auto words = finish();
    ASSERT_EQ(test::wordsNamed(words, "NOTES").size(), 1u);
    EXPECT_TRUE(test::wordsNamed(words, "hidden").empty());
    // 6 points are 0.083 in; an 8 point title, at 0.111 in, would fall outside the tolerance.
    EXPECT_NEAR(test::wordsNamed(words, "NOTES")[0].height(), 6.0 / 72, 0.02);
}

TEST_F(TextBoxLegend, AFontSizeWithItsUnitEndsTheCall) {
    open();
    const xml::Element key = page(entries(2, 1, "4 in", ""));
    // The unit is set after parsing, so the rest of the block stays well formed and the title's
    // font size is the only cause of the failure.
    key.firstChild("textbox").firstChild("titlefont").setAttribute("fontsize", "8 pt");
    printer.pdf().SetXY(1, 1);
    // The exception reaches the caller, unlike the zero column count above, which is drawn without
    // a failure.
    EXPECT_ANY_THROW(printTextBoxLegend(printer, key, "notes", test::feetUnits()));
}

} // namespace
} // namespace vantrel

/*
 * Prints a generated log through modPrintLogs::printLogs with a copy of the shipped template that
 * carries extra items, then reads the PDF back with mutool and pdftotext to see what was drawn,
 * where and in which order. A test passes its item XML to templateWith, hands the resulting file
 * to print, and checks the returned PDF together with the outcome that print leaves in the
 * fixture. Both helpers write fixed file names in the fixture's scratch directory, so a second
 * call in the same test would replace the first one's file.
 */
#include "platform/ui/Messages.h"
#include "printing/PrintTestSupport.h"
#include "printing/modPrintLogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace vantrel {
namespace {

// The log is a member rather than a local of print, so it outlives the dataset that print takes
// from it.
class PageItems : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("mutool") || !test::needTool("pdftotext"))
            return;
    }
    // The shipped template with items added to every page element.
    std::filesystem::path templateWith(const std::string& items) {
        xml::Document t;
        EXPECT_TRUE(t.load(test::shippedTemplate()));
        xml::Document add;
        // The wrapper element gives the parser a single root, so a caller may pass several sibling
        // items in one string.
        EXPECT_TRUE(add.loadString("<items>" + items + "</items>"));
        // The items are walked once for each of the three page elements, and the walk goes on from
        // e after it has been appended, so they must stay in add: they are copied, not moved.
        for (const char* page : {"key", "firstpage", "remainingpages"})
            for (xml::Element e = add.root().child(0); e; e = e.nextSibling())
                t.root().firstChild(page).appendCopy(e);
        const std::filesystem::path path = dir / "items.tpl";
        EXPECT_TRUE(t.save(path));
        return path;
    }
    std::filesystem::path print(const std::filesystem::path& templ) {
        log = test::makeLog(100);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        const std::filesystem::path pdf = dir / "items.pdf";
        outcome = modPrintLogs::printLogs(context, templ.string(), pdf.string(), 3);
        return pdf;
    }
    // The page's content stream, uncompressed (mutool's own reading of the page).
    static std::string content(const std::filesystem::path& pdf, int page) {
        return test::runTool({"mutool", "show", "-b", pdf.string(),
                              "pages/" + std::to_string(page) + "/Contents"})
            .out;
    }

    test::ScratchDir dir;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
};

// Shapes at inch positions drawn in the fixed order, found in mutool's trace of the page.
TEST_F(PageItems, BoxesLinesAndTextsInTheirOrderAtTheirPlaces) {
    // The items are listed line, square box, round box, the reverse of the order expected below,
    // so a printer that simply followed the template would fail.
    const auto pdf = print(templateWith(
        "<line X1=\"1.25\" Y1=\"10.2\" X2=\"3.25\" Y2=\"10.2\"/>"
        "<squarebox X1=\"5\" Y1=\"10\" X2=\"6\" Y2=\"10.3\"/>"
        "<roundbox X1=\"1\" Y1=\"10\" X2=\"4\" Y2=\"10.06\"/>"
        "<text X1=\"4.25\" Y1=\"10.4\" centered=\"1\" fontsize=\"9\" caption=\"Centred Note\"/>"
        "<text X1=\"0.6\" Y1=\"10.4\" caption=\"Left Note\"/>"));
    EXPECT_EQ(outcome.failures, 0);
    for (int page = 1; page <= 4; ++page) {
        const auto trace =
            test::runTool({"mutool", "trace", pdf.string(), std::to_string(page)}).out;
        // Each shape's first point in page points (mutool's device space: y down from the top).
        auto at = [&](double xIn, double yIn) {
            // Coordinates are cut to whole points and the fraction is left open: 10.2 in is 734.4
            // points and is sought as 734 with optional decimals. The closing quote keeps 360 from
            // matching a longer number. The offset of the match in the trace stands for the
            // drawing order, and -1 means the shape was not found.
            const std::regex point("<(moveto|lineto) x=\"" + std::to_string(int(xIn * 72)) +
                                   "(\\.\\d+)?\" y=\"" + std::to_string(int(yIn * 72)) +
                                   "(\\.\\d+)?\"");
            std::smatch m;
            return std::regex_search(trace, m, point) ? m.position(0) : -1L;
        };
        const long round = at(1.03, 10) /* radius 0.03 in */, square = at(5, 10),
                   line = at(1.25, 10.2);
        // These must be assertions: a missing shape gives -1, which would pass the order checks
        // below as the earliest one.
        ASSERT_GE(round, 0) << page;
        ASSERT_GE(square, 0) << page;
        ASSERT_GE(line, 0) << page;
        EXPECT_LT(round, square) << page;
        EXPECT_LT(square, line) << page;
        const std::string text = test::pdfText(pdf, page);
        EXPECT_NE(text.find("Centred Note"), std::string::npos) << page;
        EXPECT_NE(text.find("Left Note"), std::string::npos) << page;
    }
    // The centred text straddles its anchor; the other starts at its own.
    const auto bbox =
        test::runTool({"pdftotext", "-bbox", "-f", "2", "-l", "2", pdf.string(), "-"}).out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        bbox, m, std::regex("xMin=\"([\\d.]+)\"[^>]*xMax=\"([\\d.]+)\"[^>]*>Centred<")));
    // The value is copied out here because m is overwritten by the later search for "Left".
    const double c0 = std::stod(m[1]);
    double noteEnd = 0; // the right end of the second "Note", the centred one's
    const std::regex note("xMax=\"([\\d.]+)\"[^>]*>Note<");
    // "Note" occurs in both texts, so the greatest right end is kept: the left note starts at 0.6
    // in, well before the centred one.
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), note);
         it != std::sregex_iterator(); ++it)
        noteEnd = std::max(noteEnd, std::stod((*it)[1]));
    EXPECT_LT(c0, 4.25 * 72);
    EXPECT_GT(noteEnd, 4.25 * 72);
    // The middle of the text must lie within one point of the anchor, 4.25 * 72 = 306 points.
    EXPECT_NEAR((c0 + noteEnd) / 2, 4.25 * 72, 1.0);
    ASSERT_TRUE(std::regex_search(bbox, m, std::regex("xMin=\"([\\d.]+)\"[^>]*>Left<")));
    EXPECT_NEAR(std::stod(m[1]), 0.6 * 72, 1.0);
    test::expectCleanPdf(pdf);
}

TEST_F(PageItems, AMalformedCoordinateIsOneMessageForTheWholeJob) {
    // The script has to be in place before print, which raises the message it answers.
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    // Only the line is malformed: its X1 carries a unit where the other coordinates are bare
    // numbers.
    const auto pdf = print(templateWith("<line X1=\"1 in\" Y1=\"10.2\" X2=\"3\" Y2=\"10.2\"/>"
                                        "<squarebox X1=\"5\" Y1=\"10\" X2=\"6\" Y2=\"10.3\"/>"));
    EXPECT_TRUE(outcome.written);
    // Failures are counted sheet by sheet while the user is asked once, so the two numbers differ
    // on purpose: 4 failures, 1 message.
    EXPECT_EQ(outcome.failures, 4); // one on each sheet
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].title, "Application Error");
    EXPECT_NE(script.asked()[0].text.find("X1"), std::string::npos);
    // The other items of the page are still drawn.
    const auto trace = test::runTool({"mutool", "trace", pdf.string(), "2"}).out;
    // This is the square box's first corner: 5 in * 72 = 360 and 10 in * 72 = 720 points.
    EXPECT_NE(trace.find("<moveto x=\"360\" y=\"720\""), std::string::npos);
}

// Legend blocks without a type are drawn on every sheet of their page element; typed ones only
// by the key page's block.
TEST_F(PageItems, UntypedLegendBlocksOnEverySheet) {
    // The two text boxes differ in their type attribute, which alone should decide whether they
    // appear. Lengths in legend blocks are written with their unit, unlike the coordinates of
    // lines and boxes above.
    const auto pdf = print(
        templateWith("<textbox width=\"3 in\" numcols=\"1\" title=\"SHEET NOTES\">"
                     "<item Description=\"Depths in [LENGTH1]\"/></textbox>"
                     "<textbox type=\"other\" width=\"3 in\" numcols=\"1\" title=\"TYPED NOTES\">"
                     "<item Description=\"never here\"/></textbox>"
                     "<symbollegend x1=\"5 in\" y1=\"9.5 in\" width=\"3 in\" numcols=\"1\" "
                     "title=\"SHEET SYMBOLS\"><item symboltype=\"soil\" symbol=\"SM\" "
                     "description=\"Silty sand\"/>"
                     "</symbollegend>"));
    EXPECT_EQ(outcome.failures, 0);
    // Sheet 1 is not checked here. On the other three the untyped blocks must show, with [LENGTH1]
    // replaced by the unit word, and the typed one must be absent.
    for (int page = 2; page <= 4; ++page) {
        const std::string text = test::pdfText(pdf, page);
        EXPECT_NE(text.find("SHEET NOTES"), std::string::npos) << page;
        EXPECT_NE(text.find("Depths in feet"), std::string::npos) << page;
        EXPECT_NE(text.find("SHEET SYMBOLS"), std::string::npos) << page;
        EXPECT_NE(text.find("Silty sand"), std::string::npos) << page;
        EXPECT_EQ(text.find("TYPED NOTES"), std::string::npos) << page;
    }
    test::expectCleanPdf(pdf);
}

} // namespace
} // namespace vantrel

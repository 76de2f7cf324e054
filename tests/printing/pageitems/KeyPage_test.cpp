/*
 * Prints key pages to PDF through modPrintLogs::printLogs and reads them back with outside tools,
 * checking words, positions, rules and symbol frames. A test first fills the symbol files, then
 * may save a changed copy of the shipped template, and then prints; the units and symbols have to
 * be in place before the print. The PDF goes to a scratch folder, and outcome keeps the result of
 * the latest print. Word positions are in inches down from the page top, while traced lines are in
 * points and are divided by 72 to compare them.
 */
#include "printing/PageRecording.h"
#include "printing/PrintSymbols.h"
#include "printing/modPrintLogs.h"
#include "printing/pageitems/LegendTest.h"
#include "support/PdfLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <sstream>

namespace vantrel {
namespace {

// Key pages printed from the shipped template, or from a copy of it changed in memory.
class KeyPage : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("pdftotext"))
            return;
        files.emplace(); // after the program's paths are set
    }
    // Each call replaces log and outcome, so check outcome before printing again.
    std::filesystem::path print(const std::filesystem::path& templ, const std::string& name) {
        log = test::makeLog(20);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        const std::filesystem::path out = dir / name;
        outcome = modPrintLogs::printLogs(context, templ.string(), out.string(), 11, {});
        EXPECT_TRUE(outcome.written);
        return out;
    }
    // Hands the root of the loaded template to change and saves the result under one fixed name in
    // the scratch folder. The shipped file isn't written to, and a second call in the same test
    // replaces the first copy.
    std::filesystem::path templateWith(const std::function<void(xml::Element)>& change) {
        xml::Document t;
        EXPECT_TRUE(t.load(test::shippedTemplate()));
        change(t.root());
        const std::filesystem::path path = dir / "changed.tpl";
        EXPECT_TRUE(t.save(path));
        return path;
    }
    // The template's "columns" element, its printed columns made the kinds given.
    static xml::Element displayOnly(xml::Element root, const std::vector<std::string>& kinds) {
        xml::Element columns = root.findDescendant("columns");
        xml::Element displayed = columns.firstChild("displayed");
        // The template's own list has to go first, or its columns would be printed along with the
        // given ones.
        displayed.removeChildren();
        for (const std::string& kind : kinds)
            displayed.appendChild("displaycolumn", kind);
        // Returned so that the caller can go on to edit the column definitions beside the list.
        return columns;
    }
    // Materials "Mat01" ... marked for the key, with others around them that are not.
    static std::string materials(int marked) {
        std::ostringstream x;
        // Three ways of not being marked: a 0, the word true, and no onkey element at all. The
        // word counts as unmarked because the key takes 1 as its mark.
        x << "<materials><material><id>OFF1</id><description>Off0</description>"
             "<onkey>0</onkey></material>"
             "<material><id>OFF2</id><description>Offtrue</description><onkey>true</onkey>"
             "</material><material><id>OFF3</id><description>Offnone</description></material>";
        for (int i = 1; i <= marked; ++i) {
            // Marked but without any text. It must take no place in the key: the swatches are
            // expected to number exactly as many as the named materials.
            if (i == 2)
                x << "<material><onkey>1</onkey></material>"; // neither id nor description
            x << "<material><id>M" << i << "</id><description>Mat" << (i < 10 ? "0" : "") << i
              << "</description><onkey>1</onkey><hatch><type>solid</type><color>8421504</color>"
                 "</hatch></material>";
        }
        return x.str() + "</materials>";
    }

    test::ScratchDir dir;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
    // Empty until SetUp makes it, and the tests use it without checking, so nothing may touch it
    // earlier.
    std::optional<test::PrintSymbolFiles> files;
};

TEST_F(KeyPage, TwentyThreeColumnsAreListedInTwoTextColumnsAndNumberedOverTheirColumns) {
    files->useShipped();
    // 23 printed columns of one kind, 0.3 in wide each.
    const auto templ = templateWith([](xml::Element root) {
        // 23 * 0.3 in = 6.9 in, which still fits the 7.5 in width of the log section. Every listed
        // column is of the same kind, so editing that one definition changes them all.
        xml::Element columns = displayOnly(root, std::vector<std::string>(23, "Elevation"));
        xml::Element elevation = columns.firstChild("column");
        elevation.firstChild("width").setContent("0.3 in");
        elevation.firstChild("englishtitle").setContent("Tcol");
        elevation.firstChild("englishdescription").setContent("Dcol");
    });
    const auto pdf = print(templ, "columns.pdf");
    EXPECT_EQ(outcome.failures, 0);
    const auto words = test::pageWords(pdf.string());
    ASSERT_EQ(test::wordsNamed(words, "DESCRIPTIONS").size(), 1u);
    // Each number stands on the page twice, in the list and over its column. The foot of this
    // heading separates the two: list numbers lie within 3 in below it.
    const double listTop = test::wordsNamed(words, "DESCRIPTIONS")[0].yMax;
    // Entries 1-11 in the left text column, 12-23 in the right one, W / 2 (3.75 in) further.
    std::vector<double> entryX, boxX;
    for (const auto& w : test::wordsNamed(words, "Tcol:"))
        entryX.push_back(w.xMin);
    ASSERT_EQ(entryX.size(), 23u);
    for (int i = 1; i <= 23; ++i) {
        std::vector<test::PageWord> listed;
        for (const auto& n : test::wordsNamed(words, std::to_string(i)))
            if (n.yMin > listTop && n.yMin < listTop + 3)
                listed.push_back(n);
        ASSERT_EQ(listed.size(), 1u) << i;
        boxX.push_back(listed[0].xMid());
    }
    // i counts from 0, so i == 11 is entry 12, the first of the right text column. Entries 2 to 11
    // are compared with entry 1, and entries 13 to 23 with entry 12.
    for (int i = 1; i < 23; ++i) {
        if (i == 11)
            EXPECT_NEAR(boxX[11] - boxX[0], 3.75, 0.02);
        else
            EXPECT_NEAR(boxX[static_cast<size_t>(i)], boxX[i < 11 ? 0 : 11], 0.02) << i + 1;
    }
    // The text columns are 3.75 in apart, so an entry less than 1 in right of the first one
    // belongs to the left column. An odd number puts the extra entry on the right: 11 and 12.
    int left = 0;
    for (double x : entryX)
        left += x < entryX.front() + 1;
    EXPECT_EQ(left, 11);
    // The same numbers over the columns: 0.3 in apart, the row centred in the log section, at
    // the column top (2 in).
    std::vector<double> centres;
    for (int i = 1; i <= 23; ++i) {
        std::vector<test::PageWord> top;
        // The narrow band just below 2 in picks out the numbers over the columns and passes by
        // those in the list.
        for (const auto& n : test::wordsNamed(words, std::to_string(i)))
            if (n.yMin > 1.99 && n.yMin < 2.15)
                top.push_back(n);
        ASSERT_EQ(top.size(), 1u) << i;
        centres.push_back(top[0].xMid());
    }
    for (size_t i = 1; i < centres.size(); ++i)
        EXPECT_NEAR(centres[i] - centres[i - 1], 0.3, 0.02) << i;
    // The row is 6.9 in wide and centred on a page of 8.5 in, so the middle of its outer centres
    // is 4.25.
    EXPECT_NEAR((centres.front() + centres.back()) / 2, 4.25, 0.02);
    // A rule across each column at the column top.
    if (test::needTool("mutool")) {
        int rules = 0;
        // In points the column top is 2 * 72 = 144 and a column's width 0.3 * 72 = 21.6. Centres
        // lie 0.3 in apart and the tolerance is 0.02 in, so a rule can count for one column at
        // most.
        for (const test::TracedLine& l : test::tracedLines(pdf.string()))
            if (test::near(l.y1, 144, 0.01) && test::near(l.y2, 144, 0.01) &&
                test::near(l.x2 - l.x1, 21.6, 0.1))
                for (double c : centres)
                    rules += test::near((l.x1 + l.x2) / 2 / 72, c, 0.02);
        EXPECT_EQ(rules, 23);
    }
}

TEST_F(KeyPage, MetricOutputListsTheMetricTextsAnEmptyTitleTheDescriptionAlone) {
    files->useShipped();
    const auto templ = templateWith([](xml::Element root) {
        xml::Element columns = displayOnly(root, {"Elevation", "Depth"});
        xml::Element elevation = columns.firstChild("column");
        elevation.firstChild("metrictitle").setContent("Mtitle");
        elevation.firstChild("metricdescription").setContent("Mdescription");
        // The index counts from 0, so this is the second definition, the one for Depth.
        xml::Element depth = columns.child("column", 1);
        depth.firstChild("metrictitle").setContent("");
        depth.firstChild("metricdescription").setContent("Alone");
    });
    // The two systems differ on purpose: the texts have to follow the output's units, not those of
    // the log. It must be called before print.
    modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsMetric);
    const std::string text = test::pdfText(print(templ, "metric.pdf"));
    EXPECT_NE(text.find("Mtitle: Mdescription"), std::string::npos) << text;
    // The entry's number, then blanks, then the description. An empty title must take its colon
    // with it, or the line would read ": Alone".
    EXPECT_TRUE(std::regex_search(text, std::regex("2 +Alone"))) << text;
    EXPECT_EQ(text.find(": Alone"), std::string::npos) << text;
}

// The abbreviations speak the units of the columns listed above them, whichever shipped
// template a log of either system goes through.
TEST_F(KeyPage, AbbreviationsFollowTheSheetsUnitsLikeTheColumnList) {
    files->useShipped();
    // What one system must show, the other must not: pounds and the No. 200 sieve against
    // kilonewtons and 0.075 mm. A bar may show in neither.
    struct Units {
        const char* output;
        std::vector<const char*> shown, absent;
    } systems[] = {
        {modVantrel::unitsEnglish,
         {"DD: Dry density, pounds per cubic foot", "Fines: Percent passing the No. 200 sieve"},
         {"kN/m3", "kilonewtons", "0.075 mm", "|"}},
        {modVantrel::unitsMetric,
         {"DD: Dry density, kilonewtons per cubic metre",
          "Fines: Percent passing the 0.075 mm sieve"},
         {"pcf", "pounds", "No. 200", "|"}},
    };
    for (const char* name : {"Boring Log.tpl", "Boring Log Metric.tpl", "Boring Log with Well.tpl"})
        for (const Units& u : systems) {
            SCOPED_TRACE(std::string(name) + " to " + u.output);
            modVantrel::setUnitSystems(u.output, u.output);
            const auto pdf = print(test::shippedTemplate(name), "units.pdf");
            // Runs of blanks and line breaks become one blank, so a phrase that wraps on the page
            // is still found whole.
            const std::string text =
                std::regex_replace(test::pdfText(pdf, 1), std::regex("\\s+"), " ");
            // Kept to be looked at: build/printing-renders.
            const auto renders = std::filesystem::path(VANTREL_BINARY_DIR) / "printing-renders";
            std::filesystem::create_directories(renders);
            // units.pdf is written anew on each pass, so the copy is named after the template and
            // the first letter of the output system.
            std::filesystem::copy_file(pdf,
                                       renders /
                                           ("key-" + std::filesystem::path(name).stem().string() +
                                            "-" + u.output[0] + ".pdf"),
                                       std::filesystem::copy_options::overwrite_existing);
            for (const char* part : u.shown)
                EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
            for (const char* part : u.absent)
                EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
        }
}

TEST_F(KeyPage, GeneratedLegendsListTheMarkedSymbolsSizedByTheirNumber) {
    // The pairs stand on either side of a limit. 30 materials fit three text columns at 6 points,
    // and one more makes it four at 5 points; samplers drop from 6 to 5 points between 18 and 19.
    struct Case {
        int marked, columns;
        double fontSize;
        int samplers;
        double samplerSize;
    } cases[] = {{30, 3, 6, 18, 6}, {31, 4, 5, 19, 5}};
    const auto templ = test::shippedTemplate();
    // Read before the first print, to be compared after the last one.
    const std::string before = test::readFile(templ);
    for (const Case& c : cases) {
        std::ostringstream samplers;
        samplers << "<samplers>";
        for (int i = 1; i <= c.samplers; ++i)
            samplers << "<sampler><id>S" << i << "</id><description>Sam" << i
                     << "</description><onkey>1</onkey><hatch><type>solid</type></hatch></sampler>";
        files->write(materials(c.marked), samplers.str() + "</samplers>", "<patterns/>");
        // The files have just been rewritten. Without this the second case could still print the
        // symbols cached for the first.
        symbols::SymbolCache::clear();
        const auto pdf = print(templ, "marked" + std::to_string(c.marked) + ".pdf");
        const auto words = test::pageWords(pdf.string());
        std::set<double> columnStarts;
        for (int i = 1; i <= c.marked; ++i) {
            const std::string name = std::string("Mat") + (i < 10 ? "0" : "") + std::to_string(i);
            const auto found = test::wordsNamed(words, name);
            ASSERT_EQ(found.size(), 1u) << name;
            // poppler's glyph box is the font's ascent and descent: 0.925 times the size in Arial
            // here.
            EXPECT_NEAR(found[0].height() * 72 / c.fontSize, 0.925, 0.03) << name;
            // Left edges are rounded to 0.01 in, so names that start in one text column fall
            // together and the size of the set is the number of text columns.
            columnStarts.insert(std::round(found[0].xMin * 100) / 100);
        }
        EXPECT_EQ(columnStarts.size(), static_cast<size_t>(c.columns)) << c.marked;
        for (int i = 1; i <= c.samplers; ++i) {
            const auto found = test::wordsNamed(words, "Sam" + std::to_string(i));
            ASSERT_EQ(found.size(), 1u) << i;
            // Heights are in inches: a 6 point name is 0.925 * 6 / 72 = 0.077 in high. Set at 5
            // points instead, it would give a ratio of about 0.77, well outside the tolerance.
            EXPECT_NEAR(found[0].height() * 72 / c.samplerSize, 0.925, 0.03) << i;
        }
        for (const char* off : {"Off0", "Offtrue", "Offnone"})
            EXPECT_TRUE(test::wordsNamed(words, off).empty()) << off;
        const std::string text = test::pdfText(pdf);
        const auto times = [&](const std::string& part) {
            int n = 0;
            for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
                ++n;
            return n;
        };
        // Each heading must stand once in the second job too: a legend left over from the first
        // would show up as a repeat.
        EXPECT_EQ(times("TYPICAL MATERIAL GRAPHIC SYMBOLS"), 1);
        EXPECT_EQ(times("TYPICAL SAMPLER GRAPHIC SYMBOLS"), 1);
        // Each material's swatch is framed at 0.2 in, large enough to tell its pattern by.
        // The layout read fails the test where its tools are missing.
        int swatches = 0;
        // Counts stroked boxes of 0.2 by 0.2 in. The total must equal the materials alone, so a
        // sampler symbol framed at that size would break the check.
        for (const auto& m : test::layout::readPageLayout(pdf, 1).marks)
            swatches += m.kind == test::layout::Mark::Kind::Stroke &&
                        std::fabs(m.box.width() - 0.2) < 0.01 &&
                        std::fabs(m.box.height() - 0.2) < 0.01;
        EXPECT_EQ(swatches, c.marked);
    }
    // Printing leaves the template as it was; each job built its legends afresh.
    EXPECT_EQ(test::readFile(templ), before);
}

// The shipped key pages draw their rule under the frame and above the note on the boring
// locations: the note's text is placed by its baseline, and a rule 0.05 in above that baseline
// struck through the letters.
TEST_F(KeyPage, ShippedKeyPagesRuleStandsAboveTheirNote) {
    ASSERT_TRUE(test::needTool("mutool")) << "mutool is needed";
    files->useShipped();
    for (const char* name :
         {"Boring Log.tpl", "Boring Log Metric.tpl", "Boring Log with Well.tpl"}) {
        SCOPED_TRACE(name);
        const auto pdf = print(test::shippedTemplate(name), "rule.pdf");
        // In lower case the word stands in the note alone; the headings have it in capitals.
        const std::vector<test::PageWord> note =
            test::wordsNamed(test::pageWords(pdf.string()), "descriptions");
        ASSERT_EQ(note.size(), 1u);
        int rules = 0;
        // Looks for a level line that starts at 36 points (0.5 in) and runs more than 500 points.
        // The band reaches from 0.3 in above the note down to its foot, so a rule through the
        // letters is found as well and then fails the check below, rather than going uncounted.
        for (const test::TracedLine& l : test::tracedLines(pdf.string()))
            if (test::near(l.y1, l.y2, 0.01) && test::near(l.x1, 36, 0.1) && l.x2 - l.x1 > 500 &&
                l.y1 / 72 > note[0].yMin - 0.3 && l.y1 / 72 < note[0].yMax) {
                ++rules;
                EXPECT_LT(l.y1 / 72, note[0].yMin) << "rule at " << l.y1 / 72 << " in";
            }
        EXPECT_EQ(rules, 1);
    }
}

TEST_F(KeyPage, ShippedKeyPageRendered) {
    files->useShipped();
    const auto pdf = print(test::shippedTemplate(), "key.pdf");
    EXPECT_EQ(outcome.failures, 0);
    test::expectCleanPdf(pdf);
    const std::string text = test::pdfText(pdf);
    for (const char* part : {"COLUMN DESCRIPTIONS", "ABBREVIATIONS", "TYPICAL MATERIAL GRAPHIC",
                             "TYPICAL SAMPLER GRAPHIC", "OTHER GRAPHIC SYMBOLS", "GENERAL NOTES"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    if (test::needTool("pdftoppm")) {
        const auto out = std::filesystem::path(VANTREL_BINARY_DIR) / "printing-renders";
        std::filesystem::create_directories(out);
        std::filesystem::copy_file(pdf, out / "keypage.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        // With -singlefile the picture is named keypage.png, without a page number. It is made to
        // be looked at, and nothing here checks it.
        test::runTool({"pdftoppm", "-r", "100", "-png", "-singlefile", pdf.string(),
                       (out / "keypage").string()});
    }
}

} // namespace
} // namespace vantrel

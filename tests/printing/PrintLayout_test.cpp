// The printed sheets laid out as a reader sees them: the layout check itself on small pages
// written by hand, then every shipped template with a full log, in feet and in metres.
#include "printing/modPrintLogs.h"

#include "core/Strings.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "printing/PrintTestSupport.h"
#include "printing/TemplateFile.h"
#include "printing/pageitems/Legends.h"
#include "printing/surface/clsPrinterObject.h"
#include "support/PdfLayout.h"
#include "symbols/CombinedFiles.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/SymbolFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace vantrel {
namespace {

using namespace test::layout;

// A one-page PDF of 8.5 by 11 in with Helvetica as /F1 and `content` as the page's drawing.
std::filesystem::path handMadePdf(const std::filesystem::path& path, const std::string& content) {
    const std::vector<std::string> objects = {
        "<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Resources<</Font<</F1 5 0 R>>>>"
        "/Contents 4 0 R>>",
        "<</Length " + std::to_string(content.size()) + ">>stream\n" + content + "\nendstream",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"};
    test::writeFile(path, test::pdfOfObjects(objects));
    return path;
}

// A word at (x, y) in points from the bottom-left corner, as PDF content.
std::string word(double x, double y, const std::string& text, double size = 10) {
    std::ostringstream s;
    s << "BT /F1 " << size << " Tf " << x << " " << y << " Td (" << text << ") Tj ET\n";
    return s.str();
}

class LayoutCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // A check that cannot read the page must not pass it.
        ASSERT_TRUE(test::needTool("pdftotext") && test::needTool("mutool"))
            << "pdftotext and mutool are needed";
    }
    std::vector<std::string> faults(const std::string& content, const LayoutRules& rules = {}) {
        const auto pdf = handMadePdf(dir / "page.pdf", content);
        return layoutFaults(readPageLayout(pdf, 1), rules);
    }
    test::ScratchDir dir;
};

TEST_F(LayoutCheck, FindsWhatOverlapsAndPassesWhatDoesNot) {
    struct Case {
        const char* what;
        std::string content;
        const char* fault; // a part of the one fault expected, or "" for a clean page
    } cases[] = {
        {"words side by side and lines between them",
         word(100, 700, "Depth") + word(140, 700, "feet") + word(100, 688, "second line") +
             "0.5 w 95 698 m 95 720 l S 90 684 m 200 684 l S\n",
         ""},
        {"an underlined title", word(100, 600, "TITLE") + "0.5 w 100 598.8 m 134 598.8 l S\n", ""},
        {"an underline through the descent",
         word(100, 640, "gap") + "0.5 w 100 639 m 120 639 l S\n", "is struck by a line"},
        {"a rule 2 pt above the baseline", word(100, 560, "ruled") + "0.5 w 95 562 m 140 562 l S\n",
         "is struck by a line"},
        {"a rule through the tops of capitals",
         word(100, 530, "CAPS") + "0.5 w 95 536.8 m 140 536.8 l S\n", "is struck by a line"},
        {"a word on a fill", word(100, 460, "FILLED") + "0.8 g 98 455 50 14 re f 0 g\n",
         "lies on a fill"},
        {"a word on a pattern's fill beside it",
         word(100, 430, "CLEAR") + "0.8 g 150 425 50 14 re f 0 g\n", ""},
        {"a grid line hidden under a white label",
         "0.5 w 90 362 m 200 362 l S 1 g 98 357 40 12 re f 0 g\n" + word(100, 360, "LABEL"), ""},
        {"a grid line drawn over a white label",
         "1 g 98 337 40 12 re f 0 g 0.5 w 90 342 m 200 342 l S\n" + word(100, 340, "LABEL"),
         "is struck by a line"},
        {"a word under the floor size", word(100, 250, "50/1\"", 2.5), "is set at 2.5 pt"},
        {"a word at the floor size", word(100, 230, "50/1\"", 4), ""},
        {"a rule through a label", word(100, 500, "30") + "0.5 w 90 503 m 130 503 l S\n",
         "word \"30\" ("},
        {"a column rule through a word",
         word(100, 400, "SANDSTONE") + "0.5 w 120 390 m 120 420 l S\n", "\"SANDSTONE\""},
        {"a bar filled in place of a rule", word(100, 300, "FILL") + "105 302 40 0.7 re f\n",
         "is struck by a line"},
        {"two words on one another", word(100, 200, "AC") + word(104, 203, "FILL"), "word \"AC\""},
        {"a word running off the page", word(590, 100, "REMARKS"), "runs outside the page"},
        {"a line running off the page", "0.5 w 500 50 m 700 50 l S\n", "runs outside the page"},
        {"a line clipped to the page", "q 0 0 612 792 re W n 0.5 w 500 50 m 700 50 l S Q\n", ""},
        {"a white cover beyond the page", "1 g -10 -10 700 900 re f 0 g\n", ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = faults(c.content);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << ::testing::PrintToString(found);
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.what << ": " << ::testing::PrintToString(found);
        EXPECT_NE(found[0].find(c.fault), std::string::npos) << c.what << ": " << found[0];
    }
}

TEST_F(LayoutCheck, RegionsKeepTheirContentsAndItemsKeepApart) {
    LayoutRules rules;
    // A plot area of 2 by 2 in from (1, 1) in.
    rules.regions.push_back({"the plot area", {1, 1, 3, 3}});
    // A section line from inside the plot to past its right side; a label wholly inside; the
    // plot's own frame on its border.
    const std::string plot = "0.5 w 72 576 144 144 re S\n" + word(100, 650, "B-1");
    EXPECT_TRUE(faults(plot, rules).empty()) << ::testing::PrintToString(faults(plot, rules));
    const std::vector<std::string> out = faults(plot + "0.5 w 150 650 m 260 650 l S\n", rules);
    ASSERT_EQ(out.size(), 1u) << ::testing::PrintToString(out);
    EXPECT_NE(out[0].find("a line x 2.083-3.611"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("runs out of the plot area"), std::string::npos) << out[0];
    // The same line cut at the plot's side by a clip stays inside.
    EXPECT_TRUE(faults(plot + "q 72 576 144 144 re W n 150 650 m 260 650 l S Q\n", rules).empty());

    rules.regions.clear();
    rules.items = {{"the column area", {0.5, 3.5, 8, 10.2}},
                   {"the legend", {0.6, 10, 7.9, 10.6}},
                   {"the logo", {0.6, 10.65, 1.6, 10.9}}};
    const std::vector<std::string> items = faults("", rules);
    ASSERT_EQ(items.size(), 1u) << ::testing::PrintToString(items);
    EXPECT_EQ(items[0], "page 1: the column area x 0.500-8.000, y 3.500-10.200 in overlaps "
                        "the legend x 0.600-7.900, y 10.000-10.600 in");
}

// The full log (every column, water, samples with lab values, a picture, a well with double
// casing, slots and backfill) printed through a template: key page, sheet 1 and sheet 2.
// The text with every run of blanks and line breaks made one blank.
std::string oneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

class FullLogSheets : public test::PrintTest {
protected:
    void SetUp() override {
        // The program folder seeded from the shipped resources, symbols and patterns.
        setenv("VANTREL_DATA", test::sourceRoot().c_str(), 1);
        PrintTest::SetUp();
        ASSERT_TRUE(test::needTool("pdftotext") && test::needTool("mutool"))
            << "pdftotext and mutool are needed";
        // The end-of-job list of a print, when there is one, is answered.
        for (int i = 0; i < 12; ++i)
            messages.answer(ui::MessageAnswer::Ok);
        // The program folder's combined symbol files, as start-up builds them.
        ASSERT_TRUE(symbols::buildCombinedFiles().ok);
        symbols::SymbolCache::clear();
        symbols::PatternCache::clear();
    }
    void TearDown() override {
        modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
        PrintTest::TearDown();
        unsetenv("VANTREL_DATA");
        symbols::SymbolCache::clear();
        symbols::PatternCache::clear();
    }
    // The log of the fixture printed in its own output units: feet, or metres when `metric`.
    std::filesystem::path print(const std::filesystem::path& templ, const std::string& name,
                                bool metric = false, const char* fixture = "full_log.vtl") {
        const std::filesystem::path picture = dir / "core photo.bmp";
        test::writeBmp(picture, 60, 40);
        std::string text = test::readFile(test::fixture(fixture));
        if (const size_t at = text.find("PICTURE"); at != std::string::npos)
            text.replace(at, 7, picture.string());
        if (metric)
            text.replace(text.find("Output=\"ft/in\""), 14, "Output=\"m/cm\"");
        EXPECT_TRUE(log.loadString(text));
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        context.templateName = templ.stem().string();
        const std::filesystem::path out = dir / name;
        outcome = modPrintLogs::printLogs(context, templ.string(), out.string(), 3, std::nullopt);
        return out;
    }
    // Where the file and its sheets at 100 dpi stay to be looked at: build/printing-renders.
    static void keepRender(const std::filesystem::path& pdf, const std::string& name) {
        const std::filesystem::path renders =
            std::filesystem::path(VANTREL_BINARY_DIR) / "printing-renders";
        std::filesystem::create_directories(renders);
        std::error_code ec;
        std::filesystem::copy_file(pdf, renders / (name + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (test::needTool("pdftoppm"))
            test::runTool(
                {"pdftoppm", "-r", "100", "-png", pdf.string(), (renders / name).string()});
    }
    // A template's name as the name of its renders: "Boring-Log-Metric".
    static std::string renderName(const std::string& templateName) {
        std::string stem = std::filesystem::path(templateName).stem().string();
        for (char& c : stem)
            if (c == ' ')
                c = '-';
        return stem;
    }
    // What a log sheet is checked against: its column area keeps its contents, and the legends
    // keep apart from it. Every word of the sheet, the columns' own among them, is checked; a
    // queried boundary's own marks stand on the line between two layers' symbols.
    LayoutRules sheetRules(const PageLayout& page, const std::filesystem::path& templ, int sheet) {
        const Box columns = page.columnArea();
        EXPECT_FALSE(columns.empty()) << "sheet " << sheet;
        LayoutRules rules;
        rules.regions = {{"the column area", columns}};
        rules.items = legendBoxes(templ, std::min(sheet, 2));
        rules.items.push_back({"the column area", columns});
        rules.tolerance = 0.06;
        rules.wordsAllowedToTouch = {"?"};
        return rules;
    }
    // The boxes of a page's untyped symbol legends as the legend routine reaches them, drawn
    // alone with the same log.
    std::vector<Area> legendBoxes(const std::filesystem::path& templ, int sheet) {
        TemplateFile t;
        EXPECT_TRUE(t.load(templ.string()));
        const xml::Element page = t.page(sheet);
        std::vector<Area> out;
        for (int i = 0; i < page.childCount("symbollegend"); ++i) {
            const xml::Element block = page.child("symbollegend", i);
            if (!block.attribute("type").empty())
                continue;
            clsPrinterObject printer;
            printer.initPDF((dir / "legend.pdf").string());
            printer.pdf().BeginPage(0);
            printer.logFontSize = 6;
            const auto inches = [&](const char* key) {
                return printer.c_prnUnits(block.attribute(key), UnitInches);
            };
            const float bottom =
                modPrintLogs::drawSymbolLegend(printer, page, "", 0, test::datasetOf(log));
            printer.endDocument();
            out.push_back({"the legend \"" + block.attribute("title") + "\"",
                           {inches("x1"), inches("y1"), inches("x1") + inches("width"), bottom}});
            break; // one call draws every untyped block
        }
        return out;
    }

    test::ScratchDir dir;
    xml::Document log;
    ui::MessageScript messages;
    modPrintLogs::PrintOutcome outcome;
};

TEST_F(FullLogSheets, FullLogPrintsClearInFeetAndMetres) {
    for (const char* name : {"Boring Log.tpl", "Boring Log Metric.tpl", "Boring Log with Well.tpl"})
        for (const bool metric : {false, true}) {
            const std::string units = metric ? "metric" : "feet";
            modVantrel::setUnitSystems(modVantrel::unitsEnglish,
                                       metric ? modVantrel::unitsMetric : modVantrel::unitsEnglish);
            const auto templ = test::shippedTemplate(name);
            const std::string stem = renderName(name);
            const auto pdf = print(templ, stem + "-" + units + ".pdf", metric);
            SCOPED_TRACE(std::string(name) + ", " + units);
            ASSERT_TRUE(outcome.written);
            EXPECT_EQ(outcome.failures, 0);
            ASSERT_GE(test::pdfPages(pdf), 3); // the key page, sheet 1, sheet 2 and on
            const std::string total = metric ? "33.53 meters bgs" : "110 feet bgs";
            EXPECT_NE(test::pdfText(pdf, 2).find(total), std::string::npos) << total;
            test::expectCleanPdf(pdf);
            keepRender(pdf, stem + "-" + units);
            // The key block fills the column area by design: its words and rules are checked.
            EXPECT_TRUE(clearLayout(pdf, 1));
            for (int sheet : {1, 2}) {
                const PageLayout page = readPageLayout(pdf, sheet + 1);
                const std::vector<std::string> found =
                    layoutFaults(page, sheetRules(page, templ, sheet));
                EXPECT_TRUE(found.empty()) << "sheet " << sheet << ":\n"
                                           << ::testing::PrintToString(found);
            }
        }
    // Every sampler the log names is known to the shipped symbols.
    for (const ui::MessageRequest& m : messages.asked())
        EXPECT_EQ(m.text.find("undefined sampler"), std::string::npos) << m.text;
}

// The sheets a client reads, through every shipped template in feet and in metres: refusal
// samples of 18, 6, 3, 2 and 1 in, a description of 1,500 characters before a thin layer, thin
// layers across the sheet bottoms of both unit systems (10 and 30 ft, 10 and 30 m) and a well
// with a 2.5 ft stick-up and a 3 ft protector. No word under 4 pt, none crossed or overlapped,
// nothing outside its box; every entered value is on the sheets or named at the end of the job.
TEST_F(FullLogSheets, EveryEntryIsLegibleOrNamedInFeetAndMetres) {
    struct Entry {
        std::string what, value;
    };
    const auto entries = [&] {
        std::vector<Entry> out;
        const xml::Element dataset = test::datasetOf(log);
        for (xml::Element d = dataset.firstChild("Soil_Layers").firstChild("Data"); d;
             d = d.nextSibling()) {
            out.push_back({"material type", d.attribute("Soil_Type")});
            out.push_back({"layer consistency", d.attribute("Consistency")});
            const std::vector<std::string> words = Strings::split(d.attribute("Description"), " ");
            // The first words of a description, and its last ones: a cut rest is named.
            if (words.size() >= 2) {
                out.push_back({"description", words[0] + " " + words[1]});
                out.push_back({"description's end", words[words.size() - 2] + " " + words.back()});
            }
        }
        for (xml::Element d = dataset.firstChild("Samples").firstChild("Data"); d;
             d = d.nextSibling())
            for (const char* key : {"Number", "Blows", "Consistency"})
                out.push_back({std::string("sample ") + key, d.attribute(key)});
        return out;
    };
    for (const char* name : {"Boring Log.tpl", "Boring Log Metric.tpl", "Boring Log with Well.tpl"})
        for (const bool metric : {false, true}) {
            const std::string units = metric ? "metric" : "feet";
            SCOPED_TRACE(std::string(name) + ", " + units);
            modVantrel::setUnitSystems(modVantrel::unitsEnglish,
                                       metric ? modVantrel::unitsMetric : modVantrel::unitsEnglish);
            const auto templ = test::shippedTemplate(name);
            const std::string stem = "legible-" + renderName(name) + "-" + units;
            const auto pdf = print(templ, stem + ".pdf", metric, "sheets_a_client_reads.vtl");
            ASSERT_TRUE(outcome.written);
            EXPECT_EQ(outcome.failures, 0);
            test::expectCleanPdf(pdf);
            keepRender(pdf, stem);
            const int pages = test::pdfPages(pdf);
            EXPECT_TRUE(clearLayout(pdf, 1));
            std::string printed;
            for (int p = 1; p <= pages; ++p)
                printed += " " + test::pdfText(pdf, p);
            for (int sheet = 1; sheet < pages; ++sheet) {
                const PageLayout page = readPageLayout(pdf, sheet + 1);
                LayoutRules rules = sheetRules(page, templ, sheet);
                const std::vector<std::string> found = layoutFaults(page, rules);
                EXPECT_TRUE(found.empty()) << "sheet " << sheet << ":\n"
                                           << ::testing::PrintToString(found);
                // A refusal sample's number and blows at the column's own 6 pt.
                for (const Word& w : page.words) {
                    if (w.text.rfind("50/", 0) == 0 || w.text.rfind("S-", 0) == 0) {
                        EXPECT_NEAR(w.size, 6, 0.05) << w.text << " on sheet " << sheet;
                    }
                }
            }
            printed = oneLine(printed);
            std::string named;
            for (const std::string& line : outcome.leftOut)
                named += line + "\n";
            // A template without a consistency column shows no consistency.
            const bool consistency = printed.find("Consistency") != std::string::npos;
            for (const Entry& e : entries()) {
                if (Strings::trim(e.value).empty() ||
                    (!consistency && e.what.find("onsistency") != std::string::npos))
                    continue;
                EXPECT_TRUE(printed.find(e.value) != std::string::npos ||
                            named.find(e.value) != std::string::npos)
                    << e.what << " \"" << e.value << "\" is neither printed nor named:\n"
                    << named;
            }
        }
}

// A legend that a template puts over its columns is found: its box overlaps the column area and
// its words are struck by the column rules.
TEST_F(FullLogSheets, ALegendOverTheColumnsFails) {
    xml::Document t;
    ASSERT_TRUE(t.load(test::shippedTemplate("Boring Log with Well.tpl")));
    t.root().firstChild("firstpage").firstChild("symbollegend").setAttribute("y1", "6 in");
    const auto planted = dir / "planted.tpl";
    ASSERT_TRUE(t.save(planted));
    const auto pdf = print(planted, "planted.pdf");
    const PageLayout page = readPageLayout(pdf, 2);
    LayoutRules rules;
    const Box columns = page.columnArea();
    rules.items = legendBoxes(planted, 1);
    ASSERT_EQ(rules.items.size(), 1u);
    rules.items.push_back({"the column area", columns});
    const std::vector<std::string> found = layoutFaults(page, rules);
    std::string all;
    for (const std::string& f : found)
        all += f + "\n";
    EXPECT_NE(all.find("the legend \"WELL CONSTRUCTION\""), std::string::npos) << all;
    EXPECT_NE(all.find("overlaps the column area"), std::string::npos) << all;
    EXPECT_NE(all.find("is struck by a line"), std::string::npos) << all;
}

} // namespace
} // namespace vantrel

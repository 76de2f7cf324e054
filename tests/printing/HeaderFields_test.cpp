/*
 * Checks the header fields of a printed log twice over, first as text and then as words placed on
 * a page. The value tests put a small XML log and a unit pair into a print job and ask
 * headerFieldValue for one field by index. The print tests run printLogs with the shipped
 * template, read the words and their boxes back out of the PDF, and compare them with the
 * template's boxes in inches. Units are set before the job or the print that uses them, and the
 * override texts are filled in before print is called.
 */
#include "printing/HeaderFields.h"

#include "core/modVantrel.h"
#include "printing/PrintJob.h"
#include "printing/PrintTestSupport.h"
#include "printing/modPrintLogs.h"

#include "support/PdfLayout.h"

#include <gtest/gtest.h>

#include <regex>

namespace vantrel {
namespace {

using modPrintLogs::headerFieldValue;

// Needs no PDF: each call of valueOf builds its own document and job, so the cases of a table
// share nothing but the unit systems, which are set anew each time.
class HeaderValues : public test::PrintTest {
protected:
    // The value of a field for a log holding `extra` inside its Dataset.
    std::string valueOf(int index, const std::string& header, const std::string& extra,
                        const char* in = modVantrel::unitsEnglish,
                        const char* out = modVantrel::unitsEnglish) {
        xml::Document doc;
        // EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a string.
        EXPECT_TRUE(doc.loadString("<Document><Dataset><Header>" + header + "</Header>" + extra +
                                   "</Dataset></Document>"));
        // Must come before PrintUnits::current(), which takes no arguments and so can only see the
        // pair set here.
        modVantrel::setUnitSystems(in, out);
        PrintJob job;
        job.units = PrintUnits::current();
        job.context.dataset = doc.root().firstChild("Dataset");
        return headerFieldValue(job, index);
    }
};

// A number is converted together with the unit word after it and the other words stay: 140 lb x
// 0.4536 gives 63.5 kg, 30 in x 2.54 gives 76.2 cm. Equal systems still tidy the text, so a double
// blank becomes one and 12.346 becomes 12.35. For field 16, Auto="1" takes the depth from the
// layers' Bottom (25.5 x 0.3048 = 7.77) and is empty without layers, while Auto="0" keeps the
// typed 30 ft although the layers say 25.5.
TEST_F(HeaderValues, UnitsAreConvertedWordByWord) {
    const char* en = modVantrel::unitsEnglish;
    const char* si = modVantrel::unitsMetric;
    const std::string layers = "<Soil_Layers><Data Top=\"0\" Bottom=\"25.5\"/></Soil_Layers>";
    const std::string autoDepth = "<HeaderChecks><Depth Auto=\"1\"/></HeaderChecks>";
    const std::string typedDepth = "<HeaderChecks><Depth Auto=\"0\"/></HeaderChecks>";
    struct Case {
        int index;
        std::string stored, extra;
        const char *in, *out;
        std::string expected;
    } cases[] = {
        {18, "140 lb, 30 in drop", "", en, si, "63.5 kg, 76.2 cm drop"},
        {18, "140  lb, 30 in drop", "", en, en, "140 lb, 30 in drop"},
        {18, "", "", en, si, ""},
        {16, "", layers + autoDepth, en, en, "25.5 feet bgs"},
        {16, "", layers + autoDepth, en, si, "7.77 meters bgs"},
        // Metric in and out: the automatic text names metres, not feet.
        {16, "", layers + autoDepth, si, si, "25.5 meters bgs"},
        {16, "", autoDepth, en, en, ""},
        {16, "30 ft", layers + typedDepth, en, si, "9.14 m"},
        {16, "30 feet", layers + typedDepth, en, si, "9.14 meters"},
        {16, "12.346 ft", layers + typedDepth, en, en, "12.35 ft"},
    };
    for (const Case& c : cases) {
        // An empty stored text writes no Data row at all, so those cases test a missing field, not
        // one with an empty Value.
        const std::string header = c.stored.empty() ? ""
                                                    : "<Data Index=\"" + std::to_string(c.index) +
                                                          "\" Value=\"" + c.stored + "\"/>";
        EXPECT_EQ(valueOf(c.index, header, c.extra, c.in, c.out), c.expected)
            << c.index << " " << c.stored << " " << c.in << " -> " << c.out;
    }
}

// Field 13 gathers the sample types in log order, each once, after whatever is stored: a stored A
// with samples A and B gives "A, B". A "none" after other types is dropped, but one that comes
// first is kept. Without samples the text is "None", and Auto="0" leaves the typed text alone.
TEST_F(HeaderValues, SamplerListExtendsTheStoredText) {
    // An empty list still yields a Samples element, which makes it a different case from the empty
    // string, where the element is absent.
    auto samples = [](std::initializer_list<const char*> types) {
        std::string s = "<Samples>";
        for (const char* t : types)
            s += std::string("<Data Type=\"") + t + "\"/>";
        return s + "</Samples>";
    };
    struct Case {
        std::string stored, extra, expected;
    } cases[] = {
        {"", samples({"A", "B", "A", "none"}), "A, B"},
        {"A", samples({"A", "B"}), "A, B"},
        {"", samples({}), "None"},
        {"", "", "None"},
        {"", samples({"none", "B"}), "none, B"},
        {"Typed", samples({"A"}) + "<HeaderChecks><Sampler Auto=\"0\"/></HeaderChecks>", "Typed"},
    };
    for (const Case& c : cases) {
        const std::string header =
            c.stored.empty() ? "" : "<Data Index=\"13\" Value=\"" + c.stored + "\"/>";
        EXPECT_EQ(valueOf(13, header, c.extra), c.expected) << c.stored << " " << c.extra;
    }
}

// A word of pdftotext -bbox, in points from the page's top-left corner.
struct Word {
    // y grows downward, so y0 is the top edge and y1 the bottom one.
    double x0, y0, x1, y1;
    std::string text;
};

// Pages count from 1, and the same number is given as first and last to read just one. Words come
// in the tool's own order, and output without a match gives an empty list.
std::vector<Word> wordsOf(const std::filesystem::path& pdf, int page) {
    const auto r = test::runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l",
                                  std::to_string(page), pdf.string(), "-"});
    // Static, so the pattern is compiled once. Character entities in a word's text are not
    // decoded.
    static const std::regex word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                 "yMax=\"([\\d.]+)\">([^<]*)</word>");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4]), (*it)[5]});
    return words;
}

// Where the words of `phrase` stand in a row on the page; the box around them, or nothing.
std::optional<Word> find(const std::vector<Word>& words, const std::string& phrase) {
    std::vector<std::string> parts;
    std::istringstream in(phrase);
    for (std::string p; in >> p;)
        parts.push_back(p);
    // Written as a sum because words.size() - parts.size() would wrap around when the page has
    // fewer words than the phrase.
    for (size_t k = 0; k + parts.size() <= words.size(); ++k) {
        bool all = true;
        for (size_t j = 0; j < parts.size() && all; ++j)
            all = words[k + j].text == parts[j];
        if (!all)
            continue;
        // The left and top edges are the first word's; the loop moves only the right and bottom
        // ones.
        Word box = words[k];
        for (size_t j = 1; j < parts.size(); ++j) {
            box.x1 = std::max(box.x1, words[k + j].x1);
            box.y1 = std::max(box.y1, words[k + j].y1);
        }
        box.text = phrase;
        return box;
    }
    return std::nullopt;
}

class HeaderPrint : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("pdftotext"))
            return;
    }
    // Fill texts before calling. Each call replaces the log, the outcome and header.pdf, so read
    // what you need from one print before starting the next.
    std::filesystem::path print(const std::string& extra, int code,
                                std::optional<double> blank = std::nullopt,
                                const char* out = modVantrel::unitsEnglish, bool emptyLog = false) {
        log = test::makeLog(25.5, "102.4", extra);
        // Has to happen before datasetOf, so that the context gets the dataset of the bare log.
        if (emptyLog) {
            EXPECT_TRUE(log.loadString("<Document><Dataset><Header/></Dataset></Document>"));
        }
        modVantrel::setUnitSystems(modVantrel::unitsEnglish, out);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        context.headerTexts = texts;
        const std::filesystem::path pdf = dir / "header.pdf";
        outcome = modPrintLogs::printLogs(context, test::shippedTemplate().string(), pdf.string(),
                                          code, blank);
        return pdf;
    }
    // Whether the phrase stands inside the box given in inches of the page.
    static void expectInside(const std::vector<Word>& words, const std::string& phrase, double x0,
                             double y0, double x1, double y1) {
        // The ASSERT leaves only this helper, so the calling test goes on to its next phrase; it
        // also guards the dereferences below.
        const auto at = find(words, phrase);
        ASSERT_TRUE(at) << phrase;
        const double slack = 1.0; // points: glyph boxes stand a little outside the text box
        EXPECT_GE(at->x0, x0 * 72 - slack) << phrase;
        EXPECT_LE(at->x1, x1 * 72 + slack) << phrase;
        EXPECT_GE(at->y0, y0 * 72 - slack) << phrase;
        EXPECT_LE(at->y1, y1 * 72 + slack) << phrase;
    }

    test::ScratchDir dir;
    xml::Document log;
    // Header texts by field index, the same numbers headerFieldValue takes: 18 is the hammer text
    // in both fixtures.
    std::map<int, std::string> texts;
    modPrintLogs::PrintOutcome outcome;
};

// The headers section of the shipped template stands at (0.5 in, 1.4 in); its right column of
// fields starts 3.8 in into it, 3.6 in wide and 0.2 in high.
TEST_F(HeaderPrint, LabelsAndValuesStandInTheirBoxesInMetric) {
    texts[18] = "140 lb, 30 in drop";
    const auto pdf = print("<Samples><Data Type=\"A\"/><Data Type=\"B\"/></Samples>", 2,
                           std::nullopt, modVantrel::unitsMetric);
    EXPECT_EQ(outcome.failures, 0);
    const auto words = wordsOf(pdf, 1);
    // The box follows from the template: 0.5 + 3.8 = 4.3 in on the left, 4.3 + 3.6 = 7.9 in on the
    // right, and 0.2 in from top to bottom. Label and value share it.
    expectInside(words, "Hammer Data", 4.3, 2.65, 7.9, 2.85);
    expectInside(words, "63.5 kg, 76.2 cm drop", 4.3, 2.65, 7.9, 2.85);
    // No text is set for this field; the 25.5 given to makeLog comes out converted to metres.
    expectInside(words, "7.77 meters bgs", 4.3, 2.25, 7.9, 2.45);
    expectInside(words, "A, B", 4.3, 1.65, 7.9, 1.85);
    // Top section at (0.5 in, 0.5 in): the project on the left, the title centred over the page.
    expectInside(words, "Test Project", 0.6, 0.92, 4.2, 1.12);
    const auto title = find(words, "Log of Boring B-1");
    ASSERT_TRUE(title);
    // The centre is 4.25 in, or 306 pt, the middle of a page 8.5 in wide.
    EXPECT_NEAR((title->x0 + title->x1) / 2, (0.6 + 3.65) * 72, 2.0);
    // The label stands left of its value.
    EXPECT_LT(find(words, "Hammer Data")->x1, find(words, "63.5")->x0);
}

TEST_F(HeaderPrint, ALongValueShrinksUntilItEndsInsideTheBox) {
    texts[14] = "Northeast corner of the parking structure, about 120 feet east of the main gate "
                "beside the drainage swale and the old fence line";
    const auto pdf = print("", 2);
    const auto words = wordsOf(pdf, 1);
    // The first and last words of the value stand for the whole: if both lie within the box, no
    // end of it was cut off.
    const auto first = find(words, "Northeast");
    const auto last = find(words, "line");
    ASSERT_TRUE(first && last);
    EXPECT_LE(last->x1, 7.9 * 72 + 1.0);
    EXPECT_GE(first->y0, 1.85 * 72 - 1.0);
    EXPECT_LE(last->y1, 2.05 * 72 + 1.0);
    // Smaller than the field's 8 pt.
    EXPECT_LT(last->y1 - last->y0, 8.0);
}

// A value that would need less than the floor size is set at the floor, and what of it does not
// fit there is named at the end of the job.
TEST_F(HeaderPrint, AValueTooLongForTheFloorSizeIsCutAndNamed) {
    // 40 copies of 42 characters, 1680 in all, far more than a box 3.6 in wide can hold at 4 pt.
    std::string value;
    for (int k = 0; k < 40; ++k)
        value += "Northeast corner of the parking structure ";
    texts[14] = value;
    const auto pdf = print("", 2);
    // Read with the layout reader because pdftotext -bbox gives boxes but no font size.
    const test::layout::PageLayout page = test::layout::readPageLayout(pdf, 1);
    // Without this flag the test would pass on a page where the word is missing, as the size check
    // would never run.
    bool found = false;
    for (const test::layout::Word& w : page.words)
        if (w.text == "Northeast") {
            found = true;
            EXPECT_NEAR(w.size, 4, 0.05);
        }
    EXPECT_TRUE(found);
    bool named = false;
    // Both fragments must stand in the same line of the report.
    for (const std::string& line : outcome.leftOut)
        named |= line.find("the header field") != std::string::npos &&
                 line.find("does not fit and is not printed") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(outcome.leftOut);
}

TEST_F(HeaderPrint, BlankFormsAndTheKeyPage) {
    // Code 3 puts the key on page 1 and the sheet on page 2, whereas the prints with code 2 have
    // the log on page 1.
    const auto pdf = print("", 3, 50.0, modVantrel::unitsEnglish, true);
    EXPECT_EQ(outcome.failures, 0);
    const auto key = wordsOf(pdf, 1);
    EXPECT_TRUE(find(key, "Key to Log of Boring"));
    const auto sheet = wordsOf(pdf, 2);
    // find compares whole words, so the rule must be exactly 30 underscores long.
    EXPECT_TRUE(find(sheet, "Project " + std::string(30, '_')));
    EXPECT_TRUE(find(sheet, "Project Number " + std::string(30, '_')));
    EXPECT_TRUE(find(sheet, "Log of Boring " + std::string(6, '_')));
    // No sampler list is made up for a blank form.
    EXPECT_FALSE(find(sheet, "None"));
}

} // namespace
} // namespace vantrel

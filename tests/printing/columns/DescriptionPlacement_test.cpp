// Descriptions printed through the shipped templates where the sheets make them crowd: a long
// description running on past the next layers and onto the next sheet, and a thin layer across a
// sheet's bottom, in feet and in meters. Where each text stands is read back from the PDF.
#include "printing/modPrintLogs.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "platform/ui/Messages.h"
#include "printing/PrintSymbols.h"
#include "printing/PrintTestSupport.h"
#include "support/PdfLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace vantrel {
namespace {

// About 1,500 characters: twenty lines and more of the description column.
std::string longDescription() {
    std::string text = "Lean CLAY with sand, gray-brown, stiff to very stiff, moist,";
    while (text.size() < 1450)
        text += " with fine to coarse sand partings, scattered subrounded gravel, iron oxide "
                "staining and rootlets,";
    return text + " end of the long description";
}

class DescriptionPlacement : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("pdftotext"))
            return;
        files.useShipped();
    }
    std::filesystem::path print(const std::string& layers, const std::string& name,
                                const std::string& templ) {
        const std::string x = "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\">"
                              "<Header><Data Index=\"4\" Value=\"B-1\"/></Header>"
                              "<HeaderChecks><Depth Auto=\"1\"/></HeaderChecks><Soil_Layers>" +
                              layers + "</Soil_Layers><Samples/></Dataset></Document>";
        EXPECT_TRUE(doc.loadString(x));
        PrintContext context;
        context.dataset = test::datasetOf(doc);
        context.splash = false;
        const std::filesystem::path out = dir / name;
        for (int i = 0; i < 3; ++i)
            messages.answer(ui::MessageAnswer::Ok);
        outcome = modPrintLogs::printLogs(context, test::shippedTemplate(templ).string(),
                                          out.string(), 2);
        std::filesystem::copy_file(out, std::string(VANTREL_BINARY_DIR) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
        return out;
    }

    test::ScratchDir dir;
    test::PrintSymbolFiles files;
    xml::Document doc;
    modPrintLogs::PrintOutcome outcome;
    ui::MessageScript messages;
};

// Page y of a depth on a sheet, from two labels of its depth scale.
struct DepthScale {
    double at = 0, y = 0, perUnit = 0;
    double yOf(double depth) const { return y + (depth - at) * perUnit; }
};

DepthScale depthScale(const std::vector<test::PageWord>& words, const std::string& upper,
                      const std::string& lower) {
    const auto middle = [&](const std::string& label) {
        double y = 0;
        for (const test::PageWord& w : test::wordsNamed(words, label))
            if (w.xMin < 1.2) // the depth column, left of the descriptions
                y = (w.yMin + w.yMax) / 2;
        EXPECT_GT(y, 0) << "no depth label " << label;
        return y;
    };
    const double a = std::stod(upper), b = std::stod(lower);
    const double ya = middle(upper), yb = middle(lower);
    return {a, ya, (yb - ya) / (b - a)};
}

// The first word of a text on the page, in the description column (right of the USCS symbols).
std::optional<test::PageWord> descriptionWord(const std::vector<test::PageWord>& words,
                                              const std::string& text) {
    for (const test::PageWord& w : test::wordsNamed(words, text))
        if (w.xMin > 2.9)
            return w;
    return std::nullopt;
}

std::vector<std::string> namedAt(const modPrintLogs::PrintOutcome& outcome,
                                 const std::string& place) {
    std::vector<std::string> out;
    for (const std::string& line : outcome.leftOut)
        if (line.find(place) != std::string::npos)
            out.push_back(line);
    return out;
}

::testing::AssertionResult clearSheets(const std::filesystem::path& pdf) {
    test::layout::LayoutRules rules;
    rules.wordsAllowedToTouch = {"?"};
    for (int sheet = 1; sheet <= test::pdfPages(pdf); ++sheet)
        if (auto clear = test::layout::clearLayout(pdf, sheet, rules); !clear)
            return clear << " (sheet " << sheet << ")";
    return ::testing::AssertionSuccess();
}

// A long description from 18.5 ft runs on past the bottom of sheet 1 and is printed again on
// sheet 2, where a thin layer lies just below the sheet's top: the thin layer's text stands at
// its bracket and the next layer's at its depth, the repeated text is cut above them, and the
// job names only the part that neither sheet printed, as readable text.
TEST_F(DescriptionPlacement, ALongTextAboveIsCutWhereTheThinLayerBelowNeedsItsRoom) {
    const std::string layers =
        "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Silty SAND\"/>"
        "<Data Top=\"18.5\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"" +
        longDescription() +
        "\"/>"
        "<Data Top=\"31\" Type=\"Thin Layer (Bracket)\" Bottom=\"31.5\" Soil_Type=\"ML\""
        " Description=\"SILT seam, gray, wet\"/>"
        "<Data Top=\"34\" Type=\"Known (-----)\" Soil_Type=\"SP\" Description=\"Poorly graded "
        "SAND\"/>"
        "<Data Top=\"45\" Type=\"Bottom (-----)\" Description=\"Bottom of Boring at 45 feet\"/>";
    const auto pdf = print(layers, "description_long_feet.pdf", "Boring Log.tpl");
    ASSERT_TRUE(outcome.written);
    ASSERT_EQ(test::pdfPages(pdf), 2);
    EXPECT_TRUE(clearSheets(pdf));

    const std::vector<test::PageWord> words = test::pageWords(pdf.string(), 2);
    const DepthScale scale = depthScale(words, "35", "40");
    const auto silt = descriptionWord(words, "SILT"), sand = descriptionWord(words, "Poorly");
    ASSERT_TRUE(silt && sand);
    // beside the bracket from 31 to 31.5 ft, not under the long text
    EXPECT_NEAR((silt->yMin + silt->yMax) / 2, scale.yOf(31.25), 0.06);
    EXPECT_GT(sand->yMin, scale.yOf(34));
    EXPECT_LT(sand->yMin, scale.yOf(34) + 0.1);
    // the long text again, above the thin layer's
    const auto repeated = descriptionWord(words, "Lean");
    ASSERT_TRUE(repeated);
    EXPECT_LT(repeated->yMax, silt->yMin);
    // cut, it still ends with its mark, so that it does not read as a text of its own
    const std::string two = test::pdfText(pdf, 2);
    const size_t mark = two.find("(cont.)");
    ASSERT_NE(mark, std::string::npos) << two;
    EXPECT_LT(mark, two.find("SILT seam"));

    // Named once, at its own depth: the end that sheet 1 could not print either.
    const std::vector<std::string> named = namedAt(outcome, "MATERIAL DESCRIPTION at 18.5 ft");
    ASSERT_EQ(named.size(), 1u) << ::testing::PrintToString(outcome.leftOut);
    const std::string& line = named[0];
    EXPECT_EQ(line.find("(cont.)"), std::string::npos) << line;
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
    })) << "no control byte in the message";
    EXPECT_NE(line.find(" \"and rootlets"), std::string::npos) << line;
    EXPECT_NE(line.find("end of the long description\" does not fit"), std::string::npos);
    const std::string one = test::pdfText(pdf, 1);
    EXPECT_EQ(one.find("end of the long description"), std::string::npos);
    EXPECT_NE(one.find("Lean CLAY with sand"), std::string::npos);
}

// A description that sheet 1 cuts at its bottom and sheet 2 prints whole, "(cont.)", is not
// named: nothing of it is left out.
TEST_F(DescriptionPlacement, ATextThatTheNextSheetPrintsWholeIsNotNamed) {
    std::string text = longDescription();
    text.resize(900);
    text += " end";
    const std::string layers =
        "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Silty SAND\"/>"
        "<Data Top=\"25\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"" +
        text +
        "\"/>"
        "<Data Top=\"50\" Type=\"Bottom (-----)\" Description=\"Bottom of Boring at 50 feet\"/>";
    const auto pdf = print(layers, "description_cont_feet.pdf", "Boring Log.tpl");
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(test::pdfText(pdf, 1).find(" end"), std::string::npos) << "cut on sheet 1";
    EXPECT_NE(test::pdfText(pdf, 2).find("end (cont.)"), std::string::npos);
    EXPECT_TRUE(outcome.leftOut.empty()) << ::testing::PrintToString(outcome.leftOut);
}

// A thin layer across a sheet's bottom: on the first sheet its text stays above the bottom rule,
// beside the part of its bracket there; the next sheet shows the part below with its bracket and
// its text again, at the top of its depth area.
TEST_F(DescriptionPlacement, AThinLayerAcrossTheSheetBottomGoesOnOnTheNextSheet) {
    struct Case {
        const char* units;
        const char* templ;
        double top, bottom, sheetBottom;
        const char* firstLabel; // of the next sheet's depth scale
    };
    const Case cases[] = {
        {modVantrel::unitsEnglish, "Boring Log.tpl", 29.4, 30.8, 30, "30"},
        {modVantrel::unitsMetric, "Boring Log Metric.tpl", 9.75, 10.21, 10, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        modVantrel::setUnitSystems(c.units, c.units);
        const auto depth = [](double d) { return vb::formatGeneral(d); };
        const std::string layers =
            "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Silty SAND\"/>"
            "<Data Top=\"" +
            depth(c.top - 3) +
            "\" Type=\"Known (-----)\" Soil_Type=\"ML\" Description=\"SILTSTONE\"/>"
            "<Data Top=\"" +
            depth(c.top) + "\" Type=\"Thin Layer (Bracket)\" Bottom=\"" + depth(c.bottom) +
            "\" Soil_Type=\"SC\" Description=\"SANDSTONE, moderately weathered, gray\"/>"
            "<Data Top=\"" +
            depth(c.bottom) +
            "\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"SHALE, dark gray\"/>"
            "<Data Top=\"" +
            depth(c.sheetBottom + 6) + "\" Type=\"Bottom (-----)\" Description=\"end\"/>";
        const auto pdf =
            print(layers, std::string("description_across_") + c.units[0] + ".pdf", c.templ);
        ASSERT_TRUE(outcome.written);
        ASSERT_EQ(test::pdfPages(pdf), 2);
        EXPECT_TRUE(clearSheets(pdf));
        EXPECT_TRUE(outcome.leftOut.empty()) << ::testing::PrintToString(outcome.leftOut);

        const double sheetFoot = test::layout::readPageLayout(pdf, 1).columnArea().y2;
        const auto onFirst = descriptionWord(test::pageWords(pdf.string(), 1), "SANDSTONE,");
        ASSERT_TRUE(onFirst);
        EXPECT_LE(onFirst->yMax, sheetFoot) << "above the bottom rule";
        EXPECT_GE(onFirst->yMin, sheetFoot - 0.3) << "beside its bracket";

        const std::vector<test::PageWord> two = test::pageWords(pdf.string(), 2);
        const auto onSecond = descriptionWord(two, "SANDSTONE,");
        ASSERT_TRUE(onSecond) << "the thin layer's text on the next sheet";
        const std::vector<test::PageWord> label = test::wordsNamed(two, c.firstLabel);
        ASSERT_FALSE(label.empty());
        EXPECT_LT(onSecond->yMin, label.front().yMax) << "at the top of the depth area";
        // one line beside the short bracket: as many words as fit, and the mark
        EXPECT_NE(test::pdfText(pdf, 2).find("SANDSTONE, moderately"), std::string::npos);
        EXPECT_NE(test::pdfText(pdf, 2).find("(cont.)"), std::string::npos);
        const auto shale = descriptionWord(two, "SHALE,");
        ASSERT_TRUE(shale);
        EXPECT_GT(shale->yMin, onSecond->yMax);
    }
}

// A layer that runs a little onto the next sheet, where its material type has no room beside the
// next layer: sheet 1 printed it at the layer's depth, and nothing is named for the short part on
// sheet 2. A metric log printed in feet too, whose 9.22 m is just past the 30 ft sheet bottom.
TEST_F(DescriptionPlacement, AShortTextPrintedOnTheSheetBeforeIsNotNamedForTheNextSheet) {
    struct Case {
        const char* input;
        const char* spTop;
        const char* clTop;
        const char* bottom;
    };
    const Case cases[] = {
        {modVantrel::unitsEnglish, "10", "30.25", "40"},
        {modVantrel::unitsMetric, "3", "9.22", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        modVantrel::setUnitSystems(c.input, modVantrel::unitsEnglish);
        const std::string layers =
            "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Silty SAND\"/>"
            "<Data Top=\"" +
            std::string(c.spTop) +
            "\" Type=\"Known (-----)\" Soil_Type=\"SP\" Description=\"Poorly graded SAND\"/>"
            "<Data Top=\"" +
            c.clTop +
            "\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"Lean CLAY\"/>"
            "<Data Top=\"" +
            c.bottom + "\" Type=\"Bottom (-----)\" Description=\"end\"/>";
        const auto pdf = print(layers, std::string("description_short_") + c.input[0] + ".pdf",
                               "Boring Log.tpl");
        ASSERT_TRUE(outcome.written);
        ASSERT_EQ(test::pdfPages(pdf), 2);
        EXPECT_TRUE(clearSheets(pdf));
        const std::vector<test::PageWord> one = test::pageWords(pdf.string(), 1);
        EXPECT_FALSE(test::wordsNamed(one, "SP").empty()) << "printed on sheet 1";
        for (const std::string& line : outcome.leftOut)
            EXPECT_EQ(line.find("SP"), std::string::npos) << line;
    }
}

} // namespace
} // namespace vantrel

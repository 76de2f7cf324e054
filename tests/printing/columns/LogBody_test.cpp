// A whole log printed through the shipped template: the layers, samples and groundwater of a
// fixture log as they read in the PDF's text and stand in its render.
#include "printing/modPrintLogs.h"

#include "printing/columns/ColumnRenderers.h"
#include "printing/columns/clsColumn.h"

#include "core/Strings.h"
#include "platform/ui/Messages.h"
#include "printing/PrintSymbols.h"
#include "printing/PrintTestSupport.h"
#include "support/PdfLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vantrel {
namespace {

// Layers from 0 to 50 ft: sheet 1 of the shipped template covers 0 to 30 ft, sheet 2 30 to 65.
const char* kLayers =
    "<Soil_Layers>"
    "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM*\" Consistency=\"loose\""
    " Description=\"Silty SAND, brown, moist\"/>"
    "<Data Top=\"5\" Type=\"Minor Change (Arrow)\" Soil_Type=\"\" Description=\"becomes wet\"/>"
    "<Data Top=\"8\" Type=\"Thin Layer (Bracket)\" Bottom=\"9\" Soil_Type=\"CL\""
    " Description=\"clay seam\"/>"
    "<Data Top=\"12\" Type=\"Queried (--?--)\" Soil_Type=\"(CL)\" Description=\"Lean CLAY\"/>"
    "<Data Top=\"18\" Type=\"Inferred (-- --)\" Soil_Type=\"SM-ML\""
    " Description=\"Silty SAND and SILT, gray\"/>"
    "<Data Top=\"40\" Type=\"Tick\" Soil_Type=\"\" Description=\"gravel lens\"/>"
    "<Data Top=\"50\" Type=\"Bottom (-----)\" Soil_Type=\"\""
    " Description=\"Bottom of Boring at 50 feet bgs\"/>"
    "</Soil_Layers>";

const char* kSamples = "<Samples>"
                       "<Data Top=\"2\" Type=\"SPT\" Number=\"S-1\" Length=\"18\" Blows=\"4-6-8\"/>"
                       "<Data Top=\"12.5\" Type=\"XS\" Number=\"S-2\" Length=\"12\" Blows=\"2-3\"/>"
                       "<Data Top=\"20\" Type=\"XS\" Number=\"S-3\" Length=\"12\" Blows=\"5-5\""
                       " Style=\"Left 1/2\"/>"
                       "<Data Top=\"29\" Type=\"SPT\" Number=\"S-4\" Length=\"24\" Blows=\"9-12\"/>"
                       "</Samples>";

class LogBody : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("pdftotext"))
            return;
        files.useShipped();
    }
    std::filesystem::path print(const std::string& layers, const std::string& name,
                                const std::string& water = "12 feet ATD, 8 feet after 24 hours",
                                const std::string& samples = kSamples,
                                const std::string& templ = "Boring Log.tpl") {
        std::string x = "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\">"
                        "<Header><Data Index=\"4\" Value=\"B-1\"/><Data Index=\"8\" Value=\"" +
                        water +
                        "\"/><Data Index=\"16\" Value=\"50\"/><Data Index=\"17\" "
                        "Value=\"100\"/></Header><HeaderChecks><Depth Auto=\"1\"/></HeaderChecks>" +
                        layers + samples + "</Dataset></Document>";
        EXPECT_TRUE(doc.loadString(x));
        PrintContext context;
        context.dataset = test::datasetOf(doc);
        context.splash = false;
        const std::filesystem::path out = dir / name;
        outcome = modPrintLogs::printLogs(context, test::shippedTemplate(templ).string(),
                                          out.string(), 2);
        return out;
    }

    // No word of the sheet crosses a rule, a picture or another word, and nothing is drawn off
    // the page; the question marks of a queried boundary are the boundary's own line.
    static ::testing::AssertionResult clearSheet(const std::filesystem::path& pdf, int page) {
        test::layout::LayoutRules rules;
        rules.wordsAllowedToTouch = {"?"};
        return test::layout::clearLayout(pdf, page, rules);
    }

    test::ScratchDir dir;
    test::PrintSymbolFiles files;
    xml::Document doc;
    modPrintLogs::PrintOutcome outcome;
    ui::MessageScript messages;
};

TEST_F(LogBody, TextsOfLayersAndSamplesOnTheirSheets) {
    messages.answer(ui::MessageAnswer::Ok);
    const auto pdf = print(kLayers, "log.pdf");
    ASSERT_TRUE(outcome.written);
    test::expectCleanPdf(pdf);
    ASSERT_EQ(test::pdfPages(pdf), 2);
    // kept in the build tree, to be looked at
    std::filesystem::copy_file(pdf, std::string(VANTREL_BINARY_DIR) + "/print_log_body.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    for (int sheet = 1; sheet <= 2; ++sheet)
        EXPECT_TRUE(clearSheet(pdf, sheet)) << "sheet " << sheet;
    const std::string one = test::pdfText(pdf, 1), two = test::pdfText(pdf, 2);
    EXPECT_NE(one.find("Silty SAND, brown, moist"), std::string::npos) << one;
    EXPECT_NE(one.find("becomes wet"), std::string::npos);
    EXPECT_NE(one.find("clay seam"), std::string::npos);
    EXPECT_NE(one.find("Lean CLAY"), std::string::npos);
    // the material type without its mark; "(CL)" prints nothing
    EXPECT_NE(one.find(" SM "), std::string::npos) << one;
    EXPECT_EQ(one.find("SM*"), std::string::npos);
    EXPECT_EQ(one.find("(CL)"), std::string::npos);
    EXPECT_NE(one.find("SM-ML"), std::string::npos);
    // the layer from 18 to 40 ft goes on on sheet 2, its description printed again
    EXPECT_NE(two.find("Silty SAND and SILT, gray (cont.)"), std::string::npos) << two;
    EXPECT_EQ(one.find("(cont.)"), std::string::npos);
    EXPECT_NE(two.find("gravel lens"), std::string::npos);
    EXPECT_NE(two.find("Bottom of Boring at 50 feet bgs"), std::string::npos);
    // samples: ids and blow counts; the one across the sheets on both
    EXPECT_NE(one.find("S-1"), std::string::npos);
    EXPECT_NE(one.find("4-6-8"), std::string::npos);
    EXPECT_NE(one.find("S-4"), std::string::npos);
    EXPECT_NE(two.find("S-4"), std::string::npos);
    EXPECT_NE(two.find("9-12"), std::string::npos);
    // the undefined sampler, once for the job, for its first sample
    const auto& shown = messages.asked();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "There were undefined sampler types:\r\n12.5 ft/12.5 ft - XS\n"
                             "Please check and correct if necessary.");
}

TEST_F(LogBody, BottomOfBoringInMeters) {
    modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsMetric);
    const std::string layers = "<Soil_Layers>"
                               "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\""
                               " Description=\"Silty SAND\"/>"
                               "<Data Top=\"25\" Type=\"Bottom (-----)\""
                               " Description=\"Bottom of Boring at 25 feet bgs\"/>"
                               "</Soil_Layers>";
    messages.answer(ui::MessageAnswer::Ok);
    const auto pdf = print(layers, "metric.pdf");
    ASSERT_TRUE(outcome.written);
    const std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("Bottom of Boring at 7.62 meters bgs"), std::string::npos) << text;
}

// One mistyped value costs its own row only: the other layers and samples print, and the job's
// list names the row and the value.
TEST_F(LogBody, ABadValueLeavesOutItsRowAndNamesIt) {
    struct Case {
        const char* what;
        std::string from, to; // in kLayers or kSamples
        const char* missing;  // the text of the row left out
        const char* named;    // the line of the job's list
    };
    const std::vector<Case> cases = {
        {"layer top", "Top=\"12\" Type=\"Queried", "Top=\"14 ft\" Type=\"Queried", "Lean CLAY",
         "B-1: layer 4 is left out: its Top \"14 ft\" is not a number"},
        {"layer bottom", "Bottom=\"9\"", "Bottom=\"nine\"", "clay seam",
         "B-1: layer 3 is left out: its Bottom \"nine\" is not a number"},
        {"layer colour", "Description=\"Lean CLAY\"",
         "Description=\"Lean CLAY\" ColorOverride=\"reddish\"", "Lean CLAY",
         "B-1: layer 4 is left out: its colour \"reddish\" is not a colour"},
        {"sample depth", "Top=\"12.5\"", "Top=\"12,5\"", "S-2",
         "B-1: sample 2 is left out: its Top \"12,5\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string layers = kLayers;
        std::string samples = kSamples;
        if (layers.find(c.from) != std::string::npos)
            layers.replace(layers.find(c.from), c.from.size(), c.to);
        else
            samples.replace(samples.find(c.from), c.from.size(), c.to);
        ui::MessageScript script;
        for (int i = 0; i < 5; ++i)
            script.answer(ui::MessageAnswer::Ok);
        const auto pdf = print(layers, "bad.pdf", "12 feet ATD", samples);
        ASSERT_TRUE(outcome.written);
        const std::string text = test::pdfText(pdf);
        EXPECT_EQ(text.find(c.missing), std::string::npos) << text;
        for (const char* kept : {"Silty SAND, brown, moist", "becomes wet", "S-1", "4-6-8", "S-4"})
            EXPECT_NE(text.find(kept), std::string::npos) << kept;
        EXPECT_NE(std::find(outcome.leftOut.begin(), outcome.leftOut.end(), c.named),
                  outcome.leftOut.end())
            << (outcome.leftOut.empty() ? std::string("(nothing listed)") : outcome.leftOut[0]);
        // Said once, at the end of the job, with everything the job left out.
        bool told = false;
        for (const ui::MessageRequest& r : script.asked())
            told = told || (r.text.find(modPrintLogs::leftOutMessage) == 0 &&
                            r.text.find(c.named) != std::string::npos);
        EXPECT_TRUE(told);
    }
}

// A text that does not fit its place is named, with the log, the column and the depth; a long
// header caption in a box one line high keeps its words (its column widens), and its value
// still prints beside it.
TEST_F(LogBody, WhatDoesNotFitIsNamedAndAHeaderCaptionKeepsItsWords) {
    std::string layers = kLayers;
    const std::string seam = "Description=\"clay seam\"";
    std::string description = "clay seam:";
    for (int i = 0; i < 12; ++i)
        description += " gray, subrounded, with fine sand partings, moist, soft to medium stiff,";
    layers.replace(layers.find(seam), seam.size(), "Description=\"" + description + " end\"");
    messages.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    const auto pdf = print(layers, "cut.pdf");
    ASSERT_TRUE(outcome.written);
    bool named = false;
    for (const std::string& line : outcome.leftOut)
        named = named || (line.rfind("B-1: MATERIAL DESCRIPTION at 8 ft: \"", 0) == 0 &&
                          line.find("does not fit and is not printed") != std::string::npos);
    EXPECT_TRUE(named) << (outcome.leftOut.empty() ? "(nothing listed)" : outcome.leftOut[0]);
    const std::string text = test::pdfText(pdf, 1);
    EXPECT_NE(text.find("Groundwater Level and Date Measured 12 feet ATD"), std::string::npos)
        << text;
}

// With Output m/cm the dry density column is headed kN/m3, and its values are given in kN/m3
// (by the template's factors); a value that is no number cannot be, and is named instead.
TEST_F(LogBody, LaboratoryValuesInTheUnitOfTheirTitle) {
    modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsMetric);
    std::string samples = kSamples;
    const auto add = [&](const std::string& after, const std::string& values) {
        samples.insert(samples.find(after) + after.size(), " " + values);
    };
    add("Blows=\"4-6-8\"", "Lab1=\"21\" Lab2=\"98.4\"");
    add("Blows=\"2-3\"", "Lab2=\"104 pcf\" Lab7=\"NP\"");
    messages.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    const auto pdf = print(kLayers, "lab.pdf", "12 feet ATD", samples);
    ASSERT_TRUE(outcome.written);
    EXPECT_TRUE(clearSheet(pdf, 1));
    const std::string text = test::pdfText(pdf, 1);
    EXPECT_NE(text.find("15.5"), std::string::npos) << text; // 98.4 pcf
    EXPECT_EQ(text.find("98.4"), std::string::npos) << text;
    EXPECT_NE(text.find("21"), std::string::npos); // a moisture content stays as it is
    EXPECT_EQ(text.find("104"), std::string::npos);
    EXPECT_NE(std::find(outcome.leftOut.begin(), outcome.leftOut.end(),
                        "B-1: sample 2: its Dry Density, kN/m3 \"104 pcf\" is not a number and is "
                        "left out"),
              outcome.leftOut.end());

    clsColumn density;
    density.englishConvert = 1;
    density.metricConvert = 0.1571f;
    const PrintUnits metricIn = PrintUnits::forSystems("m/cm", "ft/in");
    const PrintUnits same = PrintUnits::forSystems("m/cm", "m/cm");
    EXPECT_EQ(modPrintLogs::labValueForOutput("15.5", density, metricIn), "98.7");
    EXPECT_EQ(modPrintLogs::labValueForOutput("15.5", density, same), "15.5");
    EXPECT_EQ(modPrintLogs::labValueForOutput("NP", density, metricIn), "NP");
    EXPECT_EQ(modPrintLogs::labValueForOutput(">120", density, metricIn), std::nullopt);
}

// With a well's offset of 2.5 ft the first sheet begins 2.5 ft above the ground for every column:
// depth 0 of the scale stands 2.5 ft below the column top (not a whole 2 or 3), and a sample's
// id stands at its depth on that scale.
TEST_F(LogBody, AFractionalLogOffsetMovesEveryColumnAlike) {
    const auto well = [](const char* offset) {
        return std::string("<Well_Completion OffsetDepth=\"") + offset +
               "\" chkDoubleCasing=\"0\"><Pipe1 Enabled=\"1\" Depth=\"20\" WellBox=\"0\""
               " EndCap=\"1\"/></Well_Completion>";
    };
    struct Marks {
        double y5 = 0, perFoot = 0, sample = 0;
    };
    const auto marks = [&](const char* offset) {
        messages.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
        const auto pdf = print(kLayers, std::string("offset") + offset + ".pdf", "12 feet ATD",
                               std::string(kSamples) + well(offset), "Boring Log with Well.tpl");
        EXPECT_TRUE(outcome.written);
        EXPECT_TRUE(clearSheet(pdf, 1)) << "offset " << offset;
        const std::vector<test::PageWord> words = test::pageWords(pdf.string(), 1);
        const auto middle = [&](const std::string& text) {
            const std::vector<test::PageWord> found = test::wordsNamed(words, text);
            EXPECT_FALSE(found.empty()) << text;
            return found.empty() ? 0.0 : (found.front().yMin + found.front().yMax) / 2;
        };
        Marks m;
        m.y5 = middle("5");
        m.perFoot = (middle("10") - m.y5) / 5;
        m.sample = middle("S-1");
        return m;
    };
    const Marks none = marks("0"), offset = marks("2.5");
    ASSERT_GT(none.perFoot, 0);
    // The column top, where depth 0 is without offset; with it, -2.5 ft is there (the sheet
    // then spans -2.5 to 28 ft, so its scale is a little finer).
    const double columnTop = none.y5 - 5 * none.perFoot;
    EXPECT_NEAR(offset.y5, columnTop + 7.5 * offset.perFoot, 0.01);
    // S-1 from 2 to 3.5 ft, its id in the middle of that interval, at 2.75 ft.
    for (const Marks& m : {none, offset})
        EXPECT_NEAR(m.sample, m.y5 - 2.25 * m.perFoot, 0.02);
}

// A metric sheet's thin top layers: the material types of pavement and fill stand each in its
// own layer's room in the USCS column, not over one another; one whose room is lower than a
// line at the floor size is named rather than drawn smaller.
TEST_F(LogBody, ThinLayersMaterialTypesDoNotOverprint) {
    modVantrel::setUnitSystems(modVantrel::unitsMetric, modVantrel::unitsMetric);
    const std::string layers = "<Soil_Layers>"
                               "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"AC\""
                               " Description=\"ASPHALT CONCRETE\"/>"
                               "<Data Top=\"0.1\" Type=\"Known (-----)\" Soil_Type=\"FILL\""
                               " Description=\"FILL, sandy gravel\"/>"
                               "<Data Top=\"0.4\" Type=\"Known (-----)\" Soil_Type=\"SM\""
                               " Description=\"Silty SAND\"/>"
                               "<Data Top=\"2\" Type=\"Known (-----)\" Soil_Type=\"GP\""
                               " Description=\"GRAVEL\"/>"
                               "<Data Top=\"2\" Type=\"Known (-----)\" Soil_Type=\"SP\""
                               " Description=\"SAND\"/>"
                               "</Soil_Layers>";
    messages.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    const auto pdf = print(layers, "thin.pdf", "3 m ATD", "<Samples/>", "Boring Log Metric.tpl");
    ASSERT_TRUE(outcome.written);
    std::filesystem::copy_file(pdf, std::string(VANTREL_BINARY_DIR) + "/print_thin_layers.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(clearSheet(pdf, 1));
    const std::vector<test::PageWord> words = test::pageWords(pdf.string(), 1);
    const std::vector<test::PageWord> ac = test::wordsNamed(words, "AC"),
                                      fill = test::wordsNamed(words, "FILL");
    // 0.1 m of 10 m over 7.39 in: under a 4 pt line once clear of both boundaries.
    EXPECT_TRUE(ac.empty());
    EXPECT_NE(std::find(outcome.leftOut.begin(), outcome.leftOut.end(),
                        "B-1: USCS Symbol at 0 m: \"AC\" does not fit and is not printed"),
              outcome.leftOut.end())
        << ::testing::PrintToString(outcome.leftOut);
    ASSERT_EQ(fill.size(), 1u);
    // Two layers at one depth: the first has no room for its material type, which is named.
    EXPECT_TRUE(test::wordsNamed(words, "GP").empty());
    EXPECT_EQ(test::wordsNamed(words, "SP").size(), 1u);
    EXPECT_NE(std::find(outcome.leftOut.begin(), outcome.leftOut.end(),
                        "B-1: USCS Symbol at 2 m: \"GP\" does not fit and is not printed"),
              outcome.leftOut.end());
}

} // namespace
} // namespace vantrel

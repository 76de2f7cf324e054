// A whole log printed through the shipped template: the layers, samples and groundwater of a
// fixture log as they read in the PDF's text and stand in its render.
#include "printing/modPrintLogs.h"

#include "core/Strings.h"
#include "platform/ui/Messages.h"
#include "printing/PrintSymbols.h"
#include "printing/PrintTestSupport.h"

#include <gtest/gtest.h>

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
        if (!test::haveTool("pdftotext"))
            GTEST_SKIP() << "poppler's tools are not installed";
        files.useShipped();
    }
    std::filesystem::path print(const std::string& layers, const std::string& name,
                                const std::string& water = "12 feet ATD, 8 feet after 24 hours") {
        std::string x = "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\">"
                        "<Header><Data Index=\"4\" Value=\"B-1\"/><Data Index=\"8\" Value=\"" +
                        water +
                        "\"/><Data Index=\"16\" Value=\"50\"/><Data Index=\"17\" "
                        "Value=\"100\"/></Header><HeaderChecks><Depth Auto=\"1\"/></HeaderChecks>" +
                        layers + kSamples + "</Dataset></Document>";
        EXPECT_TRUE(doc.loadString(x));
        PrintContext context;
        context.dataset = test::datasetOf(doc);
        context.splash = false;
        const std::filesystem::path out = dir / name;
        outcome =
            modPrintLogs::printLogs(context, test::shippedTemplate().string(), out.string(), 2);
        return out;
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

} // namespace
} // namespace vantrel

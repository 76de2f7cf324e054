#include "printing/PrintTestSupport.h"
#include "printing/modPrintLogs.h"

#include <gtest/gtest.h>

#include <regex>

namespace vantrel {
namespace {

class ImagesColumn : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::haveTool("mutool") || !test::haveTool("pdfimages"))
            GTEST_SKIP() << "mutool or poppler's tools are not installed";
        test::writeBmp(dir / "core.bmp", 200, 100);
    }
    std::filesystem::path print(const std::string& images) {
        log = test::makeLog(100, "102.4", "<Images>" + images + "</Images>");
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        const std::filesystem::path pdf = dir / "images.pdf";
        outcome =
            modPrintLogs::printLogs(context, test::shippedTemplate().string(), pdf.string(), 2);
        return pdf;
    }
    std::string image(const std::string& attributes) {
        return "<Data Filename=\"" + (dir / "core.bmp").string() + "\" " + attributes + "/>";
    }
    // Each placed image of a page: width, height, left and top in inches.
    static std::vector<std::array<double, 4>> placed(const std::filesystem::path& pdf, int page) {
        const auto trace =
            test::runTool({"mutool", "trace", pdf.string(), std::to_string(page)}).out;
        static const std::regex fill(
            "<fill_image[^>]*transform=\"([-\\d.]+) -?0 -?0 ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)\"");
        std::vector<std::array<double, 4>> out;
        for (auto it = std::sregex_iterator(trace.begin(), trace.end(), fill);
             it != std::sregex_iterator(); ++it) {
            const double w = std::stod((*it)[1]) / 72, h = std::stod((*it)[2]) / 72;
            const double x = std::stod((*it)[3]) / 72, y = std::stod((*it)[4]) / 72;
            out.push_back({w, std::fabs(h), x, h > 0 ? y : y + h});
        }
        return out;
    }

    test::ScratchDir dir;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
};

TEST_F(ImagesColumn, APictureSpansItsDepthsInItsColumnKeepingItsShape) {
    const auto pdf = print(
        image("Top=\"5\" Height=\"4\" Justify=\"Left\"") +
        image("Top=\"10\" Height=\"80\" Justify=\"right\"") + image("Top=\"20\" Height=\"0\"") +
        image("Top=\"20\" Height=\"5\" Column=\"Laboratory 9\"") +
        "<Data Top=\"20\" Height=\"5\" Filename=\"" + (dir / "none.bmp").string() + "\"/>");
    EXPECT_EQ(outcome.failures, 0);
    const auto onFirst = placed(pdf, 1);
    ASSERT_EQ(onFirst.size(), 2u);
    // Twice as wide as tall; the left one 0.1 in inside the column, the tall one held to the
    // column's width less its margins, its right edge 0.1 in inside.
    const auto& left = onFirst[0];
    const auto& wide = onFirst[1];
    EXPECT_NEAR(left[0], 2 * left[1], 0.01);
    EXPECT_NEAR(wide[0], 2 * wide[1], 0.01);
    EXPECT_GT(wide[0], left[0]);
    // The wide one fills the column between its margins, so both start at the left margin.
    EXPECT_NEAR(left[2], wide[2], 0.01);
    EXPECT_LT(left[3], wide[3]);
    EXPECT_TRUE(placed(pdf, 2).empty());
    test::expectCleanPdf(pdf);
}

} // namespace
} // namespace vantrel

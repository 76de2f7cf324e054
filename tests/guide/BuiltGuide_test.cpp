// The guide the build made from guide/guide.md: what a reader and the tools see in it.
#include "guide/GuideSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace vantrel::guide {
namespace {

namespace fs = std::filesystem;

TEST(BuiltGuide, HoldsEveryHeadingInItsTextAndOutlineAndItsPictures) {
    for (const char* tool : {"qpdf", "pdftotext", "mutool", "pdfimages"})
        if (!test::needTool(tool))
            return;
    const fs::path pdf = fs::path(VANTREL_BINARY_DIR) / "app/guide.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << "build the target guide first";
    const Source source = parse(test::readFile(test::sourceRoot() / "guide/guide.md"));

    EXPECT_EQ(test::pdfComplaints(pdf), "");

    const std::string text = test::runTool({"pdftotext", pdf.string(), "-"}).out;
    const std::string outline = test::runTool({"mutool", "show", pdf.string(), "outline"}).out;
    int pictures = 0;
    for (const Block& block : source.blocks) {
        if (block.kind == Block::Kind::Picture && fs::path(block.picture).extension() == ".bmp")
            ++pictures;
        if (block.kind != Block::Kind::Chapter && block.kind != Block::Kind::Topic)
            continue;
        EXPECT_NE(text.find(block.text), std::string::npos) << block.text;
        EXPECT_NE(outline.find(block.text), std::string::npos) << block.text;
    }
    // One image object for each grab: the header of the list takes two lines.
    const std::string images = test::runTool({"pdfimages", "-list", pdf.string()}).out;
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), pictures + 2) << images;
}

// The guide as two builds make it: its pictures taken anew, then set. A build's clock is in
// neither: the dates are those of the sources (their newest modification), or SOURCE_DATE_EPOCH
// when it is set, in UTC.
class GuideBuilds : public ::testing::Test {
protected:
    GuideBuilds() {
        // The sources with known modification times: the text, and the example the pictures
        // are taken from.
        fs::copy_file(test::sourceRoot() / "guide/guide.md", dir / "guide.md");
        fs::copy_file(test::sourceRoot() / "guide/example/Riverside.vtl", dir / "Riverside.vtl");
        const auto at = [](std::time_t t) {
            return fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(t));
        };
        fs::last_write_time(dir / "guide.md", at(1767225600));      // 2026-01-01 00:00:00
        fs::last_write_time(dir / "Riverside.vtl", at(1767312000)); // 2026-01-02 00:00:00
    }
    // One build: the pictures into a folder of its own, then the guide; the tool's output.
    test::ToolResult build(const std::string& name, const std::string& epoch = {}) {
        const fs::path pictures = dir / (name + "-pictures");
        const test::ToolResult shots = test::runTool(
            {(test::sourceRoot() / "scripts/guide-pictures").string(), VANTREL_GUIDE_SHOTS,
             (dir / "Riverside.vtl").string(), pictures.string()});
        EXPECT_EQ(shots.exitCode, 0) << shots.out;
        std::vector<std::string> argv{"env"};
        argv.push_back(epoch.empty() ? "-u" : "SOURCE_DATE_EPOCH=" + epoch);
        if (epoch.empty())
            argv.push_back("SOURCE_DATE_EPOCH");
        argv.insert(argv.end(), {VANTREL_MAKE_GUIDE, "--date-from",
                                 (dir / "Riverside.vtl").string(), (dir / "guide.md").string(),
                                 pictures.string(), (dir / (name + ".pdf")).string()});
        const std::string fonts = VANTREL_GUIDE_FONTS;
        const size_t bar = fonts.find('|');
        if (bar != 0 && bar + 1 < fonts.size()) {
            argv.push_back(fonts.substr(0, bar));
            argv.push_back(fonts.substr(bar + 1));
        }
        return test::runTool(argv);
    }
    std::string guide(const std::string& name) const {
        return test::readFile(dir / (name + ".pdf"));
    }

    test::ScratchDir dir;
};

TEST_F(GuideBuilds, TwoBuildsGiveTheSameBytesDatedByTheNewestSource) {
    ASSERT_EQ(build("first").exitCode, 0);
    ASSERT_EQ(build("second").exitCode, 0);
    const std::string first = guide("first");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == guide("second")) << "the two builds differ";
    EXPECT_NE(first.find("/CreationDate (D:20260102000000+00'00')"), std::string::npos);
    EXPECT_EQ(test::pdfComplaints(dir / "first.pdf"), "");
}

TEST_F(GuideBuilds, SourceDateEpochSetsTheDateAndAMalformedOneStopsTheBuild) {
    ASSERT_EQ(build("epoch", "1700000000").exitCode, 0);
    EXPECT_NE(guide("epoch").find("/CreationDate (D:20231114221320+00'00')"), std::string::npos);
    const test::ToolResult wrong = build("wrong", "yesterday");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.out.find("SOURCE_DATE_EPOCH"), std::string::npos) << wrong.out;
    EXPECT_FALSE(fs::exists(dir / "wrong.pdf"));
}

} // namespace
} // namespace vantrel::guide

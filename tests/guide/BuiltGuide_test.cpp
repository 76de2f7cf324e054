// The guide the build made from guide/guide.md: what a reader and the tools see in it.
#include "guide/GuideSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace vantrel::guide {
namespace {

namespace fs = std::filesystem;

TEST(BuiltGuide, HoldsEveryHeadingInItsTextAndOutlineAndItsPictures) {
    for (const char* tool : {"qpdf", "pdftotext", "mutool", "pdfimages"})
        if (!test::haveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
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

} // namespace
} // namespace vantrel::guide

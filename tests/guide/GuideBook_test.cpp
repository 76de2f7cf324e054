/*
 * Sets small guides made in memory into PDF files and judges them from outside, by what pdftotext,
 * mutool, pdfimages and the PDF checks find in them. The fixture gives each test its own scratch
 * folder with one valid picture, and the tests pass parsed text and that folder to writeBook. One
 * test compares the returned page numbers and labels with the pages themselves. The other feeds in
 * pictures that must be refused and looks at what is left on disk.
 */
#include "guide/GuideBook.h"
#include "guide/GuideSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::guide {
namespace {

namespace fs = std::filesystem;

// A 24-bit BMP of w x h pixels in two colours, bottom-up as the format stores it.
std::string bmp(int w, int h) {
    // BMP rows are padded to a multiple of four bytes. 480 pixels take 1440 bytes and need no
    // padding; 5 pixels take 15 and become 16.
    const int row = (w * 3 + 3) / 4 * 4;
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. A 480 x
    // 300 picture has 432000 bytes of pixels and 432054 in all.
    const uint32_t dataSize = static_cast<uint32_t>(row * h), fileSize = 54 + dataSize;
    std::string out;
    // Writes the low byte first, as BMP requires, whatever the byte order of the machine: 54 in
    // four bytes is 36 00 00 00 in hexadecimal.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    out += "BM";
    put(fileSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(w), 4);
    put(static_cast<uint32_t>(h), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(dataSize, 4);
    // The two resolutions are in pixels per metre; 2835 is about 72 pixels per inch.
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < h; ++y) {
        // A pixel is stored as blue, green, red, so the left half is the colour C08040 and the
        // right half is white.
        for (int x = 0; x < w; ++x)
            out += (x < w / 2) ? std::string("\x40\x80\xC0", 3) : std::string("\xFF\xFF\xFF", 3);
        out.append(static_cast<size_t>(row - w * 3), '\0');
    }
    return out;
}

// The words are numbered and the end is marked, so a test can tell that both the start and the
// very last word of a long flow reached the PDF.
std::string words(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "sand" + std::to_string(i) + " ";
    return text + "ENDOFFLOW";
}

bool needTools() {
    for (const char* tool : {"qpdf", "pdftotext", "mutool", "pdfimages"})
        if (!test::needTool(tool))
            return false;
    return true;
}

class GuideBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!needTools())
            return;
        fs::create_directories(dir_ / "pictures");
        test::writeFile(dir_ / "pictures/window.bmp", bmp(480, 300));
    }
    BookOptions options() const {
        BookOptions o;
        o.picturesFolder = dir_ / "pictures";
        return o;
    }
    // Page numbers count the sheets of the PDF from 1, as pdftotext does. With first left at 0 no
    // range is passed and the whole document is read.
    std::string text(int first = 0, int last = 0) const {
        std::vector<std::string> argv = {"pdftotext"};
        if (first > 0)
            argv.insert(argv.end(), {"-f", std::to_string(first), "-l", std::to_string(last)});
        argv.insert(argv.end(), {pdf_.string(), "-"});
        return test::runTool(argv).out;
    }
    std::string show(const std::string& what) const {
        return test::runTool({"mutool", "show", pdf_.string(), what}).out;
    }
    test::ScratchDir dir_;
    // Built from dir_, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    fs::path pdf_ = dir_ / "guide.pdf";
};

TEST_F(GuideBookTest, ContentsBookmarksLabelsAndPicturesAreWhereTheTextIs) {
    const Source source = parse("% Field Guide\n"
                                "%% For the tests\n"
                                "# First chapter\n"
                                "Short text.\n"
                                "## A topic\n"
                                "- an item\n"
                                "1. a step\n"
                                "> a note\n"
                                "![A window](window.bmp)\n"
                                "# Second chapter\n" +
                                words(1500) +
                                "\n"
                                "## Last topic\n"
                                "Closing words.\n");
    // The 1500 words in the second chapter are there to force page breaks between its heading and
    // the last topic.
    const BookResult result = writeBook(source, options(), pdf_);

    EXPECT_EQ(test::pdfComplaints(pdf_), "");
    EXPECT_EQ(test::pdfPages(pdf_), result.pages);

    // The long chapter runs over pages and loses nothing.
    const std::string all = text();
    for (const char* expected : {"Field Guide", "Contents", "First chapter", "A topic", "an item",
                                 "a step", "a note", "A window", "Second chapter", "sand0",
                                 "sand1499", "ENDOFFLOW", "Last topic", "Closing words."})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;

    // Each contents entry names the page its heading is on.
    ASSERT_EQ(result.contents.size(), 4u);
    // The label is the page number as printed, while page counts sheets from the front of the
    // file. The two differ because the contents come before the first chapter.
    EXPECT_EQ(result.contents[0].label, "1");
    EXPECT_EQ(result.contents[1].page, result.contents[0].page); // the topic follows at once
    // Entries follow the source, so 2 is the second chapter and 3 its last topic. The topic must
    // be at least two pages further on, which shows that the long paragraph really crossed pages.
    EXPECT_GT(result.contents[3].page, result.contents[2].page + 1);
    // Only the first sheet is searched for titles and labels, so the title and the whole contents
    // list have to fit on it.
    const std::string front = text(1, 1);
    for (const ContentsEntry& entry : result.contents) {
        EXPECT_NE(text(entry.page, entry.page).find(entry.title), std::string::npos) << entry.title;
        EXPECT_NE(front.find(entry.title), std::string::npos) << entry.title;
        EXPECT_NE(front.find(entry.label), std::string::npos) << entry.title;
    }

    const std::string outline = test::runTool({"mutool", "show", pdf_.string(), "outline"}).out;
    for (const char* title : {"Contents", "First chapter", "A topic", "Second chapter"})
        EXPECT_NE(outline.find(title), std::string::npos) << outline;
    // In PDF page labels /r is lower-case roman and /D is decimal: the front matter and the
    // chapters are numbered separately.
    EXPECT_NE(show("trailer/Root/PageLabels").find("/S /r"), std::string::npos);
    EXPECT_NE(show("trailer/Root/PageLabels").find("/S /D"), std::string::npos);
    EXPECT_NE(show("trailer/Root/Dests").find("contents"), std::string::npos);

    const std::string images = test::runTool({"pdfimages", "-list", pdf_.string()}).out;
    // Width and height stand in the columns of the pdfimages list, so the match depends on its
    // spacing. It shows that the picture kept its full pixel size.
    EXPECT_NE(images.find("480   300"), std::string::npos) << images;
}

TEST_F(GuideBookTest, APictureThatCannotBeReadStopsTheBuildAndKeepsTheOldGuide) {
    // Stands in the place of an earlier guide; its text must be unchanged after each refused
    // picture.
    test::writeFile(pdf_, "the guide of before");
    test::writeFile(dir_ / "pictures/broken.bmp", "BM not a picture");
    // Its header is whole, its pixels are cut short.
    test::writeFile(dir_ / "pictures/cut.bmp", bmp(480, 300).substr(0, 1000));
    // Neither missing.bmp nor notes.txt is written to the folder; broken.bmp has only the first
    // two letters right, and cut.bmp ends after 1000 of its 432054 bytes.
    for (const char* picture : {"missing.bmp", "broken.bmp", "cut.bmp", "notes.txt"}) {
        const Source source = parse(std::string("% G\n# A\ntext\n\n![c](") + picture + ")\n");
        try {
            writeBook(source, options(), pdf_);
            ADD_FAILURE() << picture << " was accepted";
        } catch (const GuideError& e) {
            EXPECT_EQ(e.line(), 5) << picture;
        }
        EXPECT_EQ(test::readFile(pdf_), "the guide of before") << picture;
        // Nothing half-written is left beside it.
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path()))
            left.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before the comparison.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"guide.pdf", "pictures"})) << picture;
    }
}

} // namespace
} // namespace vantrel::guide

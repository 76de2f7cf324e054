#include "printing/surface/clsPrinterObject.h"

#include "SurfaceTest.h"
#include "core/Folders.h"
#include "printing/PageRecording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace vantrel {
namespace {

using test::readFile;

class Fitting : public test::SurfaceTest {
protected:
    // The width of a text in Arial at a size, as the trials measure it.
    static float widthAt(const std::string& text, float size) {
        auto w = clsPrinterObject::newScratchWriter("Arial", size, 0);
        return w->TextLength(text);
    }
};

TEST_F(Fitting, TextThatFitsIsDrawnAtTheRequestedSize) {
    printer.fitText(1, 1, 4, 2, "12", "Arial", 7, 0, AlignLeft | AlignMiddle, 0);
    EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), 7);
    EXPECT_EQ(printer.textBoxLayouts(), 2); // one trial, one drawing
    EXPECT_TRUE(errors.empty());
}

TEST_F(Fitting, SizeFallsInTenthsUntilEveryWordFits) {
    // A width between the word's length at 6.4 and at 6.5 points: 6.4 is the first size tried
    // at which it fits, even though the wrap alone would have let it stand.
    const float w = (widthAt("ABCDEFGHIJ", 6.4f) + widthAt("ABCDEFGHIJ", 6.5f)) / 2;
    printer.fitText(1, 1, 1 + w, 3, "ABCDEFGHIJ", "Arial", 7, 0, AlignLeft, 0);
    EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), 7 - 6 * 0.1f);
    // Two blanks give an empty word, which fits at any size.
    printer.fitText(1, 4, 4, 5, "a  b", "Arial", 7, 0, AlignLeft, 0);
    EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), 7);
}

// The floor of printed text: a fitted text that would need a smaller size is handed back whole
// and not drawn, so that its caller names it; a text set by its options stops at the floor.
TEST_F(Fitting, ABoxNoSizeCanSatisfyStopsAtTheFloor) {
    EXPECT_FLOAT_EQ(clsPrinterObject::smallestFontSize, 4);
    printer.pdf().SetFontSize(10);
    const test::PageRecording recording(printer.pdf());
    EXPECT_EQ(printer.fitText(1, 1, 1, 1.2f, "never fits", "Arial", 7, 0, AlignLeft, 0),
              "never fits");
    // A box one line high at 3 pt, and a word that needs 3 pt in its width.
    const float w = widthAt("ABCDEFGHIJ", 3);
    EXPECT_EQ(printer.fitText(1, 2, 3, 2.05f, "short box", "Arial", 7, 0, AlignLeft, 0),
              "short box");
    EXPECT_EQ(printer.fitText(1, 3, 1 + w, 4, "ABCDEFGHIJ", "Arial", 7, 0, AlignLeft, 0),
              "ABCDEFGHIJ");
    EXPECT_TRUE(recording.ops("Tj").empty() && recording.ops("TJ").empty())
        << "nothing drawn of a text that needs a size under the floor";
    EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), 10);
    // At the floor itself it is drawn.
    const float atFloor = widthAt("ABCDEFGHIJ", 4);
    EXPECT_EQ(
        printer.fitText(1, 5, 1 + atFloor + 1e-3f, 6, "ABCDEFGHIJ", "Arial", 7, 0, AlignLeft, 0),
        "");
    EXPECT_NEAR(printer.pdf().GetFontSize(), 4, 1e-4);
    clsPrinterObject::Text2 o;
    o.x = 1;
    o.y = 1;
    o.width = 0.0001f;
    o.height = -1;
    printer.drawText2("never fits either", o);
    EXPECT_NEAR(printer.pdf().GetFontSize(), clsPrinterObject::smallestFontSize, 1e-4);
    // A size below the floor, where the template asks for it, is not raised.
    printer.fitText(1, 1, 3, 2, "tiny", "Arial", 0.5f, 0, AlignLeft, 0);
    EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), 0.5f);
}

TEST_F(Fitting, DrawText2PlacesIndentsAndSqueezes) {
    clsPrinterObject::Text2 o;
    o.x = 1;
    o.y = 2;
    EXPECT_EQ(printer.drawText2("", o), 0);
    EXPECT_EQ(printer.textBoxLayouts(), 0);
    EXPECT_FLOAT_EQ(printer.drawText2("[space2]abc", o), 2);
    // Without a width the box is the text and one blank wide: drawn at the log font size.
    EXPECT_FLOAT_EQ(printer.pdf().GetFontSize(), printer.logFontSize);
    clsPrinterObject::Text2 squeezed = o;
    squeezed.y = 3;
    squeezed.width = 0.2f;
    squeezed.oneLine = true;
    printer.drawText2("a rather long line", squeezed);
    // A "[space" without its bracket: drawn without the marker, the failure listed.
    clsPrinterObject::Text2 later = o;
    later.y = 4;
    printer.drawText2("[space3abc", later);
    const std::string pdf = finish();
    EXPECT_NE(pdf.find("(  abc) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("Tz (a rather long line) Tj"), std::string::npos); // one line, squeezed
    EXPECT_NE(pdf.find("(3abc) Tj"), std::string::npos);
    ASSERT_EQ(errors.entries().size(), 1u);
    EXPECT_EQ(errors.entries()[0].source, "Vantrel.clsPrinterObject.drawText2");
    test::expectCleanPdf(path);
}

TEST_F(Fitting, MeasuringLeavesNoFileInAnyTemporaryFolder) {
    const auto privateBefore = test::folderListing(folders::tempFolder());
    const auto systemBefore = test::folderListing(std::filesystem::temp_directory_path());
    const auto hereBefore = test::folderListing(std::filesystem::current_path());
    for (int i = 0; i < 20; ++i) {
        printer.fitText(1, 1, 1.3f, 1.2f, "a text to shrink", "Arial", 9, 0, AlignLeft, 0);
        clsPrinterObject::Text2 o;
        o.x = 1;
        o.y = 3;
        o.width = 0.3f;
        o.height = 0.1f;
        printer.drawText2("another text to shrink", o);
    }
    EXPECT_EQ(test::folderListing(folders::tempFolder()), privateBefore);
    EXPECT_EQ(test::folderListing(std::filesystem::current_path()), hereBefore);
    for (const std::string& name : test::folderListing(std::filesystem::temp_directory_path())) {
        if (!systemBefore.count(name)) {
            EXPECT_EQ(name.find("pdf"), std::string::npos) << name;
        }
    }
}

} // namespace
} // namespace vantrel

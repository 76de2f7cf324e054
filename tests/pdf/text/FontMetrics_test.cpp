// The standard font tables and the measuring members.
#include "TextTestSupport.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/StandardFonts.h"

#include <cmath>
#include <filesystem>

namespace vantrel::test {
namespace {

// Fills a bare record straight from the tables, so the metrics are checked without a writer or a
// document. Style is a bit set: 1 is bold, 2 italic, and 3 gives both.
FontRecord font(const char* family, int style = 0) {
    FontRecord r;
    StandardFonts::fill(r, StandardFonts::family(family), style);
    return r;
}

struct Width {
    const char* family;
    int style;
    int code;
    float width;
};

TEST(FontMetrics, PublishedWidthsAndTheWritersOwnValues) {
    const Width cases[] = {
        {"Arial", 0, ' ', 278},
        {"Arial", 0, 'a', 556},
        {"Arial", 0, 'W', 944},
        {"Arial", 1, 'a', 556},
        {"Arial", 1, 'b', 611},
        {"Times", 0, ' ', 250},
        {"Times", 0, 'a', 444},
        {"Times", 1, 'A', 722},
        {"Times", 2, 'A', 611},
        {"ZapfDingbats", 0, 33, 974},
        {"ZapfDingbats", 0, 183, 788},
        {"ZapfDingbats", 0, 184, 788},
        {"ZapfDingbats", 0, 241, 874},
        {"ZapfDingbats", 0, 240, 0},
        {"ZapfDingbats", 0, 127, 0},
        {"ZapfDingbats", 0, 5, 600},
        // the writer's values in place of the published ones
        {"Arial", 0, 175, 552},
        {"Arial", 3, 177, 549},
        {"Arial", 2, 181, 576},
        {"Arial", 1, 247, 549},
        {"Times", 0, 175, 500},
        {"Times", 3, 181, 576},
        // codes the encoding leaves empty
        {"Arial", 0, 0, 272},
        {"Arial", 2, 31, 259},
        {"Arial", 1, 13, 311},
        {"Arial", 3, 13, 311},
        {"Arial", 0, 127, 750},
        {"Arial", 1, 157, 750},
        {"Times", 2, 10, 333},
        {"Times", 0, 129, 778},
        {"Courier", 1, 200, 600},
        {"Courier", 0, 0, 600},
        {"Symbol", 0, 29, 332},
        {"Symbol", 0, 30, 600},
        {"Symbol", 0, 128, 600},
        {"Symbol", 0, 160, 600},
        {"Symbol", 0, 255, 600},
    };
    // The cases fall into three groups: published widths, values the writer puts in their place,
    // and codes without a character. The last group is pinned too, because a stray control byte in
    // a text still adds its width to a line.
    for (const Width& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.style) + " code " +
                     std::to_string(c.code));
        // The record is built anew for each row, so no row can inherit widths from the one before.
        // Exact comparison works because whole numbers of this size have exact float values.
        EXPECT_EQ(font(c.family, c.style).widths[c.code], c.width);
    }
}

// Height and descent share the unit of the widths, and descent is negative because it lies below
// the baseline. The Symbol row shows a style that is ignored, the Tahoma row an unknown family
// that takes Arial's name and metrics but keeps the bold style.
TEST(FontMetrics, VerticalMetricsAndNames) {
    struct Row {
        const char* family;
        int style;
        const char* baseFont;
        float height, descent;
    } rows[] = {
        {"Arial", 0, "Arial", 1221, -221},
        {"Arial", 3, "Arial,BoldItalic", 1221, -221},
        {"Times New Roman", 2, "TimesNewRoman,Italic", 1107, -216},
        {"Courier", 1, "CourierNew,Bold", 1133, -300},
        {"Symbol", 1, "Symbol", 1225, -220},
        {"ZapfDingbats", 0, "ZapfDingbats", 1221, -221},
        {"Tahoma", 1, "Arial,Bold", 1221, -221},
    };
    for (const Row& r : rows) {
        FontRecord f = font(r.family, r.style);
        EXPECT_EQ(f.baseFont, r.baseFont);
        EXPECT_EQ(f.height, r.height);
        EXPECT_EQ(f.descent, r.descent);
        EXPECT_FALSE(f.isTrueType);
    }
}

// The committed tables are what the generator makes from the installed metrics.
TEST(FontMetrics, TablesMatchTheGenerator) {
    const std::filesystem::path afm = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm";
    // Missing metrics fail the test instead of skipping it, so a machine set up incompletely
    // cannot pass without having compared anything. A missing Python, in contrast, ends the test
    // early.
    ASSERT_TRUE(std::filesystem::exists(afm)) << afm << ": scripts/setup installs fonts-urw-base35";
    if (!needTool("python3"))
        return;
    ToolResult r =
        runTool({"python3", (sourceRoot() / "pdf/text/tools/make_standard_widths.py").string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::string committed = readFile(sourceRoot() / "pdf/text/StandardFontWidths.cpp");
    // clang-format may rewrap the committed file; compare the numbers alone.
    auto numbers = [](const std::string& s) {
        std::string digits;
        bool inTable = false;
        for (size_t i = 0; i < s.size(); ++i) {
            // The marker is exactly 12 characters long, the length given to compare. Near the end
            // of the string compare sees a shorter piece, which cannot match, so no bounds check
            // is needed.
            if (s.compare(i, 12, "WidthTable k") == 0)
                inTable = true;
            // Commas are kept along with the digits, or "27,8" and "278" would compare equal. The
            // cast is needed because isdigit is undefined for negative char values.
            if (inTable && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ','))
                digits.push_back(s[i]);
            // The semicolon that ends a table stops the collecting, so digits in code or comments
            // between two tables do not count.
            if (s[i] == ';')
                inTable = false;
        }
        return digits;
    };
    // Without this check two empty strings would compare equal, and the test would pass if the
    // marker were no longer found in either text.
    EXPECT_FALSE(numbers(r.out).empty());
    EXPECT_EQ(numbers(r.out), numbers(committed));
}

TEST(TextMeasure, WidthsCountSpacingAndScalingAsAViewerDoes) {
    PageWriter p;
    auto& w = p.writer;
    EXPECT_EQ(w.TextLength("abc"), 0); // no font yet
    EXPECT_EQ(w.TextHeight(), 0);
    w.SetFont("Arial", 10);
    EXPECT_EQ(w.TextLength(""), 0);
    // W is 944 and a is 556, together 1500 thousandths, which makes 15 points at size 10.
    EXPECT_NEAR(w.TextLength("Wa"), 15, 1e-5);
    w.SetWordSpacing(2);
    w.SetCharSpacing(1);
    // The glyphs give 556 + 278 + 556 = 1390, or 13.9 points. Word spacing adds 2 for the one
    // blank and character spacing adds 1 for each of the three characters, the last included:
    // 18.9.
    EXPECT_NEAR(w.TextLength("a b"), 18.9, 1e-4);
    w.SetTextHorizontalScaling(50);
    // Scaling applies to the spacings as well as to the glyphs: half of 18.9 is 9.45. Scaling the
    // glyphs alone would give 11.95.
    EXPECT_NEAR(w.TextLength("a b"), 9.45, 1e-4);
    EXPECT_EQ(w.TextLength(""), 0);

    // The text state goes back to its defaults so that the Courier lengths below depend on the
    // font alone.
    w.SetTextHorizontalScaling(100);
    w.SetCharSpacing(0);
    w.SetWordSpacing(0);
    w.SetFont("CourierNew", 12);
    std::string blanks(100, ' ');
    // A Courier blank is 600 thousandths, 7.2 points at size 12, so a hundred make 720. Word
    // spacing of 1 then counts once per blank, also in an unbroken row of blanks, and gives 820.
    EXPECT_NEAR(w.TextLength(blanks), 720, 1e-3);
    w.SetWordSpacing(1);
    EXPECT_NEAR(w.TextLength(blanks), 820, 1e-3);
}

TEST(TextMeasure, InchesAndLineHeight) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.SetFont("Arial", 10);
    // The same 15 points as above divided by 72. The height is 12.21 points divided by 72.
    EXPECT_NEAR(w.TextLength("Wa"), 0.208333, 1e-6);
    EXPECT_NEAR(w.TextHeight(), 0.169583, 1e-6);
}

TEST(TextMeasure, TextIsMeasuredInWindows1252) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 10);
    // macron, plus-minus, micro and division sign take the writer's own widths
    EXPECT_NEAR(w.TextLength("\u00AF\u00B1\u00B5\u00F7"), (552 + 549 + 576 + 549) / 100.0, 1e-4);
    EXPECT_NEAR(w.TextLength("\u20AC"), 5.56, 1e-4); // the euro sign is code 128
    // outside the code page: "?"
    EXPECT_NEAR(w.TextLength("\u4E2D"), w.TextLength("?"), 1e-6);
    // broken UTF-8 is measured, not a fault
    EXPECT_NEAR(w.TextLength(std::string("\xC3", 1)), w.TextLength("?"), 1e-6);
}

TEST(TextMeasure, AReusedWriterHasNoCurrentFontUntilOneIsChosen) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Times", 12);
    // Aborting drops the current font, so measuring gives 0 again, just as before the first
    // SetFont, and the font list is empty.
    w.AbortDoc();
    EXPECT_EQ(w.TextLength("abc"), 0);
    EXPECT_EQ(w.TextHeight(), 0);
    EXPECT_EQ(textOf(w).fontCount, 0);
}

} // namespace
} // namespace vantrel::test

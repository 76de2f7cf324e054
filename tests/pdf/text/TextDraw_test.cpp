// The text renderer: the text objects it writes and where a viewer puts their glyphs.
#include "TextTestSupport.h"
#include "pdf/PdfNumber.h"

namespace vantrel::test {
namespace {

// The whole added content is compared, so an extra or reordered operator fails the test. SetFont
// comes before mark(), which keeps anything it writes out of the comparison.
TEST(TextDraw, ALineAtAPoint) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.SetFont("Arial", 8);
    p.mark();
    // One inch is 72 points, so (1, 2) becomes 72 144 in the text matrix. Its -1 turns the glyphs
    // upright on a page whose y runs downwards.
    w.DrawText(1, 2, "Depth", 1);
    // The fill is the text colour already: it is not set back after the text.
    EXPECT_EQ(p.added(), "\r0 0 0 rg\rBT\r/Arial 8 Tf 8 TL\r1 0 0 -1 72 144 Tm\r(Depth) Tj\rET");
    // The position moves on by the text's length in the writer's own unit, here inches, and y
    // stays on the baseline.
    EXPECT_NEAR(w.GetX(), 1 + w.TextLength("Depth"), 1e-6);
    EXPECT_NEAR(w.GetY(), 2, 1e-6);
}

TEST(TextDraw, TextColourIsTheFillForTheTextOnly) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 8);
    w.SetColorText("#FF0000");
    w.SetColorFill("#00FF00");
    p.mark();
    w.DrawText(10, 10, "x");
    std::string c = p.added();
    // Found at 0, the red fill is the first thing written. The green one must follow ET, or shapes
    // drawn later would be filled in the text colour.
    EXPECT_EQ(c.find("\r1 0 0 rg\rBT"), 0u) << c;
    EXPECT_NE(c.find("ET\r0 1 0 rg"), std::string::npos) << c;
    EXPECT_EQ(graphicsOf(w).fillColor, "#00FF00");
    // A fill of "none" gets its colour back in the content too, and stays "none".
    w.SetColorFill("");
    w.DrawText(10, 10, "x");
    c = p.added();
    EXPECT_NE(c.find("ET\r0 1 0 rg"), std::string::npos) << c;
    EXPECT_TRUE(graphicsOf(w).fillNone);
    EXPECT_EQ(graphicsOf(w).fillColor, "#00FF00");
}

TEST(TextDraw, AlignmentAtAPoint) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 10);
    const float len = w.TextLength("Wa"); // 15 points
    // With a length of 15 the right-aligned text starts at 85 and the centred one at 92.5. 6 holds
    // both 2 and 4 and starts at the left like 1, as does 0. Adding 64 changes nothing at a point,
    // which has no width to justify to: 65 acts as 1 and 66 as 2.
    struct {
        int align;
        float x;
    } cases[] = {{1, 100}, {2, 100 - len}, {4, 100 - len / 2}, {6, 100},
                 {0, 100}, {65, 100},      {66, 100 - len}};
    for (auto c : cases) {
        p.mark();
        w.DrawText(100, 50, "Wa", c.align);
        EXPECT_NE(p.added().find("1 0 0 -1 " + PdfNumber::format(c.x) + " 50 Tm"),
                  std::string::npos)
            << c.align;
    }
}

TEST(TextDraw, EmptyTextAndEscapes) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 8);
    p.mark();
    w.DrawText(0, 0, "");
    // An empty text still writes its text object, with an empty string in it.
    EXPECT_NE(p.added().find("\r() Tj\r"), std::string::npos);
    w.DrawText(0, 0, "a(b)c\\d\re\nf");
    // Brackets and the backslash get a backslash in front, since they would otherwise end or alter
    // the PDF string. CR and LF become the two characters \r and \n.
    EXPECT_NE(p.added().find("\r(a\\(b\\)c\\\\d\\re\\nf) Tj\r"), std::string::npos);
    w.DrawText(0, 0, "\u00E9\u20AC\u4E2D"); // é, euro, and a character the code page lacks
    // The UTF-8 input comes out as single WinAnsi bytes: E9 for the first character, 80 for the
    // euro, and a question mark for the last.
    EXPECT_NE(p.added().find(std::string("\r(\xE9\x80?) Tj\r")), std::string::npos);
}

TEST(TextDraw, JustifyShrinkAndStretch) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.SetFont("Arial", 10);
    p.mark();
    PdfWriterTestView::renderText(w, 0, 1, 1, "a b", 0, 64, false);
    // "a b" is 13.9 points long at size 10 and the box is 72 wide. The one blank takes the
    // remaining 58.1 as word spacing, which goes back to 0 afterwards so that later text is not
    // spread.
    EXPECT_NE(p.added().find("\r58.1 Tw (a b) Tj 0 Tw\r"), std::string::npos);
    PdfWriterTestView::renderText(w, 0, 1, 2, "a  b ", 0, 64,
                                  false); // blanks collapsed, trailing one dropped
    std::string c = p.added();
    EXPECT_NE(c.find(" Tw (a b) Tj 0 Tw\r"), std::string::npos) << c;
    // Without a blank there is nowhere to put the spare width, so the text is written with no word
    // spacing.
    PdfWriterTestView::renderText(w, 0, 1, 2, "ab", 0, 64, false);
    c = p.added();
    EXPECT_NE(c.find("\r(ab) Tj\r"), std::string::npos) << c;

    w.SetFont("Arial", 8);
    PdfWriterTestView::renderText(w, 0, 1, 0.25f, "Depth", 0, 128, false);
    // "Depth" is 21.344 points long at size 8 and the box is 18 wide: 18 / 21.344 gives 84.333
    // percent.
    EXPECT_NE(p.added().find("\r84.333 Tz (Depth) Tj 100 Tz\r"), std::string::npos);
    PdfWriterTestView::renderText(w, 0, 1, 2, "Depth", 0, 128, false);
    c = p.added();
    // With 128 a text that fits is left as it is. This check also relies on added() starting
    // afresh after each read, or the Tz of the call before would be found.
    EXPECT_EQ(c.find("Tz"), std::string::npos) << c;
    w.SetTextHorizontalScaling(80);
    p.mark();
    PdfWriterTestView::renderText(w, 0, 1, 0.25f, "Depth", 0, 128, false);
    // The factor is the same as under a scaling of 100, so it comes from the unscaled length.
    // Afterwards the content returns to the 80 that was set, not to 100.
    EXPECT_NE(p.added().find("\r84.333 Tz (Depth) Tj 80 Tz\r"), std::string::npos);
    EXPECT_EQ(textOf(w).horizontalScaling, 80);
    w.SetTextHorizontalScaling(100);
    p.mark();
    PdfWriterTestView::renderText(w, 0, 1, 2, "Depth", 0, 256, false);
    c = p.added();
    // 256 stretches as well as shrinks: 144 / 21.344 gives 674.663 percent.
    EXPECT_NE(c.find("\r674.663 Tz (Depth) Tj 100 Tz\r"), std::string::npos) << c;
    // nothing to stretch: no scaling at all rather than a division by zero
    PdfWriterTestView::renderText(w, 0, 1, 2, "", 0, 256, false);
    c = p.added();
    EXPECT_EQ(c.find("Tz"), std::string::npos) << c;
}

TEST(TextDraw, DecorationLines) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 16, 20); // underline and strike-out
    p.mark();
    w.DrawText(10, 20, "ab");
    std::string c = p.added();
    const std::string L = PdfNumber::format(w.TextLength("ab"));
    // The lines follow ET because paths may not stand inside a text object. The origin is moved to
    // the text's start between q and Q, so the shift does not reach later content. As y runs
    // downwards, 2 lies under the baseline and -4.8 crosses the glyphs. The lines are stroked,
    // hence RG and not rg.
    EXPECT_NE(c.find("ET\rq\r0 0 0 RG\r1 w 1 0 0 1 10 20 cm\r0 2 m " + L +
                     " 2 l S\r0 "
                     "-4.8 m " +
                     L + " -4.8 l S\r0 0 0 RG\rQ"),
              std::string::npos)
        << c;
    // compressed text: the lines stay under the glyphs
    PdfWriterTestView::renderText(w, 0, 50, 10, "ab", 0, 128, false);
    c = p.added();
    // The text is 17.792 points long but squeezed into 10, and the line has to end at 10 with it.
    EXPECT_NE(c.find(" 2 m 10 2 l S"), std::string::npos) << c;
}

TEST(TextDraw, WriteTextContinuesOneLine) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 10);
    w.SetXY(10, 100);
    w.WriteText("x", 0, 50);
    EXPECT_NEAR(w.GetX(), 10 + w.TextLength("x"), 1e-5);
    p.mark();
    // The start is read before the call, since WriteText moves x on.
    const float x = w.GetX();
    const float h0 = w.TextHeight();
    w.WriteText("2", 1, 50);
    std::string c = p.added();
    EXPECT_NE(c.find("/Arial 5 Tf 5 TL"), std::string::npos) << c;
    // An offset of 1 halves the size from 10 to 5 and raises the baseline: 100 + 1.105, less half
    // the height of the full-size text. h0 is therefore taken at size 10.
    const float raised = (100 - 5 * -221.0f / 1000) - h0 / 2;
    EXPECT_NE(c.find("1 0 0 -1 " + PdfNumber::format(x) + " " + PdfNumber::format(raised) + " Tm"),
              std::string::npos)
        << c;
    // Size and y are back where they were, so the next text continues on the line at 100. The
    // check on "y" shows that the content returns to size 10 too, not just the getter.
    EXPECT_EQ(w.GetFontSize(), 10);
    EXPECT_NEAR(w.GetY(), 100, 1e-5);
    w.WriteText("y");
    EXPECT_NE(p.added().find("/Arial 10 Tf 10 TL"), std::string::npos);

    w.WriteTextLn("end");
    // The new line starts at x 0, not at the 10 where this one began.
    EXPECT_EQ(w.GetX(), 0);
    EXPECT_NEAR(w.GetY(), 100 + w.TextHeight(), 1e-4);
}

TEST(TextDraw, CircularText) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 10);
    p.mark();
    w.DrawCircularText(100, 100, 0, "abc", 270, 4);
    EXPECT_EQ(p.added(), ""); // no circle, nothing to draw
    w.DrawCircularText(100, 100, 50, "abc", 270, 4);
    std::string c = p.added();
    size_t n = 0;
    for (size_t at = c.find("BT"); at != std::string::npos; at = c.find("BT", at + 1))
        ++n;
    // Each character has a text object of its own, as each needs its own rotation. The position
    // then rests at the centre rather than after the last glyph.
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(w.GetX(), 100);
    EXPECT_EQ(w.GetY(), 100);
    p.finish();
    expectCleanPdf(p.path());
}

// With no font chosen yet the text is drawn in the default face; it must also be measured in
// it, or the first character sits off the centre and the text leaves its place.
TEST(TextDraw, CircularTextAndSuperscriptBeforeAnyFontIsChosen) {
    PageWriter chosen, none;
    chosen.writer.SetFont("Arial", 10);
    chosen.mark();
    chosen.writer.DrawCircularText(100, 100, 50, "abc", 270, 4);
    none.writer.DrawCircularText(100, 100, 50, "abc", 270, 4);
    // Equal content means that the default is Arial at size 10, down to the matrix of each glyph.
    EXPECT_EQ(none.added(), chosen.added());
    // The same for a superscript, whose baseline comes from the font.
    chosen.writer.SetXY(10, 100);
    none.writer.SetXY(10, 100);
    chosen.writer.WriteText("2", 1, 50);
    none.writer.WriteText("2", 1, 50);
    EXPECT_EQ(none.added(), chosen.added());
}

// A viewer puts the glyphs where the measure says: pdftotext's word boxes for each family and
// alignment agree with TextLength to 0.01 pt.
TEST(TextDraw, PositionsAgreeWithAViewer) {
    if (!needTool("pdftotext"))
        return;
    PageWriter p;
    auto& w = p.writer;
    struct Case {
        const char* family;
        int style;
        int align;
        const char* text;
        float width;
    };
    // Each family goes through the same six alignments, with the styles varied among them.
    const Case cases[] = {
        {"Arial", 0, 1, "Wa Depth", 300},         {"Arial", 1, 4, "Sandy clay", 300},
        {"Arial", 2, 2, "Boring B-12", 300},      {"Arial", 0, 64, "loose to dense sand", 300},
        {"Arial", 3, 128, "Silty gravel", 40},    {"Arial", 0, 256, "Stretched", 200},
        {"Times", 0, 1, "AAAA log", 300},         {"Times", 1, 4, "Groundwater", 250},
        {"Times", 2, 2, "Elevation 12.5", 300},   {"Times", 3, 64, "very stiff brown clay", 320},
        {"Times", 0, 128, "Compressed line", 50}, {"Times", 1, 256, "Wide", 150},
        {"Courier", 0, 1, "N=12 blows", 300},     {"Courier", 1, 4, "Sample 3", 300},
        {"Courier", 2, 2, "Depth (ft)", 300},     {"Courier", 3, 64, "a b c d", 300},
        {"Courier", 0, 128, "Too long here", 60}, {"Courier", 0, 256, "Str", 120},
    };
    const float x = 40;
    float y = 40;
    std::vector<float> baselines;
    for (const Case& c : cases) {
        w.SetFont(c.family, 11, c.style);
        PdfWriterTestView::renderText(w, x, y, c.width, PdfWriterTestView::toWinAnsi(c.text), 0,
                                      c.align, false);
        baselines.push_back(y);
        y += 30;
    }
    p.finish();
    std::vector<WordBox> words = wordBoxes(p.path());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.align) + " " + c.text);
        std::vector<WordBox> line;
        // A word belongs to the line whose baseline runs through its box.
        for (const WordBox& b : words)
            if (b.yMin < baselines[i] && b.yMax > baselines[i])
                line.push_back(b);
        ASSERT_FALSE(line.empty());
        // The document is finished; the font is set again because TextLength measures in the
        // current one.
        w.SetFont(c.family, 11, c.style);
        const float len = w.TextLength(c.text);
        // These edges hold for left-aligned text and for 128 when the text fits. Centred, a text
        // 60 long in a width of 300 would run from 160 to 220.
        float left = x, right = x + len;
        if (c.align == 2) {
            left = x + c.width - len;
            right = x + c.width;
        } else if (c.align == 4) {
            left = x + (c.width - len) / 2;
            right = left + len;
        } else if (c.align == 64 || c.align == 256 || (c.align == 128 && len > c.width)) {
            right = x + c.width;
        }
        // The outer edges of the first and last word are compared, so the words must come from
        // left to right.
        EXPECT_NEAR(line.front().xMin, left, 0.01);
        EXPECT_NEAR(line.back().xMax, right, 0.01);
    }
}

} // namespace
} // namespace vantrel::test

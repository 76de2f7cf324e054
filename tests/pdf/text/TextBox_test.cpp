// Text boxes: the line breaking on its own, and boxes drawn by the writer.
#include "TextTestSupport.h"
#include "pdf/PdfNumber.h"
#include "pdf/text/TextBoxLayout.h"

namespace vantrel::test {
namespace {

using Layout = TextBoxLayout;

// Every byte one unit wide, a line ten points high.
Layout::Result lay(std::string_view text, float width, float lines, int align = 9,
                   float indent = 0) {
    // A stand-alone layout needs no writer or font. With one unit per byte, a width of 5 means
    // five characters.
    Layout::Box box;
    box.width = width;
    box.indent = indent;
    box.blankWidth = 1;
    box.lineHeight = 10;
    // The area is given in lines, so 2.5 means 25 points: two whole lines of 10 and a rest that
    // holds none.
    box.areaHeight = lines * 10;
    box.align = align;
    return Layout::layout(text, box,
                          [](std::string_view w) { return static_cast<float>(w.size()); });
}

std::vector<std::string> texts(const Layout::Result& r) {
    std::vector<std::string> out;
    for (const auto& l : r.lines)
        out.push_back(l.text);
    return out;
}

using Lines = std::vector<std::string>;
// The byte that begins a remainder cut inside a paragraph. It is built by count because the byte
// is zero, as the drawing tests below show, and a literal would come out empty.
const std::string kMarker(1, Layout::kContinued);

// The remainder is compared along with the lines, since it is what a caller hands to the next box.
// It begins with kMarker if a paragraph was cut, and without it if the next paragraph starts
// there.
struct LayoutCase {
    const char* name;
    std::string text;
    float width, lines;
    int align;
    Lines expected;
    std::string remainder;
};

TEST(TextBoxLayout, Cases) {
    const LayoutCase cases[] = {
        {"empty text", "", 10, 5, 9, {""}, ""},
        {"one CR", "\r", 10, 5, 9, {"", " "}, ""},
        {"greedy words", "aa bb cc dd", 5, 5, 9, {"aa bb", "cc dd"}, ""},
        {"2.5 lines", "aa bb cc dd ee", 5, 2.5f, 9, {"aa bb", "cc dd"}, kMarker + "ee"},
        {"lower than a line", "aa bb cc", 5, 0.3f, 9, {"aa bb"}, kMarker + "cc"},
        {"filled by the last line", "aa bb cc dd", 5, 2, 9, {"aa bb", "cc dd"}, ""},
        {"wide word alone", "a verylongword b", 5, 5, 9, {"a", "verylongword", "b"}, ""},
        {"doubled blanks kept", "a  b", 10, 5, 9, {"a  b"}, ""},
        {"doubled blanks collapsed", "a  b", 10, 5, 64, {"a b"}, ""},
        {"CR LF and empty paragraphs", "A\r\n\r\nB", 10, 1, 9, {"A"}, " \r\nB"},
        {"later paragraphs", "aa\r\nbb cc\r\ndd", 10, 1, 9, {"aa"}, "bb cc\r\ndd"},
        {"shrink keeps one line", "aa bb cc dd\rx", 3, 1, 128, {"aa bb cc dd"}, "x"},
        {"stretch keeps one line", "aa bb cc dd", 3, 5, 256, {"aa bb cc dd"}, ""},
        {"mid-paragraph stop", "aa bb cc\rdd", 5, 1, 9, {"aa bb"}, kMarker + "cc\r\ndd"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // "aa bb" fills a width of 5 exactly, which still fits; adding " cc" would need 8. Even an
        // area of 0.3 lines gets one line, so a caller looping over remainders moves forward. In
        // the last case the remaining paragraphs are joined with CR LF although the input had a
        // bare CR. Alignments 128 and 256 do not wrap at all.
        Layout::Result r = lay(c.text, c.width, c.lines, c.align);
        EXPECT_EQ(texts(r), c.expected);
        EXPECT_EQ(r.remainder, c.remainder);
    }
}

TEST(TextBoxLayout, FirstAndLastFlagsAndTheIndent) {
    // The indent of 2 leaves 4 of the 6 units on the first line, so "aa bb", which needs 5, breaks
    // after "aa". The second line has the full width and takes "bb cc".
    Layout::Result r = lay("aa bb cc\rdd", 6, 5, 9, 2);
    EXPECT_EQ(texts(r), (Lines{"aa", "bb cc", "dd"})); // the indent narrows the first line
    EXPECT_TRUE(r.lines[0].first);
    EXPECT_FALSE(r.lines[0].last);
    EXPECT_FALSE(r.lines[1].first);
    EXPECT_TRUE(r.lines[1].last);
    // A paragraph of one line is both its first and its last, so drawing would indent it and leave
    // it unjustified.
    EXPECT_TRUE(r.lines[2].first);
    EXPECT_TRUE(r.lines[2].last);

    // The remainder of a broken paragraph continues without the indent; one that starts a new
    // paragraph begins indented.
    Layout::Result broken = lay("aa bb cc dd", 5, 1, 9);
    ASSERT_EQ(broken.remainder, kMarker + "cc dd");
    // The leading marker takes no width and is not part of the text: "cc dd" still fits in 5. It
    // only tells the layout that this line does not begin a paragraph.
    Layout::Result next = lay(broken.remainder, 5, 5, 9);
    EXPECT_EQ(texts(next), (Lines{"cc dd"}));
    EXPECT_FALSE(next.lines[0].first);
    Layout::Result fresh = lay("bb cc", 5, 5, 9);
    EXPECT_TRUE(fresh.lines[0].first);
}

// The writer's boxes in inches, 10-point Arial.
class TextBoxDraw : public ::testing::Test {
protected:
    // At this scale lengths are in inches while page content is in points, which is why expected
    // operands are multiplied by 72.
    TextBoxDraw() : p(ScaleInch) { p.writer.SetFont("Arial", 10); }
    PageWriter p;
    // Measured from the current font at each call: 12.21 points, or 0.169583 inches, for the font
    // set by the constructor.
    float line() { return p.writer.TextHeight(); }
};

TEST_F(TextBoxDraw, EmptyTextIsOneLineHigh) {
    auto& w = p.writer;
    EXPECT_EQ(w.DrawTextBox(1, 1, 2, 0, "", 9, 1, 0, 255), "");
    EXPECT_NEAR(w.GetY(), 1 + line(), 1e-5);
    EXPECT_NEAR(w.GetX(), 1, 1e-6);
    // A negative line spacing leaves the present value of 1 alone, while the paddings of 0.1 take
    // effect.
    w.SetTextBoxStyle(-1, 0, 0.1f, 0.1f, 0.1f, 0.1f, 0);
    EXPECT_EQ(textOf(w).lineSpacing, 1);
    p.mark();
    w.DrawTextBox(1, 1, 2, 0, "", 9, 0, 0, 255);
    // the frame is one line plus the padding high
    EXPECT_NE(p.added().find("72 72 144 " + PdfNumber::format((line() + 0.2f) * 72) + " re"),
              std::string::npos);
    EXPECT_NEAR(w.GetY(), 1 + line() + 0.2f, 1e-5);
}

TEST_F(TextBoxDraw, RemainderAndPosition) {
    auto& w = p.writer;
    const std::string text = "one two three four five six seven eight nine ten";
    std::string rest = w.DrawTextBox(1, 1, 0.8f, line() * 2.5f, text, 9, 1, 0, 255);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest[0], '\0');
    // Of the 2.5 lines two are drawn, and y ends below the last one, not at the bottom of the box.
    // A caller can go on writing right there.
    EXPECT_NEAR(w.GetY(), 1 + 2 * line(), 1e-5);
    // Height 0 takes all that is left, so this second box returns nothing.
    std::string rest2 = w.DrawTextBox(1, 3, 0.8f, 0, rest, 9, 1, 0, 255);
    EXPECT_EQ(rest2, "");
}

TEST_F(TextBoxDraw, WidthAndHeightZeroReachTheMargins) {
    auto& w = p.writer;
    w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, false);
    p.mark();
    // one long paragraph: lines as wide as the page inside the margins less x
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "word ";
    w.DrawTextBox(1, 1, 0, 0, text, 9, 0, 0, 255);
    std::string c = p.added();
    // Width 0 runs to the right margin: the page width inside the margins less the x of 1. The
    // frame's third operand shows it.
    const float width = w.GetPageWidth(true) - 1;
    EXPECT_NE(c.find("72 72 " + PdfNumber::format(width * 72) + " "), std::string::npos) << c;
}

TEST_F(TextBoxDraw, VerticalPlacement) {
    auto& w = p.writer;
    const float L = line() * 72;
    const float descent = -221 * 10 / 1000.0f;
    // With a line of 12.21 and a descent of -2.21, the box from 72 to 144 gives these baselines:
    // 82 at the top, 141.79 at the bottom and 111.895 in the middle. Bit 32 centres vertically
    // whether the horizontal bit beside it is 1 or 4.
    struct {
        int align;
        float firstBaseline; // points
    } cases[] = {
        {9, 72 + L + descent},
        {16, 72 + 72 + descent},
        {33, (1 + 0.5f) * 72 + L / 2 + descent},
        {36, (1 + 0.5f) * 72 + L / 2 + descent},
    };
    for (auto c : cases) {
        p.mark();
        w.DrawTextBox(1, 1, 2, 1, "x", c.align, 1, 0, 255);
        std::string out = p.added();
        EXPECT_NE(out.find(" " + PdfNumber::format(c.firstBaseline) + " Tm"), std::string::npos)
            << c.align << out;
    }
}

TEST_F(TextBoxDraw, IndentAndPaddingPlaceTheLines) {
    auto& w = p.writer;
    w.SetTextBoxStyle(1, 0.25f, 0.1f, 0.2f, 0, 0, 0);
    p.mark();
    // The height is 2.2 lines plus 0.2, the larger of the two paddings, so the words cannot all
    // fit and the rest continues the paragraph.
    std::string rest = w.DrawTextBox(1, 1, 1.5f, line() * 2.2f + 0.2f,
                                     "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk", 9, 1, 0, 255);
    std::string c = p.added();
    // first line: padding and indent; second line: padding only
    EXPECT_NE(c.find("1 0 0 -1 " + PdfNumber::format((1 + 0.1f + 0.25f) * 72) + " "),
              std::string::npos)
        << c;
    EXPECT_NE(c.find("1 0 0 -1 " + PdfNumber::format((1 + 0.1f) * 72) + " "), std::string::npos)
        << c;
    ASSERT_EQ(rest.substr(0, 1), std::string(1, '\0'));
    // the continued paragraph starts without the indent
    p.mark();
    w.DrawTextBox(1, 3, 1.5f, 0, rest, 9, 1, 0, 255);
    c = p.added();
    EXPECT_EQ(c.find("1 0 0 -1 " + PdfNumber::format((1 + 0.1f + 0.25f) * 72) + " "),
              std::string::npos)
        << c;
    w.BeginPage();
    EXPECT_EQ(textOf(w).lineSpacing, 1);
    // The indentation is stored in points, 0.25 * 72 = 18, whatever unit the caller works in.
    EXPECT_NEAR(textOf(w).indentation, 18, 1e-4); // kept across pages
}

TEST_F(TextBoxDraw, FrameBeforeTheText) {
    auto& w = p.writer;
    p.mark();
    w.DrawTextBox(1, 1, 2, 1, "x", 9, 0, 0, 255);
    std::string c = p.added();
    // PDF paints in the order of the content, so a frame drawn later would lie over the text. If
    // the rectangle were missing, find would return the largest value and the comparison would
    // fail.
    EXPECT_LT(c.find(" re"), c.find("BT"));
    p.mark();
    // The seventh argument switches the frame: 0 draws it, 1 leaves it out.
    w.DrawTextBox(1, 1, 2, 1, "x", 9, 1, 0, 255);
    EXPECT_EQ(p.added().find(" re"), std::string::npos);
}

TEST_F(TextBoxDraw, JustifiedLastLineIsLeftAligned) {
    auto& w = p.writer;
    p.mark();
    w.DrawTextBox(1, 1, 1.2f, 0, "aaa bbb ccc ddd eee fff ggg", 64, 1, 0, 255);
    std::string c = p.added();
    size_t lastTj = c.rfind(") Tj");
    // Looks backwards from the last string to its own matrix. What lies between belongs to the
    // last line alone, so a word spacing there would mean that this line was stretched.
    size_t lastLine = c.rfind("Tm", lastTj);
    EXPECT_EQ(c.substr(lastLine, lastTj - lastLine).find("Tw"), std::string::npos) << c;
    EXPECT_NE(c.find(" Tw ("), std::string::npos) << c;
}

// A viewer reads the lines back broken at the same words, every word inside its box, and the
// second box continuing the paragraph of the first.
TEST(TextBoxViewer, LinesAndWordsAsLaidOut) {
    if (!needTool("pdftotext"))
        return;
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.SetFont("Times", 11);
    const std::string text = "Stiff brown silty clay with some fine sand and trace gravel, "
                             "moist, becoming very stiff below eight feet with cobbles.";
    const float x = 1, y = 1, width = 2.2f;
    // A height of 3.2 lines holds three, which forces a cut inside the single paragraph.
    const float height = w.TextHeight() * 3.2f;
    std::string rest = w.DrawTextBox(x, y, width, height, text, 9, 0, 0, 255);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest[0], '\0');
    const float y2 = 3;
    // Alignment moves lines but does not change their breaks, so the second box can use another
    // one and still be compared below.
    w.DrawTextBox(x, y2, width, 0, rest, 4, 0, 0, 255);

    // Our own breaks, from the same layout with the same metrics.
    TextBoxLayout::Box box;
    // Width, blank and measured words are in inches, the two heights below in points. This works
    // because the layout compares widths only with widths and heights only with heights.
    box.width = width;
    box.blankWidth = w.TextLength(" ");
    box.lineHeight = w.TextHeight() * 72;
    // Room for about 80 lines, so the whole text is laid out at once. Both boxes are equally wide
    // and have no indent, so their lines together must break at the same words.
    box.areaHeight = 1000;
    box.align = 9;
    // The text has already been converted when it is measured, and TextLength converts once more.
    // For the plain ASCII used here that changes nothing.
    auto measure = [&](std::string_view s) { return w.TextLength(std::string(s)); };
    TextBoxLayout::Result all =
        TextBoxLayout::layout(PdfWriterTestView::toWinAnsi(text), box, measure);
    p.finish();
    expectCleanPdf(p.path());

    std::vector<std::vector<std::string>> lines = layoutLines(p.path());
    ASSERT_EQ(lines.size(), all.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // The tool reports single words, so they are joined with one blank to compare with the
        // laid-out line.
        std::string joined;
        for (const std::string& word : lines[i])
            joined += (joined.empty() ? "" : " ") + word;
        EXPECT_EQ(joined, all.lines[i].text) << i;
    }
    for (const WordBox& b : wordBoxes(p.path())) {
        EXPECT_GE(b.xMin, x * 72 - 0.01) << b.text;
        EXPECT_LE(b.xMax, (x + width) * 72 + 0.01) << b.text;
        // The second box starts at 3 inches, well below the end of the first, so a word above that
        // height belongs to the first.
        const bool first = b.yMin < y2 * 72;
        // Half a point of slack, because the tool derives the height of a word from its own font
        // data. Sideways a hundredth is enough.
        EXPECT_GE(b.yMin, (first ? y : y2) * 72 - 0.5) << b.text;
        // Only the first box has a bottom to keep to; the second was drawn with height 0 and grows
        // with its text.
        if (first) {
            EXPECT_LE(b.yMax, (y * 72 + height * 72) + 0.5) << b.text;
        }
    }
}

} // namespace
} // namespace vantrel::test

// Tagged text: its markers, and tagged boxes drawn by the writer.
#include "TextTestSupport.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/TaggedText.h"

#include <regex>

namespace vantrel::test {
namespace {

// Builds definitions that change nothing: no family, size 0, style -1 and no colour. That is
// enough for the marker tests, which look at names and positions only.
std::vector<std::shared_ptr<TagStyle>> tags(std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<TagStyle>> out;
    for (const char* n : names)
        out.push_back(std::make_shared<TagStyle>(TagStyle{n, "", 0, -1, ""}));
    return out;
}

TEST(TaggedTextMarkers, PairsForDefinedTagsOnly) {
    auto t = tags({"b", "big"});
    // A known marker becomes two bytes, first the kind (1 opens, 2 closes), then the tag's number
    // counted from 1. So "<b>" turns into 1 1 and "</big>" into 2 2. Names match by exact case,
    // and markers of undefined tags stay as text.
    EXPECT_EQ(TaggedText::toPairs("a <b>x</b> <big>y</big> <i>z</i> <B>", t, 2),
              "a \x01\x01x\x02\x01 \x01\x02y\x02\x02 <i>z</i> <B>");
    EXPECT_EQ(TaggedText::toPairs("<big>", t, 1), "<big>"); // only the first tagCount count
    char kind = 0;
    int index = 0;
    // The arguments are the text, the position to look at and the number of tags. The last two are
    // outputs and are read here only after a true result.
    EXPECT_TRUE(TaggedText::pairAt("\x01\x02", 0, 2, kind, index));
    EXPECT_EQ(kind, TaggedText::kOpen);
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(TaggedText::pairAt("\x01\x03", 0, 2, kind, index)); // no such tag
    // Numbers start at 1, so a zero byte names no tag. The length is given because the literal
    // would otherwise end at the NUL.
    EXPECT_FALSE(TaggedText::pairAt(std::string("\x02\x00", 2), 0, 2, kind, index));
    EXPECT_FALSE(TaggedText::pairAt("a\x01", 1, 2, kind, index)); // lone code at the end
}

// A page in points with 10-point Arial current, and the text objects of what was drawn.
class TaggedBox : public ::testing::Test {
protected:
    TaggedBox() { p.writer.SetFont("Arial", 10); }
    // One text object as read back from the page: font resource name, size, start of the baseline
    // in points and the characters shown.
    struct Run {
        std::string font;
        float size;
        float x, y;
        std::string text;
    };
    // The runs of the content added since the last mark.
    std::vector<Run> runs() {
        std::vector<Run> out;
        // Takes the content and moves the mark, so a second call returns only what was drawn in
        // between. Keep the result if it is needed twice.
        std::string c = p.added();
        // The pattern follows the writer's exact operator order: font, leading, matrix, an
        // optional word spacing, then the string. The -1 in the matrix belongs to a page whose y
        // grows downwards, so a larger y is lower. A change to that order leaves the list of runs
        // empty.
        static const std::regex re("BT\r/(\\S+) (\\S+) Tf \\S+ TL\r1 0 0 -1 (\\S+) (\\S+) "
                                   "Tm\r(?:\\S+ Tw )?\\((.*?)\\) Tj");
        for (std::sregex_iterator it(c.begin(), c.end(), re), end; it != end; ++it)
            out.push_back({(*it)[1], std::stof((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4]),
                           (*it)[5]});
        return out;
    }
    PageWriter p;
};

TEST_F(TaggedBox, WithoutTagsMarkersAreText) {
    p.writer.DrawTaggedBox(10, 10, 300, 100, "plain <b>bold</b> text");
    std::vector<Run> r = runs();
    // With no tag defined the markers are not even a reason to split the text: it comes out as one
    // run.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, "plain <b>bold</b> text");
    EXPECT_EQ(r[0].font, "Arial");
}

TEST_F(TaggedBox, ABoldWordRegistersItsFontAndTheCallersFontStays) {
    auto& w = p.writer;
    // Empty family, size 0 and an empty colour leave those as they are, so the tag changes the
    // style alone.
    w.SetTag("b", "", 0, 1, "");
    w.SetColorText("#0000FF");
    std::string rest = w.DrawTaggedBox(10, 10, 300, 100, "plain <b>bold</b> text");
    EXPECT_EQ(rest, "");
    std::vector<Run> r = runs();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].text, "plain ");
    EXPECT_EQ(r[1].text, "bold");
    EXPECT_EQ(r[1].font, "Arial,Bold");
    EXPECT_EQ(r[1].size, 10);
    EXPECT_EQ(r[2].font, "Arial");
    // The bold run starts where "plain " ends in regular Arial. The measuring is done after the
    // box, so the sum also relies on the caller's font being current again.
    EXPECT_NEAR(r[1].x, 10 + w.TextLength("plain "), 1e-3);
    EXPECT_EQ(textOf(w).fontResourceName, "Arial");
    EXPECT_EQ(textOf(w).fontStyle, 0);
    EXPECT_EQ(graphicsOf(w).textColor, "#0000FF");
    // The position ends at the bottom of the box, 10 + 100, and at its left edge, although the
    // text fills just one line.
    EXPECT_NEAR(w.GetY(), 110, 1e-4);
    EXPECT_NEAR(w.GetX(), 10, 1e-4);
    p.finish();
    expectCleanPdf(p.path());
    if (needTool("pdffonts")) {
        std::vector<FontRow> rows = fontRows(p.path());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].name, "Arial,Bold");
    }
}

TEST_F(TaggedBox, NestedTagsAndAClosingMarkerOfAnotherName) {
    auto& w = p.writer;
    w.SetTag("big", "", 14, -1, "");
    w.SetTag("red", "", 0, -1, "#FF0000");
    p.mark();
    w.DrawTaggedBox(10, 10, 400, 100, "a <big>b <red>c</big> d</big> e");
    // The whole page content is copied before the runs are read, because the colour operator lies
    // outside the text objects they are matched from.
    std::string content(documentOf(w).pageContent.text());
    std::vector<Run> r = runs();
    // The runs are "a ", "b ", "c", " d" and " e". The first closing marker ends the colour, the
    // second ends the size, so " d" is still 14 points and " e" is back at 10.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[2].text, "c");
    EXPECT_EQ(r[2].size, 14);
    EXPECT_EQ(r[3].text, " d"); // "</big>" closed the innermost tag, the colour
    EXPECT_EQ(r[3].size, 14);
    EXPECT_EQ(r[4].size, 10);
    size_t c = content.find("(c) Tj");
    // Searches backwards from the run "c" for the operator that sets pure red.
    EXPECT_NE(content.rfind("1 0 0 rg", c), std::string::npos);
}

TEST_F(TaggedBox, ATallRunMakesItsLineTaller) {
    auto& w = p.writer;
    w.SetTag("big", "", 14, -1, "");
    w.DrawTaggedBox(10, 10, 80, 200, "small <big>BIG</big> words and more small words here");
    std::vector<Run> r = runs();
    ASSERT_GE(r.size(), 4u);
    // The tallest run sets the line: 10 for the top of the box, plus 17.094 for the height at 14
    // points, less 3.094 for the descent, gives a baseline of 24. The small run before it stands
    // on that same baseline.
    const float first = 10 + 1221 * 14 / 1000.0f - 221 * 14 / 1000.0f;
    EXPECT_NEAR(r[0].y, first, 1e-3);
    EXPECT_NEAR(r[1].y, first, 1e-3);
    // the next line, all small, lies one small line height lower
    EXPECT_NEAR(r[3].y, first + 12.21f, 1e-3);
}

TEST_F(TaggedBox, AlignmentBitsOneByOne) {
    auto& w = p.writer;
    const float len = w.TextLength("centred");
    // The value is a sum of bits: 4 centres and 16 places the text at the bottom. The baseline
    // then lies 2.21, the descent at 10 points, above the bottom edge at 110.
    w.DrawTaggedBox(10, 10, 200, 100, "centred", 20); // centre, bottom
    std::vector<Run> r = runs();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0].x, 10 + (200 - len) / 2, 1e-3);
    EXPECT_NEAR(r[0].y, 110 - 2.21f, 1e-3);
    // 6 sets the bits 2 and 4 together, and right alignment wins over centring.
    w.DrawTaggedBox(10, 10, 200, 100, "right", 6);
    r = runs();
    EXPECT_NEAR(r[0].x, 210 - w.TextLength("right"), 1e-3);
}

TEST_F(TaggedBox, JustifiedLinesFillTheWidth) {
    auto& w = p.writer;
    w.DrawTaggedBox(10, 10, 100, 200, "aaa bbb ccc ddd eee fff ggg hhh iii\rjjj kkk", 64);
    std::vector<Run> r = runs();
    ASSERT_FALSE(r.empty());
    // On the first line each word is its own run; the last run ends at the right edge.
    float y0 = r[0].y;
    const Run* lastOnFirst = nullptr;
    // The runs of one line print the same y, so comparing the parsed floats exactly is enough to
    // tell lines apart. The loop leaves the last run of the first line.
    for (const Run& run : r)
        if (run.y == y0)
            lastOnFirst = &run;
    ASSERT_NE(lastOnFirst, nullptr);
    std::string word = lastOnFirst->text;
    // A run may carry the blank that follows its word. That blank hangs over the edge, so it is
    // cut before the right end is compared with 10 + 100.
    while (!word.empty() && word.back() == ' ')
        word.pop_back();
    EXPECT_NEAR(lastOnFirst->x + w.TextLength(word), 110, 1e-2);
    // the paragraph's last line and the text's last line stay left-aligned, in one run
    EXPECT_EQ(r.back().text, "jjj kkk");
}

TEST_F(TaggedBox, AnEmptyParagraphIsALineOfTheCurrentFont) {
    auto& w = p.writer;
    // Height 0 sets no limit and lets the box grow. The two CRs make three paragraphs, and the
    // empty one in the middle still takes 12.21 points, so y ends at 46.63.
    w.DrawTaggedBox(10, 10, 200, 0, "a\r\rb");
    EXPECT_NEAR(w.GetY(), 10 + 3 * 12.21f, 1e-3);
}

TEST_F(TaggedBox, RemainderReopensTheTagsOpenAtTheCut) {
    auto& w = p.writer;
    w.SetTag("b", "", 0, 1, "");
    // 13 points hold a single line of 12.21, so the cut falls among the bold words.
    std::string rest = w.DrawTaggedBox(10, 10, 60, 13, "one <b>two three four</b> five");
    ASSERT_FALSE(rest.empty());
    // The remainder carries tags as byte pairs, not as written markers. It starts by opening tag 1
    // again, because the cut dropped the original marker with the first line, and it can go
    // straight into the next box.
    EXPECT_EQ(rest.substr(0, 2), "\x01\x01");
    p.mark();
    EXPECT_EQ(w.DrawTaggedBox(10, 100, 300, 100, rest), "");
    std::vector<Run> r = runs();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].font, "Arial,Bold");
    EXPECT_EQ(r.back().font, "Arial");
}

// The line breaks at the blank before a tag, and the word after it overflows: the tag is
// already applied, yet the remainder begins before it and must not open it twice.
TEST_F(TaggedBox, RemainderCutBeforeATagOpensItOnce) {
    auto& w = p.writer;
    w.SetTag("b", "", 0, 1, "");
    std::string rest = w.DrawTaggedBox(10, 10, 25, 13, "one <b>two</b> five");
    // Exactly one opening pair stands before "two". A second one would stay open after the closing
    // pair and make " five" bold.
    EXPECT_EQ(rest, "\x01\x01two\x02\x01 five");
    p.mark();
    EXPECT_EQ(w.DrawTaggedBox(10, 100, 300, 100, rest), "");
    std::vector<Run> r = runs();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].font, "Arial,Bold");
    EXPECT_EQ(r[1].font, "Arial");
    EXPECT_EQ(r[1].text, " five");
}

// A tag whose colour cannot be written fails the box, and the caller's font and colour are in
// force afterwards, not the tag's.
TEST(TaggedBoxWithoutFont, DrawsInArialAndLeavesTheCallerWithoutAFont) {
    // Built without the fixture, whose constructor would already have chosen a font.
    PageWriter p;
    auto& w = p.writer;
    w.SetTag("b", "", 0, 1, "");
    w.SetColorText("#0000FF");
    p.mark();
    w.DrawTaggedBox(10, 10, 300, 100, "plain <b>bold</b>");
    // With no font chosen the box falls back to Arial at 10 points for its own text.
    EXPECT_NE(p.added().find("/Arial 10 Tf"), std::string::npos);
    // The fallback does not leak out: name, index, family, size and style are again those of a
    // writer without a font, while the colour set before the box stays.
    EXPECT_EQ(textOf(w).fontResourceName, "");
    EXPECT_EQ(textOf(w).fontIndex, 0);
    EXPECT_EQ(textOf(w).fontFamily, "");
    EXPECT_EQ(w.GetFontSize(), 0);
    EXPECT_EQ(textOf(w).fontStyle, 0);
    EXPECT_EQ(graphicsOf(w).textColor, "#0000FF");
    // A font chosen later is the one drawn.
    w.SetFont("Times", 12);
    p.mark();
    w.DrawText(10, 200, "after");
    EXPECT_NE(p.added().find("/TimesNewRoman 12 Tf"), std::string::npos);
    p.finish();
    expectCleanPdf(p.path());
}

TEST_F(TaggedBox, AFailingTagLeavesTheCallersStyle) {
    auto& w = p.writer;
    // The tag changes family, size and style too, so the box may already have switched the font
    // when the unusable colour makes it throw. All of that has to be undone on the way out.
    w.SetTag("bad", "Times", 14, 1, "#zz0000");
    w.SetColorText("#0000FF");
    w.SetFont("Courier", 9, 2, 1);
    EXPECT_THROW(w.DrawTaggedBox(10, 10, 300, 100, "plain <bad>odd</bad> text"), PdfError);
    EXPECT_EQ(textOf(w).fontResourceName, "CourierNew,ItalicMAC");
    EXPECT_EQ(textOf(w).fontStyle, 2);
    EXPECT_EQ(w.GetFontSize(), 9);
    EXPECT_EQ(graphicsOf(w).textColor, "#0000FF");
    // Leaves out whatever the failed box had already written, so the run read below is the one
    // drawn afterwards.
    p.mark();
    EXPECT_NO_THROW(w.DrawText(10, 200, "after"));
    EXPECT_EQ(runs()[0].font, "CourierNew,ItalicMAC");
}

TEST_F(TaggedBox, TooLowForTheFirstCharacter) {
    auto& w = p.writer;
    // A tagged line needs its full height, and 5 points are less than 12.21. All of the text comes
    // back and no text object is written, whereas the frame is still drawn.
    std::string rest = w.DrawTaggedBox(10, 10, 100, 5, "text", 9, 0, 0, 255);
    EXPECT_EQ(rest, "text");
    std::string c = p.added();
    EXPECT_EQ(c.find("BT"), std::string::npos);
    EXPECT_NE(c.find("10 10 100 5 re"), std::string::npos) << c;
    // Blanks that do not fit are dropped. Handing them back would keep a caller that loops until
    // the remainder is empty from ending.
    EXPECT_EQ(w.DrawTaggedBox(10, 10, 100, 5, "   "), "");
}

TEST_F(TaggedBox, RedefiningAndClearingTags) {
    auto& w = p.writer;
    w.SetTag("x", "", 0, 1, "");
    w.SetTag("y", "", 0, 2, "");
    // A known name is redefined in place, so the count stays at 2 and the numbers of the other
    // tags do not shift. The new definition replaces the old one whole: bold is gone.
    w.SetTag("x", "Times", 0, -1, "");
    EXPECT_EQ(textOf(w).tagCount, 2);
    w.DrawTaggedBox(10, 10, 300, 100, "<x>a</x>");
    EXPECT_EQ(runs()[0].font, "TimesNewRoman");
    // An empty name clears all tags, after which the markers are ordinary text again.
    w.SetTag("", "", 0, 0, "");
    w.DrawTaggedBox(10, 10, 300, 100, "<x>a</x>");
    EXPECT_EQ(runs()[0].text, "<x>a</x>");
    for (int i = 0; i < 300; ++i)
        w.SetTag("t" + std::to_string(i), "", 0, -1, "");
    // The number of a tag has to fit in the one byte of its pair, so the table stops at 255.
    // Further tags are ignored without an exception.
    EXPECT_EQ(textOf(w).tagCount, 255);
}

// Words wider than the box and broken markers end, and every character stays inside the text.
TEST_F(TaggedBox, BadInputEnds) {
    auto& w = p.writer;
    w.SetTag("b", "", 12, 1, "");
    const std::string cases[] = {
        "averyveryverylongwordwithoutanyblank",
        "short averyveryverylongwordwithoutanyblank end",
        "<b>unclosed tag and words",
        "</b></b>closing without opening",
        "lone code at the end \x01",
        std::string("index past the table \x01\xFF and zero \x02") + std::string(1, '\0'),
        "\x01",
        "<b>\r\r\r</b>",
        "trailing blanks   ",
        "a\r\n\r\n\r\nb\r",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The widths cover a box narrower than a character, one that breaks almost everywhere and
        // one that holds most lines whole. The narrowest would never end if a line could take no
        // character at all.
        for (float width : {0.5f, 20.0f, 300.0f}) {
            std::string rest = w.DrawTaggedBox(10, 10, width, 40, text, 64);
            // A remainder can be longer than its text because tags open at the cut are opened
            // again, at two bytes each. The bound allows for a few of these, but not for a
            // remainder that keeps growing.
            EXPECT_LE(rest.size(), text.size() + 8);
        }
    }
    // the over-wide word stands alone on its line
    p.mark();
    w.DrawTaggedBox(10, 10, 60, 200, "short averyveryverylongwordwithoutanyblank end");
    std::vector<Run> r = runs();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].text, "averyveryverylongwordwithoutanyblank ");
    EXPECT_GT(r[1].y, r[0].y);
    EXPECT_GT(r[2].y, r[1].y);
    p.finish();
    expectCleanPdf(p.path());
}

} // namespace
} // namespace vantrel::test

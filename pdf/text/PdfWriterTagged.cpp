// Tagged text: a wrapped text box whose words carry inline styles.
#include "pdf/PdfWriter.h"

#include "pdf/SplitReplace.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/TagStyle.h"
#include "pdf/text/TaggedText.h"
#include "platform/text/Cp1252.h"

#include <optional>

namespace vantrel {
namespace {

struct RunStyle {
    std::string family;
    int style = 0;
    float size = 0;
    int fontIndex = 0;
    std::string color;
};

struct TaggedLine {
    size_t start = 0, end = 0; // byte positions, end inclusive (the breaking blank or CR)
    float width = 0;           // user units, with the indent of a paragraph's first line
    int blanks = 0;            // between its words
    float height = 0, descent = 0;
    bool endsParagraph = false;
};

// The text area of the box, user units.
struct TaggedArea {
    float left = 0, top = 0, width = 0, height = 0, indent = 0;
};

// A character in the style in force: its height and descent as its font's line gives them, and
// its width; user units.
struct GlyphSize {
    float height = 0, descent = 0, width = 0;
};

// The layout of tagged text, character by character: lines break at the last blank before the
// width is passed, and are as tall as their tallest word.
class TaggedLineBreaker {
public:
    explicit TaggedLineBreaker(const TaggedArea& area) : area_(area), lw_(area.indent) {}

    // Whether a character of that height still fits below the lines recorded.
    bool fits(float height) const { return !(used_ + height > area_.height); }

    // Adds the character at pos; false when the word carried to a new line no longer fits.
    bool add(char c, size_t pos, const GlyphSize& g) {
        if (g.height > wh_) {
            wh_ = g.height;
            wd_ = g.descent;
        }
        lineHasText_ = true;
        if (c == ' ' || c == '\r') {
            endWord();
            breakInLine_ = true;
            breakAt_ = pos;
            breakWidth_ = g.width;
            if (c == ' ')
                ++blanks_;
        }
        ww_ += g.width;
        if (c == '\r') {
            record(pos, true);
            lw_ = area_.indent;
            ww_ = 0;
        } else if (lw_ + ww_ > area_.width && breakInLine_) {
            // The word in progress goes to the next line; a word with no blank before it on
            // its line stays, however wide, and breaks at its next blank.
            --blanks_;
            record(breakAt_, false);
            lw_ = 0;
            ww_ -= breakWidth_;
            lineHasText_ = breakAt_ < pos;
            if (lineHasText_ && used_ + wh_ > area_.height)
                return false;
        }
        return true;
    }

    // The text ended at `end`: the line in progress is recorded.
    void finish(size_t end) {
        if (!lineHasText_)
            return;
        endWord();
        record(end, true);
    }

    std::vector<TaggedLine> lines;
    float used() const { return used_; }
    // Where the next line starts: after the last one recorded.
    size_t lineStart() const { return lineStart_; }

private:
    // The word in progress joins the line.
    void endWord() {
        lw_ += ww_;
        if (wh_ > lh_) {
            lh_ = wh_;
            ld_ = wd_;
        }
        ww_ = wh_ = wd_ = 0;
    }
    void record(size_t end, bool paragraphEnd) {
        lines.push_back({lineStart_, end, lw_, blanks_, lh_, ld_, paragraphEnd});
        used_ += lh_;
        lineStart_ = end + 1;
        blanks_ = 0;
        lh_ = ld_ = 0;
        breakInLine_ = lineHasText_ = false;
    }

    const TaggedArea area_;
    float lw_, ww_ = 0, wh_ = 0, wd_ = 0, lh_ = 0, ld_ = 0, used_ = 0, breakWidth_ = 0;
    int blanks_ = 0;
    size_t lineStart_ = 0, breakAt_ = 0;
    bool breakInLine_ = false, lineHasText_ = false;
};

// The x of line n: indented when it starts a paragraph, then aligned by the bits 2 (right) and
// 4 (centred).
float taggedLineLeft(const TaggedArea& area, const std::vector<TaggedLine>& lines, size_t n,
                     int align) {
    const TaggedLine& line = lines[n];
    const bool indented = n == 0 || lines[n - 1].endsParagraph;
    float lx = area.left + (indented ? area.indent : 0);
    if (align & 2)
        lx += area.width - line.width;
    else if (align & 4)
        lx += (area.width - line.width) / 2;
    return lx;
}

// The space added after each blank of line n when it is justified, else none: the bit 64
// without 2 or 4 justifies a line that goes on in the next one, or the last when text is left.
std::optional<float> taggedJustifySpace(const TaggedArea& area,
                                        const std::vector<TaggedLine>& lines, size_t n, int align,
                                        bool textLeft) {
    const TaggedLine& line = lines[n];
    const bool last = n + 1 == lines.size();
    const bool justify = (align & 64) && !(align & 6) && line.blanks >= 1 &&
                         ((!last && !line.endsParagraph) || (last && textLeft));
    if (!justify)
        return std::nullopt;
    return (area.width - line.width) / static_cast<float>(line.blanks);
}

// What did not fit, from `start`, opening again the tags open there. The pairs between the
// breaking blank and the character that overflowed were applied already, but the remainder
// repeats them: it opens what was open at its own start.
std::string taggedRemainder(const std::string& text, size_t start, int tagCount) {
    std::string remainder;
    for (int tag : TaggedText::openBefore(text, start, tagCount)) {
        remainder.push_back(TaggedText::kOpen);
        remainder.push_back(static_cast<char>(tag));
    }
    remainder.append(text, start, std::string::npos);
    return remainder;
}

// The caller's text state, given back exactly afterwards, also when no font was selected: the
// box draws in Arial then, but leaves the caller without a font as before. Also when a tag's
// font or colour fails part way: the error goes to the caller, the tag's style does not stay in
// force.
class CallerText {
public:
    CallerText(PdfTextState& text, PdfGraphicsState& graphics)
        : text_(text), graphics_(graphics), family_(text.fontFamily),
          resource_(text.fontResourceName), style_(text.fontStyle), index_(text.fontIndex),
          encoding_(text.fontEncoding), size_(text.fontSize), color_(graphics.textColor),
          pattern_(graphics.textPatternColor), none_(graphics.textNone) {}
    ~CallerText() { restore(); }
    CallerText(const CallerText&) = delete;
    CallerText& operator=(const CallerText&) = delete;

    void restore() {
        text_.fontFamily = family_;
        text_.fontResourceName = resource_;
        text_.fontStyle = style_;
        text_.fontIndex = index_;
        text_.fontEncoding = encoding_;
        text_.fontSize = size_;
        graphics_.textColor = color_;
        graphics_.textPatternColor = pattern_;
        graphics_.textNone = none_;
    }
    // The text colour as SetColorText takes it again.
    std::string color() const { return color_ + ";" + pattern_; }

private:
    PdfTextState& text_;
    PdfGraphicsState& graphics_;
    const std::string family_, resource_;
    const int style_, index_, encoding_;
    const float size_;
    const std::string color_, pattern_;
    const bool none_;
};

} // namespace

// One tagged box being laid out and drawn: its text as control pairs, the style stack, and the
// lines the layout recorded.
struct PdfWriter::TaggedLayout {
    std::string text;
    TaggedArea area;
    RunStyle outer; // the box's own style, at the bottom of the stack
    std::vector<RunStyle> stack;
    std::vector<TaggedLine> lines;
    float used = 0; // the height of the lines
    std::string remainder;

    void resetStack() { stack.assign(1, outer); }
};

void PdfWriter::SetTag(const std::string& name, const std::string& family, float size, int style,
                       const std::string& color) {
    if (name.empty()) {
        tagCount = 0;
        return;
    }
    TagStyle entry{ToWinAnsi(name), family, size, style, color};
    for (int i = 0; i < tagCount; ++i) {
        if (tagStyles[i]->name == entry.name) {
            *tagStyles[i] = std::move(entry);
            return;
        }
    }
    if (tagCount >= TaggedText::kMaxTags)
        return;
    tagStyles.resize(tagCount);
    tagStyles.push_back(std::make_shared<TagStyle>(std::move(entry)));
    tagCount = static_cast<int>(tagStyles.size());
}

bool PdfWriter::applyTagPair(TaggedLayout& box, size_t pos) {
    char kind = 0;
    int index = 0;
    if (!TaggedText::pairAt(box.text, pos, tagCount, kind, index))
        return false;
    if (kind == TaggedText::kClose) {
        if (box.stack.size() > 1)
            box.stack.pop_back();
        return true;
    }
    const TagStyle& tag = *tagStyles[index - 1];
    const RunStyle& outer = box.stack.back();
    RunStyle inner;
    inner.family = tag.fontFamily.empty() ? outer.family : tag.fontFamily;
    inner.size = tag.size != 0 ? tag.size : outer.size;
    inner.style = tag.style == -1 ? outer.style : (outer.style | tag.style);
    inner.color = tag.color.empty() ? outer.color : tag.color;
    SetFont(inner.family, inner.size, inner.style, 0);
    inner.fontIndex = fontIndex;
    inner.size = fontSize;
    box.stack.push_back(std::move(inner));
    return true;
}

void PdfWriter::layoutTaggedLines(TaggedLayout& box) {
    const float u = scaleFactor;
    const std::string& t = box.text;
    box.resetStack();
    TaggedLineBreaker breaker(box.area);
    bool full = false;
    for (size_t pos = 0; pos < t.size() && !full;) {
        if (applyTagPair(box, pos)) {
            pos += 2;
            continue;
        }
        const char c = t[pos];
        const RunStyle& st = box.stack.back();
        const FontRecord& font = *fontList[st.fontIndex - 1];
        GlyphSize g;
        g.height = font.height * st.size / 1000 / u;
        g.descent = font.descent * st.size / 1000 / u;
        if (!breaker.fits(g.height)) {
            full = true;
            break;
        }
        g.width = StringWidth(std::string_view(&c, 1), st.fontIndex, st.size);
        full = !breaker.add(c, pos, g);
        ++pos;
    }
    if (full)
        box.remainder = taggedRemainder(t, breaker.lineStart(), tagCount);
    else
        breaker.finish(t.size() - 1);
    box.lines = std::move(breaker.lines);
    box.used = breaker.used();
}

void PdfWriter::drawTaggedLine(TaggedLayout& box, size_t n, size_t& pos, float baseline,
                               std::optional<float> justifySpace) {
    const float u = scaleFactor;
    const TaggedLine& line = box.lines[n];
    const std::string& t = box.text;
    std::string run;
    auto drawRun = [&] {
        if (run.empty())
            return;
        const RunStyle& st = box.stack.back();
        SetFont(st.family, st.size, st.style, 0);
        SetColorText(st.color);
        RenderText(currentX / u, baseline, 0, run, 0, 1, false);
        run.clear();
    };
    while (pos <= line.end && pos < t.size()) {
        char kind = 0;
        int index = 0;
        if (TaggedText::pairAt(t, pos, tagCount, kind, index)) {
            drawRun();
            applyTagPair(box, pos);
            pos += 2;
            continue;
        }
        const char c = t[pos++];
        if (c == '\r')
            continue; // a paragraph break has no glyph
        run.push_back(c);
        if (justifySpace && c == ' ') {
            drawRun();
            currentX += *justifySpace * u;
        }
    }
    drawRun();
}

void PdfWriter::drawTaggedLines(TaggedLayout& box, float top, int align) {
    const float u = scaleFactor;
    box.resetStack();
    size_t pos = 0;
    float baseline = top;
    for (size_t n = 0; n < box.lines.size(); ++n) {
        const TaggedLine& line = box.lines[n];
        baseline += line.height + (n == 0 ? line.descent : 0);
        currentX = taggedLineLeft(box.area, box.lines, n, align) * u;
        currentY = baseline * u;
        drawTaggedLine(box, n, pos, baseline,
                       taggedJustifySpace(box.area, box.lines, n, align, !box.remainder.empty()));
    }
}

std::string PdfWriter::DrawTaggedBox(float x, float y, float w, float h, const std::string& text,
                                     int align, int options, float radius, int border) {
    CallerText caller(static_cast<PdfTextState&>(*this), static_cast<PdfGraphicsState&>(*this));
    ensureFont();
    const float u = scaleFactor;
    const TextBoxArea area = textBoxArea(x, y, w, h);
    w = area.width;

    const std::string t = ReplaceText(ToWinAnsi(text), "\r\n", "\r");
    if (t.find_first_not_of(' ') == std::string::npos)
        return "";
    TaggedLayout box;
    box.text = TaggedText::toPairs(t, tagStyles, tagCount);
    box.area = {area.textLeft, area.textTop, area.textWidth, area.textHeight, area.indent};
    // The box's own outer style: the font in force once one is sure to be.
    box.outer = RunStyle{fontFamily, fontStyle, fontSize, fontIndex, caller.color()};
    layoutTaggedLines(box);

    if (!box.lines.empty() && h == 0)
        h = (paddingTop + paddingBottom) / u + box.used;
    float offset = 0;
    if (align & 32)
        offset = (box.area.height - box.used) / 2;
    else if (align & 16)
        offset = box.area.height - box.used;
    caller.restore();
    currentX = box.area.left * u;
    currentY = (box.area.top + offset) * u;
    drawTaggedLines(box, box.area.top + offset, align);

    if (options != 1)
        DrawRect(x, y, w, h, options, radius, border);
    currentX = x * u;
    currentY = (y + h) * u;
    return text::cp1252ToUtf8(box.remainder);
}

} // namespace vantrel

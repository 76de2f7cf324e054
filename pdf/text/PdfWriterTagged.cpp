// Tagged text: a wrapped text box whose words carry inline styles.
#include "pdf/PdfWriter.h"

#include "pdf/SplitReplace.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/TagStyle.h"
#include "pdf/text/TaggedText.h"
#include "platform/text/Cp1252.h"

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

} // namespace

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

std::string PdfWriter::DrawTaggedBox(float x, float y, float w, float h, const std::string& text,
                                     int align, int options, float radius, int border) {
    // The caller's text state, given back exactly afterwards, also when no font was selected:
    // the box draws in Arial then, but leaves the caller without a font as before.
    const std::string callerFamily = fontFamily, callerResource = fontResourceName;
    const int callerStyle = fontStyle, callerIndex = fontIndex, callerEncoding = fontEncoding;
    const float callerSize = fontSize;
    const std::string callerColor = textColor, callerPattern = textPatternColor;
    const bool callerNone = textNone;
    auto restoreCaller = [&] {
        fontFamily = callerFamily;
        fontResourceName = callerResource;
        fontStyle = callerStyle;
        fontIndex = callerIndex;
        fontEncoding = callerEncoding;
        fontSize = callerSize;
        textColor = callerColor;
        textPatternColor = callerPattern;
        textNone = callerNone;
    };
    // Also when a tag's font or colour fails part way: the error goes to the caller, the tag's
    // style does not stay in force.
    struct RestoreOnExit {
        decltype(restoreCaller)& restore;
        ~RestoreOnExit() { restore(); }
    } restoreOnExit{restoreCaller};
    ensureFont();
    // The box's own outer style: the font in force once one is sure to be.
    const std::string boxFamily = fontFamily;
    const int boxStyle = fontStyle, boxIndex = fontIndex;
    const float boxSize = fontSize;

    const float u = scaleFactor;
    const TextBoxArea area = textBoxArea(x, y, w, h);
    w = area.width;
    const float xt = area.textLeft, W = area.textWidth;
    const float yt = area.textTop, H = area.textHeight, I = area.indent;

    std::string t = ReplaceText(ToWinAnsi(text), "\r\n", "\r");
    if (t.find_first_not_of(' ') == std::string::npos)
        return "";
    t = TaggedText::toPairs(t, tagStyles, tagCount);

    std::vector<RunStyle> stack;
    auto resetStack = [&] {
        stack.assign(
            1, RunStyle{boxFamily, boxStyle, boxSize, boxIndex, callerColor + ";" + callerPattern});
    };
    // Applies the control pair at pos, if there is one, and tells whether there was.
    auto takePair = [&](size_t pos) {
        char kind = 0;
        int index = 0;
        if (!TaggedText::pairAt(t, pos, tagCount, kind, index))
            return false;
        if (kind == TaggedText::kClose) {
            if (stack.size() > 1)
                stack.pop_back();
            return true;
        }
        const TagStyle& tag = *tagStyles[index - 1];
        const RunStyle& outer = stack.back();
        RunStyle inner;
        inner.family = tag.fontFamily.empty() ? outer.family : tag.fontFamily;
        inner.size = tag.size != 0 ? tag.size : outer.size;
        inner.style = tag.style == -1 ? outer.style : (outer.style | tag.style);
        inner.color = tag.color.empty() ? outer.color : tag.color;
        SetFont(inner.family, inner.size, inner.style, 0);
        inner.fontIndex = fontIndex;
        inner.size = fontSize;
        stack.push_back(std::move(inner));
        return true;
    };

    // Layout: character by character, lines as tall as their tallest word.
    resetStack();
    std::vector<TaggedLine> lines;
    float lw = I, ww = 0, wh = 0, wd = 0, lh = 0, ld = 0, used = 0, breakWidth = 0;
    int blanks = 0;
    size_t lineStart = 0, breakAt = 0;
    bool breakInLine = false, lineHasText = false, full = false;
    auto record = [&](size_t end, bool paragraphEnd) {
        lines.push_back({lineStart, end, lw, blanks, lh, ld, paragraphEnd});
        used += lh;
        lineStart = end + 1;
        blanks = 0;
        lh = ld = 0;
        breakInLine = lineHasText = false;
    };
    for (size_t pos = 0; pos < t.size();) {
        if (takePair(pos)) {
            pos += 2;
            continue;
        }
        const char c = t[pos];
        const RunStyle& st = stack.back();
        const FontRecord& font = *fontList[st.fontIndex - 1];
        const float ch = font.height * st.size / 1000 / u;
        if (used + ch > H) {
            full = true;
            break;
        }
        if (ch > wh) {
            wh = ch;
            wd = font.descent * st.size / 1000 / u;
        }
        const float cw = StringWidth(std::string_view(&c, 1), st.fontIndex, st.size);
        lineHasText = true;
        if (c == ' ' || c == '\r') {
            lw += ww;
            if (wh > lh) {
                lh = wh;
                ld = wd;
            }
            ww = wh = wd = 0;
            breakInLine = true;
            breakAt = pos;
            breakWidth = cw;
            if (c == ' ')
                ++blanks;
        }
        ww += cw;
        if (c == '\r') {
            record(pos, true);
            lw = I;
            ww = 0;
        } else if (lw + ww > W && breakInLine) {
            // The word in progress goes to the next line; a word with no blank before it on
            // its line stays, however wide, and breaks at its next blank.
            --blanks;
            record(breakAt, false);
            lw = 0;
            ww -= breakWidth;
            lineHasText = breakAt < pos;
            if (lineHasText && used + wh > H) {
                full = true;
                break;
            }
        }
        ++pos;
    }
    if (!full && lineHasText) {
        lw += ww;
        if (wh > lh) {
            lh = wh;
            ld = wd;
        }
        record(t.size() - 1, true);
    }
    std::string remainder;
    if (full) {
        // The pairs between the breaking blank and the character that overflowed were applied
        // already, but the remainder repeats them: it opens what was open at its own start.
        for (int tag : TaggedText::openBefore(t, lineStart, tagCount)) {
            remainder.push_back(TaggedText::kOpen);
            remainder.push_back(static_cast<char>(tag));
        }
        remainder.append(t, lineStart, std::string::npos);
    }

    if (!lines.empty() && h == 0)
        h = (paddingTop + paddingBottom) / u + used;
    float offset = 0;
    if (align & 32)
        offset = (H - used) / 2;
    else if (align & 16)
        offset = H - used;
    restoreCaller();
    currentX = xt * u;
    currentY = (yt + offset) * u;

    // Drawing: run by run in the styles of the tags.
    resetStack();
    size_t pos = 0;
    float baseline = yt + offset;
    for (size_t n = 0; n < lines.size(); ++n) {
        const TaggedLine& line = lines[n];
        baseline += line.height + (n == 0 ? line.descent : 0);
        const bool indented = n == 0 || lines[n - 1].endsParagraph;
        float lx = xt + (indented ? I : 0);
        if (align & 2)
            lx += W - line.width;
        else if (align & 4)
            lx += (W - line.width) / 2;
        const bool last = n + 1 == lines.size();
        const bool justify = (align & 64) && !(align & 6) && line.blanks >= 1 &&
                             ((!last && !line.endsParagraph) || (last && !remainder.empty()));
        const float extra = justify ? (W - line.width) / static_cast<float>(line.blanks) : 0;
        currentX = lx * u;
        currentY = baseline * u;
        std::string run;
        auto drawRun = [&] {
            if (run.empty())
                return;
            const RunStyle& st = stack.back();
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
                takePair(pos);
                pos += 2;
                continue;
            }
            const char c = t[pos++];
            if (c == '\r')
                continue; // a paragraph break has no glyph
            run.push_back(c);
            if (justify && c == ' ') {
                drawRun();
                currentX += extra * u;
            }
        }
        drawRun();
    }

    if (options != 1)
        DrawRect(x, y, w, h, options, radius, border);
    currentX = x * u;
    currentY = (y + h) * u;
    return text::cp1252ToUtf8(remainder);
}

} // namespace vantrel

// Text fitting of the drawing surface: a text is laid out in a scratch document at falling sizes
// until it fits its box, then drawn once on the page in a local space that may be turned.
#include "core/Vb.h"
#include "printing/surface/clsPrinterObject.h"

#include <cmath>

namespace vantrel {
namespace {

// The size tried after k steps of 0.1 pt; counted, not summed, so that 70 steps down from 7 pt
// are exactly 0 and not a rounding error away from it.
float trialSize(float size, int steps) {
    return size - static_cast<float>(steps) * 0.1f;
}

// Whether one more step down stays at or above the smallest size (or at the requested size,
// when that is smaller still).
bool canShrink(float size, int steps) {
    const float floor = std::min(size, clsPrinterObject::smallestFontSize);
    return trialSize(size, steps + 1) >= floor - 1e-4f;
}

// Calls `take` with each word of the text, the words ended by blanks and line breaks; empty
// words are passed over.
template <typename Take> void forEachWord(const std::string& text, Take take) {
    std::string word;
    for (const char c : text) {
        if (c != ' ' && c != '\r' && c != '\n') {
            word += c;
            continue;
        }
        if (!word.empty())
            take(word);
        word.clear();
    }
    if (!word.empty())
        take(word);
}

// How far below a fitted box the last line may end, inches: the writer's line spacing, not the
// letters, may reach past a box that holds its text.
constexpr float kLineSlack = 0.01f;

// "[space3]abc" is three blanks and "abc"; without the closing bracket the count cannot be read,
// and the text is drawn without its marker and without indent.
std::string expandSpaceMarker(const std::string& text, general::ErrorSteps& s) {
    if (!text.starts_with("[space"))
        return text;
    const std::string rest = text.substr(6);
    std::string expanded = rest;
    s(4, [&] {
        const size_t close = rest.find(']');
        if (close == std::string::npos)
            throw vb::Error(vb::Error::InvalidCall, "Invalid procedure call or argument");
        const double n = vb::roundHalfEven(vb::val(rest.substr(0, close)));
        expanded = std::string(static_cast<size_t>(std::max(0.0, n)), ' ') + rest.substr(close + 1);
    });
    return expanded;
}

// The box flags of a horizontal (0 left, 1 centre, 2 right) and a vertical justification (0
// top, 1 middle, 2 bottom); any other code adds nothing.
int alignmentFlags(int justifyH, int justifyV) {
    int flags = 0;
    switch (justifyH) {
    case 0:
        flags = AlignLeft;
        break;
    case 1:
        flags = AlignCenter;
        break;
    case 2:
        flags = AlignRight;
        break;
    default:
        break;
    }
    switch (justifyV) {
    case 0:
        flags += AlignTop;
        break;
    case 1:
        flags += AlignMiddle;
        break;
    case 2:
        flags += AlignBottom;
        break;
    default:
        break;
    }
    return flags;
}

} // namespace

int clsPrinterObject::shrinkWordsToWidth(PdfWriter& writer, const std::string& text, float width,
                                         float size, int reduction) {
    forEachWord(text, [&](const std::string& word) {
        while (writer.TextLength(word) > width && canShrink(size, reduction)) {
            ++reduction;
            writer.SetFontSize(trialSize(size, reduction));
        }
    });
    return reduction;
}

bool clsPrinterObject::wordsFitWidth(PdfWriter& writer, const std::string& text, float width) {
    bool fits = true;
    forEachWord(text,
                [&](const std::string& word) { fits = fits && writer.TextLength(word) <= width; });
    return fits;
}

clsPrinterObject::FittedSize clsPrinterObject::fitSize(PdfWriter& scratch, const FitBox& box,
                                                       const std::string& text, float size) {
    // A box lower than one line still takes that line; with `lineInBox` it fits only once the
    // line is no taller than the box (a box of no height reaches to the page's foot).
    const auto fits = [&](const std::string& rest) {
        return rest.empty() && (!box.lineInBox || box.height <= 0 ||
                                scratch.GetY() - box.y <= box.height + kLineSlack);
    };
    int steps = 0;
    std::string rest = drawBox(scratch, box.x, box.y, box.width, box.height, text, box.flags);
    while (!fits(rest) && canShrink(size, steps)) {
        ++steps;
        scratch.SetFontSize(trialSize(size, steps));
        rest = drawBox(scratch, box.x, box.y, box.width, box.height, text, box.flags);
    }
    bool whole = fits(rest);
    if (box.wholeWords) {
        steps = shrinkWordsToWidth(scratch, text, box.width, size, steps);
        whole = whole && wordsFitWidth(scratch, text, box.width);
    }
    return {trialSize(size, steps), whole};
}

std::string clsPrinterObject::fitText(float x1, float y1, float x2, float y2,
                                      const std::string& text, const std::string& fontName,
                                      float size, int style, int flags, float angle) {
    auto s = steps("fitText");
    const float w = x2 - x1, h = y2 - y1;
    FittedSize fitted{size, true};
    // Laid out at the origin of the final layout, so that a box reaching to the page edge (a
    // width or height of 0) is measured as it will be drawn.
    s(2, [&] {
        std::unique_ptr<PdfWriter> scratch = newScratchWriter(fontName, size, style);
        fitted = fitSize(*scratch, {0, 0, w, h, flags, true, true}, text, size);
        scratch->AbortDoc();
    });
    // Smaller than the floor it would not be read: the caller names it instead.
    if (!fitted.whole)
        return text;
    s(7, [&] { pdf().SetFontSize(fitted.size); });
    std::string rest;
    if (s(8, [&] { pdf().BeginSpace(x1, y1, 1, 1, angle); })) {
        s(9, [&] { rest = drawBox(pdf(), 0, 0, w, h, text, flags); });
        s(10, [&] { pdf().EndSpace(); });
    }
    return rest;
}

float clsPrinterObject::drawText2(const std::string& textIn, const Text2& o) {
    auto s = steps("drawText2", true);
    const std::string fontName = o.fontName.empty() ? std::string("arial") : o.fontName;
    const float size = o.size ? *o.size : logFontSize;
    if (textIn.empty())
        return 0;
    float x = 0, y = 0;
    s(2, [&] {
        x = o.x ? *o.x : pdf().GetX();
        y = o.y ? *o.y : pdf().GetY();
    });
    float height = 0;
    s(3, [&] {
        if (o.height)
            height = *o.height;
        else if (o.angle == 0)
            height = pdf().GetPageHeight(false) - y;
        else
            height = pdf().GetPageWidth(false) - x;
    });
    const std::string text = expandSpaceMarker(textIn, s);
    const int style = o.bold ? 1 : 0;
    s(5, [&] { pdf().SetFont(fontName, size, style, 0); });
    float width = 0;
    s(6, [&] { width = o.width ? *o.width : pdf().TextLength(" " + text); });
    int flags = alignmentFlags(o.justifyH, o.justifyV);
    if (o.oneLine)
        s(7, [&] { flags = pdf().TextLength(text) > width ? AlignSqueezeLine : AlignCenter; });
    float fittedSize = size;
    s(9, [&] {
        std::unique_ptr<PdfWriter> scratch = newScratchWriter(fontName, size, style);
        fittedSize = fitSize(*scratch, {0, 0, width, height, flags, false, false}, text, size).size;
        scratch->AbortDoc();
    });
    s(11, [&] { pdf().SetFontSize(fittedSize); });
    if (s(12, [&] { pdf().BeginSpace(x, y, 1, 1, o.angle); })) {
        s(13, [&] { drawBox(pdf(), 0, 0, width, height, text, flags); });
        s(14, [&] { pdf().EndSpace(); });
    }
    return y;
}

} // namespace vantrel

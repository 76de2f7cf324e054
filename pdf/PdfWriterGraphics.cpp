// Units, paper sizes, margins, the current position, colours, line style and transparency.
#include "pdf/PdfWriter.h"
#include "pdf/text/PdfName.h"

#include "pdf/ByteText.h"
#include "pdf/SplitReplace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace vantrel {
namespace {

struct PaperSize {
    float width, height;
};

// Portrait sizes from code -8 in steps of two; the odd code above each is its landscape.
constexpr PaperSize kPortrait[] = {
    {2384, 3371}, {1685, 2384}, {1192, 1685}, {842, 1192}, {596, 842}, {421, 596}, {298, 421},
    {210, 298},   {612, 792},   {792, 1224},  {612, 1008}, {396, 612}, {522, 756},
};

float perUnit(float points, float factor) {
    if (factor == 0)
        throw PdfError("Division by zero", 11);
    return points / factor;
}

} // namespace

// ---- Units, paper, margins, position ----

void PdfWriter::SetScale(int code, float factor) {
    switch (code) {
    case ScalePoint:
        scaleFactor = 1;
        break;
    case ScaleInch:
        scaleFactor = 72;
        break;
    case ScaleMillimetre:
        scaleFactor = 2.8346455f;
        break;
    case ScaleCentimetre:
        scaleFactor = 28.346457f;
        break;
    case ScaleCustom:
        scaleFactor = factor;
        break;
    default:
        break;
    }
}

void PdfWriter::SetPaperSize(int code, float width, float height) {
    if (code == 255) {
        pageWidth = width * scaleFactor;
        pageHeight = height * scaleFactor;
        return;
    }
    if (code < -8 || code > 17)
        return;
    const PaperSize& size = kPortrait[(code + 8) / 2];
    bool landscape = ((code + 8) % 2) != 0;
    pageWidth = landscape ? size.height : size.width;
    pageHeight = landscape ? size.width : size.height;
}

void PdfWriter::SetMargins(float left, float right, float top, float bottom, bool clip) {
    marginLeft = left * scaleFactor;
    marginRight = right * scaleFactor;
    marginTop = top * scaleFactor;
    marginBottom = bottom * scaleFactor;
    clipToMargins = clip;
}

float PdfWriter::GetPageWidth(bool net) const {
    return perUnit(pageWidth - (net ? marginLeft + marginRight : 0), scaleFactor);
}

float PdfWriter::GetPageHeight(bool net) const {
    return perUnit(pageHeight - (net ? marginTop + marginBottom : 0), scaleFactor);
}

void PdfWriter::SetXY(float x, float y) {
    currentX = x * scaleFactor;
    currentY = y * scaleFactor;
}

float PdfWriter::GetX() const {
    return perUnit(currentX, scaleFactor);
}

float PdfWriter::GetY() const {
    return perUnit(currentY, scaleFactor);
}

// ---- Colours ----

namespace {

// One channel's colour: the writer's fields of fill or line, and the operators that set them.
struct ColorChannel {
    std::string& color;
    std::string& patternColor;
    bool& none;
    ColorMemo& memo;
    const char* rgb;     // " rg" / " RG"
    const char* space;   // "cs" / "CS"
    const char* pattern; // " scn" / " SCN"
    // Where a pattern name goes that no pattern defines yet; none inside a pattern's own cell,
    // whose resources hold no patterns.
    std::map<std::string, bool>* wanted;
    const std::set<std::string>& defined;
};

// The operator line a parsed colour sets a channel with; empty when it sets none.
std::string channelLine(const ColorChannel& ch, const ParsedColor& parsed) {
    if (!parsed.isPattern())
        return PdfColor::hexToRgb(parsed.color) + ch.rgb;
    if (!parsed.patternColor.empty() && parsed.patternColor[0] == '#')
        return std::string("/xxCSxx ") + ch.space + " " + PdfColor::hexToRgb(parsed.patternColor) +
               " /" + PdfName::escape(parsed.color) + ch.pattern;
    if (parsed.patternColor.empty())
        return std::string("/Pattern ") + ch.space + " /" + PdfName::escape(parsed.color) +
               ch.pattern;
    return {};
}

void setChannel(ColorChannel ch, const std::string& text, ContentBuilder* content) {
    if (text.empty()) {
        ch.none = true;
        return;
    }
    ColorMemo& memo = ch.memo;
    if (!memo.used || memo.text != text) {
        // Parsed first, so that a text that throws leaves the memo as it was.
        ParsedColor parsed = PdfColor::parse(text);
        std::string line;
        if (parsed.valid && !parsed.color.empty())
            line = channelLine(ch, parsed);
        memo.parsed = std::move(parsed);
        memo.line = std::move(line);
        memo.text = text;
        memo.used = true;
    }
    const ParsedColor& parsed = memo.parsed;
    if (parsed.none) {
        ch.none = true;
        return;
    }
    // A text that names nothing usable changes nothing, rather than writing an operator with an
    // empty name.
    if (!parsed.valid || parsed.color.empty())
        return;
    if (parsed.isPattern() && !memo.line.empty()) {
        if (!ch.wanted)
            return;
        if (!ch.defined.count(parsed.color))
            ch.wanted->emplace(parsed.color, !parsed.patternColor.empty());
    }
    if (!parsed.isPattern())
        ch.patternColor.clear();
    else if (!parsed.patternColor.empty() && parsed.patternColor[0] == '#')
        ch.patternColor = parsed.patternColor;
    else if (parsed.patternColor.empty())
        ch.patternColor.clear();
    ch.color = parsed.color;
    if (content && !memo.line.empty())
        content->line(memo.line);
    ch.none = false;
}

} // namespace

void PdfWriter::SetColorFill(const std::string& color) {
    if (colorsLocked)
        return;
    setChannel({fillColor, fillPatternColor, fillNone, fillMemo, " rg", "cs", " scn",
                inPattern ? nullptr : &patternsWanted, patternNames},
               color, ActiveContent());
}

void PdfWriter::SetColorLine(const std::string& color) {
    if (colorsLocked)
        return;
    setChannel({lineColor, linePatternColor, lineNone, lineMemo, " RG", "CS", " SCN",
                inPattern ? nullptr : &patternsWanted, patternNames},
               color, ActiveContent());
}

void PdfWriter::SetColorText(const std::string& color) {
    if (colorsLocked)
        return;
    if (color.empty()) {
        textNone = true;
        return;
    }
    ParsedColor parsed = PdfColor::parse(color);
    if (parsed.none) {
        textNone = true;
        return;
    }
    if (!parsed.valid || parsed.color.empty())
        return;
    textColor = parsed.color;
    textPatternColor = parsed.patternColor;
    textNone = false;
}

// ---- Line style ----

void PdfWriter::SetDash(const std::string& dash, float phase) {
    ContentBuilder* c = ActiveContent();
    if (!c)
        return;
    // A sheet sets the same few dashes again and again: the text is read once.
    if (dashLine.empty() || dash != dashText || phase != dashPhase || scaleFactor != dashScale) {
        dashLine = dashOperator(dash, phase);
        dashText = dash;
        dashPhase = phase;
        dashScale = scaleFactor;
    }
    c->line(dashLine);
}

std::string PdfWriter::dashOperator(const std::string& dash, float phase) const {
    std::string name = trimUpper(dash);
    std::vector<float> lengths;
    bool separated = false; // a list of the caller's own lengths, each after a blank
    if (name.empty() || name == "SOLID") {
        phase = 0;
    } else if (name == "DASH") {
        lengths = {0.1f};
    } else if (name == "DOT") {
        lengths = {0.05f};
    } else if (name == "DASHDOT") {
        lengths = {0.1f, 0.05f, 0.05f, 0.05f};
    } else if (name == "DASHDOTDOT") {
        lengths = {0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f};
    } else {
        separated = true;
        for (const std::string& part : SplitText(name, ";"))
            lengths.push_back(static_cast<float>(PdfNumber::leadingValue(part)));
        // Lengths that are all zero, or any negative length, are not a dash pattern at all, and
        // a viewer would draw no line; they draw as a solid line.
        bool anyLength = std::any_of(lengths.begin(), lengths.end(),
                                     [this](float v) { return Round3(v * scaleFactor) != 0; });
        bool anyNegative = std::any_of(lengths.begin(), lengths.end(),
                                       [this](float v) { return Round3(v * scaleFactor) < 0; });
        if (!anyLength || anyNegative) {
            lengths.clear();
            separated = false;
            phase = 0;
        }
    }
    std::string line = "[";
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (separated || i > 0)
            line += ' ';
        PdfNumber::append(line, lengths[i] * scaleFactor);
    }
    line += " ] ";
    PdfNumber::append(line, phase * scaleFactor);
    line += " d";
    return line;
}

void PdfWriter::SetLineStyle(int style, float miterLimit) {
    // PDF knows caps and joins 0 to 2; the bits above give 3, which a reader rejects.
    int cap = std::min((style & 112) / 32, 2);
    int join = std::min((style & 7) / 2, 2);
    ContentBuilder* c = ActiveContent();
    if (!c)
        return;
    c->line(std::to_string(cap) + " J");
    c->line(std::to_string(join) + " j");
    if (miterLimit >= 1) {
        c->line();
        c->number(miterLimit);
        c->append(" M");
    }
}

void PdfWriter::SetLineWidth(float width) {
    if (width < 0)
        return;
    lineWidth = width * scaleFactor;
    if (ContentBuilder* c = ActiveContent()) {
        c->line();
        c->number(lineWidth);
        c->append(" w");
    }
}

float PdfWriter::GetLineWidth() const {
    return perUnit(lineWidth, scaleFactor);
}

void PdfWriter::SetAlpha(int opacity) {
    std::string a = opacity < 0     ? "0"
                    : opacity > 100 ? "1"
                                    : FormatNumber(static_cast<float>(opacity / 100.0));
    if (gstateCount == 2147483647)
        throw PdfError("Overflow", 6);
    int n = ++gstateCount;
    int object = StartObj(0);
    WriteLine("<</Type /ExtGState /ca " + a + " /CA " + a + " /BM /Normal >>");
    EndObj();
    gstateResources += "/GSTATE_" + std::to_string(n) + " " + std::to_string(object) + " 0 R ";
    AppendContent("/GSTATE_" + std::to_string(n) + " gs");
    RaiseFeatureLevel(1);
}

} // namespace vantrel

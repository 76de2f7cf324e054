// The writer's text renderer and the single-line drawing members on top of it.
#include "pdf/PdfWriter.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/TextMetrics.h"

#include <cmath>

namespace vantrel {
namespace {

constexpr int kRight = AlignRight, kCentre = AlignCenter, kJustify = AlignJustify,
              kShrink = AlignSqueezeLine, kStretch = AlignScaleLine;
constexpr int kHorizontalBits = 455;
constexpr int kUnderline = 4, kOverline = 8, kStrikeOut = 16;

// Runs of blanks made one blank, and one trailing blank dropped: a justified line.
std::string collapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out.push_back(c);
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

// A line as RenderText lays it out: its text, its measure, and where and how it goes into its
// slot.
struct PdfWriter::TextLine {
    std::string text;
    float w = 0;         // the measure of the text, the indent included
    float lineWidth = 0; // the width the decoration spans and the position moves past
    float blankWidth = 0;
    int blanks = 0;
    float h0 = 100; // the horizontal scaling in force
    float offset = 0;
    float scaling = 100; // of the glyphs against their measure, for the decoration lines
    std::string prefix, suffix;
};

void PdfWriter::measureTextLine(TextLine& line, const FontRecord& font, int align) {
    const float u = scaleFactor;
    const float s = fontSize;
    if (align & kJustify) {
        line.text = collapseBlanks(line.text);
        float sum = TextMetrics::widthSum(font, line.text, &line.blanks);
        float perUnit = s / 1000 * horizontalScaling / 100 / u;
        line.blankWidth = font.widths[32] * perUnit;
        line.w = (sum - static_cast<float>(line.blanks) * font.widths[32]) * perUnit;
        line.lineWidth = static_cast<float>(line.blanks) * line.blankWidth + line.w;
    } else {
        if (align & (kShrink | kStretch))
            horizontalScaling = 100;
        line.w = line.lineWidth = StringWidth(line.text, fontIndex, s);
        horizontalScaling = line.h0;
    }
}

void PdfWriter::placeTextLine(TextLine& line, float width, int horizontal) const {
    const float w = line.w;
    if (horizontal == kRight) {
        line.offset = width - w;
    } else if (horizontal == kCentre) {
        line.offset = (width - w) / 2;
    } else if (horizontal == kJustify) {
        if (line.blanks >= 1) {
            const float blanks = static_cast<float>(line.blanks);
            float extra = (width - w - blanks * line.blankWidth) / blanks;
            line.prefix = FormatCoord(extra) + " Tw ";
            line.suffix = " " + FormatNumber(wordSpacing) + " Tw";
            line.lineWidth += extra * blanks;
        }
    } else if (horizontal == kShrink || horizontal == kStretch) {
        // A line that measures nothing cannot be scaled to a width.
        if (w > 0 && (horizontal == kStretch || w > width)) {
            line.scaling = width * 100 / w;
            line.prefix = FormatNumber(line.scaling) + " Tz ";
            line.suffix = " " + FormatNumber(line.h0) + " Tz";
        }
    }
}

void PdfWriter::writeTextObject(const TextLine& line, const std::string& X, const std::string& Y) {
    std::string savedFill = fillColor, savedFillPattern = fillPatternColor;
    bool savedFillNone = fillNone;
    const std::string textFill = textColor + ";" + textPatternColor;
    const std::string callerFill = savedFill + ";" + savedFillPattern;
    SetColorFill(textFill);

    const std::string size = FormatNumber(fontSize);
    AppendContent("BT");
    AppendContent("/" + fontResourceName + " " + size + " Tf " + size + " TL");
    AppendContent("1 0 0 -1 " + X + " " + Y + " Tm");
    AppendContent(line.prefix + "(" + EscapeString(line.text) + ") Tj" + line.suffix);
    AppendContent("ET");

    // The fill goes back into the content as well when it is "none": the content must not keep
    // the text colour while the writer holds another. When the caller's fill is the text colour,
    // the content holds it already.
    if (callerFill != textFill)
        SetColorFill(callerFill);
    if (savedFillNone)
        SetColorFill("");
}

void PdfWriter::drawTextDecoration(const TextLine& line, const std::string& X,
                                   const std::string& Y) {
    const float s = fontSize;
    std::string savedLine = lineColor, savedLinePattern = linePatternColor;
    // Through the content's own save and restore, so that its count of open "q"s stays true.
    ContentBuilder* content = ActiveContent();
    if (content)
        content->saveState();
    SetColorLine(textColor + ";" + textPatternColor);
    AppendContent(FormatNumber(s / 16) + " w 1 0 0 1 " + X + " " + Y + " cm");
    // The lines span the text as drawn, also when "Tz" has scaled it.
    const std::string L = FormatCoord(line.lineWidth * line.scaling / 100);
    auto rule = [&](float d) {
        const std::string D = FormatNumber(d);
        AppendContent("0 " + D + " m " + L + " " + D + " l S");
    };
    if (fontStyle & kUnderline)
        rule(s / 8);
    if (fontStyle & kOverline)
        rule(s * -0.8f);
    if (fontStyle & kStrikeOut)
        rule(s * -0.3f);
    SetColorLine(savedLine + ";" + savedLinePattern);
    if (content)
        content->restoreState();
}

void PdfWriter::RenderText(float x, float y, float width, std::string_view bytes, float indent,
                           int align, bool newLine) {
    // Text drawn before any font of this document was selected would name a font resource the
    // file does not have.
    ensureFont();
    const FontRecord& font = *fontList[fontIndex - 1];
    const float u = scaleFactor;
    const float s = fontSize;

    TextLine line;
    line.text = std::string(bytes);
    line.h0 = horizontalScaling;
    measureTextLine(line, font, align);
    if (indent != 0)
        line.w += indent;
    placeTextLine(line, width, align & kHorizontalBits);
    if (indent != 0)
        line.offset += indent;

    const std::string X = FormatNumber((line.offset + x) * u);
    const std::string Y = FormatCoord(y);
    writeTextObject(line, X, Y);
    if (fontStyle & (kUnderline | kOverline | kStrikeOut))
        drawTextDecoration(line, X, Y);

    const float left = (line.offset + x) * u;
    const float bottom = pageHeight - y * u + s * font.descent / 1000;
    NoteLastRect(left, bottom, (line.offset + x + line.w) * u,
                 bottom + TextHeight() * u * lineSpacing);

    if (newLine) {
        currentX = 0;
        currentY = y * u + TextHeight() * u * lineSpacing;
    } else {
        currentX = (x + line.lineWidth) * u;
        currentY = y * u;
    }
}

void PdfWriter::DrawText(float x, float y, const std::string& text, int align) {
    RenderText(x, y, 0, ToWinAnsi(text), 0, align & 7, false);
}

void PdfWriter::DrawCircularText(float x, float y, float radius, const std::string& text,
                                 float startAngle, int align) {
    // A circle without size has no arc to set the characters on.
    if (radius == 0)
        return;
    // Measured in the face the characters will be drawn in, also before any font was chosen.
    ensureFont();
    const std::string bytes = ToWinAnsi(text);
    const float perDegree = radius * 0.0174532925199433f;
    const float total = StringWidth(bytes, fontIndex, fontSize) / perDegree;
    float angle = startAngle;
    if ((align & 7) == kRight)
        angle = startAngle - total;
    else if ((align & 7) == kCentre)
        angle = startAngle - total / 2;
    constexpr double kRadians = 0.0174532925199433;
    for (char c : bytes) {
        const std::string_view one(&c, 1);
        const float t = StringWidth(one, fontIndex, fontSize) / perDegree;
        const float middle = angle + t / 2;
        BeginSpace(x + radius * static_cast<float>(std::cos(middle * kRadians)),
                   y + radius * static_cast<float>(std::sin(middle * kRadians)), 1, 1,
                   270 - middle);
        RenderText(0, 0, 0, one, 0, kCentre, false);
        EndSpace();
        angle += t;
    }
    const float u = scaleFactor;
    NoteLastRect((x - radius) * u, pageHeight - (y - radius) * u, (x + radius) * u,
                 pageHeight - (y + radius) * u);
    SetXY(x, y);
}

void PdfWriter::WriteText(const std::string& text, int textStyle, float percentSize) {
    // The raised or lowered baseline comes from the font's height and descent.
    ensureFont();
    const float u = scaleFactor;
    const float s0 = fontSize;
    const float cx = currentX, cy = currentY;
    float baseline = cy / u;
    if (textStyle >= 1 && textStyle <= 3) {
        const float h0 = TextHeight();
        fontSize = s0 * percentSize / 100;
        const float s1 = fontSize;
        const float descent = fontList[fontIndex - 1]->descent;
        if (textStyle == 1)
            baseline = (cy - s1 * descent / 1000) / u - h0 / 2;
        else if (textStyle == 2)
            baseline = (cy - (s0 + s1) * descent / 1000) / u;
    }
    RenderText(cx / u, baseline, 0, ToWinAnsi(text), 0, 1, false);
    currentY = cy;
    fontSize = s0;
}

void PdfWriter::WriteTextLn(const std::string& text) {
    RenderText(currentX / scaleFactor, currentY / scaleFactor, 0, ToWinAnsi(text), 0, 1, true);
}

} // namespace vantrel

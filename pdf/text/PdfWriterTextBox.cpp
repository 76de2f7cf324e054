// Text boxes: wrapped text in a rectangle of the page.
#include "pdf/PdfWriter.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/TextBoxLayout.h"
#include "platform/text/Cp1252.h"

namespace vantrel {

// A negative spacing keeps the line spacing in force. The indent and paddings are stored
// multiplied by the scale factor of this call, so a later change of scale does not convert them
// again.
void PdfWriter::SetTextBoxStyle(float spacing, float indent, float left, float top, float right,
                                float bottom, int border) {
    if (spacing >= 0)
        lineSpacing = spacing;
    const float u = scaleFactor;
    indentation = indent * u;
    paddingLeft = left * u;
    paddingTop = top * u;
    paddingRight = right * u;
    paddingBottom = bottom * u;
    boxBorder = border;
}

std::string PdfWriter::DrawTextBox(float x, float y, float w, float h, const std::string& text,
                                   int align, int options, float radius, int border) {
    // Must come first: the measuring below and the index fontIndex - 1 need a selected font.
    ensureFont();
    const float u = scaleFactor;
    const TextBoxArea area = textBoxArea(x, y, w, h);
    w = area.width;
    const float xt = area.textLeft, W = area.textWidth;
    const float yt = area.textTop, H = area.textHeight, I = area.indent;

    TextBoxLayout::Box box;
    box.width = W;
    box.indent = I;
    // Line and area heights are scaled by u, whereas width and indent stay in user units.
    box.lineHeight = TextHeight() * u * lineSpacing;
    box.areaHeight = H * u;
    box.align = align;
    box.blankWidth = StringWidth(" ", fontIndex, fontSize);
    const std::string bytes = ToWinAnsi(text);
    TextBoxLayout::Result laid = TextBoxLayout::layout(bytes, box, [this](std::string_view word) {
        return StringWidth(word, fontIndex, fontSize);
    });

    const float L = box.lineHeight;
    const auto n = static_cast<float>(laid.lines.size());
    // A zero height grows to the text: paddings 5 + 5, three lines of 12 and u = 2 give 46 / 2 =
    // 23.
    if (h == 0)
        h = (paddingTop + paddingBottom + n * L) / u;

    float y0 = 0;
    // The first baseline lies one L below the top of the centred block: at the middle plus L/2 for
    // one line, at the middle for two. Bit 32 wins over 16.
    if (align & 32)
        y0 = (yt + H / 2) * u + L * (2 - n) / 2;
    else if (align & 16)
        y0 = (yt + H) * u - L * (n - 1);
    else
        y0 = yt * u + L;
    // y grows downwards here, so a negative descent lifts the baselines: -200 at size 10 moves
    // them up by 2.
    y0 += fontList[fontIndex - 1]->descent * fontSize / 1000;

    if (options != 1)
        DrawRect(x, y, w, h, options, radius, border);

    for (size_t k = 0; k < laid.lines.size(); ++k) {
        const TextBoxLayout::Line& line = laid.lines[k];
        // A justified paragraph's last line is drawn with 1, which leaves its blanks unstretched.
        int lineAlign = (line.last && (align & TextBoxLayout::Justify)) ? 1 : align;
        float baseline = y0 + static_cast<float>(k) * L;
        RenderText(xt, baseline / u, W, line.text, line.first ? I : 0, lineAlign, false);
    }

    // Follows the loop because each RenderText notes its own rectangle and moves the position.
    NoteLastRect(x * u, pageHeight - y * u, (x + w) * u, pageHeight - y * u - n * L);
    currentX = x * u;
    currentY = options != 1 ? (y + h) * u : y * u + n * L;
    return text::cp1252ToUtf8(laid.remainder);
}

} // namespace vantrel

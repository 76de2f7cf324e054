// Barcodes drawn into the current content: the shared sizes and text, and one drawer for each
// symbology. Lengths are worked out in points and written as they stand.
#include "pdf/PdfNumber.h"
#include "pdf/PdfWriter.h"
#include "pdf/text/BarCodePatterns.h"
#include "platform/text/Cp1252.h"

namespace vantrel {
namespace P = BarCodePatterns;
namespace {

// Both are points at zoom 1 and are multiplied by the limited zoom where they are used.
constexpr float kTextAllowance = 4.68f;
constexpr float kTextSize = 10.08f;

// Keeps the zoom within 0.8 to 2. The negated comparison also sends a NaN to 0.8.
float limitedZoom(float zoom) {
    if (!(zoom >= 0.8f))
        return 0.8f;
    return zoom > 2.0f ? 2.0f : zoom;
}

// drawEan cuts its text by WinAnsi bytes, one to a character, and turns the pieces back into UTF-8
// here for barText.
std::string bytesToText(std::string_view bytes) {
    return text::cp1252ToUtf8(bytes);
}

} // namespace

// Returns sizes in points. A height of 0 takes the default, scaled by the zoom, with the text line
// coming on top of it. A given height is in document units, is not zoomed and includes the text
// line: 30 at scale factor 1 and zoom 1 leaves 30 - 4.68 = 25.32 for the bars.
PdfWriter::BarGeometry PdfWriter::barGeometry(float zoom, bool showCode, float height, float module,
                                              float defaultHeight) const {
    BarGeometry g;
    g.zoom = limitedZoom(zoom);
    g.module = module * g.zoom;
    g.text = showCode ? kTextAllowance * g.zoom : 0;
    g.bars = height == 0 ? defaultHeight * g.zoom : height * scaleFactor - g.text;
    // A height too small for the text line still leaves bars one module high.
    if (!(g.bars > 0))
        g.bars = g.module;
    return g;
}

// Takes points; callers have already multiplied by scaleFactor.
void PdfWriter::barRect(float x, float y, float width, float height) {
    AppendContent(PdfNumber::format(x) + " " + PdfNumber::format(y) + " " +
                  PdfNumber::format(width) + " " + PdfNumber::format(height) + " re f*");
}

// The position comes in points and is divided back into the units DrawText is given. The call
// changes the writer's current font, which is why DrawBarCode brackets it with PushStyle and
// PopStyle.
void PdfWriter::barText(const BarGeometry& g, float x, float baseline, const std::string& text,
                        int align) {
    SetFont("CourierNew", kTextSize * g.zoom, 0, 0);
    DrawText(x / scaleFactor, baseline / scaleFactor, text, align);
}

// An unknown type returns 0 before the style is pushed, so pushes and pops stay paired. `Code` is
// a copy because DrawInterleaved2of5 rewrites the string it is given. AddCheck reaches only types
// 1 and 2, and Height has no effect on type 3.
float PdfWriter::DrawBarCode(int BarCodeType, std::string Code, float X, float y, bool ShowCode,
                             float ZoomFactor, float Height, bool AddCheck) {
    if (BarCodeType < 0 || BarCodeType > 5)
        return 0;
    if (ShowCode)
        PushStyle();
    float width = 0;
    switch (BarCodeType) {
    case 0:
        width = DrawEan13(Code, X, y, ShowCode, ZoomFactor, Height);
        break;
    case 1:
        width = DrawCode39(Code, X, y, ShowCode, ZoomFactor, Height, AddCheck);
        break;
    case 2:
        width = DrawInterleaved2of5(Code, X, y, ShowCode, ZoomFactor, Height, AddCheck);
        break;
    case 3:
        width = DrawPostnet(Code, X, y, ShowCode, ZoomFactor);
        break;
    case 4:
        width = DrawCode128(Code, X, y, ShowCode, ZoomFactor, Height);
        break;
    default:
        width = DrawEan8(Code, X, y, ShowCode, ZoomFactor, Height);
        break;
    }
    if (ShowCode)
        PopStyle();
    return width;
}

float PdfWriter::DrawCode128(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                             float Height) {
    std::optional<std::vector<int>> values = P::code128Values(ToWinAnsi(Code));
    // Text that Code 128 cannot encode draws nothing and has width 0.
    if (!values)
        return 0;
    const BarGeometry g = barGeometry(ZoomFactor, ShowCode, Height, 0.72f, 14.4f);
    const float left = X * scaleFactor, top = y * scaleFactor;
    // Ten modules stay clear on the left and nine on the right. "1234" has four symbols of 11
    // modules and a stop of 13, so its width is 10 + 57 + 9 = 76 modules, 54.72 points at zoom 1.
    float x = left + 10 * g.module;
    for (char m : P::code128Modules(*values)) {
        if (m == '1')
            barRect(x, top, g.module, g.bars);
        x += g.module;
    }
    const float width = x + 9 * g.module - left;
    if (ShowCode)
        barText(g, left + width / 2, top + g.bars + 1.6f * g.text, Code, 4);
    return width / scaleFactor;
}

float PdfWriter::DrawCode39(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                            float Height, bool AddCheck) {
    const BarGeometry g = barGeometry(ZoomFactor, ShowCode, Height, 0.72f, 14.4f);
    const float n = g.module, left = X * scaleFactor, top = y * scaleFactor;
    const std::string data = P::code39FullAscii(ToWinAnsi(Code));
    float x = left + 10 * n;
    if (!data.empty()) {
        int sum = 0;
        // code39FullAscii yields only characters of the alphabet, so no -1 enters the sum. "a"
        // becomes "+A", 41 + 10 = 51, and 51 % 43 = 8 gives the check character "8".
        for (char c : data)
            sum += P::code39Value(c);
        // Each character with the space in front of it: one narrow element between the data
        // characters, two before the check and the stop characters.
        std::vector<std::pair<char, float>> symbol{{'*', 0}};
        for (char c : data)
            symbol.emplace_back(c, n);
        if (AddCheck)
            symbol.emplace_back(P::code39Character(sum % 43), 2 * n);
        symbol.emplace_back('*', 2 * n);
        for (const auto& [c, gap] : symbol) {
            x += gap;
            for (char e : P::code39Elements(c)) {
                const float w = e == 'B' || e == 'W' ? 3 * n : n;
                if (e == 'b' || e == 'B') {
                    // A bar is a stroked line as wide as the bar, so its path runs down the
                    // middle, half a width in from x.
                    const float middle = x + w / 2;
                    AppendContent(PdfNumber::format(w) + " w");
                    AppendContent(PdfNumber::format(middle) + " " + PdfNumber::format(top) + " m " +
                                  PdfNumber::format(middle) + " " +
                                  PdfNumber::format(top + g.bars) + " l S");
                }
                x += w;
            }
        }
        x += n;
        // The bars changed the line width in the content; this sets the writer's own width again
        // for whatever is drawn next.
        AppendContent(FormatNumber(lineWidth) + " w");
    }
    const float width = x + 9 * n - left;
    if (ShowCode && !Code.empty())
        barText(g, left + width / 2, top + g.bars + 1.6f * g.text, Code, 4);
    return width / scaleFactor;
}

float PdfWriter::DrawEan13(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                           float Height) {
    return drawEan(Code, X, y, ShowCode, ZoomFactor, Height, 13);
}

float PdfWriter::DrawEan8(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                          float Height) {
    return drawEan(Code, X, y, ShowCode, ZoomFactor, Height, 8);
}

// Draws both EAN sizes; `length` is 13 or 8 and counts the check digit. Only the first length - 1
// characters are encoded, and the check digit is always computed, even when the text brings its
// own.
float PdfWriter::drawEan(const std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                         float Height, int length) {
    const bool ean13 = length == 13;
    const BarGeometry g = barGeometry(ZoomFactor, ShowCode, Height, 0.936f, ean13 ? 64.8f : 48.96f);
    const float m = g.module, left = X * scaleFactor, top = y * scaleFactor;
    const std::string bytes = ToWinAnsi(Code);
    // The data digits and the check digit computed over them: weights 1 and 3 from the left
    // for EAN-13, 3 and 1 for EAN-8.
    std::vector<int> d;
    int sum = 0;
    for (size_t i = 0; i + 1 < static_cast<size_t>(length); ++i) {
        d.push_back(P::digitAt(bytes, i));
        sum += d.back() * ((i % 2 == 0) == ean13 ? 1 : 3);
    }
    // For EAN-13, "123456789012" sums to 26 + 3 * 22 = 92 and gets 8; for EAN-8, "1234567" sums to
    // 3 * 16 + 12 = 60 and gets 0.
    const int check = (10 - sum % 10) % 10;
    d.push_back(check);

    const size_t half = ean13 ? 6 : 4;
    const size_t firstLeft = ean13 ? 1 : 0; // EAN-13's first digit is told by the parities
    const std::string parity = ean13 ? P::ean13Parity(d[0]) : std::string(half, 'A');
    const float baseline = top + g.bars + 1.6f * g.text;
    if (ShowCode) {
        // The middle of the right-hand digits, counted from the left edge: 11 clear modules, the
        // offset of those digits (50 or 36) and half their width (21 or 14).
        const float rightCentre = ean13 ? 82 * m : 61 * m;
        if (ean13 && !bytes.empty())
            barText(g, left + 3 * m, baseline, bytesToText(bytes.substr(0, 1)), 1);
        // The start is capped at the text's length because substr throws when it begins past the
        // end.
        barText(g, left + (ean13 ? 35 : 28) * m, baseline,
                bytesToText(bytes.substr(std::min(bytes.size(), firstLeft), half)), 4);
        const size_t rightStart = firstLeft + half;
        barText(g, left + rightCentre, baseline,
                bytesToText(bytes.substr(std::min(bytes.size(), rightStart), half - 1)) +
                    std::to_string(check),
                4);
    }
    const float start = left + 11 * m;
    // Module offsets from the first guard bar. EAN-13 has its centre guard at 45 and its end guard
    // at 92; EAN-8 has them at 31 and 64.
    const size_t centre = 3 + 7 * half, end = centre + 5 + 7 * half;
    // Each guard is two dark modules with a light one between; the centre guard also has a light
    // module on either side. Guard bars are longer than digit bars by the text allowance.
    for (size_t guard : {size_t{0}, size_t{2}, centre + 1, centre + 3, end, end + 2}) {
        barRect(start + static_cast<float>(guard) * m, top, m, g.bars + g.text);
    }
    for (size_t i = 0; i < half; ++i) {
        const std::string l = P::eanDigit(d[firstLeft + i], parity[i] == 'A' ? 'L' : 'G');
        const std::string r = P::eanDigit(d[firstLeft + half + i], 'R');
        for (size_t k = 0; k < 7; ++k) {
            if (l[k] == '1')
                barRect(start + static_cast<float>(3 + 7 * i + k) * m, top, m, g.bars);
            if (r[k] == '1')
                barRect(start + static_cast<float>(centre + 5 + 7 * i + k) * m, top, m, g.bars);
        }
    }
    // 11 clear modules, 95 or 67 of symbol and 7 clear modules.
    return (ean13 ? 113 : 85) * m / scaleFactor;
}

// Digits are encoded in pairs, the first in the bars and the second in the spaces between them.
// `Code` is overwritten with the digits as encoded, while the text shown stays as it was passed
// in.
float PdfWriter::DrawInterleaved2of5(std::string& Code, float X, float y, bool ShowCode,
                                     float ZoomFactor, float Height, bool AddCheck) {
    const std::string shown = Code;
    std::string bytes = ToWinAnsi(Code);
    if (AddCheck) {
        int sum = 0;
        // Weights alternate from the right, starting with 3, so they do not depend on the length:
        // "12" sums to 2 * 3 + 1 = 7 and gets 3.
        for (size_t i = 0; i < bytes.size(); ++i)
            sum += P::digitAt(bytes, bytes.size() - 1 - i) * (i % 2 == 0 ? 3 : 1);
        bytes += static_cast<char>('0' + (10 - sum % 10) % 10);
    }
    // Must follow the check digit, which changes the parity: "12" has become "123" and is padded
    // to "0123". Without an even count the last digit would have no partner.
    if (bytes.size() % 2 == 1)
        bytes.insert(bytes.begin(), '0');
    Code = bytes;
    std::string elements = "nnnn";
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const std::string bars = P::interleavedDigit(P::digitAt(bytes, i));
        const std::string spaces = P::interleavedDigit(P::digitAt(bytes, i + 1));
        // The pair "12" interleaves "wnnnw" and "nwnnw" into "wnnwnnnnww".
        for (size_t k = 0; k < 5; ++k)
            elements += std::string{bars[k], spaces[k]};
    }
    // The start pattern and each pair have an even number of elements, so even positions stay
    // bars. The last "n" falls on an odd position and is only space.
    elements += "wnnn";

    const BarGeometry g = barGeometry(ZoomFactor, ShowCode, Height, 0.72f, 14.4f);
    const float n = g.module, left = X * scaleFactor, top = y * scaleFactor;
    float x = left + 5 * n;
    for (size_t i = 0; i < elements.size(); ++i) {
        const float w = elements[i] == 'w' ? 3 * n : n;
        if (i % 2 == 0)
            barRect(x, top, w, g.bars);
        x += w;
    }
    const float width = x + 5 * n - left;
    if (ShowCode)
        barText(g, left + width / 2, top + g.bars + 1.6f * g.text, shown, 4);
    return width / scaleFactor;
}

// Bar sizes are fixed and follow the zoom alone. Bars stand 3.6 points apart at zoom 1, so a
// five-digit code is 32 * 3.6 + 2 * 7.2 = 129.6 points wide.
float PdfWriter::DrawPostnet(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor) {
    const float z = limitedZoom(ZoomFactor), left = X * scaleFactor, top = y * scaleFactor;
    float x = left + 7.2f * z;
    for (char bar : P::postnetBars(ToWinAnsi(Code))) {
        // A half bar starts 5.4 lower and is 3.6 high, so it ends level with a full bar of 9.
        if (bar == '1')
            barRect(x, top, 1.44f * z, 9 * z);
        else
            barRect(x, top + 5.4f * z, 1.44f * z, 3.6f * z);
        x += 3.6f * z;
    }
    const float width = x + 7.2f * z - left;
    if (ShowCode) {
        // Only the zoom and the text allowance of this geometry are used; the zero sizes do not
        // matter.
        const BarGeometry g = barGeometry(ZoomFactor, true, 0, 0, 0);
        barText(g, left + width / 2, top + 14.4f * z + g.text, Code, 4);
    }
    return width / scaleFactor;
}

} // namespace vantrel

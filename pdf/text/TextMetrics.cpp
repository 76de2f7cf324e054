/*
 * Adds up glyph widths and blanks, then turns the sum into user units.
 */
#include "pdf/text/TextMetrics.h"

namespace vantrel {

float TextMetrics::widthSum(const FontRecord& font, std::string_view bytes, int* blanks) {
    float w = 0;
    int b = 0;
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        w += font.widths[c];
        b += c == 32;
    }
    if (blanks)
        *blanks = b;
    return w;
}

float TextMetrics::stringWidth(const FontRecord& font, std::string_view bytes, float size,
                               const TextSpacing& spacing, float unitScale) {
    int b = 0;
    float w = widthSum(font, bytes, &b);
    auto n = static_cast<float>(bytes.size());
    // A width sum of 1250 at size 12 with three bytes, one blank, word spacing 2 and character
    // spacing 0.5 gives 15 + 2 + 1.5 = 18.5 points.
    float points =
        w * size / 1000 + static_cast<float>(b) * spacing.wordSpacing + n * spacing.charSpacing;
    return points * spacing.horizontalScaling / 100 / unitScale;
}

} // namespace vantrel

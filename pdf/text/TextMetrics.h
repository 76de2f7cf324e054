#pragma once
// Widths of text in a font record, counted the way a viewer applies "Tc", "Tw" and "Tz": the
// character spacing once for every character, the word spacing once for every blank (code 32
// only), and the horizontal scaling over all of it.
#include "pdf/text/FontRecord.h"

#include <string_view>

namespace vantrel {

struct TextSpacing {
    float charSpacing = 0;         // points
    float wordSpacing = 0;         // points
    float horizontalScaling = 100; // percent
};

class TextMetrics {
public:
    // Sum of the advance widths of the bytes, in 1/1000 of the font size; blanks counts the
    // bytes of code 32 when given.
    static float widthSum(const FontRecord& font, std::string_view bytes, int* blanks = nullptr);

    // Width of Windows-1252 bytes at a size in points, in user units of unitScale points.
    static float stringWidth(const FontRecord& font, std::string_view bytes, float size,
                             const TextSpacing& spacing, float unitScale);
};

} // namespace vantrel

#pragma once
// Colour texts of the writer: "#RRGGBB", a colour name, "%" and a grey in per cent black,
// "@r;g;b" or "@c;m;y;k", or a pattern name optionally followed by ";" and one of these.
#include <array>
#include <string>
#include <string_view>

namespace vantrel {

struct ParsedColor {
    // "#RRGGBB" for a colour, the upper-case name for a pattern; empty for no colour.
    std::string color;
    // The "#RRGGBB" colour of an uncoloured pattern; empty otherwise.
    std::string patternColor;
    // False for a text that names nothing usable (a malformed "@", blanks only).
    bool valid = true;
    // "none" in any letter case: no paint, as the empty text.
    bool none = false;
    bool isPattern() const { return !color.empty() && color[0] != '#'; }
};

class PdfColor {
public:
    static ParsedColor parse(std::string_view text);
    // "1 0.498 0" for "#FF7F00"; throws PdfError when the six characters are not hexadecimal.
    static std::string hexToRgb(std::string_view hex);
    // One colour byte as a component between 0 and 1.
    static std::string componentText(unsigned char value);

private:
    static const std::array<std::string, 256>& componentTexts();
};

} // namespace vantrel

#pragma once
// A TrueType font file read for the writer: the widths of the codes 0 to 255 and the values of
// its font descriptor, all in 1/1000 em. Every table, offset, count and glyph index is checked
// against the file; a file that does not hold together is refused with FontError.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TrueTypeMetrics {
    std::array<int, 256> widths{}; // by WinAnsi code (symbol fonts: by their F0xx codes)
    int ascent = 0, descent = 0;   // descent 0 or negative
    int averageWidth = 0, largestWidth = 0, missingWidth = 0;
    float italicAngle = 0;    // degrees, two decimals
    std::array<int, 4> box{}; // xMin, yMin, xMax, yMax
    int weight = 0;
    bool fixedPitch = false;
    bool symbolic = false; // the Windows symbol character map
    std::string fullName;  // single bytes, blanks dropped

    // The entries of the font descriptor, from /Flags to /AvgWidth.
    std::string descriptor() const;
};

class TrueTypeFont {
public:
    static TrueTypeMetrics read(std::string_view file);

    // The big-endian value of `size` (2 or 4) bytes at `offset`; a signed value has its top bit
    // as sign. Any other size gives 0. Throws FontError for bytes outside the file.
    static int32_t ReadTrueTypeValue(std::string_view bytes, size_t offset, int size,
                                     bool isUnsigned);
};

} // namespace vantrel

#pragma once
// LZW in the format of the PDF LZWDecode filter with its default early change: a clear code
// first and whenever the table is full, codes of 9 to 12 bits packed most significant bit first,
// the end-of-data code last. The level (0 to 3) sets the largest code, 2^(level + 9) - 1.
#include <string>
#include <string_view>

namespace vantrel {

struct LzwEncoder {
    // Levels above 3 are taken as 3: the format has no codes wider than 12 bits.
    static std::string encode(std::string_view bytes, int level);
};

} // namespace vantrel

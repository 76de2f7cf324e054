/*
 * Packs four bytes at a time into one big-endian number and writes it as five base-85 digits, most
 * significant first.
 */
#include "pdf/Ascii85Encoder.h"

#include <cstdint>

namespace vantrel {

std::string Ascii85Encoder::encode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 4 * 5 + 7);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    for (size_t i = 0; i < n; i += 4) {
        size_t count = n - i < 4 ? n - i : 4;
        std::uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k)
            value = value << 8 | (k < count ? p[i + k] : 0u);
        // A short group of zeros keeps its digits, because "z" stands for four whole bytes.
        if (count == 4 && value == 0) {
            out += 'z';
            continue;
        }
        char digits[5];
        for (int k = 4; k >= 0; --k) {
            digits[k] = static_cast<char>(value % 85 + 33);
            value /= 85;
        }
        // A lone byte 0x41 is padded to 0x41000000 and leaves as two digits, "5l".
        out.append(digits, count + 1);
    }
    out += "~>";
    return out;
}

} // namespace vantrel

/*
 * Maps a name byte by byte, with no state kept: "A B#" becomes "A#20B#23".
 */
#include "pdf/text/PdfName.h"

namespace vantrel {

std::string PdfName::escape(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kDelimiters = "()<>[]{}/%#";
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Unsigned, because a byte above 0x7F could be negative as a char and would then index
        // kHex out of range.
        auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            continue; // a name may hold no NUL, not even as #00
        if (c < 0x21 || c > 0x7E || kDelimiters.find(ch) != std::string_view::npos) {
            out.push_back('#');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

} // namespace vantrel

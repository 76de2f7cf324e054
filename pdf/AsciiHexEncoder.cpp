/*
 * Splits each byte into two halves that index a digit table.
 */
#include "pdf/AsciiHexEncoder.h"

namespace vantrel {

std::string AsciiHexEncoder::encode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2 + 1);
    // Unsigned, so that bytes from 0x80 up cannot give a negative index.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

} // namespace vantrel

#pragma once
// ASCIIHex: two upper-case hexadecimal digits per byte, high digit first, nothing else (the
// stream writer adds the end marker; the trailer's /ID takes the digits bare).
#include <string>
#include <string_view>

namespace vantrel {

struct AsciiHexEncoder {
    static std::string encode(std::string_view bytes);
};

} // namespace vantrel

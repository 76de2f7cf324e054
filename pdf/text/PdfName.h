#pragma once
// A PDF name object's characters: everything but the regular printable characters (a blank,
// the delimiters, "#" and bytes outside 0x21..0x7E) is written as "#" and two hex digits.
#include <string>
#include <string_view>

namespace vantrel {

class PdfName {
public:
    // The name without its leading "/".
    static std::string escape(std::string_view bytes);
};

} // namespace vantrel

#pragma once
// ASCII85 in the form the PDF ASCII85Decode filter reads: "z" for a group of four zero bytes, a
// short last group cut to its byte count plus one, then "~>"; no "<~", no line breaks.
#include <string>
#include <string_view>

namespace vantrel {

struct Ascii85Encoder {
    static std::string encode(std::string_view bytes);
};

} // namespace vantrel

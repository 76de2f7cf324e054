#pragma once
// RunLength in the format of the PDF RunLengthDecode filter: repeat runs of 2 to 128 equal
// bytes, literal runs of up to 128 bytes, then the end byte 128.
#include <string>
#include <string_view>

namespace vantrel {

struct RunLengthEncoder {
    static std::string encode(std::string_view bytes);
};

} // namespace vantrel

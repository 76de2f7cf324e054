#pragma once
// The Flate encoder of the stream writer: a zlib stream (RFC 1950) that holds one deflate block
// (RFC 1951), stored, with the fixed codes or with dynamic codes, whichever its estimate finds
// smallest. Repeated strings are found through the earlier positions of each three-byte string,
// with a one-step lazy evaluation; the level (0 to 5) sets how hard it looks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class DeflateEncoder {
public:
    // Levels above 5 are taken as 5, the hardest search the encoder has.
    static std::string encode(std::string_view bytes, int level);

    // Code lengths for symbols 0 to freq.size() - 1 from their frequencies, none longer than
    // maxLength; empty when no symbol has a frequency. With a single used symbol a second one
    // is added, so that both get one bit. Among equal frequencies the highest-numbered symbols
    // are merged first.
    static std::vector<std::uint8_t> codeLengths(const std::vector<std::uint64_t>& freq,
                                                 int maxLength);
};

} // namespace vantrel

#pragma once
// The writer's decoder of deflate data (RFC 1951), for the content streams of imported pages.
//
// The caller passes the data of a /FlateDecode stream without its two-byte zlib header. Decoding
// stops after the block marked final; when the four bytes of the Adler-32 checksum follow, they
// are checked. Every fault of the data (a code that is not a usable Huffman code, a code or a
// distance that leads nowhere, data that end early, a wrong checksum, output beyond the limit)
// throws PdfError: nothing is read or written outside the buffers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class Inflater {
public:
    // The default limit on the decoded size of one stream.
    static constexpr size_t kDefaultLimit = size_t{256} << 20;

    Inflater();
    // The decoded bytes, one character per byte.
    std::string Inflate(std::string_view data, size_t limit = kDefaultLimit);

    // A decoding table: entry = flags | length of the code | extra bits << 8 | value << 16.
    // Codes longer than the table's first bits continue in sub-tables behind the first 2^bits
    // entries. Returns the unused code space: 0 for a complete code, positive when incomplete,
    // negative (and no table) when over-subscribed.
    static int InflateBuildTable(std::vector<std::uint32_t>& table, const std::uint8_t* lengths,
                                 int count, int tableBits, const std::uint32_t* symbols);

private:
    // The literal/length and distance tables of a dynamic block from its code lengths (hlit
    // literal/length ones, then hdist distance ones).
    void buildDynamicTables(const std::uint8_t* lengths, unsigned hlit, unsigned hdist);

    std::vector<std::uint32_t> litlen_, dist_, codelen_;
    std::vector<std::uint32_t> fixedLitlen_, fixedDist_;
    std::uint32_t litlenSymbols_[288];
    std::uint32_t distSymbols_[32];
    std::uint32_t codelenSymbols_[19];
};

} // namespace vantrel

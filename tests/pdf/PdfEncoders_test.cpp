// The stream encoders: the exact vectors of each format, and zlib as the oracle that every
// deflate output restores its input.
#include "PdfTestWriter.h"
#include "pdf/Ascii85Encoder.h"
#include "pdf/AsciiHexEncoder.h"
#include "pdf/DeflateEncoder.h"
#include "pdf/LzwEncoder.h"
#include "pdf/PdfWriter.h"
#include "pdf/RunLengthEncoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace vantrel::test {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

// The content of a page like a printed log sheet: ruled columns, rectangles, curves and text.
std::string pageContent() {
    PageWriter page(ScaleInch);
    drawLogSheet(page.writer);
    return std::string(documentOf(page.writer).pageContent.text());
}

TEST(AsciiHexEncoder, TwoDigitsPerByteUpperCase) {
    EXPECT_EQ(AsciiHexEncoder::encode(bytes({0, 171})), "00AB");
    EXPECT_EQ(AsciiHexEncoder::encode(""), "");
}

TEST(Ascii85Encoder, Vectors) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Man", "9jqo~>"},
        {"sure", "F*2M7~>"},
        {bytes({0}), "!!~>"},
        {std::string(4, '\0'), "z~>"},
        {std::string(8, '\0'), "zz~>"},
        {std::string(5, '\0'), "z!!~>"},
        {"", "~>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ascii85Encoder::encode(c.in), c.out) << c.in.size() << " bytes";
}

TEST(RunLengthEncoder, Vectors) {
    std::string different;
    for (int i = 0; i < 129; ++i)
        different += static_cast<char>(i);
    struct Case {
        std::string in, out;
    } cases[] = {
        {"b", bytes({0, 'b', 128})},
        {"AB", bytes({1, 'A', 'B', 128})},
        {"AAAB", bytes({254, 'A', 0, 'B', 128})},
        {std::string(128, 'x'), bytes({129, 'x', 128})},
        {std::string(129, 'x'), bytes({129, 'x', 0, 'x', 128})},
        {different, bytes({127}) + different.substr(0, 128) + bytes({0, 128, 128})},
        {"ABB", bytes({0, 'A', 255, 'B', 128})},
        {"", bytes({128})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunLengthEncoder::encode(c.in), c.out) << c.in.size() << " bytes";
}

TEST(LzwEncoder, SingleByteIsClearCodeByteEnd) {
    EXPECT_EQ(LzwEncoder::encode("A", 3), bytes({128, 16, 96, 32}));
    // Nothing still gives a stream: the clear code and the end code.
    EXPECT_EQ(LzwEncoder::encode("", 3), bytes({128, 0x40, 0x40}));
}

TEST(DeflateEncoder, ExactVectors) {
    EXPECT_EQ(DeflateEncoder::encode("", 0), bytes({120, 94, 3, 0, 0, 0, 0, 1}));
    EXPECT_EQ(DeflateEncoder::encode("abc", 0),
              bytes({0x78, 0x5E, 0x4B, 0x4C, 0x4A, 0x06, 0x00, 0x02, 0x4D, 0x01, 0x27}));
    // Three literals, a match of 8 at distance 3 and a last literal, in a fixed block.
    EXPECT_EQ(
        DeflateEncoder::encode("abcabcabcabc", 0),
        bytes({0x78, 0x5E, 0x4B, 0x4C, 0x4A, 0x86, 0xA1, 0x64, 0x00, 0x1D, 0xE0, 0x04, 0x99}));
}

std::string zlibUncompress(const std::string& z, size_t size) {
    std::string out(size + 1, '\0');
    uLongf length = static_cast<uLongf>(out.size());
    int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                        reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size()));
    EXPECT_EQ(rc, Z_OK);
    out.resize(length);
    return out;
}

TEST(DeflateEncoder, ZlibRestoresEveryLevel) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text +=
            "Silty CLAY, stiff, brown, moist, trace sand " + std::to_string(i * 37 % 101) + "\n";
    std::vector<std::pair<const char*, std::string>> corpus = {
        {"random 70000", randomBytes(70000, 1)},
        {"zeros 1000", std::string(1000, '\0')},
        {"page content", pageContent()},
        {"text", text},
        {"zeros 300000", std::string(300000, '\0')},
        {"random with repeats",
         randomBytes(5000, 2) + randomBytes(40000, 3) + randomBytes(5000, 2)},
    };
    for (int n = 1; n <= 9; ++n)
        corpus.push_back({"short", std::string("aaaabaaaa").substr(0, static_cast<size_t>(n))});
    for (const auto& [name, input] : corpus)
        for (int level = 0; level <= 5; ++level) {
            std::string z = DeflateEncoder::encode(input, level);
            EXPECT_EQ(zlibUncompress(z, input.size()), input) << name << " level " << level;
        }
}

TEST(DeflateEncoder, RandomBytesAreStored) {
    // 70,000 bytes: a stored block of 65,535 bytes that is not the last, then one of 4,465.
    std::string z = DeflateEncoder::encode(randomBytes(70000, 7), 3);
    ASSERT_EQ(z.size(), 2u + 5 + 65535 + 5 + 4465 + 4);
    EXPECT_EQ(z.substr(2, 5), bytes({0, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(z.substr(2 + 5 + 65535, 5), bytes({1, 0x71, 0x11, 0x8E, 0xEE}));
    // 1,000 bytes: one last stored block, LEN 1,000 and NLEN 64,535.
    z = DeflateEncoder::encode(randomBytes(1000, 8), 5);
    EXPECT_EQ(z.substr(2, 5), bytes({1, 0xE8, 0x03, 0x17, 0xFC}));
}

// Bytes in which no three-byte string repeats, with "xyz" at the start and again after `gap`
// bytes: only the second "xyz" can be a match, of length 3.
std::string lonelyRepeat(size_t gap) {
    std::string s = "xyz";
    for (int i = 0; s.size() < gap; ++i) {
        s += static_cast<char>(i & 0x7F);
        if (s.size() < gap)
            s += static_cast<char>(0x90 | (i >> 7)); // 9 bits each in the fixed code
    }
    return s + "xyz!#%&";
}

int blockType(const std::string& z) {
    return (static_cast<unsigned char>(z[2]) >> 1) & 3;
}

TEST(DeflateEncoder, ShortMatchesFarBackAreLiterals) {
    // Without the match nothing repeats, so no dynamic block is considered and the literals,
    // dearer in the fixed code, are stored; with it the dynamic block is the smallest.
    EXPECT_EQ(blockType(DeflateEncoder::encode(lonelyRepeat(4097), 0)), 0);
    EXPECT_EQ(blockType(DeflateEncoder::encode(lonelyRepeat(4096), 0)), 2);
    for (size_t gap : {4096u, 4097u})
        EXPECT_EQ(zlibUncompress(DeflateEncoder::encode(lonelyRepeat(gap), 0), gap + 7),
                  lonelyRepeat(gap));
}

TEST(DeflateEncoder, LevelsAboveFiveAreFive) {
    std::string input = pageContent();
    EXPECT_EQ(DeflateEncoder::encode(input, 9), DeflateEncoder::encode(input, 5));
}

TEST(DeflateCodeLengths, TiesMergeTheHighestSymbolsFirst) {
    EXPECT_EQ(DeflateEncoder::codeLengths({1, 1, 1}, 15), (std::vector<std::uint8_t>{1, 2, 2}));
    // One used symbol: the lowest unused one is added, and both get one bit.
    EXPECT_EQ(DeflateEncoder::codeLengths({0, 0, 5, 0}, 15),
              (std::vector<std::uint8_t>{1, 0, 1, 0}));
    EXPECT_TRUE(DeflateEncoder::codeLengths({0, 0}, 15).empty());
}

TEST(DeflateCodeLengths, LongCodesAreLimitedAndStayComplete) {
    // Fibonacci frequencies make a code as deep as it has symbols.
    std::vector<std::uint64_t> freq = {1, 1};
    while (freq.size() < 25)
        freq.push_back(freq[freq.size() - 1] + freq[freq.size() - 2]);
    for (int limit : {7, 15}) {
        std::vector<std::uint8_t> lengths = DeflateEncoder::codeLengths(freq, limit);
        double kraft = 0;
        for (auto l : lengths) {
            ASSERT_GE(l, 1);
            ASSERT_LE(l, limit);
            kraft += 1.0 / static_cast<double>(1u << l);
        }
        EXPECT_DOUBLE_EQ(kraft, 1.0) << "limit " << limit;
    }
}

} // namespace
} // namespace vantrel::test

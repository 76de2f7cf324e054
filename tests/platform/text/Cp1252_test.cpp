#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace vantrel::text;

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

TEST(Cp1252, HighRangeAndReplacement) {
    struct Case {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"\xE2\x82\xAC", "\x80"}, // euro sign
        {"\xE2\x80\x9C"
         "a"
         "\xE2\x80\x9D",
         "\x93"
         "a\x94"},                 // curly quotes
        {"\xC3\xA9", "\xE9"},      // e acute, same as Latin-1
        {"\xE2\x88\x9A", "?"},     // square root: not in the code page
        {"\xF0\x9F\x98\x80", "?"}, // outside the BMP
        {"\xC3", "?"},             // truncated sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1252, Utf8Validation) {
    EXPECT_TRUE(isValidUtf8("plain ascii"));
    EXPECT_TRUE(isValidUtf8("\xEF\xBF\xBD"));  // a real replacement character
    EXPECT_FALSE(isValidUtf8("caf\xE9"));      // a Windows-1252 byte
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate

    // Long text is looked at many bytes at a time: a stray byte and a character across such a
    // step are found wherever they stand.
    const std::string ascii(200, 'a');
    for (size_t at : {size_t(0), size_t(7), size_t(8), size_t(31), size_t(32), size_t(33),
                      size_t(63), size_t(64), size_t(150), size_t(199)}) {
        std::string stray = ascii;
        stray[at] = '\xE9';
        EXPECT_FALSE(isValidUtf8(stray)) << at;
        std::string character = ascii;
        character.replace(std::min(at, ascii.size() - 2), 2, "\xC3\xA9");
        EXPECT_TRUE(isValidUtf8(character)) << at;
    }
}

/*
 * Converts text between Windows-1252 and UTF-8 by way of single code points. One direction maps a
 * byte to its code point and encodes that; the other decodes with nextCodePoint, which moves the
 * caller's position on, and looks the code point up in the same table. The validity checks use
 * asciiEnd to jump over ASCII runs and decode only what lies between them.
 */
#include "platform/text/Cp1252.h"

#include <cstdint>
#include <cstring>

namespace vantrel::text {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // The search runs the table backwards: U+20AC stands at index 0 and gives 0x80, U+0178 at
    // index 31 gives 0x9F.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t nextCodePoint(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // `pos` must be below the size on entry, which is why an ASCII byte does not trip this test. A
    // lead byte whose sequence would run past the end does: E2 82 at the end of a text lacks its
    // third byte.
    if (extra < 0 || pos + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++pos;
        return extra == 0 ? c : 0xFFFD;
    }
    if (extra == 0) {
        ++pos;
        return c;
    }
    // Keeps the lead byte's payload bits: 0x1F for one continuation byte, 0x0F for two, 0x07 for
    // three.
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char cc = byte(pos + i);
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses longer forms than needed, such as C0 80 for 0, as well as surrogates and values
    // beyond Unicode's range.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

size_t asciiEnd(std::string_view s, size_t pos) {
    constexpr uint64_t high = 0x8080808080808080ULL;
    for (; pos + 32 <= s.size(); pos += 32) {
        uint64_t words[4];
        // memcpy reads the bytes without asking for alignment. A block with a high bit set ends
        // this loop, and the narrower loops below then find the exact byte.
        std::memcpy(words, s.data() + pos, 32);
        if ((words[0] | words[1] | words[2] | words[3]) & high)
            break;
    }
    for (; pos + 8 <= s.size(); pos += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + pos, 8);
        if (word & high)
            break;
    }
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) < 0x80)
        ++pos;
    return pos;
}

bool isValidUtf8(std::string_view s) {
    size_t pos = 0;
    while ((pos = asciiEnd(s, pos)) < s.size()) {
        size_t before = pos;
        char32_t cp = nextCodePoint(s, pos);
        // U+FFFD written out in the text takes three bytes, which tells it apart from the
        // decoder's error mark, which moves on by one.
        if (cp == 0xFFFD && !(pos - before == 3 && s.substr(before, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char c : bytes)
        appendUtf8(out, cp1252ToUnicode(c));
    return out;
}

std::string utf8ToCp1252(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        int b = unicodeToCp1252(nextCodePoint(utf8, pos));
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

bool fitsCp1252(std::string_view utf8) {
    if (!isValidUtf8(utf8))
        return false;
    for (size_t pos = asciiEnd(utf8); pos < utf8.size(); pos = asciiEnd(utf8, pos))
        if (unicodeToCp1252(nextCodePoint(utf8, pos)) < 0)
            return false;
    return true;
}

} // namespace vantrel::text

/*
 * Turns texts and digits into strings that say which bars are dark, wide or tall, without drawing
 * anything or keeping state between calls. Code 128 takes two steps: the text becomes symbol
 * values with a check value, then the values become modules. Code 39 first spells the text in its
 * own alphabet, and a character's position there then selects its element pattern. The EAN,
 * Interleaved 2 of 5 and POSTNET tables are indexed directly by a digit, so their callers pass 0
 * to 9, the range digitAt keeps to.
 */
#include "pdf/text/BarCodePatterns.h"

#include <array>

namespace vantrel::BarCodePatterns {
namespace {

// Bar and space widths of the Code 128 values 0 to 105 and the stop (106).
constexpr std::array<const char*, 107> kCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// The switch values cannot be mistaken for data: set B data ends at 94 (126 - 32), below kCodeC,
// and set C pairs end at 99, below kCodeB.
constexpr int kStartB = 104, kStartC = 105, kCodeB = 100, kCodeC = 99, kStop = 106;

// The order is the numbering: a position here is the character's value and its row in kCode39. "*"
// stands last, at 43, so a check value taken modulo 43 never selects it.
constexpr std::string_view kCode39Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// The wide elements of each Code 39 character, in the order of the alphabet.
constexpr std::array<const char*, 44> kCode39 = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010", "010010100"};

constexpr std::array<const char*, 10> kEanL = {"0001101", "0011001", "0010011", "0111101",
                                               "0100011", "0110001", "0101111", "0111011",
                                               "0110111", "0001011"};
constexpr std::array<const char*, 10> kEanG = {"0100111", "0110011", "0011011", "0100001",
                                               "0011101", "0111001", "0000101", "0010001",
                                               "0001001", "0010111"};
// The row is the first digit, which gets no modules of its own: 4 gives "ABAABB", so the next six
// digits use the sets L G L L G G.
constexpr std::array<const char*, 10> kEanParity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA",
                                                    "ABAABB", "ABBAAB", "ABBBAA", "ABABAB",
                                                    "ABABBA", "ABBABA"};
constexpr std::array<const char*, 10> kInterleaved = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                      "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
constexpr std::array<const char*, 10> kPostnet = {"11000", "00011", "00101", "00110", "01001",
                                                  "01010", "01100", "10001", "10010", "10100"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// False as well when fewer than `count` characters remain, so callers can probe near the end
// without a length test.
bool digitsFrom(std::string_view s, size_t at, size_t count) {
    if (at + count > s.size())
        return false;
    for (size_t i = at; i < at + count; ++i)
        if (!isDigit(s[i]))
            return false;
    return true;
}

// One character's form in the full ASCII table.
std::string fullAscii(unsigned char c) {
    auto shifted = [](char shift, int letter) {
        return std::string{shift, static_cast<char>(letter)};
    };
    if (isDigit(static_cast<char>(c)) || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == ' ')
        return std::string(1, static_cast<char>(c));
    if (c == 0)
        return "%U";
    if (c <= 26)
        return shifted('$', c + 64);
    if (c <= 31)
        return shifted('%', c + 38);
    // This range takes in "*", which becomes "/J", so the start and stop character never appears
    // inside the data.
    if (c >= 33 && c <= 44)
        return shifted('/', c + 32);
    if (c == '/')
        return "/O";
    if (c == ':')
        return "/Z";
    if (c >= 59 && c <= 63)
        return shifted('%', c + 11);
    if (c == 64)
        return "%V";
    if (c >= 91 && c <= 95)
        return shifted('%', c - 16);
    if (c == '`')
        return "%W";
    if (c >= 'a' && c <= 'z')
        return shifted('+', c - 32);
    if (c >= 123 && c <= 127)
        return shifted('%', c - 43);
    // Beyond the table: shown as the writer shows what WinAnsi lacks.
    return fullAscii('?');
}

} // namespace

// Chooses the code set while walking the text: set C packs two digits into one value, set B takes
// one character. "1234" gives 105, 12, 34 and the check value 82.
std::optional<std::vector<int>> code128Values(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126)
            return std::nullopt;
    }
    const size_t n = s.size();
    bool setC = digitsFrom(s, 0, 4);
    std::vector<int> values{setC ? kStartC : kStartB};
    for (size_t i = 0; i < n;) {
        if (setC) {
            if (digitsFrom(s, i, 2)) {
                values.push_back((s[i] - '0') * 10 + (s[i + 1] - '0'));
                i += 2;
                continue;
            }
            // After this switch the character at i is still unread; the code below adds it in set
            // B in the same pass.
            values.push_back(kCodeB);
            setC = false;
        } else if (i > 0) {
            // Inside the text a switch to set C needs six digits ahead, or exactly four that end
            // the text. With five left, one goes out in set B and the last four then switch.
            // Nothing is consumed here; the next pass reads the first pair.
            size_t run = n - i == 4 ? 4 : 6;
            if (digitsFrom(s, i, run)) {
                values.push_back(kCodeC);
                setC = true;
                continue;
            }
        }
        values.push_back(static_cast<unsigned char>(s[i]) - 32);
        ++i;
    }
    // The start value counts once and each later value times its position: for "1234", 105 + 1 *
    // 12 + 2 * 34 = 185, and 185 % 103 = 82.
    int sum = values[0];
    for (size_t k = 1; k < values.size(); ++k)
        sum = (sum + values[k] * static_cast<int>(k)) % 103;
    values.push_back(sum);
    return values;
}

// A width string starts with a bar and alternates, so even positions are dark: "212222" becomes
// "11011001100". Values outside 0 to 105 are skipped, and the stop is added here, so it must not
// be in `values`.
std::string code128Modules(const std::vector<int>& values) {
    std::string modules;
    auto add = [&](const char* widths) {
        for (size_t k = 0; widths[k]; ++k)
            modules.append(static_cast<size_t>(widths[k] - '0'), k % 2 == 0 ? '1' : '0');
    };
    for (int v : values)
        if (v >= 0 && v < kStop)
            add(kCode128[static_cast<size_t>(v)]);
    add(kCode128[kStop]);
    return modules;
}

std::string code39FullAscii(std::string_view bytes) {
    std::string out;
    for (char c : bytes)
        out += fullAscii(static_cast<unsigned char>(c));
    return out;
}

int code39Value(char c) {
    size_t p = kCode39Alphabet.find(c);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// `value` must lie in 0 to 43; it is used as an index without a check.
char code39Character(int value) {
    return kCode39Alphabet[static_cast<size_t>(value)];
}

// Even positions are bars and odd ones spaces; a "1" in the table turns the letter into its
// upper-case, wide form. "0" gives "bwbWBwBwb". A character outside the alphabet gives an empty
// string.
std::string code39Elements(char c) {
    int v = code39Value(c);
    if (v < 0)
        return {};
    std::string e;
    const char* wide = kCode39[static_cast<size_t>(v)];
    for (size_t k = 0; k < 9; ++k) {
        char element = k % 2 == 0 ? 'b' : 'w';
        e += wide[k] == '1' ? static_cast<char>(element - 32) : element;
    }
    return e;
}

int digitAt(std::string_view bytes, size_t position) {
    if (position >= bytes.size() || !isDigit(bytes[position]))
        return 0;
    return bytes[position] - '0';
}

std::string eanDigit(int digit, char set) {
    const size_t d = static_cast<size_t>(digit);
    if (set == 'L')
        return kEanL[d];
    // The R pattern is the G pattern read backwards, so it needs no table: 0 is "0100111" in G and
    // "1110010" in R.
    std::string g = kEanG[d];
    if (set == 'R')
        return std::string(g.rbegin(), g.rend());
    return g;
}

std::string ean13Parity(int firstDigit) {
    return kEanParity[static_cast<size_t>(firstDigit)];
}

std::string interleavedDigit(int digit) {
    return kInterleaved[static_cast<size_t>(digit)];
}

// Reads five digits, and four more only when the text has exactly ten bytes; position 5, the
// separator in "12345-6789", is skipped. Missing digits count as 0. Five digits give 32 bars, nine
// give 52.
std::string postnetBars(std::string_view bytes) {
    std::vector<int> digits;
    for (size_t i = 0; i < 5; ++i)
        digits.push_back(digitAt(bytes, i));
    if (bytes.size() == 10)
        for (size_t i = 6; i < 10; ++i)
            digits.push_back(digitAt(bytes, i));
    int sum = 0;
    for (int d : digits)
        sum += d;
    // Brings the digit sum up to a multiple of ten: 12345 sums to 15 and gets 5. The outer % 10
    // turns a 10 into 0, which keeps the table index in range.
    digits.push_back((10 - sum % 10) % 10);
    std::string bars = "1";
    for (int d : digits)
        bars += kPostnet[static_cast<size_t>(d)];
    return bars + "1";
}

} // namespace vantrel::BarCodePatterns

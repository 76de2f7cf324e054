/*
 * Scans the text of one object with a single position that the reading methods share and move
 * forward. FindKey leaves it just behind a key, so that ReadDictValue, ReadArray or ReadReference
 * can then take the value from there. Values of no interest are passed by SkipObject, which leans
 * on the string readers so that brackets inside strings do not count. The parser holds only a
 * view, so the text must outlive it.
 */
#include "pdf/reader/PdfParser.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vantrel {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whole, non-negative digits as an object number; 0 when they do not fit.
int objectNumber(std::string_view digits) {
    // Digits too large for an int leave n at 0, so such a number, like object 0, counts as no
    // reference.
    int n = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return r.ec == std::errc() && n > 0 ? n : 0;
}

std::string wholeNumber(double v) {
    if (!std::isfinite(v))
        return "0";
    v = std::nearbyint(v);
    // The value is brought into the 32-bit range before the cast, since converting a double that
    // does not fit the integer type is undefined.
    if (v > 2147483647.0)
        v = 2147483647.0;
    if (v < -2147483648.0)
        v = -2147483648.0;
    return std::to_string(static_cast<long long>(v));
}

} // namespace

void PdfParser::SkipWhite() {
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        if (isWhite(c)) {
            ++pos_;
        } else if (c == '%') {
            while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r')
                ++pos_;
        } else {
            break;
        }
    }
}

double PdfParser::ReadNumber() {
    SkipWhite();
    size_t start = pos_;
    while (pos_ < text_.size() &&
           (isDigit(text_[pos_]) || text_[pos_] == '-' || text_[pos_] == '+' || text_[pos_] == '.'))
        ++pos_;
    if (pos_ == start)
        return 0;
    // strtod needs a terminated string, hence the copy. It takes at most 40 characters, but the
    // position has already passed the whole run, so the next read starts behind it.
    std::string digits(text_.substr(start, std::min<size_t>(pos_ - start, 40)));
    char* end = nullptr;
    double v = std::strtod(digits.c_str(), &end);
    return std::isfinite(v) ? v : 0;
}

int PdfParser::ReadReference() {
    size_t start = pos_;
    SkipWhite();
    size_t a = pos_;
    while (pos_ < text_.size() && isDigit(text_[pos_]))
        ++pos_;
    std::string_view number = text_.substr(a, pos_ - a);
    if (!number.empty() && pos_ < text_.size() && isWhite(text_[pos_])) {
        SkipWhite();
        size_t g = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_]))
            ++pos_;
        if (pos_ > g && pos_ < text_.size() && isWhite(text_[pos_])) {
            SkipWhite();
            // The "R" must stand alone: in "1 0 RG" it begins a longer word, so this is no
            // reference and the position goes back to the start.
            if (pos_ < text_.size() && text_[pos_] == 'R' &&
                (pos_ + 1 == text_.size() || !isRegular(text_[pos_ + 1]))) {
                if (int n = objectNumber(number)) {
                    ++pos_;
                    return n;
                }
            }
        }
    }
    pos_ = start;
    return 0;
}

void PdfParser::skipToken() {
    char c = peek();
    if (c == '(') {
        readLiteralString();
    } else if (c == '<' && pos_ + 1 < text_.size() && text_[pos_ + 1] != '<') {
        readHexString();
    } else if (c == '/') {
        ++pos_;
        while (pos_ < text_.size() && isRegular(text_[pos_]))
            ++pos_;
    } else if (isRegular(c)) {
        while (pos_ < text_.size() && isRegular(text_[pos_]))
            ++pos_;
    } else if (pos_ < text_.size()) {
        // A lone delimiter, such as ")" or "{", is passed as one character; without this step the
        // loops that call here would never end on it.
        ++pos_;
    }
}

void PdfParser::SkipObject() {
    SkipWhite();
    if (atEnd())
        return;
    if (ReadReference() != 0)
        return;
    // One depth serves both arrays and dictionaries, and a plain value ends the loop after one
    // pass at depth 0. In "[1 << /A (]) >> 2]" the depth goes 1, 2, 1, 0: the "]" in the string is
    // swallowed by skipToken and does not close the array.
    int depth = 0;
    do {
        SkipWhite();
        if (atEnd())
            return;
        char c = text_[pos_];
        if (c == '[') {
            ++depth;
            ++pos_;
        } else if (c == '<' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '<') {
            ++depth;
            pos_ += 2;
        } else if (c == ']') {
            --depth;
            ++pos_;
        } else if (c == '>' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '>') {
            --depth;
            pos_ += 2;
        } else {
            skipToken();
        }
    } while (depth > 0);
}

bool PdfParser::FindKey(std::string_view key) {
    size_t open = text_.find("<<");
    if (open == std::string_view::npos)
        return false;
    // The search starts at the first entry whatever the position was, so keys can be looked up in
    // any order.
    pos_ = open + 2;
    for (;;) {
        SkipWhite();
        if (atEnd())
            return false;
        char c = text_[pos_];
        if (c == '>' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '>')
            return false;
        if (c != '/') {
            SkipObject(); // not a key: stepped over, so that the search goes on
            continue;
        }
        size_t start = ++pos_;
        while (pos_ < text_.size() && isRegular(text_[pos_]))
            ++pos_;
        if (text_.substr(start, pos_ - start) == key)
            return true;
        // The value of another key is skipped whole. In "<< /A << /B 1 >> /B 2 >>" a search for B
        // therefore passes the inner B and stops before the 2; a name used as a value is not
        // mistaken for a key either.
        SkipObject();
    }
}

std::vector<int> PdfParser::ReadArray() {
    std::vector<int> refs;
    SkipWhite();
    if (peek() != '[') {
        if (int n = ReadReference())
            refs.push_back(n);
        return refs;
    }
    ++pos_;
    // A nested array is stepped over with its references: "[5 0 R [6 0 R] 7]" gives only 5. The
    // loop stops at the "]" without passing it, and a missing "]" ends it at the end of the text.
    for (;;) {
        SkipWhite();
        if (atEnd() || peek() == ']')
            break;
        if (int n = ReadReference())
            refs.push_back(n);
        else
            SkipObject();
    }
    return refs;
}

std::vector<int> PdfParser::ReadRefArray(std::string_view text) {
    PdfParser p(text);
    p.SkipWhite();
    if (p.peek() != '[')
        return {};
    return p.ReadArray();
}

std::string PdfParser::Flatten(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
        // Line breaks are already blanks here, so "\r\n" leaves a single blank; tabs are kept.
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += c;
    }
    return out;
}

std::string PdfParser::readLiteralString() {
    // At "(": PDF strings may hold balanced parentheses unescaped.
    ++pos_;
    std::string out;
    int depth = 1;
    while (pos_ < text_.size()) {
        char c = text_[pos_++];
        // Escapes are handled before parentheses are counted, so "\(" and "\)" do not change the
        // depth.
        if (c == '\\') {
            if (pos_ >= text_.size())
                break;
            char e = text_[pos_++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case '\r':
                if (pos_ < text_.size() && text_[pos_] == '\n')
                    ++pos_;
                break; // a line continued
            case '\n':
                break;
            default:
                if (e >= '0' && e <= '7') {
                    int v = e - '0';
                    // At most two more octal digits are taken: "\101" is 65, the letter A, while
                    // "\0053" is byte 5 followed by the character 3. Only the low eight bits are
                    // kept, so "\777" gives 255.
                    for (int k = 0;
                         k < 2 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7';
                         ++k)
                        v = v * 8 + (text_[pos_++] - '0');
                    out += static_cast<char>(v & 0xFF);
                } else {
                    out += e; // \\, \(, \) and any other character stand for themselves
                }
            }
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // The closing parenthesis is passed but not stored; inner pairs are stored.
            if (--depth == 0)
                break;
        }
        out += c;
    }
    return out;
}

std::string PdfParser::readHexString() {
    ++pos_;
    std::string out;
    // The first digit of a pair waits here, -1 meaning none: "<4A5>" gives the bytes 0x4A and
    // 0x50.
    int high = -1;
    while (pos_ < text_.size() && text_[pos_] != '>') {
        int v = hexValue(text_[pos_++]);
        if (v < 0)
            continue; // white space inside is allowed
        if (high < 0) {
            high = v;
        } else {
            out += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    if (high >= 0)
        out += static_cast<char>(high * 16); // a final single digit stands for digit and 0
    if (pos_ < text_.size())
        ++pos_;
    return out;
}

std::string PdfParser::ReadDictValue() {
    SkipWhite();
    if (atEnd())
        return {};
    char c = text_[pos_];
    if (c == '/') {
        size_t start = pos_++;
        while (pos_ < text_.size() && isRegular(text_[pos_]))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    // Tested before the single "<" below, which would otherwise read a dictionary as a hex string.
    if (c == '[' || (c == '<' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '<')) {
        size_t start = pos_;
        SkipObject();
        return Flatten(text_.substr(start, pos_ - start));
    }
    if (c == '(')
        return readLiteralString();
    if (c == '<')
        return readHexString();
    if (isDigit(c) || c == '-' || c == '+' || c == '.') {
        size_t start = pos_;
        // A reference is tried first, because "12 0 R" also begins like a plain number. Its two
        // numbers are read again from the matched text and rewritten, so "007 0 R" comes out as "7
        // 0 R" whatever the spacing was.
        if (ReadReference() != 0) {
            PdfParser ref(text_.substr(start, pos_ - start));
            std::string n = wholeNumber(ref.ReadNumber());
            std::string g = wholeNumber(ref.ReadNumber());
            return n + " " + g + " R";
        }
        return wholeNumber(ReadNumber());
    }
    return {};
}

std::vector<PdfParser::Reference> PdfParser::FindReferences(std::string_view text,
                                                            bool withStrings) {
    std::vector<Reference> refs;
    PdfParser p(text);
    for (;;) {
        p.SkipWhite();
        if (p.atEnd())
            break;
        char c = p.peek();
        if (isDigit(c)) {
            size_t start = p.pos_;
            if (int n = p.ReadReference()) {
                refs.push_back({start, p.pos_, n, false, {}});
                continue;
            }
            // Only one run is passed after a failed match, because the next number may start a
            // reference: in "1 2 3 R" the 1 is skipped and "2 3 R" is found.
            p.skipToken();
            continue;
        }
        const bool dictionary = c == '<' && p.pos_ + 1 < text.size() && text[p.pos_ + 1] == '<';
        if (withStrings && (c == '(' || (c == '<' && !dictionary))) {
            size_t start = p.pos_;
            std::string bytes = c == '(' ? p.readLiteralString() : p.readHexString();
            refs.push_back({start, p.pos_, 0, true, std::move(bytes)});
            continue;
        }
        // Names and words are passed whole, so the digit in "/F1 0 R" does not start a reference.
        // Both characters of "<<" go together, or the second "<" could be read as the start of a
        // hex string. Dictionaries and arrays are entered, not skipped, so nested references are
        // found.
        if (c == '(' || c == '/' || c == '<' || isRegular(c)) {
            if (dictionary)
                p.pos_ += 2;
            else
                p.skipToken();
            continue;
        }
        ++p.pos_;
    }
    return refs;
}

} // namespace vantrel

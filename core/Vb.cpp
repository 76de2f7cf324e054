/*
 * Turns texts into numbers and back in two stages: scanDecimal or radixNumber picks the characters
 * of a number out of a text, then parseClean gives a scanned decimal its value. val and
 * wholeNumber share these scanners but differ in strictness: val stops at the first character that
 * does not fit and ignores blanks inside a number, while wholeNumber wants the whole text used up.
 * isNumeric and cdbl both rest on wholeNumber, so they cannot disagree about a text. The rounding
 * and formatting functions work on values alone, and nothing here keeps state between calls.
 */
#include "core/Vb.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace vantrel::vb {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // 99 is above both radixes, so the d >= radix test in radixNumber ends the number at this
    // character. The same test ends an octal number at an 8 or 9.
    return 99;
}

// "&H..." or "&O..." from position i (at the '&'); digits counted in `digits`. The value is read
// as a 16-bit number when it fits in 16 bits and as a 32-bit number otherwise, so that "&HFFFF"
// is -1 as the classic rules have it.
double radixNumber(std::string_view text, size_t i, bool skipBlanks, int* digits) {
    *digits = 0;
    if (i + 1 >= text.size())
        return 0;
    char kind = text[i + 1];
    int radix = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
    // No digits have been counted at this point, and wholeNumber reads that as "not a number",
    // while val simply gives 0.
    if (radix == 0)
        return 0;
    std::uint64_t value = 0;
    for (i += 2; i < text.size(); ++i) {
        if (skipBlanks && isBlank(text[i]))
            continue;
        int d = digitValue(text[i]);
        if (d >= radix)
            break;
        value = value * radix + d;
        ++*digits;
        // Testing after each digit keeps the value within 32 bits before the next multiplication,
        // so the 64-bit variable cannot wrap however long the text is.
        if (value > 0xFFFFFFFFull)
            throw Error(Error::Overflow, "Overflow");
    }
    // "&H8000" is 32768 and becomes 32768 - 65536 = -32768, while "&H10000" needs more than 16
    // bits and stays 65536. Size alone decides, so leading zeros do not widen a number:
    // "&H0000FFFF" is -1 too.
    if (value <= 0xFFFF)
        return value >= 0x8000 ? static_cast<double>(value) - 65536.0 : static_cast<double>(value);
    return value >= 0x80000000ull ? static_cast<double>(value) - 4294967296.0
                                  : static_cast<double>(value);
}

// Reads "[sign]digits[.digits][E|D[sign]digits]" from text[i..] into a clean buffer. Returns
// the index after what was read; `mantissaDigits` counts the digits before the exponent.
size_t scanDecimal(std::string_view text, size_t i, bool skipBlanks, std::string& out,
                   int& mantissaDigits) {
    auto skip = [&] {
        while (skipBlanks && i < text.size() && isBlank(text[i]))
            ++i;
    };
    mantissaDigits = 0;
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            out += '-';
        ++i;
    }
    skip();
    while (i < text.size() && isDigit(text[i])) {
        out += text[i++];
        ++mantissaDigits;
        skip();
    }
    if (i < text.size() && text[i] == '.') {
        out += '.';
        ++i;
        skip();
        while (i < text.size() && isDigit(text[i])) {
            out += text[i++];
            ++mantissaDigits;
            skip();
        }
    }
    if (mantissaDigits == 0)
        return i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        // The exponent is read ahead with j, and i moves on only once an exponent digit is found.
        // For "3 east" the index therefore stays at the "e" and val gives 3; for "2e" wholeNumber
        // sees an unread character and refuses the text. A "D" is written to the buffer as "e",
        // the letter from_chars knows.
        size_t j = i + 1;
        std::string exponent = "e";
        while (skipBlanks && j < text.size() && isBlank(text[j]))
            ++j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        while (skipBlanks && j < text.size() && isBlank(text[j]))
            ++j;
        bool any = false;
        while (j < text.size() && isDigit(text[j])) {
            exponent += text[j++];
            any = true;
            while (skipBlanks && j < text.size() && isBlank(text[j]))
                ++j;
        }
        if (any) {
            out += exponent;
            i = j;
        }
    }
    return i;
}

// Parses a clean buffer; false when it is out of the double range.
bool parseClean(const std::string& clean, double& value) {
    std::string buffer = clean;
    if (buffer.empty() || buffer == "-")
        buffer = "0";
    if (buffer.back() == '.')
        buffer += '0';
    // A zero goes in front of a leading point but behind a minus sign: "-.5" becomes "-0.5".
    if (buffer.front() == '.' || (buffer.size() > 1 && buffer[0] == '-' && buffer[1] == '.'))
        buffer.insert(buffer.front() == '-' ? 1 : 0, "0");
    const char* begin = buffer.data();
    if (*begin == '-')
        ++begin; // from_chars reads no '+', and the sign is put back below
    auto [ptr, ec] = std::from_chars(begin, buffer.data() + buffer.size(), value);
    // from_chars leaves value untouched when the result is out of range, so the sign of the
    // exponent tells the two cases apart: "1e-400" becomes 0, and "1e400" makes the function
    // return false.
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as 0; overflow is out of range.
        std::string_view digits(begin, buffer.data() + buffer.size() - begin);
        auto e = digits.find('e');
        if (e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-') {
            value = 0;
            return true;
        }
        return false;
    }
    if (ec != std::errc())
        value = 0;
    if (buffer[0] == '-')
        value = -value;
    return true;
}

} // namespace

double val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && text[i] == '&') {
        int digits = 0;
        return radixNumber(text, i, true, &digits);
    }
    std::string clean;
    int digits = 0;
    scanDecimal(text, i, true, clean, digits);
    if (digits == 0)
        return 0;
    double value = 0;
    // The same text fails differently by caller: "1e400" is Error 6 here, but cdbl gives Error 13
    // because wholeNumber only reports false.
    if (!parseClean(clean, value))
        throw Error(Error::Overflow, "Overflow");
    return value;
}

namespace {

// The number of a whole text, or false when it is not one.
bool wholeNumber(std::string_view text, double& value) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    text = text.substr(b, e - b);
    if (text.empty())
        return false;
    if (text[0] == '&') {
        int digits = 0;
        try {
            // An overflow is caught here so that isNumeric answers false for "&H1FFFFFFFF" instead
            // of throwing.
            value = radixNumber(text, 0, false, &digits);
        } catch (const Error&) {
            return false;
        }
        if (digits == 0)
            return false;
        // Blanks are not skipped in this call, so "&", the letter and the digits must add up to
        // the whole length. "&H1G" has one digit, which makes 3 expected against a size of 4, and
        // is refused.
        size_t expected = 2 + static_cast<size_t>(digits);
        return expected == text.size();
    }
    std::string clean;
    int digits = 0;
    size_t end = scanDecimal(text, 0, false, clean, digits);
    if (digits == 0 || end != text.size())
        return false;
    return parseClean(clean, value);
}

} // namespace

bool isNumeric(std::string_view text) {
    double value = 0;
    return wholeNumber(text, value);
}

double cdbl(std::string_view text) {
    double value = 0;
    if (!wholeNumber(text, value))
        throw Error(Error::TypeMismatch, "Type mismatch");
    return value;
}

double roundHalfEven(double value, int digits) {
    if (!std::isfinite(value))
        return value;
    // nearbyint follows the current rounding mode of the thread; half to even is the default mode,
    // and cint and clng depend on it as well.
    if (digits <= 0)
        return std::nearbyint(value);
    if (digits > 15)
        digits = 15;
    double scale = std::pow(10.0, digits);
    double scaled = value * scale;
    // Scaling can leave the double range: 1E+300 with 15 decimals would become infinite. A number
    // that large has no decimals to round, so it is returned as it came.
    if (!std::isfinite(scaled))
        return value;
    return std::nearbyint(scaled) / scale;
}

std::int16_t cint(double value) {
    double r = std::nearbyint(value);
    // The range is tested after rounding, so 32767.4 passes as 32767 while 32767.5 rounds to 32768
    // and overflows. Writing the test as a negated range also catches NaN, for which both
    // comparisons are false.
    if (!(r >= -32768.0 && r <= 32767.0))
        throw Error(Error::Overflow, "Overflow");
    return static_cast<std::int16_t>(r);
}

std::int32_t clng(double value) {
    double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw Error(Error::Overflow, "Overflow");
    return static_cast<std::int32_t>(r);
}

float toSingle(double value) {
    // Infinities and NaN pass through to the cast; only a finite number too large for a float is
    // an error.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))
        throw Error(Error::Overflow, "Overflow");
    return static_cast<float>(value);
}

namespace {

template <class Number> std::string format(Number value, int precision) {
    // Negative zero compares equal to 0, so it is written without a sign.
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::string out(buffer, ptr);
    // The largest numbers round up past the top of their range ("1.79769313486232e+308"), which
    // no reader takes back: they are written one unit of the last digit nearer to zero instead.
    Number back{};
    const char* begin = out[0] == '-' ? out.data() + 1 : out.data();
    if (std::from_chars(begin, out.data() + out.size(), back).ec ==
        std::errc::result_out_of_range) {
        // Lowering the last digit turns "1.79769313486232e+308" into "1.79769313486231e+308",
        // which reads back. A digit that would become 0 is dropped, together with the point when
        // it was the only decimal, to keep the form free of trailing zeros.
        size_t last = out.find('e') - 1; // general format strips trailing zeros: a digit 1 to 9
        if (out[last] == '1' && out[last - 1] == '.')
            out.erase(last - 1, 2);
        else if (--out[last] == '0')
            out.erase(last, 1);
    }
    for (char& c : out)
        if (c == 'e')
            c = 'E';
    return out;
}

} // namespace

std::string formatGeneral(double value) {
    return format(value, 15);
}
std::string formatSingle(float value) {
    return format(value, 7);
}

} // namespace vantrel::vb

#include "pdf/PdfNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vantrel {

namespace {

// The floor of a non-negative sum (or NaN) without a library call: truncation where the value may
// have a fraction, the value itself from 2^23 on, where every float is whole.
float floorOfSum(float t) {
    return t < 8388608.0f ? static_cast<float>(static_cast<int>(t)) : t;
}

} // namespace

float PdfNumber::round3(float value) {
    if (value >= 0)
        return static_cast<float>(floorOfSum(value * 1000.0f + 0.5f) * 0.001);
    return static_cast<float>(-floorOfSum(-value * 1000.0f + 0.5f) * 0.001);
}

namespace {

// "00" to "99": two digits at a time.
constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

char* writePair(char* p, unsigned v) {
    p[0] = kDigitPairs[2 * v];
    p[1] = kDigitPairs[2 * v + 1];
    return p + 2;
}

// ".5" for 500, "" for 0: the decimals of each number of thousandths, no trailing zeros, padded
// to four characters so that they are copied whole.
struct Decimals {
    char text[4];
    unsigned char length;
};
constexpr std::array<Decimals, 1000> kDecimals = [] {
    std::array<Decimals, 1000> table{};
    for (unsigned f = 1; f < 1000; ++f) {
        Decimals& d = table[f];
        d.text[0] = '.';
        d.text[1] = static_cast<char>('0' + f / 100);
        d.text[2] = static_cast<char>('0' + f / 10 % 10);
        d.text[3] = static_cast<char>('0' + f % 10);
        d.length = f % 10 != 0 ? 4 : f % 100 != 0 ? 3 : 2;
    }
    return table;
}();

// Thousandths k of a magnitude below 8192, as the rounding computes them: "12.5" for 12500.
// Writes up to eight characters.
char* writeThousandths(char* p, unsigned k) {
    const unsigned whole = k / 1000;
    if (whole < 10) {
        *p++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        p = writePair(p, whole);
    } else if (whole < 1000) {
        *p++ = static_cast<char>('0' + whole / 100);
        p = writePair(p, whole % 100);
    } else {
        p = writePair(p, whole / 100);
        p = writePair(p, whole % 100);
    }
    const Decimals& d = kDecimals[k % 1000];
    std::memcpy(p, d.text, sizeof d.text);
    return p + d.length;
}

// Any other value, through a general conversion.
char* writeConverted(char* out, float value) {
    if (std::isnan(value)) {
        *out = '0';
        return out + 1;
    }
    // Readers take a number without a decimal point as an integer and refuse one past 64 bits;
    // nothing drawn needs more than this, and a wilder value from a faulty caller stays readable.
    // Held before rounding, which would overflow to infinity near the end of the float range.
    constexpr double kLimit = 1e18;
    const double d = std::fabs(value) >= kLimit ? std::copysign(kLimit, static_cast<double>(value))
                                                : static_cast<double>(PdfNumber::round3(value));
    double big = std::fabs(d);
    // Seven significant digits in all: the decimals that remain after the whole digits.
    int decimals = 3;
    if (big >= 1e6)
        decimals = 0;
    else if (big >= 1e5)
        decimals = 1;
    else if (big >= 1e4)
        decimals = 2;
    auto res =
        std::to_chars(out, out + PdfNumber::kMaxLength, d, std::chars_format::fixed, decimals);
    char* end = res.ptr;
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    return end;
}

} // namespace

char* PdfNumber::write(char* out, float value) {
    // The magnitudes of page geometry: the thousandths as a whole number, exactly as the
    // rounding computes them (the sum is rounded to single precision as there; truncating a
    // positive value is its floor). Below 8192 a float still tells thousandths apart, so these
    // are the digits the general conversion would write.
    if (value >= 0) {
        if (value < 8192.0f) {
            const unsigned k = static_cast<unsigned>(value * 1000.0f + 0.5f);
            if (k == 0) {
                *out = '0';
                return out + 1;
            }
            return writeThousandths(out, k);
        }
    } else if (value > -8192.0f) {
        const unsigned k = static_cast<unsigned>(-value * 1000.0f + 0.5f);
        if (k == 0) {
            *out = '0';
            return out + 1;
        }
        *out = '-';
        return writeThousandths(out + 1, k);
    }
    return writeConverted(out, value);
}

void PdfNumber::append(std::string& out, float value) {
    char buf[kMaxLength];
    out.append(buf, static_cast<size_t>(write(buf, value) - buf));
}

std::string PdfNumber::format(float value) {
    std::string s;
    append(s, value);
    return s;
}

double PdfNumber::leadingValue(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        sign = s[i] == '-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = value * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            value += (s[i] - '0') * scale;
            scale /= 10;
        }
    }
    return sign * value;
}

} // namespace vantrel

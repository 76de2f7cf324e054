#include "pdf/PdfNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vantrel {

float PdfNumber::round3(float value) {
    if (value >= 0) {
        float t = value * 1000.0f + 0.5f;
        return static_cast<float>(std::floor(t) * 0.001);
    }
    float t = -value * 1000.0f + 0.5f;
    return static_cast<float>(-std::floor(t) * 0.001);
}

void PdfNumber::append(std::string& out, float value) {
    // Fast path for the magnitudes of page geometry: the thousandths as a whole number, exactly
    // as the rounding computes them, written without a general conversion.
    const float magnitude = std::fabs(value);
    if (magnitude < 8192.0f) {
        const float t = magnitude * 1000.0f + 0.5f;
        long long k = static_cast<long long>(std::floor(t));
        if (k == 0) {
            out.push_back('0');
            return;
        }
        char buf[24];
        char* end = buf + sizeof buf;
        char* p = end;
        long long whole = k / 1000;
        int frac = static_cast<int>(k % 1000);
        if (frac != 0) {
            int digits = 3;
            while (frac % 10 == 0) {
                frac /= 10;
                --digits;
            }
            for (int i = 0; i < digits; ++i) {
                *--p = static_cast<char>('0' + frac % 10);
                frac /= 10;
            }
            *--p = '.';
        }
        do {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        if (value < 0)
            *--p = '-';
        out.append(p, static_cast<size_t>(end - p));
        return;
    }
    if (std::isnan(value)) {
        out.push_back('0');
        return;
    }
    // Readers take a number without a decimal point as an integer and refuse one past 64 bits;
    // nothing drawn needs more than this, and a wilder value from a faulty caller stays readable.
    // Held before rounding, which would overflow to infinity near the end of the float range.
    constexpr double kLimit = 1e18;
    const double d = std::fabs(value) >= kLimit ? std::copysign(kLimit, static_cast<double>(value))
                                                : static_cast<double>(round3(value));
    double big = std::fabs(d);
    // Seven significant digits in all: the decimals that remain after the whole digits.
    int decimals = 3;
    if (big >= 1e6)
        decimals = 0;
    else if (big >= 1e5)
        decimals = 1;
    else if (big >= 1e4)
        decimals = 2;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, decimals);
    char* end = res.ptr;
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    out.append(buf, static_cast<size_t>(end - buf));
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

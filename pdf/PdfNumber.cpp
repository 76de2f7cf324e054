#include "pdf/PdfNumber.h"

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
    float r = round3(value);
    if (r == 0 || !std::isfinite(r)) {
        out.push_back('0');
        return;
    }
    double d = r;
    double magnitude = std::fabs(d);
    // Seven significant digits in all: the decimals that remain after the whole digits.
    int decimals = 3;
    if (magnitude >= 1e6)
        decimals = 0;
    else if (magnitude >= 1e5)
        decimals = 1;
    else if (magnitude >= 1e4)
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
    std::string_view text(buf, static_cast<size_t>(end - buf));
    if (text == "-0")
        text = "0";
    out.append(text);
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

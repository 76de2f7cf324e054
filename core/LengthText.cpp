/*
 * Converts between written lengths and inches: inches() reads a number with an optional unit, and
 * text() writes a finite value without an exponent and with "in", a form inches() can read back.
 */
#include "core/LengthText.h"

#include "core/Strings.h"
#include "core/Vb.h"

#include <cctype>
#include <cmath>
#include <string>

namespace vantrel::LengthText {

std::optional<double> inches(std::string_view text) {
    const std::string s = Strings::trim(text);
    // Blank input counts as zero, not as a failure.
    if (s.empty())
        return 0.0;
    std::size_t i = 0;
    if (s[i] == '-' || s[i] == '+')
        ++i;
    // Only digits and points belong to the number, so "1E3" leaves "e3" as its unit and gives
    // nothing.
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
        ++i;
    double number = 0;
    try {
        number = vb::val(s.substr(0, i));
    } catch (const vb::Error&) {
        return std::nullopt; // more digits than any number holds
    }
    const std::string unit = Strings::lower(Strings::trim(s.substr(i)));
    // Units per inch, so the number is divided: "36 pt" gives 36 / 72 = 0.5. The words are lower
    // case because the unit is lowered before the comparison.
    static const struct {
        std::string_view word;
        double perInch;
    } units[] = {{"in", 1},       {"inch", 1},           {"inches", 1},   {"\"", 1},
                 {"cm", 2.54},    {"centimeters", 2.54}, {"mm", 25.4},    {"millimeters", 25.4},
                 {"twips", 1440}, {"twip", 1440},        {"pixels", 600}, {"pixel", 600},
                 {"point", 72},   {"points", 72},        {"pt", 72}};
    if (unit.empty())
        return number;
    for (const auto& u : units)
        if (u.word == unit)
            return number / u.perInch;
    return std::nullopt;
}

std::string text(float inches) {
    std::string general = vb::formatSingle(inches); // "-1.999999E+07", "1.5E-08", "0.25"
    const auto e = general.find('E');
    // Without an exponent the text is already plain; a value that is not finite has no digits to
    // move.
    if (e == std::string::npos || !std::isfinite(inches))
        return general + " in";
    const int exponent = std::stoi(general.substr(e + 1));
    std::string mantissa = general.substr(0, e);
    std::string sign;
    if (mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    // The digits with the point after the first, moved by the exponent.
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    // "-1.999999E+07" has 7 digits and point 8, so one zero is added: "-19999990 in". "1.5E-08"
    // has point -7, so seven zeros precede "15": "0.000000015 in".
    const int point = 1 + exponent; // digits before the point
    std::string plain;
    if (point <= 0)
        plain = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    else if (point >= static_cast<int>(digits.size()))
        plain = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    else
        plain = digits.substr(0, point) + "." + digits.substr(point);
    return sign + plain + " in";
}

} // namespace vantrel::LengthText

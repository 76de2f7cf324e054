#include "core/LengthText.h"

#include "core/Strings.h"
#include "core/Vb.h"

#include <cctype>
#include <string>

namespace vantrel::LengthText {

std::optional<double> inches(std::string_view text) {
    const std::string s = Strings::trim(text);
    if (s.empty())
        return 0.0;
    std::size_t i = 0;
    if (s[i] == '-' || s[i] == '+')
        ++i;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
        ++i;
    const double number = vb::val(s.substr(0, i));
    const std::string unit = Strings::lower(Strings::trim(s.substr(i)));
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

} // namespace vantrel::LengthText

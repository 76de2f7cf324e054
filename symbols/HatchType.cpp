/*
 * Translates the texts of a symbol layer into what a drawer needs: a type into a code and pattern
 * name, a code and rectangle into corner points, a location into a horizontal extent, a colour
 * into "#RRGGBB" or a number. One type table serves both the lookup and the editor's list, so the
 * two agree. Figures are computed from corners put in order first, while the location extent keeps
 * the order it is given. layerColorNumber reads its text through layerColorText, so both accept
 * the same number forms.
 */
#include "symbols/HatchType.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "pdf/PdfColor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantrel::symbols {
namespace {

struct NamedType {
    std::string_view name;
    long code;
    std::string_view pattern;
};

// Searched from the top, and its order is also that of the editor's list. Two spellings may share
// a code, as "left" and "lefthalf" do.
constexpr NamedType kTypes[] = {
    {"none", HatchCode::None, ""},
    {"solid", HatchCode::Solid, ""},
    {"leftrighttriangles", HatchCode::LeftRightTriangles, ""},
    {"topbottomtriangles", HatchCode::TopBottomTriangles, ""},
    {"horizontallines", HatchCode::Pattern, "horizontal_thin"},
    {"verticallines", HatchCode::Pattern, "vertical_thin"},
    {"downleft", HatchCode::Pattern, "downleft_thin"},
    {"downright", HatchCode::Pattern, "downright_thin"},
    {"plus", HatchCode::Pattern, "plus"},
    {"xhatch", HatchCode::Pattern, "xhatch_thin"},
    {"lowerleft", HatchCode::LowerLeft, ""},
    {"lowerright", HatchCode::LowerRight, ""},
    {"upperleft", HatchCode::UpperLeft, ""},
    {"upperright", HatchCode::UpperRight, ""},
    {"left", HatchCode::LeftHalf, ""},
    {"lefthalf", HatchCode::LeftHalf, ""},
    {"right", HatchCode::RightHalf, ""},
    {"righthalf", HatchCode::RightHalf, ""},
    {"midlinevertical", HatchCode::MidlineVertical, ""},
    {"x", HatchCode::Diagonals, ""},
    {"grid", HatchCode::Grid, gridPatternName},
};

struct Box {
    double x1, y1, x2, y2, xm, ym;
};

// Puts the smaller coordinates first, so the figures can take (x1, y1) as the top left corner.
// Corners (30, 10) and (10, 50) give x 10 to 30, y 10 to 50 and the centre (20, 30).
Box ordered(double x1, double y1, double x2, double y2) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return {x1, y1, x2, y2, (x1 + x2) / 2, (y1 + y2) / 2};
}

} // namespace

HatchType hatchTypeFromName(std::string_view lowerCaseType) {
    if (lowerCaseType.empty())
        return {}; // a layer without a type draws nothing rather than an unnamed pattern
    for (const auto& t : kTypes)
        if (t.name == lowerCaseType)
            return {t.code, std::string(t.pattern)};
    // A misspelt or untrimmed type also ends here: it comes back as a pattern name, not as an
    // error.
    return {HatchCode::Pattern, std::string(lowerCaseType)};
}

const std::vector<std::string>& hatchTypeNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The two longer spellings are left out because they would offer the same halves twice.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& t : kTypes)
            if (t.name != "lefthalf" && t.name != "righthalf")
                out.emplace_back(t.name);
        return out;
    }();
    return names;
}

std::vector<Polygon> layerPolygons(long code, double x1, double y1, double x2, double y2) {
    const Box b = ordered(x1, y1, x2, y2);
    switch (code) {
    case HatchCode::Solid:
        return {{{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}}};
    case HatchCode::LeftRightTriangles:
        // The triangles meet at the centre and leave the top and bottom quarters open.
        return {{{b.x1, b.y1}, {b.xm, b.ym}, {b.x1, b.y2}},
                {{b.x2, b.y1}, {b.xm, b.ym}, {b.x2, b.y2}}};
    case HatchCode::TopBottomTriangles:
        return {{{b.x1, b.y1}, {b.xm, b.ym}, {b.x2, b.y1}},
                {{b.x1, b.y2}, {b.xm, b.ym}, {b.x2, b.y2}}};
    case HatchCode::LowerLeft:
        return {{{b.x1, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}}};
    case HatchCode::LowerRight:
        return {{{b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}}};
    case HatchCode::UpperLeft:
        return {{{b.x1, b.y1}, {b.x1, b.y2}, {b.x2, b.y1}}};
    case HatchCode::UpperRight:
        return {{{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}}};
    case HatchCode::LeftHalf:
        return {{{b.x1, b.y1}, {b.xm, b.y1}, {b.xm, b.y2}, {b.x1, b.y2}}};
    case HatchCode::RightHalf:
        return {{{b.x2, b.y1}, {b.xm, b.y1}, {b.xm, b.y2}, {b.x2, b.y2}}};
    default:
        return {};
    }
}

std::vector<std::pair<Point, Point>> layerLines(long code, double x1, double y1, double x2,
                                                double y2) {
    const Box b = ordered(x1, y1, x2, y2);
    if (code == HatchCode::MidlineVertical)
        return {{{b.xm, b.y1}, {b.xm, b.y2}}};
    if (code == HatchCode::Diagonals)
        return {{{b.x1, b.y1}, {b.x2, b.y2}}, {{b.x2, b.y1}, {b.x1, b.y2}}};
    return {};
}

// With x1 = 10 and x2 = 30, "left" gives 10 to 20; with the corners swapped it gives 30 to 20, so
// `left` may be the larger value.
void locationExtent(std::string_view lowerCaseLocation, double x1, double x2, double& left,
                    double& right) {
    const double middle = (x1 + x2) / 2;
    if (lowerCaseLocation == "left") {
        left = x1;
        right = middle;
    } else if (lowerCaseLocation == "right") {
        left = middle;
        right = x2;
    } else {
        left = x1;
        right = x2;
    }
}

std::string colorNumberText(long color) {
    // Only the low 24 bits count, so -1 becomes "#FFFFFF". The buffer fits the "#", six digits and
    // the closing null exactly.
    const unsigned long v = static_cast<unsigned long>(color) & 0xFFFFFFUL;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02lX%02lX%02lX", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    return buf;
}

namespace {

// "&H0000FF&": a hexadecimal number with the type mark of a long number after it. Without the
// mark "&H8000" to "&HFFFF" are 16-bit numbers below zero; with it they are the long numbers
// 32768 to 65535, as "&H00FF00&" (green, 65280) is.
std::optional<double> markedLongNumber(const std::string& t) {
    if (t.size() <= 3 || t.front() != '&' || t.back() != '&')
        return std::nullopt;
    const std::string number = t.substr(0, t.size() - 1);
    if (!vb::isNumeric(number))
        return std::nullopt;
    const double value = vb::cdbl(number);
    // "&HFFFF" reads as -1 once its mark is cut off, and -1 + 65536 = 65535.
    return value < 0 && value >= -32768 ? value + 65536 : value;
}

} // namespace

std::string layerColorText(std::string_view text) {
    const std::string t = Strings::trim(text);
    std::optional<double> value = markedLongNumber(t);
    if (!value && vb::isNumeric(t))
        value = vb::cdbl(t);
    // A number outside the range keeps its text: "&HFFFF" without the mark is -1 and comes back as
    // it was. A fraction is rounded, 254.6 to 255.
    if (value && *value >= 0 && *value <= 16777215)
        return colorNumberText(std::lround(*value));
    return std::string(text);
}

std::optional<long> layerColorNumber(std::string_view text) {
    // The text "255" becomes "#FF0000" here, is read as 0xFF0000 and has its outer bytes swapped
    // below, which gives 255 again.
    const ParsedColor parsed = PdfColor::parse(layerColorText(Strings::trim(text)));
    const std::string& hex = parsed.color;
    if (!parsed.valid || parsed.none || hex.size() != 7 || hex[0] != '#')
        return std::nullopt;
    unsigned long rgb = 0;
    const char* digits = hex.data() + 1;
    const auto [end, fault] = std::from_chars(digits, digits + 6, rgb, 16);
    // from_chars stops without a fault at the first character that is no hexadecimal digit, so the
    // end position must be checked too.
    if (fault != std::errc() || end != digits + 6)
        return std::nullopt;
    // "#RRGGBB" holds red first; the colour number holds red in its low byte.
    return static_cast<long>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

} // namespace vantrel::symbols

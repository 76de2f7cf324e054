#include "pdf/PdfColor.h"

#include "pdf/ByteText.h"

#include "pdf/PdfError.h"
#include "pdf/PdfNumber.h"
#include "pdf/SplitReplace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vantrel {
namespace {

struct NamedColor {
    std::string_view name;
    std::string_view hex;
};

constexpr NamedColor kNames[] = {
    {"BLACK", "#000000"},      {"GRAY", "#808080"},      {"GREY", "#808080"},
    {"SILVER", "#C0C0C0"},     {"WHITE", "#FFFFFF"},     {"MAROON", "#800000"},
    {"RED", "#FF0000"},        {"PURPLE", "#800080"},    {"FUCHSIA", "#FF00FF"},
    {"MAGENTA", "#FF00FF"},    {"GREEN", "#008000"},     {"LIME", "#00FF00"},
    {"OLIVE", "#808000"},      {"YELLOW", "#FFFF00"},    {"NAVY", "#000080"},
    {"BLUE", "#0000FF"},       {"TEAL", "#008080"},      {"AQUA", "#00FFFF"},
    {"CYAN", "#00FFFF"},       {"ORANGE", "#FF7F00"},    {"AZURE", "#F0FFFF"},
    {"GOLD", "#FFD700"},       {"LIGHTBLUE", "#ADD8E6"}, {"LIGHTCYAN", "#E0FFFF"},
    {"LIGHTGREEN", "#90EE90"}, {"LIGHTPINK", "#FFB6C1"}, {"LIGHTYELLOW", "#FFFFE0"},
    {"TOMATO", "#FF6347"},     {"VIOLET", "#EE82EE"},    {"PINK", "#FFC0CB"},
    {"IVORY", "#FFFFF0"},      {"DARKGRAY", "#A9A9A9"},  {"DARKCYAN", "#008B8B"},
    {"DARKBLUE", "#00008B"},   {"BROWN", "#A52A2A"},     {"BEIGE", "#F5F5DC"},
};

std::string hexByte(long v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(v & 0xFF));
    return buf;
}

// Whether the text can stand after "/" as a name: no white space, control or delimiter.
bool isPlainName(std::string_view text) {
    constexpr std::string_view kDelimiters = "()<>[]{}/%#";
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F ||
            kDelimiters.find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

// "%n": a grey of n per cent black. One outside 0..100 per cent is clamped, so that it cannot
// wrap to another grey.
ParsedColor greyColor(std::string_view percent) {
    ParsedColor out;
    double n = std::clamp(PdfNumber::leadingValue(percent), 0.0, 100.0);
    long g = 255 - static_cast<long>(std::floor(n * 255 / 100));
    std::string h = hexByte(g);
    out.color = "#" + h + h + h;
    return out;
}

// "@c;m;y;k" in per cent or "@r;g;b" from 0 to 255, with a point or a comma for decimals.
ParsedColor componentColor(std::string_view components) {
    ParsedColor out;
    std::string rest(components);
    std::replace(rest.begin(), rest.end(), ',', '.');
    auto parts = SplitText(rest, ";");
    double rgb[3];
    if (parts.size() == 4) {
        double c = PdfNumber::leadingValue(parts[0]), m = PdfNumber::leadingValue(parts[1]),
               y = PdfNumber::leadingValue(parts[2]), k = PdfNumber::leadingValue(parts[3]);
        rgb[0] = std::fabs(100 - (c + k)) * 2.55;
        rgb[1] = std::fabs(100 - (m + k)) * 2.55;
        rgb[2] = std::fabs(100 - (y + k)) * 2.55;
    } else if (parts.size() == 3) {
        for (int i = 0; i < 3; ++i)
            rgb[i] = PdfNumber::leadingValue(parts[static_cast<size_t>(i)]);
    } else {
        out.valid = false;
        return out;
    }
    out.color = "#";
    for (double v : rgb)
        out.color += hexByte(std::lrint(v));
    return out;
}

ParsedColor parseDepth(std::string_view text, int depth);

// A colour name, "none", or a pattern's name with the colour of an uncoloured pattern after
// ";" (that colour itself taken as one, at depth 1).
ParsedColor namedColor(std::string_view text, int depth) {
    ParsedColor out;
    auto parts = SplitText(text, ";");
    if (depth > 0)
        parts.resize(1);
    std::string first = trimUpper(parts[0]);
    // A word that reads as "no colour" is never taken for the name of a pattern.
    if (depth == 0 && first == "NONE") {
        out.none = true;
        return out;
    }
    for (const auto& nc : kNames) {
        if (nc.name == first) {
            out.color = std::string(nc.hex);
            return out;
        }
    }
    // Anything else names a pattern, written after "/" as it stands: a blank or a delimiter in
    // it (a colour name mistyped as "light blue") would break the content it is written into.
    if (first.empty() || !isPlainName(first)) {
        out.valid = false;
        return out;
    }
    out.color = first;
    if (parts.size() > 1) {
        std::string second = trimUpper(parts[1]);
        out.patternColor = parseDepth(second, 1).color;
    }
    return out;
}

ParsedColor parseDepth(std::string_view text, int depth) {
    if (text.empty())
        return {};
    switch (text[0]) {
    case '#': {
        ParsedColor out;
        out.color = std::string(text.substr(0, 7));
        return out;
    }
    case '%':
        return greyColor(text.substr(1));
    case '@':
        return componentColor(text.substr(1));
    default:
        return namedColor(text, depth);
    }
}

} // namespace

ParsedColor PdfColor::parse(std::string_view text) {
    return parseDepth(text, 0);
}

std::string PdfColor::hexToRgb(std::string_view hex) {
    if (hex.size() < 7)
        throw PdfError("Type mismatch: colour " + std::string(hex), 13);
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = hex[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            throw PdfError("Type mismatch: colour " + std::string(hex), 13);
        value = value * 16 + static_cast<unsigned>(d);
    }
    const auto& texts = componentTexts();
    std::string out;
    out.reserve(20);
    out += texts[(value >> 16) & 0xFF];
    out += ' ';
    out += texts[(value >> 8) & 0xFF];
    out += ' ';
    out += texts[value & 0xFF];
    return out;
}

std::string PdfColor::componentText(unsigned char value) {
    return componentTexts()[value];
}

const std::array<std::string, 256>& PdfColor::componentTexts() {
    // Every colour of a page goes through these 256 texts.
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> t;
        for (unsigned v = 0; v < 256; ++v)
            t[v] = PdfNumber::format(PdfNumber::round3(static_cast<float>(v / 255.0)));
        return t;
    }();
    return texts;
}

} // namespace vantrel

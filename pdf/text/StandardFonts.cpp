/*
 * Names, styles and measures the standard fonts. A caller's name goes through family first,
 * because resourceName and fill compare the folded spellings exactly. fill then picks one Load
 * method, which passes a width table, a height and a descent to the shared load helper. Nothing is
 * kept between calls; the results live in the returned strings and the caller's record.
 */
#include "pdf/text/StandardFonts.h"

#include "pdf/ByteText.h"
#include "pdf/text/StandardFontWidths.h"

#include <algorithm>

namespace vantrel {
namespace {

// Only bits 1 and 2 count: style 3 gives "BoldItalic", and style 5 (bold and underlined) gives
// plain "Bold".
std::string styleSuffix(int style) {
    std::string suffix;
    if (style & 1)
        suffix += "Bold";
    if (style & 2)
        suffix += "Italic";
    return suffix;
}

bool isSymbolFamily(std::string_view family) {
    return family == "Symbol" || family == "ZapfDingbats";
}

void load(FontRecord& record, std::string baseFont, const StandardFontWidths::WidthTable& widths,
          float height, float descent) {
    record.isTrueType = false;
    record.baseFont = std::move(baseFont);
    std::copy(widths.begin(), widths.end(), record.widths.begin());
    record.height = height;
    record.descent = descent;
    // Built from the record's copy, since the parameter was moved from above.
    record.key = trimUpper(record.baseFont);
}

std::string styled(std::string_view family, int style) {
    std::string name(family);
    std::string suffix = styleSuffix(style);
    if (!suffix.empty())
        name += "," + suffix;
    return name;
}

} // namespace

// Case is folded only for the comparison, so an unknown name keeps its own spelling: "My Font"
// returns "MyFont".
std::string StandardFonts::family(std::string_view name) {
    std::string n;
    n.reserve(name.size());
    for (char c : name)
        if (c != ' ')
            n.push_back(c);
    std::string u = trimUpper(n);
    if (u == "TIMES" || u == "TIMESNEWROMAN")
        return "TimesNewRoman";
    if (u == "COURIER" || u == "COURIERNEW")
        return "CourierNew";
    if (u == "HELVETICA" || u == "ARIAL")
        return "Arial";
    if (u == "SYMBOL")
        return "Symbol";
    if (u == "ZAPFDINGBATS")
        return "ZapfDingbats";
    return n;
}

// Arial in style 3 and encoding 1 gives "Arial,BoldItalicMAC"; Symbol in style 1 and encoding 0
// stays "Symbol".
std::string StandardFonts::resourceName(std::string_view family, int style, int encoding) {
    std::string r = isSymbolFamily(family) ? std::string(family) : styled(family, style);
    if (encoding == 1)
        r += "MAC";
    return r;
}

// An unknown family also gets the Arial base font name, while resourceName keeps the family's own
// name.
void StandardFonts::fill(FontRecord& record, std::string_view family, int style) {
    if (family == "TimesNewRoman")
        LoadTimesNewRomanWidths(record, style);
    else if (family == "CourierNew")
        LoadCourierNewWidths(record, style);
    else if (family == "Symbol")
        LoadSymbolWidths(record);
    else if (family == "ZapfDingbats")
        LoadZapfDingbatsWidths(record);
    else
        LoadArialWidths(record, style);
}

void StandardFonts::LoadArialWidths(FontRecord& record, int style) {
    using namespace StandardFontWidths;
    // The order follows the style bits: 0 regular, 1 bold, 2 italic, 3 both. The mask below keeps
    // the index in range when underline or other bits are set, so style 6 picks italic.
    static const WidthTable* const tables[4] = {&kSansRegular, &kSansBold, &kSansItalic,
                                                &kSansBoldItalic};
    load(record, styled("Arial", style), *tables[style & 3], 1221, -221);
}

void StandardFonts::LoadTimesNewRomanWidths(FontRecord& record, int style) {
    using namespace StandardFontWidths;
    static const WidthTable* const tables[4] = {&kSerifRegular, &kSerifBold, &kSerifItalic,
                                                &kSerifBoldItalic};
    load(record, styled("TimesNewRoman", style), *tables[style & 3], 1107, -216);
}

// One table serves all four styles; only the base font name changes.
void StandardFonts::LoadCourierNewWidths(FontRecord& record, int style) {
    load(record, styled("CourierNew", style), StandardFontWidths::kMonospaced, 1133, -300);
}

void StandardFonts::LoadSymbolWidths(FontRecord& record) {
    load(record, "Symbol", StandardFontWidths::kSymbol, 1225, -220);
}

void StandardFonts::LoadZapfDingbatsWidths(FontRecord& record) {
    load(record, "ZapfDingbats", StandardFontWidths::kDingbats, 1221, -221);
}

// The whole name must match, so a styled name such as "Symbol,Bold" gives false.
bool StandardFonts::isSymbolic(std::string_view baseFont) {
    std::string u = trimUpper(baseFont);
    return u == "SYMBOL" || u == "ZAPFDINGBATS";
}

} // namespace vantrel

#pragma once
// The standard font families of the writer: the names callers write for them, the resource
// names of their styles, and the metrics a new font record is filled with. The viewer supplies
// these fonts; nothing of them is embedded.
#include "pdf/text/FontRecord.h"

#include <string>
#include <string_view>

namespace vantrel {

class StandardFonts {
public:
    // The family for a name as callers write it: blanks removed, the aliases of the standard
    // families ("Times New Roman", "helvetica", "COURIER", ...) folded to "TimesNewRoman",
    // "Arial", "CourierNew", "Symbol" or "ZapfDingbats"; any other name comes back without its
    // blanks, in its own case.
    static std::string family(std::string_view name);

    // The resource name of a family in a style and encoding: every family but the two symbol
    // fonts gets ",Bold", ",Italic" or ",BoldItalic" by the style bits 1 and 2 (a family the
    // writer does not know is drawn in the sans-serif face of that style, so each face has a
    // name of its own); the Mac Roman encoding (1) adds "MAC".
    static std::string resourceName(std::string_view family, int style, int encoding);

    // Fills a record with the metrics of a family: "TimesNewRoman", "CourierNew", "Symbol" and
    // "ZapfDingbats" with their own, every other family with the sans-serif ones, in the style
    // given by the bits 1 and 2. Sets baseFont, widths, height, descent and key.
    static void fill(FontRecord& record, std::string_view family, int style);

    static void LoadArialWidths(FontRecord& record, int style);
    static void LoadTimesNewRomanWidths(FontRecord& record, int style);
    static void LoadCourierNewWidths(FontRecord& record, int style);
    static void LoadSymbolWidths(FontRecord& record);
    static void LoadZapfDingbatsWidths(FontRecord& record);

    // True for the fonts whose object carries no /Encoding (their own encoding is used).
    static bool isSymbolic(std::string_view baseFont);
};

} // namespace vantrel

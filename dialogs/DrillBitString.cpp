/*
 * Splits a drill-bit text into size and type by its second word, and builds the text again from
 * the dialog's entries.
 */
#include "dialogs/DrillBitString.h"

#include "core/Vb.h"
#include "dialogs/Words.h"

namespace vantrel {

DrillBitFields parseDrillBitString(std::string_view text, std::string_view unitSmall,
                                   std::string_view unitSmallAbbrev) {
    const std::vector<std::string> w = words::split(text);
    if (w.size() < 2)
        return {};
    const std::string u = words::withoutCommas(w[1]);
    // With units "inch" and "in", "6 inch tricone" and "big in tricone" match, but "big inch
    // tricone" does not.
    const bool matches = (vb::isNumeric(w[0]) && u == unitSmall) || u == unitSmallAbbrev;
    if (!matches)
        return {};
    DrillBitFields f{true, w[0], words::joinFrom(w, 2, true)};
    if (f.size.empty() && f.type.empty())
        return {};
    return f;
}

std::string buildDrillBitString(const DrillBitEntry& e, std::string_view unitSmall) {
    if (e.freeText)
        return e.description;
    // Without a size the unit word is left out too.
    if (e.size.empty())
        return e.type;
    return e.size + " " + std::string(unitSmall) + " " + e.type;
}

} // namespace vantrel

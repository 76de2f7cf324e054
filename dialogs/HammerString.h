#pragma once
// The hammer header text, in the abbreviations of the input units:
//   full           weight & " lb, " & drop & " in drop, " & type   "140 lb, 30 in drop, auto trip"
//   drop and type  drop & " in drop, " & type
//   type only      the type (may be empty)
//   free           the text as typed
// Nothing is trimmed, and a box counts as empty only when it holds nothing. Only the full shape
// reads back formatted; the others open as free text.
#include <string>
#include <string_view>

namespace vantrel {

struct HammerFields {
    bool formatted = false;
    std::string weight, drop, type;
    bool operator==(const HammerFields&) const = default;
};

struct HammerEntry {
    bool freeText = false;
    std::string weight, drop, type, text;
};

// Formatted when the second word, commas removed, is the weight abbreviation and the fourth and
// fifth words, commas removed, are the small length abbreviation and "drop"; the type is the
// words after them, runs of blanks shrunk to one. A text beginning with a blank has no weight
// and opens as free text.
HammerFields parseHammerString(std::string_view text, std::string_view unitWeightAbbrev,
                               std::string_view unitSmallAbbrev);
std::string buildHammerString(const HammerEntry& entry, std::string_view unitWeightAbbrev,
                              std::string_view unitSmallAbbrev);

} // namespace vantrel

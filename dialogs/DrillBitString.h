#pragma once
// The drill-bit header text, in one of three shapes:
//   sized      size & " " & unitSmall & " " & type       "6 inch tricone bit"
//   type only  the type (may be empty)
//   free       the description as typed
// Nothing is trimmed when a text is built, and a box counts as empty only when it holds nothing.
#include <string>
#include <string_view>

namespace vantrel {

struct DrillBitFields {
    bool formatted = false;
    std::string size, type;
    bool operator==(const DrillBitFields&) const = default;
};

// What the dialog's boxes hold when OK is pressed.
struct DrillBitEntry {
    bool freeText = false;
    std::string size, type, description;
};

// A text opens formatted when its second word, commas removed, is the small unit word after a
// number, or the small unit's abbreviation after any word. The type is the words after it, runs
// of blanks shrunk to one. A text with neither size nor type is not formatted.
DrillBitFields parseDrillBitString(std::string_view text, std::string_view unitSmall,
                                   std::string_view unitSmallAbbrev);
std::string buildDrillBitString(const DrillBitEntry& entry, std::string_view unitSmall);

} // namespace vantrel

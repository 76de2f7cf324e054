#pragma once
// The surface-elevation header text: an elevation, the long length word of the input units and
// a datum ("102.5 feet MSL"), or the datum alone. Built trimmed.
#include <string>
#include <string_view>

namespace vantrel {

struct ElevationFields {
    bool formatted = false;
    std::string elevation, datum;
    bool operator==(const ElevationFields&) const = default;
};

// A text of two words or more whose second word is the unit word exactly splits into elevation
// and datum; any other such text is all datum. An empty or one-word text is not formatted.
ElevationFields parseElevationString(std::string_view text, std::string_view unitLength);
std::string buildElevationString(std::string_view elevation, std::string_view datum,
                                 std::string_view unitLength);

} // namespace vantrel

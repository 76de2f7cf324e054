#pragma once
// The header value dialogs' text rules without their windows: what opening a text in a dialog
// and pressing OK at once gives, for the groundwater, drill-bit, surface-elevation and hammer
// texts under the unit words given.
#include "dialogs/DrillBitString.h"
#include "dialogs/ElevationString.h"
#include "dialogs/HammerString.h"
#include "dialogs/WaterString.h"

#include "core/Strings.h"

#include <string>

namespace vantrel::fuzz {

struct Units {
    const char *system, *length, *small, *smallAbbrev, *weightAbbrev;
};
inline constexpr Units english{"ft/in", "feet", "inch", "in", "lb"},
    metric{"m/cm", "meters", "centimeter", "cm", "kg"};

inline std::string water(const std::string& t, const Units& u) {
    return buildWaterString(readWaterString(t, u.length), u.length);
}
inline std::string drillBit(const std::string& t, const Units& u) {
    const DrillBitFields f = parseDrillBitString(t, u.small, u.smallAbbrev);
    if (!Strings::trim(t).empty() && !f.formatted)
        return t;
    return buildDrillBitString({false, f.size, f.type, ""}, u.small);
}
inline std::string elevation(const std::string& t, const Units& u) {
    const ElevationFields f = parseElevationString(t, u.length);
    return f.formatted ? buildElevationString(f.elevation, f.datum, u.length)
                       : buildElevationString("", t, u.length);
}
inline std::string hammer(const std::string& t, const Units& u) {
    const HammerFields f = parseHammerString(t, u.weightAbbrev, u.smallAbbrev);
    if (!Strings::trim(t).empty() && !f.formatted)
        return t;
    return buildHammerString({false, f.weight, f.drop, f.type, ""}, u.weightAbbrev, u.smallAbbrev);
}

// The words of a text: runs of blanks count as one.
inline std::string words(const std::string& s) {
    return Strings::join(Strings::SplitTbl(s, " "), " ");
}

} // namespace vantrel::fuzz

// The header value texts on arbitrary text: opening a text in its dialog and pressing OK at once
// gives a text whose words (runs of blanks aside) a second opening and OK give back, for the
// groundwater, surface-elevation and hammer texts under either unit system. A drill-bit type
// that begins like a size ("6 in bit" typed as the type) is read as a size once more, so that
// text settles after the second round. The first byte picks the units.
#include "dialogs/DrillBitString.h"
#include "dialogs/ElevationString.h"
#include "dialogs/HammerString.h"
#include "dialogs/WaterString.h"

#include "core/Strings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace vantrel;

struct Units {
    const char *length, *small, *smallAbbrev, *weightAbbrev;
};
constexpr Units english{"feet", "inch", "in", "lb"}, metric{"meters", "centimeter", "cm", "kg"};

std::string water(const std::string& t, const Units& u) {
    return buildWaterString(readWaterString(t, u.length), u.length);
}
std::string drillBit(const std::string& t, const Units& u) {
    const DrillBitFields f = parseDrillBitString(t, u.small, u.smallAbbrev);
    if (!Strings::trim(t).empty() && !f.formatted)
        return t;
    return buildDrillBitString({false, f.size, f.type, ""}, u.small);
}
std::string elevation(const std::string& t, const Units& u) {
    const ElevationFields f = parseElevationString(t, u.length);
    return f.formatted ? buildElevationString(f.elevation, f.datum, u.length)
                       : buildElevationString("", t, u.length);
}
std::string hammer(const std::string& t, const Units& u) {
    const HammerFields f = parseHammerString(t, u.weightAbbrev, u.smallAbbrev);
    if (!Strings::trim(t).empty() && !f.formatted)
        return t;
    return buildHammerString({false, f.weight, f.drop, f.type, ""}, u.weightAbbrev, u.smallAbbrev);
}

template <class Reopen>
void stable(const char* what, Reopen reopen, const std::string& text, const Units& u,
            int settlingRounds = 1) {
    std::string once = reopen(text, u);
    for (int i = 1; i < settlingRounds; ++i)
        once = reopen(once, u);
    const std::string twice = reopen(once, u);
    auto words = [](const std::string& s) { return Strings::join(Strings::SplitTbl(s, " "), " "); };
    if (words(once) != words(twice)) {
        std::fprintf(stderr, "%s: \"%s\" -> \"%s\" -> \"%s\"\n", what, text.c_str(), once.c_str(),
                     twice.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const Units& u = data[0] & 1 ? metric : english;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    stable("groundwater", water, text, u);
    stable("drill bit", drillBit, text, u, 2);
    stable("elevation", elevation, text, u);
    stable("hammer", hammer, text, u);
    return 0;
}

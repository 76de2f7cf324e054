/*
 * Splits an elevation text at its unit word and joins the parts again, trimmed.
 */
#include "dialogs/ElevationString.h"

#include "core/Strings.h"
#include "dialogs/Words.h"

namespace vantrel {

ElevationFields parseElevationString(std::string_view text, std::string_view unitLength) {
    const std::vector<std::string> w = words::split(text);
    if (w.size() < 2)
        return {};
    // Still formatted: with unit "feet", "Ground level" gives an empty elevation and the whole
    // text as datum.
    if (w[1] != unitLength)
        return {true, {}, Strings::trim(text)};
    // A blank followed by the unit word alone holds no elevation.
    if (w.size() == 2 && w[0].empty())
        return {};
    return {true, w[0], words::joinFrom(w, 2)};
}

std::string buildElevationString(std::string_view elevation, std::string_view datum,
                                 std::string_view unitLength) {
    const std::string e = Strings::trim(elevation);
    if (e.empty())
        return Strings::trim(datum);
    // Trimming the whole removes the blank an empty datum leaves: "102.5" gives "102.5 feet".
    return Strings::trim(e + " " + std::string(unitLength) + " " + std::string(datum));
}

} // namespace vantrel

/*
 * Recognises the full hammer text by its unit words at fixed places and takes weight, drop and
 * type from between them; building picks the shape from the boxes that are filled.
 */
#include "dialogs/HammerString.h"

#include "core/Strings.h"
#include "dialogs/Words.h"

namespace vantrel {

HammerFields parseHammerString(std::string_view text, std::string_view unitWeightAbbrev,
                               std::string_view unitSmallAbbrev) {
    const std::vector<std::string> w = words::split(text);
    if (w.size() < 5)
        return {};
    const std::string a = words::withoutCommas(w[1]);
    // In "140 lb, 30 in drop, auto trip" these words are "in" and "drop,", which become "in drop"
    // once the comma goes.
    const std::string b = Strings::trim(words::withoutCommas(w[3] + " " + w[4]));
    if (a != unitWeightAbbrev || b != std::string(unitSmallAbbrev) + " drop" || w[0].empty())
        return {};
    return {true, w[0], w[2], words::joinFrom(w, 5, true)};
}

std::string buildHammerString(const HammerEntry& e, std::string_view unitWeightAbbrev,
                              std::string_view unitSmallAbbrev) {
    if (e.freeText)
        return e.text;
    const std::string dropAndType =
        e.drop + " " + std::string(unitSmallAbbrev) + " drop, " + e.type;
    // A weight decides the full shape even when the drop is empty; its place then stays blank.
    if (!e.weight.empty())
        return e.weight + " " + std::string(unitWeightAbbrev) + ", " + dropAndType;
    if (!e.drop.empty())
        return dropAndType;
    return e.type;
}

} // namespace vantrel

#include "dialogs/WaterString.h"

#include "core/Strings.h"
#include "dialogs/Words.h"

namespace vantrel {

namespace {
constexpr std::string_view staticWell = "static well level";
constexpr std::string_view notEncountered = "Not Encountered ATD";
constexpr std::string_view notMeasured = "Not Measured";
} // namespace

std::string buildWaterString(const WaterEntry& e, std::string_view unit) {
    using Strings::trim;
    const std::string a = trim(e.txtATD), w = trim(e.txtWait), t = trim(e.txtTime),
                      d2 = trim(e.txtDate2), l = trim(e.txtDateLevel), d = trim(e.txtDate);
    const std::string u(unit);
    const std::string atd = a.empty() ? "" : a + " " + u + " ATD";
    std::string level;
    if (e.option == 0 && !w.empty() && !t.empty())
        level = w + " " + u + " after " + t;
    else if (e.option == 5 && !w.empty() && !d2.empty())
        level = w + " " + u + " on " + d2;
    // The fields of another option keep their texts while the dialog is open, so an option whose
    // own fields are empty still yields a "measured on" text typed under option 4.
    const std::string measured =
        e.option != 5 && !d.empty() && !l.empty() ? l + " " + u + " measured on " + d : "";
    const std::string still = e.option == 6 && !w.empty() ? w + " " + u + " static well level" : "";
    std::string combined;
    if (!atd.empty())
        combined = level.empty() ? atd : atd + ", " + level;
    else
        combined = level.empty() ? measured : level;
    switch (e.option) {
    case 1:
        return std::string(notEncountered);
    case 2:
        return std::string(notMeasured);
    case 3:
        return trim(e.txtOther);
    case 4:
        return measured;
    case 6:
        if (!atd.empty() && !still.empty())
            return atd + ", " + still;
        if (!atd.empty() || !still.empty())
            return atd + still;
        return combined;
    default:
        return combined;
    }
}

ParsedWater parsewaterstring(std::string_view text, std::string_view unit) {
    if (text.empty())
        return {0, {}, {}, {}, {}};
    const std::vector<std::string> w = words::split(text);
    const std::size_t n = w.size() - 1;
    ParsedWater r;
    r.option = 0;
    if (n >= 2 && w[1] == unit) {
        if (w[2] == "ATD" || w[2] == "ATD,") {
            r.atd = w[0];
        } else if (w[2] == "after") {
            r.level = w[0];
            r.time = n >= 3 ? w[3] : "";
            r.remainder = words::joinFrom(w, 4);
        }
    }
    if (Strings::contains(text, staticWell)) {
        const std::string before(Strings::trim(text.substr(0, text.find(staticWell))));
        const std::vector<std::string> part = words::split(before);
        // The word before the unit word, in a built text.
        if (part.size() >= 2)
            r.level = part[part.size() - 2];
        r.remainder.clear();
        r.option = 6;
    } else if (n >= 6 && w[4] == unit && (w[5] == "after" || w[5] == "on")) {
        r.level = w[3];
        r.time = w[6];
        r.remainder = words::joinFrom(w, 7);
        r.option = w[5] == "after" ? 0 : 5;
    }
    if (r.atd.empty() && r.level.empty() && r.time.empty())
        return {};
    return r;
}

namespace {

// The reading rules as they stand.
WaterEntry readAsBuilt(std::string_view text, std::string_view unit) {
    const ParsedWater r = parsewaterstring(text, unit);
    WaterEntry e;
    switch (r.option) {
    case 0:
    case 5:
    case 6:
        e.option = r.option;
        e.txtATD = r.atd;
        e.txtWait = r.level;
        // The field receives the first word, a blank and the rest: one blank when both are
        // empty, which building trims away again.
        if (r.option == 0)
            e.txtTime = r.time + " " + r.remainder;
        else if (r.option == 5)
            e.txtDate2 = r.time + " " + r.remainder;
        return e;
    default:
        break;
    }
    if (text == notEncountered) {
        e.option = 1;
    } else if (text == notMeasured) {
        e.option = 2;
    } else if (Strings::contains(text, "measured on")) {
        e.option = 4;
        const std::vector<std::string> w = words::split(text);
        e.txtDateLevel = w[0];
        for (std::size_t i = 1; i + 1 < w.size(); ++i)
            if (w[i] == "measured" && w[i + 1] == "on")
                for (std::size_t j = i + 2; j < w.size(); ++j)
                    e.txtDate += " " + w[j];
        e.txtDate = Strings::trim(e.txtDate);
    } else {
        e.option = 3;
        e.txtOther = std::string(text);
    }
    return e;
}

// The words of a text with one blank between them.
std::string blanksAside(std::string_view text) {
    return Strings::join(Strings::SplitTbl(text, " "), " ");
}

} // namespace

WaterEntry readWaterString(std::string_view text, std::string_view unit) {
    WaterEntry e = readAsBuilt(text, unit);
    // The reading rules pick words at fixed places and drop the rest, so a typed text or one
    // written under the other unit system can open in fields that OK turns into another text
    // ("12.5 feet ATD 3/12/2024" would lose its date, "8 meters static well level" read under
    // feet would change its unit). Such a text opens as the free text it is.
    if (e.option != 3 && blanksAside(buildWaterString(e, unit)) != blanksAside(text)) {
        e = WaterEntry{};
        e.option = 3;
        e.txtOther = std::string(text);
    }
    return e;
}

} // namespace vantrel

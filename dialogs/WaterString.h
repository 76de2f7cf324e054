#pragma once
// The groundwater header text: how the groundwater dialog builds it from its option and fields,
// and how it reads a text back so that the dialog can reopen it. Pure text rules, no window.
//
// U is the long length word of the input units ("feet" or "meters"). Texts built, with U feet:
//   option 0  "5 feet ATD, 12 feet after 24 hours"       ATD piece and/or "after" piece
//   option 1  "Not Encountered ATD"
//   option 2  "Not Measured"
//   option 3  the free text, trimmed
//   option 4  "12 feet measured on June 3, 2008"
//   option 5  "5 feet ATD, 12 feet on June 3, 2008"       ATD piece and/or "on" piece
//   option 6  "5 feet ATD, 8 feet static well level"
// Words are cut at single blanks and compared with their letter case.
// A text opens in the fields of a formatted option only when they build it again (blanks
// aside); any other text, such as "12.5 feet ATD 3/12/2024" or one written under the other unit
// system, opens as free text, so that OK never drops its words or changes its unit. The printed
// log reads the same texts through general::parsewater.
#include <string>
#include <string_view>

namespace vantrel {

// The option and the texts of the dialog's seven fields.
struct WaterEntry {
    int option = 0;
    std::string txtATD;       // ATD depth (options 0, 5, 6)
    std::string txtWait;      // later level (0, 5) or static well level (6)
    std::string txtTime;      // waiting time (0)
    std::string txtDate2;     // date of the later level (5)
    std::string txtDateLevel; // level measured on a date (4)
    std::string txtDate;      // that date (4)
    std::string txtOther;     // free text (3)
    bool operator==(const WaterEntry&) const = default;
};

// What parsewaterstring recognises: option -1 when nothing. The option is 0, 5 or 6 otherwise;
// `time` is the first word of the waiting time or date and `remainder` the words after it.
struct ParsedWater {
    int option = -1;
    std::string atd, level, time, remainder;
    bool operator==(const ParsedWater&) const = default;
};

std::string buildWaterString(const WaterEntry& entry, std::string_view unit);
ParsedWater parsewaterstring(std::string_view text, std::string_view unit);
WaterEntry readWaterString(std::string_view text, std::string_view unit);

} // namespace vantrel

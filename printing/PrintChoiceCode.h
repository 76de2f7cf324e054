#pragma once
// The print choice code the print options dialog hands back: the sum of 1 (key page), 2 (log
// sheets), 10 (the whole log on one sheet) and 100 (black and white), negated for a preview, 0
// for nothing to do. The driver decodes it (PrintChoice::decode in modPrintLogs.h).
#include <optional>
#include <string_view>

namespace vantrel::modPrintLogs {

// The boxes of the print options dialog.
struct PrintBoxes {
    bool key = false;
    bool log = true;
    bool fitToOneSheet = false;
    bool blackAndWhite = false;

    // Something is to be printed only with the key page or the log sheets chosen; black and
    // white alone would read as both in the driver.
    bool printsSomething() const { return key || log; }
};

// The code of the boxes for Print (positive) or Preview (negative); 0 when nothing is to be
// printed. Fitting counts only with the log sheets, so a fit box hidden with them adds nothing.
int choiceCode(const PrintBoxes& boxes, bool preview);

// The copies typed or chosen in the dialog: a whole number from 1 to 99, blanks around it
// allowed; nothing for any other text.
std::optional<int> parseCopies(std::string_view text);
inline constexpr int maxCopies = 99;

// The code of the log at `logIndex` (0-based) in print all: the key page comes only before the
// first log, so a later log that would print key page and log sheets prints the log sheets.
int printAllCode(int code, int logIndex);

} // namespace vantrel::modPrintLogs

/*
 * Packs the dialog's boxes into one signed number, lowers that number for the later logs of a
 * print-all run, and reads the typed copy count.
 */
#include "printing/PrintChoiceCode.h"

#include <cctype>

namespace vantrel::modPrintLogs {

int choiceCode(const PrintBoxes& boxes, bool preview) {
    if (!boxes.printsSomething())
        return 0;
    int code = 0;
    if (boxes.key)
        code += 1;
    if (boxes.log)
        code += 2;
    // With all four boxes set the sum is 1 + 2 + 10 + 100 = 113.
    if (boxes.log && boxes.fitToOneSheet)
        code += 10;
    if (boxes.blackAndWhite)
        code += 100;
    return preview ? -code : code;
}

std::optional<int> parseCopies(std::string_view text) {
    // The cast matters because isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // At most two characters, so the value below cannot overflow; 007 is refused.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > maxCopies)
        return std::nullopt;
    return value;
}

// Taking 1 off drops the key page and keeps the other choices: 113 becomes 112 for the second log.
int printAllCode(int code, int logIndex) {
    if (logIndex < 1)
        return code;
    // The remainder after black and white and fitting: 3 is key page and log sheets.
    if (code % 10 == 3)
        return code - 1;
    return code;
}

} // namespace vantrel::modPrintLogs

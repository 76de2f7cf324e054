#pragma once
// Text utilities: file-name parsing, containment, splitting, trimming and sorting.
#include "core/Variant.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::Strings {

// True when `part` occurs in `text`, letter case counting. An empty text contains nothing; an
// empty part is contained in any other text.
bool contains(std::string_view text, std::string_view part);

// {folder up to and including the last '/' or '\', file name after it}.
std::array<std::string, 2> ParseFileName(std::string_view path);

// The text split at every character that occurs in `separators`; runs of separators count as
// one and empty pieces are dropped.
std::vector<std::string> SplitTbl(std::string_view text, std::string_view separators);

// The text split at every occurrence of `delimiter` (empty pieces kept); an empty text gives
// no pieces.
std::vector<std::string> split(std::string_view text, std::string_view delimiter);
std::string join(const std::vector<std::string>& parts, std::string_view delimiter);

// Blanks (spaces only) removed at both ends / at the left / at the right.
std::string trim(std::string_view text);
std::string_view trimmedView(std::string_view text); // the same part of the text, not copied
std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);
// Every blank removed.
std::string removeBlanks(std::string_view text);

// ASCII letter case.
std::string lower(std::string_view text);
std::string upper(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);

// Every occurrence of `what` replaced by `with`, left to right.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);

// Orders two values as the system compares them: numbers by value, anything else as text, a
// number before a text.
bool greater(const Variant& a, const Variant& b);
inline bool greater(double a, double b) {
    return a > b;
}
inline bool greater(const std::string& a, const std::string& b) {
    return a > b;
}

// Sorts the rows of a table in place, ascending by one column, moving whole rows (a shell sort;
// rows with equal keys keep no guaranteed order).
template <class Table> void sortArray2D(Table& table, int keyColumn) {
    const int rows = static_cast<int>(table.size());
    for (int gap = rows / 2; gap >= 1; gap /= 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 0; i + gap < rows; ++i) {
                if (greater(table[i][keyColumn], table[i + gap][keyColumn])) {
                    std::swap(table[i], table[i + gap]);
                    exchanged = true;
                }
            }
        }
    }
}

} // namespace vantrel::Strings

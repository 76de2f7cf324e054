#pragma once
// Splitting a text at a separator and replacing within it: the two text helpers of the PDF
// writer, used by its colours, dashes and text boxes alike.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The parts between the separators, empty ones included; one part, the whole text, when the
// text or the separator is empty or the separator does not occur.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);
// The text with up to `count` occurrences of `find` replaced, searching from the 1-based
// position `start`; unchanged when `find` is empty.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        int start = 1, int count = 2147483647);

} // namespace vantrel

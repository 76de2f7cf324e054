#pragma once
// The lines of a text as the program's line-based files are read: CR LF, a lone CR and a lone LF
// each end a line; a last line without an end counts, an empty text has no lines.
#include <string_view>
#include <vector>

namespace vantrel::text {

// Views into `text`, which must outlive them; the line ends are not part of a line.
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace vantrel::text

/*
 * Finds literal, case-sensitive byte sequences in a text, either to cut it into parts or to build
 * a copy with replacements. Both functions return new strings and leave the input alone.
 */
#include "pdf/SplitReplace.h"

namespace vantrel {

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (text.empty() || separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::vector<size_t> found;
    // The search moves on by one byte, so overlapping matches count: "aaa" split at "aa" is found
    // at 0 and 1 and gives three empty parts.
    for (size_t p = text.find(separator); p != std::string_view::npos;
         p = text.find(separator, p + 1))
        found.push_back(p);
    if (found.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    const size_t len = separator.size();
    parts.emplace_back(text.substr(0, found[0]));
    for (size_t i = 0; i + 1 < found.size(); ++i) {
        size_t from = found[i] + len;
        // Occurrences of a longer separator may overlap; the part between them is then empty.
        parts.emplace_back(from <= found[i + 1] ? text.substr(from, found[i + 1] - from)
                                                : std::string_view());
    }
    size_t from = found.back() + len;
    parts.emplace_back(from <= text.size() ? text.substr(from) : std::string_view());
    return parts;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        int start, int count) {
    if (find.empty())
        return std::string(text);
    // Positions below 2 mean the start of the text.
    size_t from = start < 2 ? 0 : static_cast<size_t>(start - 1);
    if (from > text.size())
        return std::string(text);
    size_t p = text.find(find, from);
    if (p == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    // Copying starts at 0 even when the search starts later, so the text before start is kept.
    size_t copied = 0;
    for (int n = 0; n < count && p != std::string_view::npos; ++n) {
        out.append(text.substr(copied, p - copied));
        out.append(replacement);
        // The search resumes behind the match, so matches do not overlap and replacements are not
        // searched: "aaa" with "aa" to "b" gives "ba".
        copied = p + find.size();
        p = text.find(find, copied);
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace vantrel

/*
 * Turns tag markers into two-byte pairs and reads them back. toPairs has to run first; openBefore
 * then walks its result, with pairAt deciding what counts as a pair.
 */
#include "pdf/text/TaggedText.h"

#include "pdf/SplitReplace.h"

namespace vantrel {

std::string TaggedText::toPairs(std::string_view text,
                                const std::vector<std::shared_ptr<TagStyle>>& tags, int tagCount) {
    std::string out(text);
    // Indexes start at 1 while the vector starts at 0, and the shorter of tagCount and the vector
    // ends the loop.
    for (int t = 1; t <= tagCount && t <= static_cast<int>(tags.size()); ++t) {
        const std::string& name = tags[t - 1]->name;
        std::string index(1, static_cast<char>(t));
        out = ReplaceText(out, "<" + name + ">", std::string(1, kOpen) + index);
        out = ReplaceText(out, "</" + name + ">", std::string(1, kClose) + index);
    }
    return out;
}

bool TaggedText::pairAt(std::string_view text, size_t pos, int tagCount, char& kind, int& index) {
    if (pos + 1 >= text.size())
        return false;
    char c = text[pos];
    if (c != kOpen && c != kClose)
        return false;
    // Without the unsigned cast, indexes above 127 could read as negative.
    int t = static_cast<unsigned char>(text[pos + 1]);
    if (t < 1 || t > tagCount)
        return false;
    kind = c;
    index = t;
    return true;
}

// Works as a stack: open 1, open 2, close leaves tag 1. Bytes outside pairs are stepped over
// singly.
std::vector<int> TaggedText::openBefore(std::string_view text, size_t end, int tagCount) {
    std::vector<int> open;
    for (size_t pos = 0; pos < end && pos < text.size();) {
        char kind = 0;
        int index = 0;
        if (!pairAt(text, pos, tagCount, kind, index)) {
            ++pos;
            continue;
        }
        if (kind == kOpen)
            open.push_back(index);
        else if (!open.empty())
            open.pop_back();
        pos += 2;
    }
    return open;
}

} // namespace vantrel

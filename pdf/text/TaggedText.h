#pragma once
// The inline markers of tagged text. "<name>" and "</name>" of a defined tag become control
// pairs inside the writer: code 1 (open) or code 2 (close) followed by the byte of the tag's
// index. Anything else in angle brackets stays text, and so does a control byte that does not
// start a well-formed pair.
#include "pdf/text/TagStyle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class TaggedText {
public:
    static constexpr char kOpen = '\x01';
    static constexpr char kClose = '\x02';
    static constexpr int kMaxTags = 255;

    // Windows-1252 text with the markers of the first tagCount tags replaced by their pairs.
    static std::string toPairs(std::string_view text,
                               const std::vector<std::shared_ptr<TagStyle>>& tags, int tagCount);

    // When a pair starts at pos: its kind (kOpen or kClose) and index 1..tagCount. A lone code
    // at the end or an index that names no tag is no pair.
    static bool pairAt(std::string_view text, size_t pos, int tagCount, char& kind, int& index);

    // The tags still open where the text reaches end, outermost first: what a text cut at end
    // has to open again to go on in the same styles.
    static std::vector<int> openBefore(std::string_view text, size_t end, int tagCount);
};

} // namespace vantrel

#pragma once
// The word splitting that the header value texts share: a text is cut at every single blank, so
// two blanks in a row give an empty word and word positions stay as typed.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::words {

// The words of a text cut at every blank; an empty text has no words.
std::vector<std::string> split(std::string_view text);

// The words from position `first` on, joined with one blank each and trimmed. With `dropEmpty`
// the empty words are left out, so runs of blanks shrink to one.
std::string joinFrom(const std::vector<std::string>& words, std::size_t first,
                     bool dropEmpty = false);

// The text without any comma.
std::string withoutCommas(std::string_view text);

} // namespace vantrel::words

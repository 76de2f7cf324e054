/*
 * Cuts header texts into words and puts them together again, on top of the general string helpers.
 */
#include "dialogs/Words.h"

#include "core/Strings.h"

namespace vantrel::words {

std::vector<std::string> split(std::string_view text) {
    return Strings::split(text, " ");
}

std::string joinFrom(const std::vector<std::string>& words, std::size_t first, bool dropEmpty) {
    std::vector<std::string> kept;
    // A `first` past the last word keeps nothing and gives an empty text.
    for (std::size_t i = first; i < words.size(); ++i)
        if (!dropEmpty || !words[i].empty())
            kept.push_back(words[i]);
    return Strings::trim(Strings::join(kept, " "));
}

std::string withoutCommas(std::string_view text) {
    return Strings::replaceAll(text, ",", "");
}

} // namespace vantrel::words

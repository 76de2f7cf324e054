#pragma once
// Small helpers on the writer's byte texts (WinAnsi, one byte per character).
#include <string>
#include <string_view>

namespace vantrel {

// The text without blanks around it, ASCII letters in upper case (names of colours, dashes).
inline std::string trimUpper(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    std::string out(s.substr(b, e - b));
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace vantrel

/*
 * Cuts, trims, compares and replaces texts byte by byte, without regard to the locale. The
 * functions keep no state and, except for the view that trimmedView returns, hand back copies. The
 * ordering of mixed values at the end is what the sort template in the header uses to decide on an
 * exchange.
 */
#include "core/Strings.h"

#include "core/Vb.h"

namespace vantrel::Strings {

bool contains(std::string_view text, std::string_view part) {
    // A search for an empty part would succeed at position 0 even here, so the empty text is
    // answered first.
    if (text.empty())
        return false;
    return text.find(part) != std::string_view::npos;
}

std::array<std::string, 2> ParseFileName(std::string_view path) {
    auto cut = path.find_last_of("/\\");
    // Without a separator the folder is empty and the whole path is the file name.
    if (cut == std::string_view::npos)
        return {std::string(), std::string(path)};
    return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::vector<std::string> SplitTbl(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    size_t i = 0;
    while (i < text.size()) {
        // Skipping separators before each piece is what drops empty ones: ",a,,b" split at ","
        // gives "a" and "b".
        size_t start = text.find_first_not_of(separators, i);
        if (start == std::string_view::npos)
            break;
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        pieces.emplace_back(text.substr(start, end - start));
        i = end;
    }
    return pieces;
}

std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    // An empty delimiter is found at every position without moving the start, so the loop below
    // would never end.
    if (delimiter.empty())
        return {std::string(text)};
    size_t start = 0;
    while (true) {
        size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            // The rest after the last delimiter is a piece even when empty: "a,,b," gives "a", "",
            // "b" and "".
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += delimiter;
        out += parts[i];
    }
    return out;
}

std::string ltrim(std::string_view text) {
    size_t b = text.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(text.substr(b));
}

std::string rtrim(std::string_view text) {
    size_t e = text.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e + 1));
}

// The result points into the caller's characters and is valid only as long as they are.
std::string_view trimmedView(std::string_view text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string trim(std::string_view text) {
    return std::string(trimmedView(text));
}

std::string removeBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // Only the bytes A to Z change, so the bytes of a multi-byte UTF-8 character stay whole.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return lower(a) == lower(b);
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    if (what.empty())
        return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(what, start);
        if (at == std::string_view::npos)
            break;
        out.append(text.substr(start, at - start));
        out.append(with);
        // The search goes on behind the match and never looks at inserted text: "aaa" with "aa"
        // replaced by "a" gives "aa".
        start = at + what.size();
    }
    out.append(text.substr(start));
    return out;
}

// Equal values must give false both ways, or sortArray2D would exchange them for ever. An empty
// value or a truth value is ranked among the numbers.
bool greater(const Variant& a, const Variant& b) {
    bool an = a.isNumber() || a.isBool() || a.isEmpty();
    bool bn = b.isNumber() || b.isBool() || b.isEmpty();
    if (an && bn)
        return a.toDouble() > b.toDouble();
    if (an != bn)
        return !an; // a text sorts after a number
    return a.text() > b.text();
}

} // namespace vantrel::Strings

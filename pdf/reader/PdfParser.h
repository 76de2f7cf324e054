#pragma once
// Reading values out of the text of one object of an existing PDF file. The reader never
// tokenizes whole files: it takes one object's text at a time and looks keys up in it. Every
// scan stops at the end of the text, and every step moves on by at least one character.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class PdfParser {
public:
    explicit PdfParser(std::string_view text = {}) { SetParseText(text); }
    void SetParseText(std::string_view text) {
        text_ = text;
        pos_ = 0;
    }
    std::string_view text() const { return text_; }
    size_t pos() const { return pos_; }
    void setPos(size_t pos) { pos_ = pos < text_.size() ? pos : text_.size(); }
    bool atEnd() const { return pos_ >= text_.size(); }
    // The character at the position, 0 at the end.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    // White space and comments.
    void SkipWhite();
    // Digits, signs and points behind white space, as a number; 0 when there are none.
    double ReadNumber();
    // The object number of the reference "n g R" at the position, the position behind the "R";
    // 0 (and the position unchanged) when there is none.
    int ReadReference();
    // Looks the key (without its slash) up among the entries of the dictionary that the text
    // holds (the first "<<" of the text), not inside values; when found, the position is behind
    // the key.
    bool FindKey(std::string_view key);
    // The references of the array at the position, or the one reference there; elements of
    // other kinds are stepped over.
    std::vector<int> ReadArray();
    // The references of the array a text holds; nothing when it does not begin with "[".
    static std::vector<int> ReadRefArray(std::string_view text);
    // The value at the position, not resolved: a name with its slash; an array or a
    // dictionary with its brackets, line breaks as blanks; the bytes of a string; "n g R" for a
    // reference; a whole number for a number. Empty for anything else (true, false, null),
    // with the position unchanged.
    std::string ReadDictValue();
    // Steps over one value (a reference counts as one).
    void SkipObject();

    // Line breaks as blanks and runs of blanks as one.
    static std::string Flatten(std::string_view text);
    static bool isWhite(char c) {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
    }
    static bool isDelimiter(char c) {
        return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
               c == '}' || c == '/' || c == '%';
    }
    static bool isRegular(char c) { return !isWhite(c) && !isDelimiter(c); }

    // A reference found in a text: its characters [begin, end) and its object number; or, where
    // strings are asked for, a string with its bytes.
    struct Reference {
        size_t begin, end;
        int number;
        bool string;
        std::string bytes;
    };
    // Every reference of a text, outside strings, names and comments; with `withStrings` the
    // strings too, in the order they come.
    static std::vector<Reference> FindReferences(std::string_view text, bool withStrings = false);

private:
    std::string readLiteralString();
    std::string readHexString();
    // Moves over a string, a name or a run of regular characters at the position.
    void skipToken();
    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace vantrel

#pragma once
// The user guide's source text: a small subset of Markdown, read into the blocks the guide's
// pages are laid out from.
//
//   % Title of the guide            (first line; "%%" lines after it are the subtitle)
//   # Section                       a chapter: starts a page, a top-level bookmark
//   ## Topic                        a topic inside the chapter, a bookmark under it
//   plain lines                     a paragraph (consecutive lines joined by one blank)
//   - item                          a bullet item (following indented lines continue it)
//   1. step                         a numbered step, numbered as written
//   ![Caption](file)                a picture: a BMP or JPEG grab, or page 1 of a PDF file
//   > text                          a note, set apart from the text
//
// A blank line ends a paragraph, an item or a note. Anything else is refused with its line
// number, so that a slip in the text stops the build instead of printing wrongly.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::guide {

class GuideError : public std::runtime_error {
public:
    GuideError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

struct Block {
    enum class Kind { Chapter, Topic, Paragraph, Bullet, Step, Picture, Note };
    Kind kind = Kind::Paragraph;
    std::string text;    // UTF-8; for a picture its caption
    std::string picture; // a picture's file name, relative to the pictures folder
    int number = 0;      // a step's number
    int line = 0;        // where the block begins in the source
};

struct Source {
    std::string title;
    std::string subtitle;
    std::vector<Block> blocks;
};

// Throws GuideError for text that is not of the subset.
Source parse(std::string_view text);

} // namespace vantrel::guide

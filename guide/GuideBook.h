#pragma once
// Sets the user guide into a PDF file with the program's own writer: a front page with the
// title and the contents (a named destination "contents", each entry a link), then the chapters,
// each on a new page, with bookmarks for chapters and topics, page labels (i, ii, ... for the
// front pages, 1, 2, ... for the chapters) and the pictures scaled to the text width.
#include "guide/GuideSource.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::guide {

struct BookOptions {
    std::filesystem::path picturesFolder;
    // TrueType files of the text and of the headings; when one is missing the standard
    // Helvetica stands in.
    std::filesystem::path regularFont;
    std::filesystem::path boldFont;
    // The date the guide carries (creation and modification); the clock's when not given.
    std::optional<std::time_t> date;
};

// One line of the contents: a chapter (level 1) or a topic (level 2) and its page.
struct ContentsEntry {
    int level = 1;
    std::string title;
    int page = 0;      // physical page number, from 1
    std::string label; // the page label the contents shows
};

struct BookResult {
    int pages = 0;
    std::vector<ContentsEntry> contents;
};

// Writes the guide to `output` through a temporary file renamed over it. Throws GuideError
// (with the source line) for a picture that cannot be read, and std::runtime_error when the
// file cannot be written.
BookResult writeBook(const Source& source, const BookOptions& options,
                     const std::filesystem::path& output);

} // namespace vantrel::guide

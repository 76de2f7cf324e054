#pragma once
// Helpers of the text tests: reading words and their boxes back with pdftotext, and font
// lists with pdffonts.
#include "pdf/PdfTestWriter.h"

#include <string>
#include <vector>

namespace vantrel::test {

struct WordBox {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of a page as pdftotext -bbox finds them (points, y downwards).
std::vector<WordBox> wordBoxes(const std::string& pdf, int page = 1);

// The lines of pdftotext -bbox-layout, each as its words.
std::vector<std::vector<std::string>> layoutLines(const std::string& pdf, int page = 1);

struct FontRow {
    std::string name, type, encoding;
    bool embedded = false;
    int object = 0;
};
// The rows of pdffonts.
std::vector<FontRow> fontRows(const std::string& pdf);

} // namespace vantrel::test

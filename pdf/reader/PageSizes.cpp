/*
 * Gets page sizes by loading a source file, walking its pages from 1, finding each page's box text
 * through its object number and parsing four numbers from it, with the default box in place of
 * unusable values.
 */
#include "pdf/reader/PageSizes.h"

#include "pdf/reader/PdfParser.h"
#include "pdf/reader/SourceFileEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantrel {

PdfMediaBox parseMediaBox(const std::string& text) {
    PdfParser p(text);
    p.SkipWhite();
    if (p.peek() != '[')
        return {};
    p.setPos(p.pos() + 1);
    // A number that is missing reads as 0, so "[0 0 612]" has no height and gives the default box;
    // "[612 792 0 0]" becomes 0 0 612 792.
    double v[4];
    for (double& d : v)
        d = p.ReadNumber();
    PdfMediaBox b{
        static_cast<float>(std::min(v[0], v[2])), static_cast<float>(std::min(v[1], v[3])),
        static_cast<float>(std::max(v[0], v[2])), static_cast<float>(std::max(v[1], v[3]))};
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(b.width() > 0.001f && b.height() > 0.001f) || !std::isfinite(b.width()) ||
        !std::isfinite(b.height()))
        return {};
    return b;
}

PdfMediaBox pageMediaBox(SourceFileEntry& file, int page) {
    // An imported page's number is kept negative once its form is written.
    const int number = std::abs(file.pages[static_cast<size_t>(page)].objectNumber);
    return parseMediaBox(file.GetInherited(file.GetObjectText(number), "MediaBox"));
}

std::vector<PdfMediaBox> readPageBoxes(const std::string& path) {
    SourceFileEntry file;
    file.Load(path);
    const SourceFileEntry::OpenScope opened(file);
    std::vector<PdfMediaBox> boxes;
    for (int page = 1; page <= file.pageCount(); ++page)
        boxes.push_back(pageMediaBox(file, page));
    return boxes;
}

} // namespace vantrel

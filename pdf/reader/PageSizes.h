#pragma once
// The page sizes of an existing PDF file, read with the writer's own reader: the import places
// pages by them, and a print job tells the spooler by them whether its sheets fit the paper.
#include <string>
#include <vector>

namespace vantrel {

// A /MediaBox in points, its corners put in order.
struct PdfMediaBox {
    float x1 = 0, y1 = 0, x2 = 612, y2 = 792;
    float width() const { return x2 - x1; }
    float height() const { return y2 - y1; }
};

// The four numbers of a /MediaBox value; a box that is missing or has no area is a Letter page,
// so that a page always has a size.
PdfMediaBox parseMediaBox(const std::string& text);

class SourceFileEntry;

// The media box of a page (from 1) of an open source file, inherited boxes included.
PdfMediaBox pageMediaBox(SourceFileEntry& file, int page);

// The media box of each page of the file, in page order (inherited boxes included); none for a
// file without a readable structure or an encrypted one. Throws PdfError for a file that cannot
// be opened or whose structure is broken.
std::vector<PdfMediaBox> readPageBoxes(const std::string& path);

} // namespace vantrel

#pragma once
// The images concern of a PdfWriter's state (see pdf/PdfWriterState.h): the document's image
// objects and their resource entries.
#include <string>
#include <vector>

namespace vantrel {

// One image object of the document, named "/_IMG_" and its number (its position in the list
// from 1). Placing the same file with the same frame again paints this object.
struct ImageEntry {
    std::string fileKey; // the placed file name in upper case
    int width = 0;       // pixels
    int height = 0;
    int frame = 1;
};

struct PdfImageState {
    std::vector<ImageEntry> images;
    // "/_IMG_n m 0 R " for each image object written, for the /XObject resources.
    std::string imageResources;
};

} // namespace vantrel

#pragma once
// Encapsulated PostScript and Illustrator files: the simple path and colour operators that
// illustration programs write one to a line in the body of such files, translated line by line
// into PDF content. Procedures, loops, text and images are not interpreted.
#include "pdf/VectorPicture.h"

#include <string_view>

namespace vantrel {

class EpsReader {
public:
    // The content that draws the file's bounding box onto the placement rectangle. A file
    // without a usable bounding box (none, or one of zero or negative size) is refused.
    static VectorDrawing translate(std::string_view bytes, const VectorPlacement& place);
};

} // namespace vantrel

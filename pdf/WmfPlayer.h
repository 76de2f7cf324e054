#pragma once
// Windows metafiles (with or without the placeable header): the window mapping, pens, brushes,
// the polygon fill mode and the polygonal drawing records played into PDF content. Every other
// record (text, rectangles, ellipses, arcs, bitmaps) is passed over.
#include "pdf/VectorPicture.h"

#include <string_view>

namespace vantrel {

class WmfPlayer {
public:
    // The content that maps the metafile's window onto the placement rectangle and draws its
    // records. A file whose records run past its end or carry counts their size does not hold,
    // or whose window has no extent, is refused.
    static VectorDrawing play(std::string_view bytes, const VectorPlacement& place);
};

} // namespace vantrel

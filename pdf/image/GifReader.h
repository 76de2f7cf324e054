#pragma once
// GIF 87a and 89a files: one image of the file (the frame, 1 for the first) laid into a picture
// of the logical screen's size, with the palette widened to the bit depths PDF takes. A
// transparent index marked by the graphic control extension before the image becomes the mask.
#include "pdf/image/RasterImage.h"

namespace vantrel {

class GifReader {
public:
    static RasterImage read(std::string_view bytes, int frame = 1, const ImageLimits& limits = {});
};

} // namespace vantrel

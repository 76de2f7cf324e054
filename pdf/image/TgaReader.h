#pragma once
// Targa files of true colour, uncompressed (type 2) or run-length coded (type 10), 24 or 32 bits
// per pixel. A pixel with alpha 0 gives the colour of the mask.
#include "pdf/image/RasterImage.h"

namespace vantrel {

class TgaReader {
public:
    static RasterImage read(std::string_view bytes, const ImageLimits& limits = {});
};

} // namespace vantrel

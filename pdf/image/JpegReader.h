#pragma once
// JPEG files are embedded unchanged as DCT images; the reader only finds their size and colour
// space in the frame header and checks that the file is whole.
#include "pdf/image/RasterImage.h"

namespace vantrel {

class JpegReader {
public:
    static RasterImage read(std::string_view bytes, const ImageLimits& limits = {});
};

} // namespace vantrel

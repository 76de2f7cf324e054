#pragma once
// Windows bitmaps: 1, 4 and 8-bit palette images (uncompressed or run-length coded), 16, 24 and
// 32-bit direct colour (with or without bit fields); information headers of 12, 40 and more
// bytes; rows stored bottom-up or, with a negative height, top-down.
#include "pdf/image/RasterImage.h"

#include <array>
#include <optional>

namespace vantrel {

class BmpReader {
public:
    // maskColor: red, green, blue of the colour to show transparent.
    static RasterImage read(std::string_view bytes,
                            std::optional<std::array<uint8_t, 3>> maskColor = std::nullopt,
                            const ImageLimits& limits = {});
};

} // namespace vantrel

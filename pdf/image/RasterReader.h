#pragma once
// The raster reader that a picture file's extension names.
#include "pdf/image/RasterImage.h"

#include <array>
#include <optional>

namespace vantrel {

// ".JPG", ".JPEG", ".BMP", ".GIF" or ".TGA" (upper case, with the dot).
bool isRasterExtension(std::string_view ext);

// Reads the picture with the reader of `ext`; frame is used by GIF files, the mask colour by
// BMP files. Throws ImageError for a file the reader refuses or an extension without a reader.
// Why the picture file cannot be placed, read whole with the reader of its extension as the
// writer reads it to place it: "cannot be read", or "is not a picture the program can place: "
// and the reader's reason. Empty when the reader takes it.
std::string rasterFileProblem(const std::string& path);

RasterImage readRaster(std::string_view ext, std::string_view bytes, int frame = 1,
                       std::optional<std::array<uint8_t, 3>> maskColor = std::nullopt,
                       const ImageLimits& limits = {});

} // namespace vantrel

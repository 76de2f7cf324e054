#include "pdf/image/RasterReader.h"

#include "pdf/image/BmpReader.h"
#include "pdf/image/GifReader.h"
#include "pdf/image/JpegReader.h"
#include "pdf/image/TgaReader.h"

namespace vantrel {

bool isRasterExtension(std::string_view ext) {
    return ext == ".JPG" || ext == ".JPEG" || ext == ".BMP" || ext == ".GIF" || ext == ".TGA";
}

RasterImage readRaster(std::string_view ext, std::string_view bytes, int frame,
                       std::optional<std::array<uint8_t, 3>> maskColor, const ImageLimits& limits) {
    if (ext == ".BMP")
        return BmpReader::read(bytes, maskColor, limits);
    if (ext == ".GIF")
        return GifReader::read(bytes, frame, limits);
    if (ext == ".TGA")
        return TgaReader::read(bytes, limits);
    if (ext == ".JPG" || ext == ".JPEG")
        return JpegReader::read(bytes, limits);
    throw ImageError("no reader for pictures of the kind " + std::string(ext));
}

} // namespace vantrel

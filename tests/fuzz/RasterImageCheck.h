#pragma once
// What every raster reader promises of a picture it returns, checked by the fuzz targets: the
// samples, palette and mask agree with the size, colour space and bits the dictionary will say.
#include "pdf/image/RasterImage.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace vantrel::fuzz {

inline void require(bool ok) {
    if (!ok)
        std::abort();
}

inline void checkRaster(const RasterImage& image, const ImageLimits& limits) {
    require(image.width > 0 && image.height > 0);
    require(static_cast<long long>(image.width) * image.height <= limits.maxPixels);
    if (image.dct) {
        require(!image.samples.empty());
        return;
    }
    int bits = image.bitsPerComponent;
    size_t components = image.colorSpace == ImageColorSpace::Rgb    ? 3
                        : image.colorSpace == ImageColorSpace::Cmyk ? 4
                                                                    : 1;
    size_t rowBytes =
        (static_cast<size_t>(image.width) * components * static_cast<size_t>(bits) + 7) / 8;
    require(image.samples.size() == rowBytes * static_cast<size_t>(image.height));
    if (image.colorSpace == ImageColorSpace::Indexed) {
        require(bits == 1 || bits == 2 || bits == 4 || bits == 8);
        require(image.palette.size() == 3u << bits);
        for (int m : image.mask)
            require(m >= 0 && m < (1 << bits));
    } else {
        require(bits == 8 && image.palette.empty());
    }
    require(image.mask.empty() || image.mask.size() == 2 * components);
}

// One fuzz input through a reader: `read(bytes, mask colour, frame, limits)` returns a
// consistent picture or throws ImageError. The first byte also chooses a mask colour and the
// last a frame, so that those paths are explored too.
template <class Read> int fuzzReader(const uint8_t* data, size_t size, Read read) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A lower limit than the writer's keeps each run quick; the checks are the same.
    ImageLimits limits;
    limits.maxPixels = 4'000'000;
    std::optional<std::array<uint8_t, 3>> mask;
    int frame = 1;
    if (size > 0) {
        mask = std::array<uint8_t, 3>{data[0], data[0], data[0]};
        frame = 1 + data[size - 1] % 3;
    }
    try {
        checkRaster(read(bytes, mask, frame, limits), limits);
    } catch (const ImageError&) {
    }
    return 0;
}

} // namespace vantrel::fuzz

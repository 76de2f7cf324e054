/*
 * Refuses pictures that are empty or over the pixel limit, and rounds a palette's size up to an
 * index width.
 */
#include "pdf/image/RasterImage.h"

namespace vantrel {

void checkImageSize(long long width, long long height, const ImageLimits& limits) {
    if (width <= 0 || height <= 0)
        throw ImageError("the picture has no pixels");
    // Dividing avoids an overflowing product: at width 8000, a limit of 40,000,000 allows heights
    // up to 5000.
    if (width > limits.maxPixels || height > limits.maxPixels / width)
        throw ImageError("the picture is too large (" + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels)");
}

int paletteBits(int entries) {
    if (entries <= 2)
        return 1;
    if (entries <= 4)
        return 2;
    if (entries <= 16)
        return 4;
    return 8;
}

} // namespace vantrel

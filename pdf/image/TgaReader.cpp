#include "pdf/image/TgaReader.h"

namespace vantrel {

RasterImage TgaReader::read(std::string_view bytes, const ImageLimits& limits) {
    ByteCursor in(bytes);
    const uint8_t idLength = in.u8();
    const uint8_t mapType = in.u8();
    const uint8_t type = in.u8();
    in.skip(2);
    const uint16_t mapLength = in.u16le();
    const uint8_t mapEntryBits = in.u8();
    in.skip(4);
    const int width = in.u16le();
    const int height = in.u16le();
    const int depth = in.u8();
    const uint8_t descriptor = in.u8();
    if (type != 2 && type != 10)
        throw ImageError("TGA image type " + std::to_string(type) + " (only true colour is read)");
    if (depth != 24 && depth != 32)
        throw ImageError("TGA with " + std::to_string(depth) + " bits per pixel");
    const int alphaBits = descriptor & 15;
    if (depth == 32 ? alphaBits != 8 && alphaBits != 0 : alphaBits != 0)
        throw ImageError("TGA with " + std::to_string(alphaBits) + " alpha bits");
    if (descriptor & 0x10)
        throw ImageError("TGA with rows stored right to left");
    const bool topDown = descriptor & 0x20;
    checkImageSize(width, height, limits);
    in.skip(idLength);
    // A colour map is not used by true-colour pixels, but its entries lie before them.
    if (mapType == 1)
        in.skip(static_cast<size_t>(mapLength) * ((mapEntryBits + 7u) / 8));

    const size_t pixelBytes = static_cast<size_t>(depth) / 8;
    const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
    RasterImage image;
    image.width = width;
    image.height = height;
    image.colorSpace = ImageColorSpace::Rgb;
    image.bitsPerComponent = 8;
    image.samples.assign(total * 3, '\0');
    const bool alpha = depth == 32 && alphaBits == 8;
    const uint8_t* masked = nullptr;

    size_t done = 0;
    auto put = [&](const uint8_t* px, size_t count) {
        if (alpha && px[3] == 0)
            masked = px;
        for (size_t i = 0; i < count && done < total; ++i, ++done) {
            // Rows of the object run from the top.
            size_t row = done / static_cast<size_t>(width), col = done % static_cast<size_t>(width);
            size_t top = topDown ? row : static_cast<size_t>(height) - 1 - row;
            char* out = image.samples.data() + (top * static_cast<size_t>(width) + col) * 3;
            out[0] = static_cast<char>(px[2]);
            out[1] = static_cast<char>(px[1]);
            out[2] = static_cast<char>(px[0]);
        }
    };
    auto pixel = [&] { return reinterpret_cast<const uint8_t*>(in.take(pixelBytes).data()); };
    while (done < total) {
        if (type == 2) {
            put(pixel(), 1);
            continue;
        }
        uint8_t header = in.u8();
        if (header & 0x80) {
            put(pixel(), header - 127u);
        } else {
            for (int i = 0; i <= header; ++i)
                put(pixel(), 1);
        }
    }
    if (masked)
        image.mask = {masked[2], masked[2], masked[1], masked[1], masked[0], masked[0]};
    return image;
}

} // namespace vantrel

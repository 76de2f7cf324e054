#include "pdf/image/BmpReader.h"

#include <bit>

namespace vantrel {
namespace {

enum Compression : uint32_t { RgbPlain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// One colour channel of a direct-colour pixel, as a mask of its bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int width = 0;
    explicit Channel(uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            width = std::popcount(m);
        }
    }
    // Narrow channels keep their bits at the top of the byte (5 bits 31 give 248).
    uint8_t operator()(uint32_t v) const {
        if (width == 0)
            return 0;
        uint32_t c = (v & mask) >> shift;
        return static_cast<uint8_t>(width <= 8 ? c << (8 - width) : c >> (width - 8));
    }
};

// Decodes run-length coded indexes into one byte per pixel, rows from the bottom as stored.
// Writes outside the picture are dropped; a delta moves the position, leaving index 0 behind.
std::string decodeRle(ByteCursor in, int width, int height, bool fourBit) {
    std::string out(static_cast<size_t>(width) * static_cast<size_t>(height), '\0');
    long long x = 0, y = 0;
    auto put = [&](uint8_t index) {
        if (x < width && y < height)
            out[static_cast<size_t>(y * width + x)] = static_cast<char>(index);
        ++x;
    };
    for (;;) {
        uint8_t count = in.u8();
        uint8_t value = in.u8();
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(fourBit ? static_cast<uint8_t>(i % 2 == 0 ? value >> 4 : value & 15) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            x += in.u8();
            y += in.u8();
        } else { // a literal run of `value` indexes, padded to a 16-bit boundary
            size_t bytes = fourBit ? (value + 1u) / 2 : value;
            std::string_view run = in.take(bytes);
            for (int i = 0; i < value; ++i) {
                auto b = static_cast<uint8_t>(run[static_cast<size_t>(fourBit ? i / 2 : i)]);
                put(fourBit ? static_cast<uint8_t>(i % 2 == 0 ? b >> 4 : b & 15) : b);
            }
            if (bytes % 2 == 1)
                in.skip(1);
        }
    }
    return out;
}

} // namespace

RasterImage BmpReader::read(std::string_view bytes, std::optional<std::array<uint8_t, 3>> maskColor,
                            const ImageLimits& limits) {
    ByteCursor in(bytes);
    if (in.u16le() != 0x4D42)
        throw ImageError("not a BMP file (no \"BM\")");
    in.seek(10);
    uint32_t dataOffset = in.u32le();
    uint32_t headerSize = in.u32le();
    long long width = 0, height = 0;
    int bits = 0;
    uint32_t compression = RgbPlain, colorsUsed = 0;
    bool core = headerSize == 12;
    if (core) {
        width = in.u16le();
        height = in.u16le();
        in.skip(2);
        bits = in.u16le();
    } else if (headerSize >= 40 && headerSize <= 256) {
        width = static_cast<int32_t>(in.u32le());
        height = static_cast<int32_t>(in.u32le());
        in.skip(2);
        bits = in.u16le();
        compression = in.u32le();
        in.skip(12);
        colorsUsed = in.u32le();
    } else {
        throw ImageError("BMP information header of " + std::to_string(headerSize) + " bytes");
    }
    bool topDown = height < 0;
    if (topDown)
        height = -height;
    checkImageSize(width, height, limits);

    // Bit-field masks follow a 40-byte header, and are part of every longer one.
    std::array<uint32_t, 3> masks{};
    bool fields = compression == BitFields || compression == AlphaBitFields;
    size_t paletteAt = 14 + headerSize;
    if (bits == 16)
        masks = {0x7C00, 0x03E0, 0x001F};
    else if (bits == 32)
        masks = {0xFF0000, 0xFF00, 0xFF};
    if (fields) {
        if (bits != 16 && bits != 32)
            throw ImageError("BMP bit fields with " + std::to_string(bits) + " bits per pixel");
        ByteCursor m(bytes, 14 + 40);
        masks = {m.u32le(), m.u32le(), m.u32le()};
        if (headerSize == 40)
            paletteAt += compression == AlphaBitFields ? 16 : 12;
    } else if (compression == Rle8   ? bits != 8
               : compression == Rle4 ? bits != 4
                                     : compression != RgbPlain) {
        throw ImageError("BMP compression " + std::to_string(compression) + " with " +
                         std::to_string(bits) + " bits per pixel");
    }
    if (topDown && (compression == Rle8 || compression == Rle4))
        throw ImageError("run-length coded BMP with top-down rows");

    RasterImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);

    if (bits == 1 || bits == 4 || bits == 8) {
        size_t entries = size_t{1} << bits;
        size_t stored = colorsUsed == 0 || colorsUsed > entries ? entries : colorsUsed;
        size_t entrySize = core ? 3 : 4;
        ByteCursor pal(bytes, 0);
        pal.seek(paletteAt);
        image.colorSpace = ImageColorSpace::Indexed;
        image.bitsPerComponent = bits;
        image.palette.assign(entries * 3, '\0');
        for (size_t i = 0; i < stored; ++i) {
            std::string_view e = pal.take(entrySize);
            image.palette[i * 3] = e[2];
            image.palette[i * 3 + 1] = e[1];
            image.palette[i * 3 + 2] = e[0];
        }
        if (maskColor) {
            for (size_t i = entries; i-- > 0;) {
                if (static_cast<uint8_t>(image.palette[i * 3]) == (*maskColor)[0] &&
                    static_cast<uint8_t>(image.palette[i * 3 + 1]) == (*maskColor)[1] &&
                    static_cast<uint8_t>(image.palette[i * 3 + 2]) == (*maskColor)[2]) {
                    image.mask = {static_cast<int>(i), static_cast<int>(i)};
                    break;
                }
            }
        }
    } else if (bits == 16 || bits == 24 || bits == 32) {
        image.colorSpace = ImageColorSpace::Rgb;
        image.bitsPerComponent = 8;
        if (maskColor)
            image.mask = {(*maskColor)[0], (*maskColor)[0], (*maskColor)[1],
                          (*maskColor)[1], (*maskColor)[2], (*maskColor)[2]};
    } else {
        throw ImageError("BMP with " + std::to_string(bits) + " bits per pixel");
    }

    ByteCursor data(bytes, 0);
    data.seek(dataOffset);
    const size_t rowBytes = (w * static_cast<size_t>(bits) + 7) / 8;
    // Rows of the image object: from the top, indexes packed as in the file, or red, green, blue.
    const size_t outRow = bits <= 8 ? rowBytes : w * 3;
    image.samples.assign(outRow * h, '\0');
    auto outRowAt = [&](size_t fileRow) {
        size_t top = topDown ? fileRow : h - 1 - fileRow;
        return image.samples.data() + top * outRow;
    };

    if (compression == Rle8 || compression == Rle4) {
        bool fourBit = compression == Rle4;
        std::string indexes = decodeRle(data, image.width, image.height, fourBit);
        for (size_t r = 0; r < h; ++r) {
            char* out = outRowAt(r);
            const char* src = indexes.data() + r * w;
            if (!fourBit) {
                std::copy(src, src + w, out);
                continue;
            }
            for (size_t x = 0; x < w; ++x)
                out[x / 2] =
                    static_cast<char>(out[x / 2] | (x % 2 == 0 ? (src[x] & 15) << 4 : src[x] & 15));
        }
        return image;
    }

    const size_t stride = (rowBytes + 3) / 4 * 4;
    // The padding of the last row may be missing.
    if (data.remaining() < (h - 1) * stride + rowBytes)
        throw ImageError("BMP pixel data cut short");
    std::string_view pixels = bytes.substr(data.pos());
    Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (size_t r = 0; r < h; ++r) {
        const auto* src = reinterpret_cast<const uint8_t*>(pixels.data() + r * stride);
        auto* out = reinterpret_cast<uint8_t*>(outRowAt(r));
        if (bits <= 8) {
            std::copy(src, src + rowBytes, out);
            // Bits beyond the width in the last byte are not part of the picture.
            if (size_t extra = rowBytes * 8 - w * static_cast<size_t>(bits))
                out[rowBytes - 1] = static_cast<uint8_t>(out[rowBytes - 1] & (0xFF << extra));
            continue;
        }
        for (size_t x = 0; x < w; ++x, out += 3) {
            if (bits == 24) {
                out[0] = src[x * 3 + 2];
                out[1] = src[x * 3 + 1];
                out[2] = src[x * 3];
                continue;
            }
            uint32_t v = bits == 16 ? static_cast<uint32_t>(src[x * 2] | src[x * 2 + 1] << 8)
                                    : static_cast<uint32_t>(src[x * 4]) |
                                          static_cast<uint32_t>(src[x * 4 + 1]) << 8 |
                                          static_cast<uint32_t>(src[x * 4 + 2]) << 16 |
                                          static_cast<uint32_t>(src[x * 4 + 3]) << 24;
            out[0] = red(v);
            out[1] = green(v);
            out[2] = blue(v);
        }
    }
    return image;
}

} // namespace vantrel

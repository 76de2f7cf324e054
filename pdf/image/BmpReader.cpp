/*
 * Turns the bytes of a Windows bitmap into a RasterImage whose rows run from the top, either as
 * packed palette indexes or as three bytes of red, green and blue. The headers are read first and
 * steer the rest: the size is checked, then the compression against the bit depth, then the
 * palette or direct colour is set up. RowSink then allocates the samples and tells the two row
 * readers, run-length and plain, where each file row belongs. Input that does not fit raises
 * ImageError.
 */
#include "pdf/image/BmpReader.h"

#include <bit>

namespace vantrel {
namespace {

// Unscoped over uint32_t, so the raw header field compares directly with these names and a value
// outside the list stays intact until readMasks rejects it.
enum Compression : uint32_t { RgbPlain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// One colour channel of a direct-colour pixel, as a mask of its bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int width = 0;
    // A mask of 0x7C00 gives shift 10 and width 5. A zero mask keeps width 0, which the call
    // operator tests first, because countr_zero would give 32 and shifting a 32-bit value that far
    // is undefined.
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
        // A 10-bit channel drops its two lowest bits, so 1023 becomes 255.
        return static_cast<uint8_t>(width <= 8 ? c << (8 - width) : c >> (width - 8));
    }
};

// Decodes run-length coded indexes into one byte per pixel, rows from the bottom as stored.
// Writes outside the picture are dropped; a delta moves the position, leaving index 0 behind.
std::string decodeRle(ByteCursor in, int width, int height, bool fourBit) {
    // Pixels that no run reaches keep index 0, for instance the rest of a line ended early.
    std::string out(static_cast<size_t>(width) * static_cast<size_t>(height), '\0');
    long long x = 0, y = 0;
    // x advances even when the write is dropped, so an overlong run stays on its line and does not
    // wrap into the next. Only the upper bounds are tested, since x and y start at 0 and grow by
    // unsigned amounts.
    auto put = [&](uint8_t index) {
        if (x < width && y < height)
            out[static_cast<size_t>(y * width + x)] = static_cast<char>(index);
        ++x;
    };
    for (;;) {
        uint8_t count = in.u8();
        uint8_t value = in.u8();
        if (count > 0) {
            // In 4-bit data the two halves of the value alternate, high half first: count 5 with
            // value 0x12 writes 1, 2, 1, 2, 1.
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
            // Five 4-bit indexes take 3 bytes and one byte of padding; the padding must be skipped
            // or the next count would be read from the wrong place.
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

// What the file and information headers say about the picture.
struct BmpHeader {
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    long long width = 0, height = 0;
    int bits = 0;
    uint32_t compression = RgbPlain, colorsUsed = 0;
    bool core = false;
    bool topDown = false;
};

BmpHeader readHeader(std::string_view bytes) {
    ByteCursor in(bytes);
    // The letters B and M are 0x42 and 0x4D, which read as a little-endian number give 0x4D42.
    if (in.u16le() != 0x4D42)
        throw ImageError("not a BMP file (no \"BM\")");
    in.seek(10);
    BmpHeader h;
    h.dataOffset = in.u32le();
    h.headerSize = in.u32le();
    h.core = h.headerSize == 12;
    // The 12-byte header has unsigned 16-bit sizes and no compression field, so compression and
    // colorsUsed keep their defaults.
    if (h.core) {
        h.width = in.u16le();
        h.height = in.u16le();
        in.skip(2);
        h.bits = in.u16le();
    } else if (h.headerSize >= 40 && h.headerSize <= 256) {
        // The cast to a signed type keeps a negative height negative; without it a top-down
        // picture would seem billions of rows high.
        h.width = static_cast<int32_t>(in.u32le());
        h.height = static_cast<int32_t>(in.u32le());
        in.skip(2);
        h.bits = in.u16le();
        h.compression = in.u32le();
        in.skip(12);
        h.colorsUsed = in.u32le();
    } else {
        throw ImageError("BMP information header of " + std::to_string(h.headerSize) + " bytes");
    }
    // The sign is noted before it is removed, and later code sees only the positive height. As
    // height is a long long, even -2147483648 can be negated without overflow.
    h.topDown = h.height < 0;
    if (h.topDown)
        h.height = -h.height;
    return h;
}

bool runLengthCoded(const BmpHeader& h) {
    return h.compression == Rle8 || h.compression == Rle4;
}

// The channel masks of direct colour, checking that the compression suits the bit depth.
// Moves `paletteAt` past masks that follow a 40-byte header.
std::array<uint32_t, 3> readMasks(std::string_view bytes, const BmpHeader& h, size_t& paletteAt) {
    // At 24 bits the masks stay zero, because convertDirectRow copies those bytes without using
    // the channels.
    std::array<uint32_t, 3> masks{};
    bool fields = h.compression == BitFields || h.compression == AlphaBitFields;
    if (h.bits == 16)
        masks = {0x7C00, 0x03E0, 0x001F};
    else if (h.bits == 32)
        masks = {0xFF0000, 0xFF00, 0xFF};
    if (fields) {
        if (h.bits != 16 && h.bits != 32)
            throw ImageError("BMP bit fields with " + std::to_string(h.bits) + " bits per pixel");
        // The masks start at byte 54 for longer headers too, where they are part of the header
        // itself. The braces guarantee evaluation from left to right, so red, green and blue are
        // read in that order.
        ByteCursor m(bytes, 14 + 40);
        masks = {m.u32le(), m.u32le(), m.u32le()};
        if (h.headerSize == 40)
            paletteAt += h.compression == AlphaBitFields ? 16 : 12;
    } else if (h.compression == Rle8   ? h.bits != 8
               : h.compression == Rle4 ? h.bits != 4
                                       : h.compression != RgbPlain) {
        throw ImageError("BMP compression " + std::to_string(h.compression) + " with " +
                         std::to_string(h.bits) + " bits per pixel");
    }
    if (h.topDown && runLengthCoded(h))
        throw ImageError("run-length coded BMP with top-down rows");
    return masks;
}

void readPalette(std::string_view bytes, const BmpHeader& h, size_t paletteAt,
                 std::optional<std::array<uint8_t, 3>> maskColor, RasterImage& image) {
    // A 4-bit file that states 10 colours has 10 entries read, while the palette still gets 16.
    // The last 6 stay black, so an index from 10 to 15 still finds an entry.
    size_t entries = size_t{1} << h.bits;
    size_t stored = h.colorsUsed == 0 || h.colorsUsed > entries ? entries : h.colorsUsed;
    size_t entrySize = h.core ? 3 : 4;
    ByteCursor pal(bytes, 0);
    pal.seek(paletteAt);
    image.colorSpace = ImageColorSpace::Indexed;
    image.bitsPerComponent = h.bits;
    image.palette.assign(entries * 3, '\0');
    for (size_t i = 0; i < stored; ++i) {
        std::string_view e = pal.take(entrySize);
        // The file stores blue, green, red, and the palette wants red first. A fourth byte, where
        // there is one, is ignored.
        image.palette[i * 3] = e[2];
        image.palette[i * 3 + 1] = e[1];
        image.palette[i * 3 + 2] = e[0];
    }
    if (!maskColor)
        return;
    // The search runs down from the last entry, so when a colour occurs more than once the highest
    // index becomes the transparent one. Without a match the mask is left alone.
    for (size_t i = entries; i-- > 0;) {
        if (static_cast<uint8_t>(image.palette[i * 3]) == (*maskColor)[0] &&
            static_cast<uint8_t>(image.palette[i * 3 + 1]) == (*maskColor)[1] &&
            static_cast<uint8_t>(image.palette[i * 3 + 2]) == (*maskColor)[2]) {
            image.mask = {static_cast<int>(i), static_cast<int>(i)};
            return;
        }
    }
}

void setDirectColour(std::optional<std::array<uint8_t, 3>> maskColor, RasterImage& image) {
    image.colorSpace = ImageColorSpace::Rgb;
    image.bitsPerComponent = 8;
    // The mask holds a lowest and a highest value for each channel, equal here so that one exact
    // colour matches: pure red gives 255, 255, 0, 0, 0, 0.
    if (maskColor)
        image.mask = {(*maskColor)[0], (*maskColor)[0], (*maskColor)[1],
                      (*maskColor)[1], (*maskColor)[2], (*maskColor)[2]};
}

// Where the decoded rows go: the image object's rows run from the top, holding indexes packed as
// in the file, or red, green, blue.
class RowSink {
public:
    // Ten pixels of 4 bits take (40 + 7) / 8 = 5 bytes, without the file's row padding. The
    // samples must start as zeros because the 4-bit run-length rows are merged in with OR.
    RowSink(const BmpHeader& h, RasterImage& image)
        : image_(image), topDown_(h.topDown), height_(static_cast<size_t>(h.height)),
          rowBytes_((static_cast<size_t>(h.width) * static_cast<size_t>(h.bits) + 7) / 8),
          outRow_(h.bits <= 8 ? rowBytes_ : static_cast<size_t>(h.width) * 3) {
        image_.samples.assign(outRow_ * height_, '\0');
    }
    size_t rowBytes() const { return rowBytes_; }
    char* rowAt(size_t fileRow) const {
        // In a bottom-up picture of 3 rows, file row 0 lands in row 2.
        size_t top = topDown_ ? fileRow : height_ - 1 - fileRow;
        return image_.samples.data() + top * outRow_;
    }

private:
    // Held by reference, so the image must outlive the sink, and its samples must not be resized
    // while a pointer from rowAt is in use.
    RasterImage& image_;
    bool topDown_;
    // The constructor computes outRow_ from rowBytes_, and members are initialised in the order
    // declared here, so rowBytes_ has to stay before it.
    size_t height_, rowBytes_, outRow_;
};

void readRunLengthRows(ByteCursor data, const BmpHeader& h, const RowSink& sink) {
    const size_t w = static_cast<size_t>(h.width), rows = static_cast<size_t>(h.height);
    bool fourBit = h.compression == Rle4;
    std::string indexes =
        decodeRle(data, static_cast<int>(h.width), static_cast<int>(h.height), fourBit);
    for (size_t r = 0; r < rows; ++r) {
        char* out = sink.rowAt(r);
        const char* src = indexes.data() + r * w;
        if (!fourBit) {
            // The copy fills the row exactly, since readMasks lets this compression through only
            // with 8 bits per pixel.
            std::copy(src, src + w, out);
            continue;
        }
        // Two indexes share a byte, the left one in the high half: 1 and 2 become 0x12.
        for (size_t x = 0; x < w; ++x)
            out[x / 2] =
                static_cast<char>(out[x / 2] | (x % 2 == 0 ? (src[x] & 15) << 4 : src[x] & 15));
    }
}

void copyIndexRow(const uint8_t* src, uint8_t* out, size_t w, int bits, size_t rowBytes) {
    // A row of 3 pixels at 1 bit fills one byte with 5 bits to spare, so the last byte is masked
    // to its top 3 bits.
    std::copy(src, src + rowBytes, out);
    // Bits beyond the width in the last byte are not part of the picture.
    if (size_t extra = rowBytes * 8 - w * static_cast<size_t>(bits))
        out[rowBytes - 1] = static_cast<uint8_t>(out[rowBytes - 1] & (0xFF << extra));
}

void convertDirectRow(const uint8_t* src, uint8_t* out, size_t w, int bits,
                      const std::array<Channel, 3>& channels) {
    for (size_t x = 0; x < w; ++x, out += 3) {
        if (bits == 24) {
            out[0] = src[x * 3 + 2];
            out[1] = src[x * 3 + 1];
            out[2] = src[x * 3];
            continue;
        }
        // The value is put together from single bytes, lowest first, so neither alignment nor the
        // machine's byte order matters. The casts come before the shifts to keep a high byte out
        // of an int's sign bit.
        uint32_t v = bits == 16 ? static_cast<uint32_t>(src[x * 2] | src[x * 2 + 1] << 8)
                                : static_cast<uint32_t>(src[x * 4]) |
                                      static_cast<uint32_t>(src[x * 4 + 1]) << 8 |
                                      static_cast<uint32_t>(src[x * 4 + 2]) << 16 |
                                      static_cast<uint32_t>(src[x * 4 + 3]) << 24;
        out[0] = channels[0](v);
        out[1] = channels[1](v);
        out[2] = channels[2](v);
    }
}

void readPlainRows(std::string_view bytes, const ByteCursor& data, const BmpHeader& h,
                   const std::array<uint32_t, 3>& masks, const RowSink& sink) {
    const size_t w = static_cast<size_t>(h.width), rows = static_cast<size_t>(h.height);
    const size_t rowBytes = sink.rowBytes();
    // File rows are padded to a multiple of 4 bytes, so a row of 5 bytes takes 8.
    const size_t stride = (rowBytes + 3) / 4 * 4;
    // The padding of the last row may be missing.
    if (data.remaining() < (rows - 1) * stride + rowBytes)
        throw ImageError("BMP pixel data cut short");
    std::string_view pixels = bytes.substr(data.pos());
    const std::array<Channel, 3> channels{Channel(masks[0]), Channel(masks[1]), Channel(masks[2])};
    for (size_t r = 0; r < rows; ++r) {
        const auto* src = reinterpret_cast<const uint8_t*>(pixels.data() + r * stride);
        auto* out = reinterpret_cast<uint8_t*>(sink.rowAt(r));
        if (h.bits <= 8)
            copyIndexRow(src, out, w, h.bits, rowBytes);
        else
            convertDirectRow(src, out, w, h.bits, channels);
    }
}

} // namespace

RasterImage BmpReader::read(std::string_view bytes, std::optional<std::array<uint8_t, 3>> maskColor,
                            const ImageLimits& limits) {
    const BmpHeader header = readHeader(bytes);
    // This comes before the sizes are narrowed to int and before any buffer is sized from them.
    checkImageSize(header.width, header.height, limits);
    size_t paletteAt = 14 + header.headerSize;
    // Called at every bit depth, not just for direct colour, because it also rejects a compression
    // that does not suit the depth.
    const std::array<uint32_t, 3> masks = readMasks(bytes, header, paletteAt);

    RasterImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    if (header.bits == 1 || header.bits == 4 || header.bits == 8)
        readPalette(bytes, header, paletteAt, maskColor, image);
    else if (header.bits == 16 || header.bits == 24 || header.bits == 32)
        setDirectColour(maskColor, image);
    else
        throw ImageError("BMP with " + std::to_string(header.bits) + " bits per pixel");

    ByteCursor data(bytes, 0);
    // The pixels are found through the offset in the file header, not by where the palette ends,
    // so a gap between the two does no harm.
    data.seek(header.dataOffset);
    // Built only after the depth has been accepted, because the row size depends on it.
    const RowSink sink(header, image);
    if (runLengthCoded(header))
        readRunLengthRows(data, header, sink);
    else
        readPlainRows(bytes, data, header, masks, sink);
    return image;
}

} // namespace vantrel

/*
 * Decodes a true-colour Targa file into RGB rows from the top. The header is read and checked
 * first, since the size of the sample buffer and the bytes per pixel come from it. The cursor then
 * passes the id and any colour map, and readPixels feeds pixels to the sink until the picture is
 * full. The sink remembers a transparent pixel, which becomes the colour-key mask at the end.
 */
#include "pdf/image/TgaReader.h"

namespace vantrel {
namespace {

struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t mapType = 0;
    uint8_t type = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    uint8_t descriptor = 0;
    int alphaBits() const { return descriptor & 15; }
    bool topDown() const { return descriptor & 0x20; }
    bool runLength() const { return type == 10; }
};

// Consumes exactly 18 bytes in file order, so the skips for the map's first index and the
// picture's origin must stay where they are.
TgaHeader readHeader(ByteCursor& in) {
    TgaHeader h;
    h.idLength = in.u8();
    h.mapType = in.u8();
    h.type = in.u8();
    in.skip(2);
    h.mapLength = in.u16le();
    h.mapEntryBits = in.u8();
    in.skip(4);
    h.width = in.u16le();
    h.height = in.u16le();
    h.depth = in.u8();
    h.descriptor = in.u8();
    return h;
}

void checkHeader(const TgaHeader& h, const ImageLimits& limits) {
    if (h.type != 2 && h.type != 10)
        throw ImageError("TGA image type " + std::to_string(h.type) +
                         " (only true colour is read)");
    if (h.depth != 24 && h.depth != 32)
        throw ImageError("TGA with " + std::to_string(h.depth) + " bits per pixel");
    const int alphaBits = h.alphaBits();
    // With 32 bits, 0 alpha bits are accepted too; the fourth byte is then ignored.
    if (h.depth == 32 ? alphaBits != 8 && alphaBits != 0 : alphaBits != 0)
        throw ImageError("TGA with " + std::to_string(alphaBits) + " alpha bits");
    if (h.descriptor & 0x10)
        throw ImageError("TGA with rows stored right to left");
    checkImageSize(h.width, h.height, limits);
}

// Lays the file's pixels (blue, green, red, alpha) into the picture's RGB rows, which run from
// the top; the last pixel of no alpha becomes the mask colour.
class PixelSink {
public:
    PixelSink(const TgaHeader& h, RasterImage& image)
        : width_(static_cast<size_t>(h.width)), height_(static_cast<size_t>(h.height)),
          total_(width_ * height_), topDown_(h.topDown()),
          alpha_(h.depth == 32 && h.alphaBits() == 8), image_(image) {
        image_.samples.assign(total_ * 3, '\0');
    }
    bool full() const { return done_ >= total_; }
    void put(const uint8_t* px, size_t count) {
        // Keeps a pointer into the file's bytes, not a copy, so those bytes must outlive the call
        // to setMask.
        if (alpha_ && px[3] == 0)
            masked_ = px;
        // Pixels beyond the picture's last one are dropped, which cuts a run that is too long.
        for (size_t i = 0; i < count && done_ < total_; ++i, ++done_) {
            size_t row = done_ / width_, col = done_ % width_;
            // Rows stored from the bottom are flipped: with height 3, the first stored row goes to
            // row 2.
            size_t top = topDown_ ? row : height_ - 1 - row;
            char* out = image_.samples.data() + (top * width_ + col) * 3;
            out[0] = static_cast<char>(px[2]);
            out[1] = static_cast<char>(px[1]);
            out[2] = static_cast<char>(px[0]);
        }
    }
    void setMask() const {
        if (masked_)
            image_.mask = {masked_[2], masked_[2], masked_[1], masked_[1], masked_[0], masked_[0]};
    }

private:
    // total_ is computed from width_ and height_, so it must be declared after them.
    size_t width_, height_, total_;
    bool topDown_, alpha_;
    RasterImage& image_;
    size_t done_ = 0;
    const uint8_t* masked_ = nullptr;
};

// The pixels as they are stored, or as runs and raw packets of run-length coding.
void readPixels(ByteCursor& in, const TgaHeader& h, PixelSink& sink) {
    const size_t pixelBytes = static_cast<size_t>(h.depth) / 8;
    auto pixel = [&] { return reinterpret_cast<const uint8_t*>(in.take(pixelBytes).data()); };
    while (!sink.full()) {
        if (!h.runLength()) {
            sink.put(pixel(), 1);
            continue;
        }
        uint8_t header = in.u8();
        if (header & 0x80) {
            // The low seven bits hold the count less one: 0x80 repeats the pixel once, 0xFF 128
            // times.
            sink.put(pixel(), header - 127u);
        } else {
            // A raw packet of header 0 holds one pixel, of 127 it holds 128. Each is taken from
            // the data even once the sink is full, so a packet cut short by the file's end throws.
            for (int i = 0; i <= header; ++i)
                sink.put(pixel(), 1);
        }
    }
}

} // namespace

RasterImage TgaReader::read(std::string_view bytes, const ImageLimits& limits) {
    ByteCursor in(bytes);
    const TgaHeader h = readHeader(in);
    checkHeader(h, limits);
    in.skip(h.idLength);
    // A colour map is not used by true-colour pixels, but its entries lie before them.
    if (h.mapType == 1)
        in.skip(static_cast<size_t>(h.mapLength) * ((h.mapEntryBits + 7u) / 8));

    RasterImage image;
    image.width = h.width;
    image.height = h.height;
    image.colorSpace = ImageColorSpace::Rgb;
    image.bitsPerComponent = 8;
    PixelSink sink(h, image);
    readPixels(in, h, sink);
    sink.setMask();
    return image;
}

} // namespace vantrel

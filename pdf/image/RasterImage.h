#pragma once
// The picture a raster reader hands to the PDF writer: the samples of one image object, already
// in the layout of a PDF image, and what its dictionary needs (colour space, bits, palette,
// colour-key mask). The readers take bytes from outside: they check every length, count, offset
// and index against the data and throw ImageError for a file they cannot use, so that the writer
// records the error and places nothing.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ImageColorSpace { Gray, Rgb, Cmyk, Indexed };

struct RasterImage {
    int width = 0;
    int height = 0;
    ImageColorSpace colorSpace = ImageColorSpace::Rgb;
    // Bits of one component, or of one palette index (1, 2, 4 or 8).
    int bitsPerComponent = 8;
    // Rows from the top, each starting on a byte boundary. For a DCT image the whole file.
    std::string samples;
    bool dct = false;
    // Indexed images: 3 bytes (red, green, blue) for each of 2^bits entries.
    std::string palette;
    // /Mask colour key: a minimum and a maximum per component (an index twice when indexed).
    std::vector<int> mask;
    // /Decode, for JPEG files whose CMYK samples are stored inverted.
    std::vector<int> decode;
};

// Bounds on what a reader decodes, whatever the file claims.
struct ImageLimits {
    // Pixels of one decoded picture.
    long long maxPixels = 40'000'000;
};

// Bounded reading of a file's bytes: every read past the end throws ImageError.
class ByteCursor {
public:
    explicit ByteCursor(std::string_view bytes, size_t pos = 0) : bytes_(bytes), pos_(pos) {}
    size_t pos() const { return pos_; }
    size_t size() const { return bytes_.size(); }
    size_t remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    void seek(size_t pos) {
        if (pos > bytes_.size())
            throw ImageError("offset beyond the end of the file");
        pos_ = pos;
    }
    void skip(size_t n) {
        need(n);
        pos_ += n;
    }
    uint8_t u8() {
        need(1);
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    uint16_t u16le() {
        need(2);
        uint16_t v = static_cast<uint16_t>(byteAt(pos_) | byteAt(pos_ + 1) << 8);
        pos_ += 2;
        return v;
    }
    uint32_t u32le() {
        need(4);
        uint32_t v = static_cast<uint32_t>(byteAt(pos_)) |
                     static_cast<uint32_t>(byteAt(pos_ + 1)) << 8 |
                     static_cast<uint32_t>(byteAt(pos_ + 2)) << 16 |
                     static_cast<uint32_t>(byteAt(pos_ + 3)) << 24;
        pos_ += 4;
        return v;
    }
    uint16_t u16be() {
        need(2);
        uint16_t v = static_cast<uint16_t>(byteAt(pos_) << 8 | byteAt(pos_ + 1));
        pos_ += 2;
        return v;
    }
    std::string_view take(size_t n) {
        need(n);
        std::string_view s = bytes_.substr(pos_, n);
        pos_ += n;
        return s;
    }

private:
    void need(size_t n) const {
        if (n > remaining())
            throw ImageError("the file ends too early");
    }
    unsigned byteAt(size_t i) const { return static_cast<uint8_t>(bytes_[i]); }

    std::string_view bytes_;
    size_t pos_;
};

// Throws when a picture of width × height pixels is empty or beyond the limit.
void checkImageSize(long long width, long long height, const ImageLimits& limits);

// Bits per index of a palette with `entries` colours, as PDF takes them: 1, 2, 4 or 8.
int paletteBits(int entries);

} // namespace vantrel

#include "pdf/image/JpegReader.h"

namespace vantrel {
namespace {

bool isStartOfFrame(uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Markers without a length: start and end of image, restart markers, TEM.
bool standsAlone(uint8_t m) {
    return m == 0xD8 || m == 0xD9 || (m >= 0xD0 && m <= 0xD7) || m == 0x01;
}

} // namespace

RasterImage JpegReader::read(std::string_view bytes, const ImageLimits& limits) {
    size_t start = bytes.find("\xFF\xD8\xFF");
    if (start == std::string_view::npos)
        throw ImageError("not a JPEG file (no start of image)");
    ByteCursor in(bytes, start + 2);
    RasterImage image;
    image.dct = true;
    bool haveFrame = false, adobe = false;
    int components = 0;
    for (;;) {
        // Fill bytes (FF FF ...) may precede a marker.
        if (in.u8() != 0xFF)
            throw ImageError("JPEG marker expected at byte " + std::to_string(in.pos() - 1));
        uint8_t m = in.u8();
        while (m == 0xFF)
            m = in.u8();
        if (standsAlone(m)) {
            if (m == 0xD9)
                throw ImageError("JPEG file ends before its image data");
            continue;
        }
        size_t segment = in.pos();
        uint16_t length = in.u16be();
        if (length < 2)
            throw ImageError("JPEG segment of length " + std::to_string(length));
        // The length counts its own two bytes.
        in.seek(segment);
        in.skip(length);
        ByteCursor seg(bytes.substr(segment + 2, length - 2u));
        if (isStartOfFrame(m) && !haveFrame) {
            int precision = seg.u8();
            image.height = seg.u16be();
            image.width = seg.u16be();
            components = seg.u8();
            if (precision != 8)
                throw ImageError("JPEG with " + std::to_string(precision) +
                                 "-bit samples cannot be embedded");
            if (image.height == 0)
                throw ImageError("JPEG without a height in its frame header");
            checkImageSize(image.width, image.height, limits);
            haveFrame = true;
        } else if (m == 0xEE && seg.remaining() >= 5 && seg.take(5) == "Adobe") {
            adobe = true;
        } else if (m == 0xDA) {
            break;
        }
    }
    if (!haveFrame)
        throw ImageError("JPEG without a frame header");
    // Entropy-coded data escapes FF, so the first end-of-image marker after the scan header is
    // the real one; without it the file has been cut short.
    if (bytes.find("\xFF\xD9", in.pos()) == std::string_view::npos)
        throw ImageError("JPEG file cut short (no end of image)");
    switch (components) {
    case 1:
        image.colorSpace = ImageColorSpace::Gray;
        break;
    case 3:
        image.colorSpace = ImageColorSpace::Rgb;
        break;
    case 4:
        image.colorSpace = ImageColorSpace::Cmyk;
        // Files marked by the APP14 segment hold inverted CMYK.
        if (adobe)
            image.decode = {1, 0, 1, 0, 1, 0, 1, 0};
        break;
    default:
        throw ImageError("JPEG with " + std::to_string(components) + " components");
    }
    image.bitsPerComponent = 8;
    image.samples.assign(bytes);
    return image;
}

} // namespace vantrel

// The file is embedded as it is, so it must be one that every PDF reader's DCT decoder takes:
// it begins with the start-of-image marker, its marker segments up to the first scan are whole
// and each one's length agrees with what it holds, and its frame is a sequential or progressive
// Huffman frame of 8-bit samples. Anything else would show as a broken picture, so it is refused
// here as a broken BMP or GIF is.
#include "pdf/image/JpegReader.h"

#include <array>
#include <optional>

namespace vantrel {
namespace {

constexpr uint8_t kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kDqt = 0xDB, kDht = 0xC4, kDri = 0xDD,
                  kCom = 0xFE;
constexpr int kMaxSide = 65500;

bool isApplication(uint8_t m) {
    return m >= 0xE0 && m <= 0xEF;
}

[[noreturn]] void refuse(const std::string& why) {
    throw ImageError("JPEG " + why);
}

std::string hex(uint8_t m) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string{kDigits[m >> 4], kDigits[m & 15]};
}

struct Frame {
    int components = 0;
    std::array<uint8_t, 4> ids{};
    std::array<uint8_t, 4> quantTables{};
};

// Quantisation tables: each is a precision and index byte and 64 values of 1 or 2 bytes.
void readQuantTables(ByteCursor seg, std::array<bool, 4>& defined) {
    while (!seg.atEnd()) {
        const uint8_t pq = seg.u8();
        if (pq >> 4 > 1 || (pq & 15) > 3)
            refuse("quantisation table " + hex(pq) + " is not one a decoder has");
        if (seg.remaining() < (pq >> 4 ? 128u : 64u))
            refuse("quantisation table segment is shorter than its tables");
        seg.skip(pq >> 4 ? 128 : 64);
        defined[pq & 15] = true;
    }
}

// Huffman tables: a class and index byte, 16 code counts and as many values as they add up to.
void readHuffmanTables(ByteCursor seg) {
    while (!seg.atEnd()) {
        const uint8_t tc = seg.u8();
        if (tc >> 4 > 1 || (tc & 15) > 3)
            refuse("Huffman table " + hex(tc) + " is not one a decoder has");
        if (seg.remaining() < 16)
            refuse("Huffman table segment is shorter than its tables");
        size_t values = 0;
        for (int i = 0; i < 16; ++i)
            values += seg.u8();
        if (values > 256 || seg.remaining() < values)
            refuse("Huffman table segment does not hold the codes it counts");
        seg.skip(values);
    }
}

Frame readFrame(ByteCursor seg, RasterImage& image, const ImageLimits& limits) {
    Frame frame;
    const int precision = seg.u8();
    image.height = seg.u16be();
    image.width = seg.u16be();
    frame.components = seg.u8();
    if (precision != 8)
        refuse("with " + std::to_string(precision) + "-bit samples cannot be embedded");
    if (image.height == 0)
        refuse("without a height in its frame header");
    // The common DCT decoder takes no side longer than this.
    if (image.width > kMaxSide || image.height > kMaxSide)
        refuse("of " + std::to_string(image.width) + " by " + std::to_string(image.height) +
               " pixels, more than a decoder takes");
    checkImageSize(image.width, image.height, limits);
    if (frame.components != 1 && frame.components != 3 && frame.components != 4)
        refuse("with " + std::to_string(frame.components) + " components");
    if (seg.remaining() != 3u * static_cast<size_t>(frame.components))
        refuse("frame header whose length does not match its components");
    int blocks = 0;
    for (int c = 0; c < frame.components; ++c) {
        const uint8_t id = seg.u8(), sampling = seg.u8(), table = seg.u8();
        const int h = sampling >> 4, v = sampling & 15;
        if (h < 1 || h > 4 || v < 1 || v > 4 || table > 3)
            refuse("frame component with sampling " + hex(sampling) + " and table " +
                   std::to_string(table));
        for (int k = 0; k < c; ++k)
            if (frame.ids[static_cast<size_t>(k)] == id)
                refuse("frame with two components of one number");
        frame.ids[static_cast<size_t>(c)] = id;
        frame.quantTables[static_cast<size_t>(c)] = table;
        blocks += h * v;
    }
    if (frame.components > 1 && blocks > 10)
        refuse("frame with more than 10 blocks to a unit");
    return frame;
}

// The scan header: its components are the frame's, each named once and in the frame's order.
// Which of the frame's components it holds.
std::array<bool, 4> readScan(ByteCursor seg, const Frame& frame) {
    const int count = seg.u8();
    if (count < 1 || count > frame.components ||
        seg.remaining() != 2u * static_cast<size_t>(count) + 3)
        refuse("scan header whose length does not match its components");
    std::array<bool, 4> seen{};
    int next = 0; // the first frame component the scan may still name
    for (int c = 0; c < count; ++c) {
        const uint8_t id = seg.u8();
        seg.u8(); // the Huffman tables
        int k = next;
        while (k < frame.components && frame.ids[static_cast<size_t>(k)] != id)
            ++k;
        if (k == frame.components)
            refuse("scan of a component the frame does not have, or out of the frame's order");
        seen[static_cast<size_t>(k)] = true;
        next = k + 1;
    }
    return seen;
}

// What the segments up to the first scan tell.
struct Headers {
    std::optional<Frame> frame;
    std::array<bool, 4> quantDefined{};
    std::array<bool, 4> scanned{}; // the frame's components the first scan holds
    bool adobe = false;
};

// The next marker, past the fill bytes (FF FF ...) that may precede it.
uint8_t readMarker(ByteCursor& in) {
    if (in.u8() != 0xFF)
        refuse("marker expected at byte " + std::to_string(in.pos() - 1));
    uint8_t m = in.u8();
    while (m == 0xFF)
        m = in.u8();
    if (m == kEoi)
        refuse("file ends before its image data");
    return m;
}

// The marker segment at the cursor, which moves past it; `length` is the segment's own.
ByteCursor readSegment(ByteCursor& in, std::string_view bytes, uint16_t& length) {
    const size_t segment = in.pos();
    length = in.u16be();
    // The length counts its own two bytes.
    if (length < 2)
        refuse("segment of length " + std::to_string(length));
    in.seek(segment);
    in.skip(length);
    return ByteCursor(bytes.substr(segment + 2, length - 2u));
}

// One segment before the image data; true for the scan header, the last of them.
bool readHeaderSegment(uint8_t m, ByteCursor seg, uint16_t length, Headers& headers,
                       RasterImage& image, const ImageLimits& limits) {
    if (isEmbeddedJpegFrame(m)) {
        if (headers.frame)
            refuse("file with a second frame header");
        headers.frame = readFrame(seg, image, limits);
    } else if (isJpegFrameMarker(m)) { // lossless, hierarchical or arithmetic-coded
        refuse("frame of a process that PDF readers do not decode (marker " + hex(m) + ")");
    } else if (m == kDqt) {
        readQuantTables(seg, headers.quantDefined);
    } else if (m == kDht) {
        readHuffmanTables(seg);
    } else if (m == kDri) {
        if (length != 4)
            refuse("restart interval segment of length " + std::to_string(length));
    } else if (m == kSos) {
        if (!headers.frame)
            refuse("scan before its frame header");
        headers.scanned = readScan(seg, *headers.frame);
        return true;
    } else if (isApplication(m)) {
        if (m == 0xEE && seg.remaining() >= 5 && seg.take(5) == "Adobe")
            headers.adobe = true;
    } else if (m != kCom) {
        refuse("marker " + hex(m) + " where a table or frame segment belongs");
    }
    return false;
}

// A decoder takes each component's table when its first scan begins.
void checkScannedTables(const Headers& headers) {
    const Frame& frame = *headers.frame;
    for (int c = 0; c < frame.components; ++c)
        if (headers.scanned[static_cast<size_t>(c)] &&
            !headers.quantDefined[frame.quantTables[static_cast<size_t>(c)]])
            refuse("frame whose quantisation table " +
                   std::to_string(frame.quantTables[static_cast<size_t>(c)]) + " is not defined");
}

void setColorSpace(RasterImage& image, const Headers& headers) {
    switch (headers.frame->components) {
    case 1:
        image.colorSpace = ImageColorSpace::Gray;
        break;
    case 3:
        image.colorSpace = ImageColorSpace::Rgb;
        break;
    default:
        image.colorSpace = ImageColorSpace::Cmyk;
        // Files marked by the APP14 segment hold inverted CMYK.
        if (headers.adobe)
            image.decode = {1, 0, 1, 0, 1, 0, 1, 0};
        break;
    }
}

} // namespace

bool isJpegFrameMarker(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != kDht && marker != 0xC8 && marker != 0xCC;
}

bool isEmbeddedJpegFrame(uint8_t marker) {
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
}

RasterImage JpegReader::read(std::string_view bytes, const ImageLimits& limits) {
    // A decoder reads the file from its first byte: one that does not start there is no JPEG
    // file, however much of one it may hold further on.
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF ||
        static_cast<uint8_t>(bytes[1]) != kSoi || static_cast<uint8_t>(bytes[2]) != 0xFF)
        throw ImageError("not a JPEG file (no start of image at its first byte)");
    ByteCursor in(bytes, 2);
    RasterImage image;
    image.dct = true;
    Headers headers;
    for (bool scan = false; !scan;) {
        const uint8_t m = readMarker(in);
        uint16_t length = 0;
        ByteCursor seg = readSegment(in, bytes, length);
        scan = readHeaderSegment(m, seg, length, headers, image, limits);
    }
    checkScannedTables(headers);
    // Entropy-coded data escapes FF, so the first end-of-image marker after the scan header is
    // the real one; without it the file has been cut short.
    if (bytes.find("\xFF\xD9", in.pos()) == std::string_view::npos)
        refuse("file cut short (no end of image)");
    setColorSpace(image, headers);
    image.bitsPerComponent = 8;
    image.samples.assign(bytes);
    return image;
}

} // namespace vantrel

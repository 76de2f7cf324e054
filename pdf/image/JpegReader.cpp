// The file is embedded as it is, so it must be one that every PDF reader's DCT decoder shows: it
// begins with the start-of-image marker; every marker segment up to the end of image is whole and
// its length agrees with what it holds; its frame is a sequential or progressive Huffman frame of
// 8-bit samples; every scan names components of the frame and tables defined before it, with the
// coefficients its process allows; every Huffman table is a code a decoder can build, of symbols
// an 8-bit picture can have. Anything else would show as a broken picture or none at all, so it
// is refused here, with its reason, as a broken BMP or GIF is.
#include "pdf/image/JpegReader.h"

#include <algorithm>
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

bool isRestart(uint8_t m) {
    return m >= 0xD0 && m <= 0xD7;
}

[[noreturn]] void refuse(const std::string& why) {
    throw ImageError("JPEG " + why);
}

std::string hex(uint8_t m) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string{kDigits[m >> 4], kDigits[m & 15]};
}

struct Frame {
    uint8_t marker = 0;
    int components = 0;
    std::array<uint8_t, 4> ids{};
    std::array<uint8_t, 4> quantTables{};
    bool progressive() const { return marker == 0xC2; }
};

// What the segments read so far have told: the tables a scan may name, and what was scanned.
struct State {
    std::optional<Frame> frame;
    std::array<bool, 4> quant{}, dc{}, ac{};
    // Sequential: the component had its scan. Progressive: it had its first DC scan.
    std::array<bool, 4> scanned{};
    int scans = 0;
    bool adobe = false;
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

// A decoder builds the canonical code of the counts: at no length may the codes run out, and the
// code of all ones is never one of them.
void checkCodeLengths(const std::array<int, 17>& counts, uint8_t tc) {
    int longest = 0;
    for (int l = 1; l <= 16; ++l)
        if (counts[static_cast<size_t>(l)] > 0)
            longest = l;
    unsigned long code = 0;
    for (int l = 1; l <= longest; ++l) {
        code += static_cast<unsigned long>(counts[static_cast<size_t>(l)]);
        if (code >= (1ul << l))
            refuse("Huffman table " + hex(tc) + " counts more codes of " + std::to_string(l) +
                   " bits than there are");
        code <<= 1;
    }
}

// The symbols a table codes: a DC one codes a difference's size, at most 11 bits for 8-bit
// samples; an AC one a run and a size of at most 10 bits.
void checkSymbols(std::string_view symbols, uint8_t tc) {
    const bool dcTable = (tc >> 4) == 0;
    for (const char c : symbols) {
        const auto symbol = static_cast<uint8_t>(c);
        if (dcTable ? symbol > 11 : (symbol & 15) > 10)
            refuse(std::string(dcTable ? "DC" : "AC") + " Huffman table " +
                   std::to_string(tc & 15) + " holds the symbol " + hex(symbol) +
                   ", which no 8-bit picture has");
    }
}

// Huffman tables: a class and index byte, 16 code counts and as many values as they add up to.
void readHuffmanTables(ByteCursor seg, State& state) {
    while (!seg.atEnd()) {
        const uint8_t tc = seg.u8();
        if (tc >> 4 > 1 || (tc & 15) > 3)
            refuse("Huffman table " + hex(tc) + " is not one a decoder has");
        if (seg.remaining() < 16)
            refuse("Huffman table segment is shorter than its tables");
        std::array<int, 17> counts{};
        size_t values = 0;
        for (int i = 1; i <= 16; ++i)
            values += counts[static_cast<size_t>(i)] = seg.u8();
        if (values == 0)
            refuse("Huffman table " + hex(tc) + " holds no codes");
        if (values > 256 || seg.remaining() < values)
            refuse("Huffman table segment does not hold the codes it counts");
        checkCodeLengths(counts, tc);
        checkSymbols(seg.take(values), tc);
        ((tc >> 4) == 0 ? state.dc : state.ac)[tc & 15] = true;
    }
}

// A decoder scales each component up to the largest sampling by a whole factor.
void checkSampling(const std::array<int, 4>& h, const std::array<int, 4>& v, int components) {
    const int maxH = *std::max_element(h.begin(), h.begin() + components);
    const int maxV = *std::max_element(v.begin(), v.begin() + components);
    for (int c = 0; c < components; ++c)
        if (maxH % h[static_cast<size_t>(c)] != 0 || maxV % v[static_cast<size_t>(c)] != 0)
            refuse("frame whose sampling of " + std::to_string(h[static_cast<size_t>(c)]) + "x" +
                   std::to_string(v[static_cast<size_t>(c)]) + " is no whole part of " +
                   std::to_string(maxH) + "x" + std::to_string(maxV));
}

Frame readFrame(uint8_t marker, ByteCursor seg, RasterImage& image, const ImageLimits& limits) {
    Frame frame;
    frame.marker = marker;
    const int precision = seg.u8();
    image.height = seg.u16be();
    image.width = seg.u16be();
    frame.components = seg.u8();
    if (precision != 8)
        refuse("with " + std::to_string(precision) + "-bit samples cannot be embedded");
    if (image.height == 0 || image.width == 0)
        refuse("without a width or a height in its frame header");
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
    std::array<int, 4> hs{}, vs{};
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
        hs[static_cast<size_t>(c)] = h;
        vs[static_cast<size_t>(c)] = v;
        blocks += h * v;
    }
    if (frame.components > 1 && blocks > 10)
        refuse("frame with more than 10 blocks to a unit");
    checkSampling(hs, vs, frame.components);
    return frame;
}

// The coefficients and bits a scan holds, as its frame's process allows them.
void checkSpectrum(const Frame& frame, int count, int ss, int se, int ah, int al) {
    if (!frame.progressive()) {
        if (ss != 0 || se != 63 || ah != 0 || al != 0)
            refuse("scan of a sequential frame with the coefficients or bits of a progressive one");
        return;
    }
    if (ss == 0 && se != 0)
        refuse("progressive scan that holds DC and AC coefficients together");
    if (ss > 0 && (ss > se || se > 63))
        refuse("progressive scan of the coefficients " + std::to_string(ss) + " to " +
               std::to_string(se));
    if (ss > 0 && count != 1)
        refuse("progressive AC scan of more than one component");
    if ((ah != 0 && al != ah - 1) || al > 13)
        refuse("progressive scan that refines bit " + std::to_string(ah) + " to bit " +
               std::to_string(al));
}

// The tables the scan's component needs are defined before it, and it comes in its turn.
void checkScanComponent(State& state, int k, uint8_t tables, int ss, int ah) {
    const Frame& frame = *state.frame;
    const int dc = tables >> 4, ac = tables & 15;
    if (dc > 3 || ac > 3)
        refuse("scan names Huffman table " + hex(tables) + ", which a decoder does not have");
    const bool firstDc = ss == 0 && ah == 0;
    if (firstDc && !state.dc[static_cast<size_t>(dc)])
        refuse("scan names the DC Huffman table " + std::to_string(dc) +
               ", which is not defined before it");
    if ((ss > 0 || !frame.progressive()) && !state.ac[static_cast<size_t>(ac)])
        refuse("scan names the AC Huffman table " + std::to_string(ac) +
               ", which is not defined before it");
    const uint8_t quant = frame.quantTables[static_cast<size_t>(k)];
    if (!state.quant[quant])
        refuse("frame whose quantisation table " + std::to_string(quant) +
               " is not defined before its scan");
    bool& scanned = state.scanned[static_cast<size_t>(k)];
    if (!frame.progressive() || firstDc) {
        if (scanned)
            refuse("file that scans a component twice");
        scanned = true;
    } else if (!scanned) {
        refuse("scan that refines a component before its first DC scan");
    }
}

// The scan header: its components are the frame's, each named once and in the frame's order.
void readScan(ByteCursor seg, State& state) {
    const Frame& frame = *state.frame;
    const int count = seg.u8();
    if (count < 1 || count > frame.components ||
        seg.remaining() != 2u * static_cast<size_t>(count) + 3)
        refuse("scan header whose length does not match its components");
    std::array<int, 4> components{};
    std::array<uint8_t, 4> tables{};
    int next = 0; // the first frame component the scan may still name
    for (int c = 0; c < count; ++c) {
        const uint8_t id = seg.u8();
        tables[static_cast<size_t>(c)] = seg.u8();
        int k = next;
        while (k < frame.components && frame.ids[static_cast<size_t>(k)] != id)
            ++k;
        if (k == frame.components)
            refuse("scan of a component the frame does not have, or out of the frame's order");
        components[static_cast<size_t>(c)] = k;
        next = k + 1;
    }
    const int ss = seg.u8(), se = seg.u8(), approximation = seg.u8();
    checkSpectrum(frame, count, ss, se, approximation >> 4, approximation & 15);
    for (int c = 0; c < count; ++c)
        checkScanComponent(state, components[static_cast<size_t>(c)],
                           tables[static_cast<size_t>(c)], ss, approximation >> 4);
    ++state.scans;
}

// Past the entropy-coded data of a scan, to the marker that ends it. The data escape FF as FF 00
// and hold restart markers; any other marker ends them.
void skipImageData(ByteCursor& in, std::string_view bytes) {
    const size_t start = in.pos();
    for (size_t at = start;;) {
        at = bytes.find('\xFF', at);
        size_t next = at;
        while (next != std::string_view::npos && next < bytes.size() &&
               static_cast<uint8_t>(bytes[next]) == 0xFF)
            ++next;
        if (next == std::string_view::npos || next >= bytes.size())
            refuse("file cut short in its image data (no end of image)");
        const auto b = static_cast<uint8_t>(bytes[next]);
        if (b == 0x00 || isRestart(b)) {
            at = next + 1;
            continue;
        }
        if (at == start)
            refuse("scan without image data");
        in.seek(at);
        return;
    }
}

// The next marker, past the fill bytes (FF FF ...) that may precede it.
uint8_t readMarker(ByteCursor& in) {
    if (in.atEnd())
        refuse("file cut short (no end of image)");
    if (in.u8() != 0xFF)
        refuse("marker expected at byte " + std::to_string(in.pos() - 1));
    if (in.atEnd())
        refuse("file cut short (no end of image)");
    uint8_t m = in.u8();
    for (size_t fill = 0; m == 0xFF; m = in.u8())
        if (++fill > kMaxJpegFillBytes)
            refuse("with more than " + std::to_string(kMaxJpegFillBytes) +
                   " fill bytes before a marker");
    return m;
}

// The marker segment at the cursor, which moves past it; `length` is the segment's own.
ByteCursor readSegment(ByteCursor& in, std::string_view bytes, uint16_t& length) {
    const size_t segment = in.pos();
    if (in.remaining() < 2)
        refuse("file cut short in a marker segment");
    length = in.u16be();
    // The length counts its own two bytes.
    if (length < 2)
        refuse("segment of length " + std::to_string(length));
    in.seek(segment);
    if (in.remaining() < length)
        refuse("file cut short in a marker segment");
    in.skip(length);
    return ByteCursor(bytes.substr(segment + 2, length - 2u));
}

// One segment other than a scan: a frame header, tables, or what a decoder passes over.
void readTableSegment(uint8_t m, ByteCursor seg, uint16_t length, State& state, RasterImage& image,
                      const ImageLimits& limits) {
    if (isEmbeddedJpegFrame(m)) {
        if (state.frame)
            refuse("file with a second frame header");
        state.frame = readFrame(m, seg, image, limits);
    } else if (isJpegFrameMarker(m)) { // lossless, hierarchical or arithmetic-coded
        refuse("frame of a process that PDF readers do not decode (marker " + hex(m) + ")");
    } else if (m == kDqt) {
        readQuantTables(seg, state.quant);
    } else if (m == kDht) {
        readHuffmanTables(seg, state);
    } else if (m == kDri) {
        if (length != 4)
            refuse("restart interval segment of length " + std::to_string(length));
    } else if (isApplication(m)) {
        if (m == 0xEE && seg.remaining() >= 5 && seg.take(5) == "Adobe")
            state.adobe = true;
    } else if (m != kCom) {
        refuse("marker " + hex(m) + " where a table or frame segment belongs");
    }
}

// One marker and its segment; a scan header with the image data after it.
void readSegmentOf(uint8_t m, ByteCursor& in, std::string_view bytes, State& state,
                   RasterImage& image, const ImageLimits& limits) {
    if (m == kSoi)
        refuse("file with a second start of image");
    if (isRestart(m) || m == 0x01)
        refuse("marker " + hex(m) + " outside image data");
    uint16_t length = 0;
    const ByteCursor seg = readSegment(in, bytes, length);
    if (m != kSos) {
        readTableSegment(m, seg, length, state, image, limits);
        return;
    }
    if (!state.frame)
        refuse("scan before its frame header");
    readScan(seg, state);
    skipImageData(in, bytes);
}

// At the end of image every component of the frame has had its scan.
void checkScanned(const State& state) {
    if (state.scans == 0)
        refuse("file ends before its image data");
    const Frame& frame = *state.frame;
    for (int c = 0; c < frame.components; ++c)
        if (!state.scanned[static_cast<size_t>(c)])
            refuse("frame component " + std::to_string(frame.ids[static_cast<size_t>(c)]) +
                   (frame.progressive() ? " has no DC scan" : " is in no scan"));
}

void setColorSpace(RasterImage& image, const State& state) {
    switch (state.frame->components) {
    case 1:
        image.colorSpace = ImageColorSpace::Gray;
        break;
    case 3:
        image.colorSpace = ImageColorSpace::Rgb;
        break;
    default:
        image.colorSpace = ImageColorSpace::Cmyk;
        // Files marked by the APP14 segment hold inverted CMYK.
        if (state.adobe)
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
    State state;
    for (uint8_t m = readMarker(in); m != kEoi; m = readMarker(in))
        readSegmentOf(m, in, bytes, state, image, limits);
    checkScanned(state);
    setColorSpace(image, state);
    image.bitsPerComponent = 8;
    // What follows the end of image is no part of the picture, and a decoder may stumble on it.
    image.samples.assign(bytes.substr(0, in.pos()));
    return image;
}

} // namespace vantrel

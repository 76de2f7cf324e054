#include "pdf/image/GifReader.h"

#include <array>

namespace vantrel {
namespace {

std::string readColorTable(ByteCursor& in, int sizeField) {
    return std::string(in.take(3u * (size_t{1} << (sizeField + 1))));
}

// The data sub-blocks from the cursor up to their terminator, joined (or skipped when `out` is
// null).
void readSubBlocks(ByteCursor& in, std::string* out) {
    for (uint8_t n = in.u8(); n != 0; n = in.u8()) {
        std::string_view block = in.take(n);
        if (out)
            out->append(block);
    }
}

// The codes of the image data, `width` bits each, least significant bit first.
class LzwCodes {
public:
    explicit LzwCodes(std::string_view data) : data_(data), totalBits_(data.size() * 8) {}
    // False when the data holds fewer than `width` bits more.
    bool read(int width, int& code) {
        if (bitPos_ + static_cast<size_t>(width) > totalBits_)
            return false;
        code = 0;
        for (int i = 0; i < width; ++i, ++bitPos_)
            if (static_cast<uint8_t>(data_[bitPos_ / 8]) >> (bitPos_ % 8) & 1)
                code |= 1 << i;
        return true;
    }

private:
    std::string_view data_;
    size_t totalBits_;
    size_t bitPos_ = 0;
};

// The string table: each entry is its prefix code and its last index; strings are rebuilt
// backwards.
class LzwTable {
public:
    explicit LzwTable(int clear) : clear_(clear), next_(clear + 2) {
        for (int i = 0; i < clear; ++i) {
            suffix_[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
            first_[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        }
    }
    void reset() { next_ = clear_ + 2; }
    int next() const { return next_; }
    // A code defined already, or the one being defined while the table has room.
    bool holds(int code) const { return code < next_ || (code == next_ && next_ < 4096); }

    // The string of the code (or, for the code being defined, the previous string and its own
    // first index), written out in order; false when `emit` stops.
    template <class Emit> bool emitString(int code, int previous, Emit& emit, uint8_t& firstIndex) {
        size_t depth = 0;
        int c = code;
        if (code == next_) {
            stack_[depth++] = first_[static_cast<size_t>(previous)];
            c = previous;
        }
        while (c >= clear_) {
            stack_[depth++] = suffix_[static_cast<size_t>(c)];
            c = prefix_[static_cast<size_t>(c)];
        }
        stack_[depth++] = static_cast<uint8_t>(c);
        firstIndex = static_cast<uint8_t>(c);
        while (depth > 0)
            if (!emit(stack_[--depth]))
                return false;
        return true;
    }

    // Defines the next code as the previous string and `firstIndex`; false when the table is
    // full.
    bool add(int previous, uint8_t firstIndex) {
        if (next_ >= 4096)
            return false;
        prefix_[static_cast<size_t>(next_)] = static_cast<uint16_t>(previous);
        suffix_[static_cast<size_t>(next_)] = firstIndex;
        first_[static_cast<size_t>(next_)] = first_[static_cast<size_t>(previous)];
        ++next_;
        return true;
    }

private:
    int clear_;
    int next_;
    std::array<uint16_t, 4096> prefix_{};
    std::array<uint8_t, 4096> suffix_{};
    std::array<uint8_t, 4096> first_{};
    std::array<uint8_t, 4097> stack_{};
};

// Decodes the GIF variant of LZW into `emit`; stops at the end code, at the end of the data or
// when `emit` returns false (the picture is full). Returns false for a code the table does not
// hold yet.
template <class Emit> bool decodeLzw(std::string_view data, int minCodeSize, Emit emit) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    LzwTable table(clear);
    LzwCodes codes(data);
    int width = minCodeSize + 1;
    int previous = -1;
    for (;;) {
        int code = 0;
        if (!codes.read(width, code))
            return true; // the data is used up: taken as the end code
        if (code == clear) {
            width = minCodeSize + 1;
            table.reset();
            previous = -1;
            continue;
        }
        if (code == end)
            return true;
        if (previous < 0) {
            if (code >= clear)
                return false;
            if (!emit(static_cast<uint8_t>(code)))
                return true;
            previous = code;
            continue;
        }
        if (!table.holds(code))
            return false;
        uint8_t firstIndex = 0;
        if (!table.emitString(code, previous, emit, firstIndex))
            return true;
        if (table.add(previous, firstIndex) && table.next() == 1 << width && width < 12)
            ++width;
        previous = code;
    }
}

// Image rows in the order of the data: plain, or the four passes of an interlaced image.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

struct LogicalScreen {
    int width = 0;
    int height = 0;
    int background = 0;
    std::string globalTable;
};

struct ImageDescriptor {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    uint8_t flags = 0;
    std::string localTable;
    int minCodeSize = 0;
    bool interlaced() const { return flags & 0x40; }
    bool hasLocalTable() const { return flags & 0x80; }
};

LogicalScreen readLogicalScreen(ByteCursor& in, const ImageLimits& limits) {
    LogicalScreen screen;
    screen.width = in.u16le();
    screen.height = in.u16le();
    const uint8_t flags = in.u8();
    screen.background = in.u8();
    in.skip(1);
    checkImageSize(screen.width, screen.height, limits);
    if (flags & 0x80)
        screen.globalTable = readColorTable(in, flags & 7);
    return screen;
}

// An extension block after its introducer; returns the transparent index that holds for the
// next image (a graphic control extension sets or clears it, any other leaves it).
int readExtension(ByteCursor& in, int transparent) {
    uint8_t label = in.u8();
    if (label != 0xF9) {
        readSubBlocks(in, nullptr);
        return transparent;
    }
    std::string control;
    readSubBlocks(in, &control);
    if (control.size() >= 4 && (control[0] & 1))
        return static_cast<uint8_t>(control[3]);
    return -1;
}

// The image descriptor after its introducer, up to the LZW code size before the data.
ImageDescriptor readImageDescriptor(ByteCursor& in) {
    ImageDescriptor image;
    image.left = in.u16le();
    image.top = in.u16le();
    image.width = in.u16le();
    image.height = in.u16le();
    image.flags = in.u8();
    if (image.hasLocalTable())
        image.localTable = readColorTable(in, image.flags & 7);
    image.minCodeSize = in.u8();
    return image;
}

// The image's indexes laid onto a screen filled with `fill`.
std::vector<uint8_t> decodeCanvas(const LogicalScreen& screen, const ImageDescriptor& image,
                                  std::string_view data, int entries, int fill) {
    std::vector<uint8_t> canvas(static_cast<size_t>(screen.width) *
                                    static_cast<size_t>(screen.height),
                                static_cast<uint8_t>(fill));
    const std::vector<int> rows = rowOrder(image.height, image.interlaced());
    const long long total = static_cast<long long>(image.width) * image.height;
    long long done = 0;
    bool whole = decodeLzw(data, image.minCodeSize, [&](uint8_t index) {
        if (done >= total)
            return false;
        int x = image.left + static_cast<int>(done % image.width);
        int y = image.top + rows[static_cast<size_t>(done / image.width)];
        ++done;
        // Indexes beyond the palette are not colours: they show its first entry.
        if (x < screen.width && y < screen.height)
            canvas[static_cast<size_t>(y) * static_cast<size_t>(screen.width) +
                   static_cast<size_t>(x)] = index < entries ? index : 0;
        return true;
    });
    if (!whole)
        throw ImageError("GIF image data is corrupt (an LZW code outside the table)");
    if (done < total)
        throw ImageError("GIF image data cut short");
    return canvas;
}

// One index a byte, packed into rows of `bits` a sample.
std::string packRows(const std::vector<uint8_t>& canvas, int width, int height, int bits) {
    const size_t rowBytes = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 7) / 8;
    std::string samples(rowBytes * static_cast<size_t>(height), '\0');
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        auto* out = reinterpret_cast<uint8_t*>(samples.data() + y * rowBytes);
        const uint8_t* src = canvas.data() + y * static_cast<size_t>(width);
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            size_t bit = x * static_cast<size_t>(bits);
            out[bit / 8] = static_cast<uint8_t>(out[bit / 8] | src[x] << (8 - bits - bit % 8));
        }
    }
    return samples;
}

// The picture of the chosen image, its data sub-blocks still to read.
RasterImage readFrame(ByteCursor& in, const LogicalScreen& screen, const ImageDescriptor& image,
                      int transparent) {
    if (image.minCodeSize < 1 || image.minCodeSize > 8)
        throw ImageError("GIF with an LZW code size of " + std::to_string(image.minCodeSize));
    std::string data;
    readSubBlocks(in, &data);

    const std::string& table = image.hasLocalTable() ? image.localTable : screen.globalTable;
    if (table.empty())
        throw ImageError("GIF image without a colour table");
    const int entries = static_cast<int>(table.size() / 3);
    RasterImage picture;
    picture.width = screen.width;
    picture.height = screen.height;
    picture.colorSpace = ImageColorSpace::Indexed;
    picture.bitsPerComponent = paletteBits(entries);
    picture.palette = table;
    picture.palette.resize(3u << picture.bitsPerComponent, '\0');

    // The screen outside the image shows the transparent index, or else the background.
    int fill = transparent >= 0 ? transparent : screen.background;
    if (fill >= entries)
        fill = 0;
    const std::vector<uint8_t> canvas = decodeCanvas(screen, image, data, entries, fill);
    picture.samples = packRows(canvas, screen.width, screen.height, picture.bitsPerComponent);
    if (transparent >= 0 && transparent < entries)
        picture.mask = {transparent, transparent};
    return picture;
}

} // namespace

RasterImage GifReader::read(std::string_view bytes, int frame, const ImageLimits& limits) {
    ByteCursor in(bytes);
    std::string_view signature = in.take(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        throw ImageError("not a GIF file");
    if (frame < 1)
        throw ImageError("GIF frame " + std::to_string(frame) + " does not exist");
    const LogicalScreen screen = readLogicalScreen(in, limits);

    int transparent = -1; // of the graphic control extension before the next image
    int images = 0;
    for (;;) {
        uint8_t introducer = in.u8();
        if (introducer == ';')
            throw ImageError("GIF frame " + std::to_string(frame) +
                             " does not exist (the file has " + std::to_string(images) + ")");
        if (introducer == '!') {
            transparent = readExtension(in, transparent);
            continue;
        }
        // Stray bytes between blocks are passed over.
        if (introducer != ',')
            continue;
        const ImageDescriptor image = readImageDescriptor(in);
        if (++images == frame)
            return readFrame(in, screen, image, transparent);
        readSubBlocks(in, nullptr);
        transparent = -1;
    }
}

} // namespace vantrel

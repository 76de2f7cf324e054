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

// Decodes the GIF variant of LZW into `emit`; stops at the end code, at the end of the data or
// when `emit` returns false (the picture is full). Returns false for a code the table does not
// hold yet.
template <class Emit> bool decodeLzw(std::string_view data, int minCodeSize, Emit emit) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    // Each entry is its prefix code and its last index; strings are rebuilt backwards.
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{};
    std::array<uint8_t, 4096> first{};
    std::array<uint8_t, 4097> stack{};
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        first[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    int width = minCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    size_t bitPos = 0;
    const size_t totalBits = data.size() * 8;
    for (;;) {
        if (bitPos + static_cast<size_t>(width) > totalBits)
            return true; // the data is used up: taken as the end code
        int code = 0;
        for (int i = 0; i < width; ++i, ++bitPos)
            if (static_cast<uint8_t>(data[bitPos / 8]) >> (bitPos % 8) & 1)
                code |= 1 << i;
        if (code == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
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
        if (code > next || (code == next && next >= 4096))
            return false;
        // The string of the code (or, for the code being defined, the previous string and its
        // own first index), written out in order.
        size_t depth = 0;
        int c = code;
        if (code == next) {
            stack[depth++] = first[static_cast<size_t>(previous)];
            c = previous;
        }
        while (c >= clear) {
            stack[depth++] = suffix[static_cast<size_t>(c)];
            c = prefix[static_cast<size_t>(c)];
        }
        stack[depth++] = static_cast<uint8_t>(c);
        uint8_t firstIndex = static_cast<uint8_t>(c);
        while (depth > 0)
            if (!emit(stack[--depth]))
                return true;
        if (next < 4096) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = firstIndex;
            first[static_cast<size_t>(next)] = first[static_cast<size_t>(previous)];
            ++next;
            if (next == 1 << width && width < 12)
                ++width;
        }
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

} // namespace

RasterImage GifReader::read(std::string_view bytes, int frame, const ImageLimits& limits) {
    ByteCursor in(bytes);
    std::string_view signature = in.take(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        throw ImageError("not a GIF file");
    if (frame < 1)
        throw ImageError("GIF frame " + std::to_string(frame) + " does not exist");
    const int screenWidth = in.u16le();
    const int screenHeight = in.u16le();
    const uint8_t screenFlags = in.u8();
    const int background = in.u8();
    in.skip(1);
    checkImageSize(screenWidth, screenHeight, limits);
    std::string globalTable;
    if (screenFlags & 0x80)
        globalTable = readColorTable(in, screenFlags & 7);

    int transparent = -1; // of the graphic control extension before the next image
    int images = 0;
    for (;;) {
        uint8_t introducer = in.u8();
        if (introducer == ';')
            throw ImageError("GIF frame " + std::to_string(frame) +
                             " does not exist (the file has " + std::to_string(images) + ")");
        if (introducer == '!') {
            uint8_t label = in.u8();
            if (label == 0xF9) {
                std::string control;
                readSubBlocks(in, &control);
                if (control.size() >= 4 && (control[0] & 1))
                    transparent = static_cast<uint8_t>(control[3]);
                else
                    transparent = -1;
            } else {
                readSubBlocks(in, nullptr);
            }
            continue;
        }
        // Stray bytes between blocks are passed over.
        if (introducer != ',')
            continue;

        const int left = in.u16le();
        const int top = in.u16le();
        const int width = in.u16le();
        const int height = in.u16le();
        const uint8_t flags = in.u8();
        std::string localTable;
        if (flags & 0x80)
            localTable = readColorTable(in, flags & 7);
        const int minCodeSize = in.u8();
        ++images;
        if (images != frame) {
            readSubBlocks(in, nullptr);
            transparent = -1;
            continue;
        }
        if (minCodeSize < 1 || minCodeSize > 8)
            throw ImageError("GIF with an LZW code size of " + std::to_string(minCodeSize));
        std::string data;
        readSubBlocks(in, &data);

        const std::string& table = (flags & 0x80) ? localTable : globalTable;
        if (table.empty())
            throw ImageError("GIF image without a colour table");
        const int entries = static_cast<int>(table.size() / 3);
        RasterImage image;
        image.width = screenWidth;
        image.height = screenHeight;
        image.colorSpace = ImageColorSpace::Indexed;
        image.bitsPerComponent = paletteBits(entries);
        image.palette = table;
        image.palette.resize(3u << image.bitsPerComponent, '\0');

        // The screen outside the image shows the transparent index, or else the background.
        int fill = transparent >= 0 ? transparent : background;
        if (fill >= entries)
            fill = 0;
        std::vector<uint8_t> canvas(static_cast<size_t>(screenWidth) *
                                        static_cast<size_t>(screenHeight),
                                    static_cast<uint8_t>(fill));
        const std::vector<int> rows = rowOrder(height, flags & 0x40);
        const long long total = static_cast<long long>(width) * height;
        long long done = 0;
        bool whole = decodeLzw(data, minCodeSize, [&](uint8_t index) {
            if (done >= total)
                return false;
            int x = left + static_cast<int>(done % width);
            int y = top + rows[static_cast<size_t>(done / width)];
            ++done;
            // Indexes beyond the palette are not colours: they show its first entry.
            if (x < screenWidth && y < screenHeight)
                canvas[static_cast<size_t>(y) * static_cast<size_t>(screenWidth) +
                       static_cast<size_t>(x)] = index < entries ? index : 0;
            return true;
        });
        if (!whole)
            throw ImageError("GIF image data is corrupt (an LZW code outside the table)");
        if (done < total)
            throw ImageError("GIF image data cut short");

        const int bits = image.bitsPerComponent;
        const size_t rowBytes =
            (static_cast<size_t>(screenWidth) * static_cast<size_t>(bits) + 7) / 8;
        image.samples.assign(rowBytes * static_cast<size_t>(screenHeight), '\0');
        for (size_t y = 0; y < static_cast<size_t>(screenHeight); ++y) {
            auto* out = reinterpret_cast<uint8_t*>(image.samples.data() + y * rowBytes);
            const uint8_t* src = canvas.data() + y * static_cast<size_t>(screenWidth);
            for (size_t x = 0; x < static_cast<size_t>(screenWidth); ++x) {
                size_t bit = x * static_cast<size_t>(bits);
                out[bit / 8] = static_cast<uint8_t>(out[bit / 8] | src[x] << (8 - bits - bit % 8));
            }
        }
        if (transparent >= 0 && transparent < entries)
            image.mask = {transparent, transparent};
        return image;
    }
}

} // namespace vantrel

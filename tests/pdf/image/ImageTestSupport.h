#pragma once
// Pictures of the image reader tests: the source pixels of the fixtures (PPM), a picture
// expanded to red, green, blue per pixel, and small BMP and TGA files built byte by byte.
#include "pdf/image/RasterImage.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::test {

struct RgbPicture {
    int width = 0, height = 0;
    std::string rgb; // 3 bytes a pixel, rows from the top
    bool operator==(const RgbPicture&) const = default;
};

// A binary PPM (P6), PGM (P5) or PBM (P4) file of 8-bit samples, as pdfimages writes them.
inline RgbPicture readPnm(const std::string& bytes) {
    RgbPicture p;
    size_t pos = 0;
    auto token = [&] {
        while (pos < bytes.size() &&
               (isspace(static_cast<unsigned char>(bytes[pos])) || bytes[pos] == '#')) {
            if (bytes[pos] == '#')
                while (pos < bytes.size() && bytes[pos] != '\n')
                    ++pos;
            else
                ++pos;
        }
        size_t start = pos;
        while (pos < bytes.size() && !isspace(static_cast<unsigned char>(bytes[pos])))
            ++pos;
        return bytes.substr(start, pos - start);
    };
    std::string magic = token();
    p.width = std::stoi(token());
    p.height = std::stoi(token());
    if (magic != "P4")
        token(); // maximum value
    ++pos;
    const size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    if (magic == "P6") {
        p.rgb = bytes.substr(pos, n * 3);
    } else if (magic == "P5") {
        for (size_t i = 0; i < n; ++i)
            p.rgb.append(3, bytes[pos + i]);
    } else {
        size_t row = (static_cast<size_t>(p.width) + 7) / 8;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                bool black =
                    static_cast<uint8_t>(
                        bytes[pos + static_cast<size_t>(y) * row + static_cast<size_t>(x) / 8]) >>
                        (7 - x % 8) &
                    1;
                p.rgb.append(3, black ? '\0' : '\xFF');
            }
    }
    return p;
}

// Direct colour or palette indexes expanded to red, green, blue.
inline RgbPicture toRgb(const RasterImage& image) {
    RgbPicture p{image.width, image.height, {}};
    const int bits = image.bitsPerComponent;
    const size_t channels = image.colorSpace == ImageColorSpace::Rgb ? 3 : 1;
    const size_t rowBytes =
        (static_cast<size_t>(image.width) * channels * static_cast<size_t>(bits) + 7) / 8;
    for (int y = 0; y < image.height; ++y) {
        const char* row = image.samples.data() + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < image.width; ++x) {
            if (image.colorSpace == ImageColorSpace::Rgb) {
                p.rgb.append(row + static_cast<size_t>(x) * 3, 3);
                continue;
            }
            size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
            unsigned index =
                (static_cast<uint8_t>(row[bit / 8]) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            if (image.colorSpace == ImageColorSpace::Gray)
                p.rgb.append(3, static_cast<char>(index));
            else
                p.rgb.append(image.palette, index * 3, 3);
        }
    }
    return p;
}

inline void putLe(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// A BMP with a 40-byte information header; `palette` holds blue, green, red, 0 per entry.
inline std::string makeBmp(int width, int height, int bits, uint32_t compression,
                           const std::string& palette, const std::string& pixels) {
    std::string s = "BM";
    putLe(s, static_cast<uint32_t>(54 + palette.size() + pixels.size()), 4);
    putLe(s, 0, 4);
    putLe(s, static_cast<uint32_t>(54 + palette.size()), 4);
    putLe(s, 40, 4);
    putLe(s, static_cast<uint32_t>(width), 4);
    putLe(s, static_cast<uint32_t>(height), 4);
    putLe(s, 1, 2);
    putLe(s, static_cast<uint32_t>(bits), 2);
    putLe(s, compression, 4);
    putLe(s, static_cast<uint32_t>(pixels.size()), 4);
    putLe(s, 2835, 4);
    putLe(s, 2835, 4);
    putLe(s, static_cast<uint32_t>(palette.size() / 4), 4);
    putLe(s, 0, 4);
    return s + palette + pixels;
}

// A true-colour TGA header; the pixel data follows.
inline std::string makeTgaHeader(int type, int width, int height, int depth, int descriptor) {
    std::string s;
    s.push_back(0);
    s.push_back(0);
    s.push_back(static_cast<char>(type));
    s.append(9, '\0');
    putLe(s, static_cast<uint32_t>(width), 2);
    putLe(s, static_cast<uint32_t>(height), 2);
    s.push_back(static_cast<char>(depth));
    s.push_back(static_cast<char>(descriptor));
    return s;
}

// A picture as a true-colour TGA with the bottom row first: type 2, or type 10 with run packets
// for repeated pixels and raw packets between them.
inline std::string makeTga(const RgbPicture& p, bool runLength) {
    std::string s = makeTgaHeader(runLength ? 10 : 2, p.width, p.height, 24, 0);
    std::vector<std::string> pixels;
    for (int y = p.height - 1; y >= 0; --y)
        for (int x = 0; x < p.width; ++x) {
            const char* c = p.rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(p.width) +
                                            static_cast<size_t>(x)) *
                                               3;
            pixels.push_back(std::string{c[2], c[1], c[0]});
        }
    if (!runLength) {
        for (const std::string& px : pixels)
            s += px;
        return s;
    }
    for (size_t i = 0; i < pixels.size();) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i])
            ++run;
        if (run > 1) {
            s.push_back(static_cast<char>(127 + run));
            s += pixels[i];
            i += run;
            continue;
        }
        size_t raw = 1;
        while (i + raw < pixels.size() && raw < 128 && pixels[i + raw] != pixels[i + raw - 1])
            ++raw;
        s.push_back(static_cast<char>(raw - 1));
        for (size_t k = 0; k < raw; ++k)
            s += pixels[i + k];
        i += raw;
    }
    return s;
}

// A picture of at most 2^bits colours as a palette BMP: uncompressed, or run-length coded (RLE8
// for 8 bits, RLE4 for 4) with a literal run for each row.
inline std::string makeIndexedBmp(const RgbPicture& p, int bits, bool runLength) {
    std::vector<std::string> colors;
    std::vector<int> indexes;
    for (size_t i = 0; i < p.rgb.size(); i += 3) {
        std::string c = p.rgb.substr(i, 3);
        size_t k = 0;
        while (k < colors.size() && colors[k] != c)
            ++k;
        if (k == colors.size())
            colors.push_back(c);
        indexes.push_back(static_cast<int>(k));
    }
    std::string palette;
    for (size_t k = 0; k < (size_t{1} << bits); ++k) {
        std::string c = k < colors.size() ? colors[k] : std::string(3, '\0');
        palette += std::string{c[2], c[1], c[0], 0};
    }
    std::string data;
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) {
            int index = indexes[static_cast<size_t>(y * p.width + x)];
            size_t bit = static_cast<size_t>(x * bits);
            if (bit % 8 == 0)
                row.push_back(0);
            row.back() =
                static_cast<char>(row.back() | index << (8 - bits - static_cast<int>(bit % 8)));
        }
        if (!runLength) {
            row.resize((row.size() + 3) / 4 * 4, '\0');
            data += row;
            continue;
        }
        data.push_back(0);
        data.push_back(static_cast<char>(p.width));
        data += row;
        if (row.size() % 2 == 1)
            data.push_back(0);
        data += std::string("\0\0", 2);
    }
    if (runLength)
        data += std::string("\0\x01", 2);
    return makeBmp(p.width, p.height, bits, runLength ? (bits == 8 ? 1 : 2) : 0, palette, data);
}

// A 16-bit BMP in the 5-5-5 layout; channels of the picture are multiples of 8.
inline std::string makeBmp16(const RgbPicture& p) {
    std::string data;
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) {
            const auto* c = reinterpret_cast<const uint8_t*>(p.rgb.data()) + (y * p.width + x) * 3;
            putLe(row, static_cast<uint32_t>((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3), 2);
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        data += row;
    }
    return makeBmp(p.width, p.height, 16, 0, "", data);
}

// The picture with each channel cut to its top 5 bits, as a 16-bit BMP holds it.
inline RgbPicture to555(RgbPicture p) {
    for (char& c : p.rgb)
        c = static_cast<char>(static_cast<uint8_t>(c) & 0xF8);
    return p;
}

inline RgbPicture fixturePicture(const std::string& ppmName) {
    return readPnm(readFile(fixture(ppmName)));
}

} // namespace vantrel::test

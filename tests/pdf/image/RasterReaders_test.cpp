// The raster readers on their own: fixtures made by ImageMagick from known pixels
// (fixtures/make-fixtures.sh), small files built here for the cases a tool does not write, and
// broken versions of every fixture.
#include "ImageTestSupport.h"
#include "pdf/image/BmpReader.h"
#include "pdf/image/GifReader.h"
#include "pdf/image/JpegReader.h"
#include "pdf/image/PictureSize.h"
#include "pdf/image/RasterReader.h"
#include "pdf/image/TgaReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace vantrel::test {
namespace {

// A picture file through the reader its extension names.
RasterImage readPicture(const std::string& name, const std::string& bytes, int frame = 1,
                        std::optional<std::array<uint8_t, 3>> mask = std::nullopt) {
    std::string ext = name.substr(name.rfind('.'));
    for (char& c : ext)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return readRaster(ext, bytes, frame, mask);
}

RasterImage readFixture(const std::string& name, int frame = 1) {
    return readPicture(name, readFile(fixture(name)), frame);
}

struct LosslessCase {
    const char* file;
    const char* source;
    ImageColorSpace space;
    int bits;
};

TEST(RasterReaders, LosslessFixturesGiveBackTheSourcePixels) {
    const LosslessCase cases[] = {
        {"pal1.bmp", "src2.ppm", ImageColorSpace::Indexed, 1},
        {"pal4.bmp", "src16.ppm", ImageColorSpace::Indexed, 4},
        {"rle8.bmp", "src16.ppm", ImageColorSpace::Indexed, 8},
        {"rgb24.bmp", "src16.ppm", ImageColorSpace::Rgb, 8},
        {"rgb32.bmp", "src16.ppm", ImageColorSpace::Rgb, 8}, // 124-byte header, bit fields
        {"plain.gif", "src16.ppm", ImageColorSpace::Indexed, 4},
        {"interlaced.gif", "src16.ppm", ImageColorSpace::Indexed, 4},
    };
    for (const LosslessCase& c : cases) {
        SCOPED_TRACE(c.file);
        RasterImage image = readFixture(c.file);
        EXPECT_EQ(image.colorSpace, c.space);
        EXPECT_EQ(image.bitsPerComponent, c.bits);
        EXPECT_TRUE(image.mask.empty());
        if (c.space == ImageColorSpace::Indexed) {
            EXPECT_EQ(image.palette.size(), 3u << c.bits);
        }
        EXPECT_EQ(toRgb(image), fixturePicture(c.source));
    }
}

TEST(RasterReaders, TgaTypes2And10GiveBackTheSourcePixels) {
    RgbPicture source = fixturePicture("src16.ppm");
    // Repeated pixels, so that run packets occur.
    for (int x = 2; x < 6; ++x)
        source.rgb.replace(static_cast<size_t>(x) * 3, 3, "\x10\x20\x30");
    for (bool rle : {false, true}) {
        RasterImage image = TgaReader::read(makeTga(source, rle));
        EXPECT_EQ(toRgb(image), source) << (rle ? "type 10" : "type 2");
    }
}

TEST(RasterReaders, GifFramesAndTransparentIndex) {
    EXPECT_EQ(toRgb(readFixture("frames.gif", 1)), fixturePicture("src16.ppm"));
    EXPECT_EQ(toRgb(readFixture("frames.gif", 2)), fixturePicture("src16b.ppm"));
    EXPECT_THROW(readFixture("frames.gif", 3), ImageError);
    EXPECT_THROW(readFixture("frames.gif", 0), ImageError);

    // The graphic control extension marks index 14; red pixels of the source carry it. The
    // background index (0, black) masks nothing.
    RasterImage t = readFixture("transparent.gif");
    ASSERT_EQ(t.mask, (std::vector<int>{14, 14}));
    RgbPicture source = fixturePicture("src16.ppm"), got = toRgb(t);
    for (size_t i = 0; i < source.rgb.size(); i += 3)
        if (source.rgb.compare(i, 3, "\xFF\0\0", 3) != 0) {
            EXPECT_EQ(got.rgb.substr(i, 3), source.rgb.substr(i, 3)) << "pixel " << i / 3;
        }
    EXPECT_TRUE(readFixture("plain.gif").mask.empty());
}

TEST(RasterReaders, GifPaletteIsWidenedToPdfDepths) {
    // An 8-entry global table (size field 2) becomes 16 entries at 4 bits, the rest black.
    std::string gif = "GIF89a";
    putLe(gif, 2, 2);
    putLe(gif, 1, 2);
    gif += "\x82";
    gif += std::string("\0\0", 2);
    for (int i = 0; i < 8; ++i)
        gif += std::string{static_cast<char>(i * 30), 1, 2};
    gif += ",";
    gif += std::string(4, '\0');
    putLe(gif, 2, 2);
    putLe(gif, 1, 2);
    gif += std::string("\0\x03", 2);
    // Codes of 4 bits: clear (8), 7, 5, end (9).
    gif += std::string("\x02\x78\x95\0;", 5);
    RasterImage image = GifReader::read(gif);
    EXPECT_EQ(image.bitsPerComponent, 4);
    ASSERT_EQ(image.palette.size(), 48u);
    EXPECT_EQ(image.palette.substr(24), std::string(24, '\0'));
    EXPECT_EQ(image.samples, "\x75");
}

TEST(RasterReaders, GifImageSmallerThanTheScreenIsPlacedAtItsOffset) {
    // Screen 3 x 2, background 1; a 1 x 1 image of index 2 at (2, 1).
    std::string gif = "GIF87a";
    putLe(gif, 3, 2);
    putLe(gif, 2, 2);
    gif += std::string("\x81\x01\0", 3);
    gif += std::string("\0\0\0\xFF\xFF\xFF\xFF\0\0\0\0\xFF", 12);
    gif += ",";
    putLe(gif, 2, 2);
    putLe(gif, 1, 2);
    putLe(gif, 1, 2);
    putLe(gif, 1, 2);
    gif += std::string("\0\x02", 2);
    // Codes of 3 bits: clear (4), 2, end (5): 100 010 101 -> bits LSB first.
    gif += std::string("\x02\x54\x01\0;", 5);
    RasterImage image = GifReader::read(gif);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerComponent, 2);
    // Rows of 3 two-bit indexes: 1 1 1 / 1 1 2.
    EXPECT_EQ(image.samples, std::string("\x54\x58", 2));
}

TEST(RasterReaders, BmpBuiltByteByByte) {
    // 16-bit 5-5-5: 7FFF is 248 in every channel; one pixel wide, so each row has 2 padding bytes.
    std::string px16 = std::string("\xFF\x7F\0\0\x1F\0\0\0", 8);
    RasterImage image = BmpReader::read(makeBmp(1, 2, 16, 0, "", px16));
    EXPECT_EQ(image.samples, std::string("\0\0\xF8\xF8\xF8\xF8", 6)); // bottom row stored first

    // The mask colour is the last palette entry that matches (3 and 7 hold it).
    std::string palette(16 * 4, '\0');
    for (int i : {3, 7})
        palette.replace(static_cast<size_t>(i) * 4, 3, "\x30\x20\x10");
    image = BmpReader::read(makeBmp(1, 1, 4, 0, palette, std::string("\x70\0\0\0", 4)),
                            std::array<uint8_t, 3>{0x10, 0x20, 0x30});
    EXPECT_EQ(image.mask, (std::vector<int>{7, 7}));
    EXPECT_EQ(image.palette.size(), 48u);
    image = BmpReader::read(makeBmp(1, 1, 24, 0, "", std::string("\1\2\3\0", 4)),
                            std::array<uint8_t, 3>{9, 8, 7});
    EXPECT_EQ(image.mask, (std::vector<int>{9, 9, 8, 8, 7, 7}));
    EXPECT_EQ(image.samples, "\3\2\1");

    // A negative height stores the top row first.
    image = BmpReader::read(makeBmp(1, -2, 24, 0, "", std::string("\1\1\1\0\2\2\2\0", 8)));
    EXPECT_EQ(image.samples, "\1\1\1\2\2\2");
}

TEST(RasterReaders, BmpRunLengthCodesGiveTheUncompressedSamples) {
    std::string palette;
    for (int i = 0; i < 16; ++i)
        palette += std::string{static_cast<char>(i), static_cast<char>(i * 2),
                               static_cast<char>(i * 3), 0};
    // 5 x 2 pixels of 4 bits: bottom row 1 2 1 2 1, top row 3 4 5 6 7.
    std::string plain("\x12\x12\x10\0\x34\x56\x70\0", 8);
    RasterImage expected = BmpReader::read(makeBmp(5, 2, 4, 0, palette, plain));
    // A run of 5 alternating 1 and 2, end of line, a literal run of 5, end of bitmap.
    std::string rle4("\x05\x12\0\0\0\x05\x34\x56\x70\0\0\x01", 12);
    RasterImage got = BmpReader::read(makeBmp(5, 2, 4, 2, palette, rle4));
    EXPECT_EQ(got.samples, expected.samples);

    // RLE8 with a delta: (2, 0) moves two pixels right, leaving index 0.
    std::string pal8(256 * 4, '\0');
    std::string rle8("\x01\x09\0\x02\x02\x00\x01\x08\0\x01", 10);
    got = BmpReader::read(makeBmp(4, 1, 8, 1, pal8, rle8));
    EXPECT_EQ(got.samples, std::string("\x09\0\0\x08", 4));

    // Runs past the end of a row or of the picture are dropped, not written beyond it.
    std::string overrun("\xFF\x05\xFF\x05\0\0\xFF\x06\0\0\xFF\x07\0\x01", 14);
    got = BmpReader::read(makeBmp(3, 2, 8, 1, pal8, overrun));
    EXPECT_EQ(got.samples, "\6\6\6\5\5\5");
}

TEST(RasterReaders, TgaPacketsAlphaAndOrigin) {
    // Run header 128 gives one pixel, 255 gives 128.
    std::string tga =
        makeTgaHeader(10, 129, 1, 24, 0) + std::string("\x80\x01\x02\x03\xFF\x04\x05\x06", 8);
    RasterImage image = TgaReader::read(tga);
    EXPECT_EQ(image.samples.substr(0, 6), "\3\2\1\6\5\4");
    EXPECT_EQ(image.samples.substr(image.samples.size() - 3), "\6\5\4");

    // A 32-bit pixel with alpha 0 is the mask colour; top-left origin keeps the file's rows.
    tga = makeTgaHeader(2, 1, 2, 32, 0x28) + std::string("\x01\x02\x03\xFF\x04\x05\x06\x00", 8);
    image = TgaReader::read(tga);
    EXPECT_EQ(image.samples, "\3\2\1\6\5\4");
    EXPECT_EQ(image.mask, (std::vector<int>{6, 6, 5, 5, 4, 4}));

    for (const std::string& refused : {makeTgaHeader(1, 1, 1, 24, 0), makeTgaHeader(2, 1, 1, 16, 0),
                                       makeTgaHeader(2, 1, 1, 32, 0x18)})
        EXPECT_THROW(TgaReader::read(refused + std::string(8, '\0')), ImageError);
}

TEST(RasterReaders, JpegColourSpacesAndWholeFile) {
    struct Case {
        const char* file;
        ImageColorSpace space;
        bool decode;
    };
    for (const Case& c : {Case{"rgb.jpg", ImageColorSpace::Rgb, false},
                          Case{"gray.jpg", ImageColorSpace::Gray, false},
                          Case{"cmyk.jpg", ImageColorSpace::Cmyk, true}}) {
        SCOPED_TRACE(c.file);
        RasterImage image = readFixture(c.file);
        EXPECT_TRUE(image.dct);
        EXPECT_EQ(image.width, 7);
        EXPECT_EQ(image.height, 5);
        EXPECT_EQ(image.colorSpace, c.space);
        EXPECT_EQ(!image.decode.empty(), c.decode);
        EXPECT_EQ(image.samples, readFile(fixture(c.file)));
    }
}

// The segments of a JPEG file up to its first scan, as (marker, body) pairs, and the rest.
struct JpegParts {
    std::vector<std::pair<uint8_t, std::string>> segments;
    std::string rest;

    static JpegParts of(const std::string& file) {
        JpegParts parts;
        size_t at = 2;
        for (;;) {
            const uint8_t m = static_cast<uint8_t>(file[at + 1]);
            const size_t length =
                static_cast<uint8_t>(file[at + 2]) * 256u + static_cast<uint8_t>(file[at + 3]);
            parts.segments.emplace_back(m, file.substr(at + 4, length - 2));
            at += 2 + length;
            if (m == 0xDA)
                break;
        }
        parts.rest = file.substr(at);
        return parts;
    }
    // The segment of a marker; the first one.
    std::string& body(uint8_t marker) {
        for (auto& [m, b] : segments)
            if (m == marker)
                return b;
        throw std::logic_error("no such segment");
    }
    std::string file(int lengthChange = 0, uint8_t changed = 0) const {
        std::string out = "\xFF\xD8";
        for (const auto& [m, b] : segments) {
            const size_t length = b.size() + 2 + (m == changed ? lengthChange : 0);
            out += '\xFF';
            out += static_cast<char>(m);
            out += static_cast<char>(length >> 8);
            out += static_cast<char>(length & 0xFF);
            out += b;
        }
        return out + rest;
    }
};

TEST(RasterReaders, JpegFramesOfTheHuffmanProcessesAloneAreEmbedded) {
    const std::string rgb = readFile(fixture("rgb.jpg"));
    const size_t sof = rgb.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Baseline and extended sequential Huffman frames are taken; lossless, hierarchical and
    // arithmetic-coded ones are refused, and so is a progressive one whose scan is sequential.
    for (int marker = 0xC0; marker <= 0xCF; ++marker) {
        if (marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
            continue;
        std::string file = rgb;
        file[sof + 1] = static_cast<char>(marker);
        if (marker <= 0xC1)
            EXPECT_NO_THROW(JpegReader::read(file)) << std::hex << marker;
        else
            EXPECT_THROW(JpegReader::read(file), ImageError) << std::hex << marker;
    }
    EXPECT_EQ(JpegReader::read(readFile(fixture("progressive.jpg"))).colorSpace,
              ImageColorSpace::Rgb);
    // The reproducers: bytes before the start of image, a differential frame, a frame header
    // without its component specifications.
    for (const char* name : {"lead-bytes.jpg", "differential-frame.jpg", "short-frame.jpg"})
        EXPECT_THROW(readFixture(name), ImageError) << name;
}

TEST(RasterReaders, JpegSegmentsUpToTheScanMustHoldWhatTheirLengthsSay) {
    const JpegParts good = JpegParts::of(readFile(fixture("rgb.jpg")));
    ASSERT_NO_THROW(JpegReader::read(good.file()));
    // A length one byte off in either direction, for each kind of segment before the scan.
    for (uint8_t marker : {0xE0, 0xDB, 0xC0, 0xC4, 0xDA})
        for (int change : {-1, 1})
            EXPECT_THROW(JpegReader::read(good.file(change, marker)), ImageError)
                << std::hex << int(marker) << " " << change;

    struct Case {
        const char* what;
        std::function<void(JpegParts&)> spoil;
    };
    const Case cases[] = {
        {"a quantisation table of index 4", [](JpegParts& p) { p.body(0xDB)[0] = 4; }},
        {"Huffman counts beyond the segment", [](JpegParts& p) { p.body(0xC4)[1] = '\x40'; }},
        {"12-bit samples", [](JpegParts& p) { p.body(0xC0)[0] = 12; }},
        {"a width past what a decoder takes",
         [](JpegParts& p) { p.body(0xC0)[3] = '\xFF', p.body(0xC0)[4] = '\xDD'; }},
        {"two components", [](JpegParts& p) { p.body(0xC0).resize(12), p.body(0xC0)[5] = 2; }},
        {"a sampling factor of 0", [](JpegParts& p) { p.body(0xC0)[7] = '\x01'; }},
        {"a component's table undefined", [](JpegParts& p) { p.body(0xC0)[8] = 3; }},
        {"a scan of a component not in the frame", [](JpegParts& p) { p.body(0xDA)[1] = 9; }},
        {"a scan out of the frame's order",
         [](JpegParts& p) { std::swap(p.body(0xDA)[1], p.body(0xDA)[3]); }},
        {"a restart interval of 3 bytes",
         [](JpegParts& p) {
             p.segments.insert(p.segments.begin(), {0xDD, std::string(1, '\0')});
         }},
        {"a marker of no table",
         [](JpegParts& p) {
             p.segments.insert(p.segments.begin(), {0xDC, std::string("\0\1", 2)});
         }},
        {"no end of image", [](JpegParts& p) { p.rest.resize(p.rest.size() - 2); }},
    };
    for (const Case& c : cases) {
        JpegParts spoilt = good;
        c.spoil(spoilt);
        EXPECT_THROW(JpegReader::read(spoilt.file()), ImageError) << c.what;
    }
    // Comments, restart intervals and application segments of any content are taken.
    JpegParts extra = good;
    extra.segments.insert(
        extra.segments.begin(),
        {{0xFE, "made here"}, {0xDD, std::string("\0\x10", 2)}, {0xE5, std::string(3, '\xFF')}});
    EXPECT_NO_THROW(JpegReader::read(extra.file()));
}

// Files whose headers up to the first scan are sound, damaged after it or in what a decoder
// needs of their tables: each is refused with its reason, never embedded as a black box.
TEST(RasterReaders, JpegFilesDamagedPastTheirFirstScanAreRefusedWithTheirReason) {
    ASSERT_NO_THROW(readFixture("progressive.jpg"));
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"cut-after-scan.jpg", "JPEG file cut short in its image data (no end of image)"},
        {"second-start.jpg", "JPEG file with a second start of image"},
        {"garbled-after-scan.jpg", "JPEG marker 05 where a table or frame segment belongs"},
        {"undefined-table.jpg",
         "JPEG scan names the DC Huffman table 3, which is not defined before it"},
        {"impossible-symbol.jpg",
         "JPEG DC Huffman table 0 holds the symbol 0F, which no 8-bit picture has"},
    };
    for (const auto& c : cases) {
        try {
            readFixture(c.file);
            ADD_FAILURE() << c.file << " was taken";
        } catch (const ImageError& error) {
            EXPECT_EQ(std::string(error.what()), c.reason) << c.file;
        }
    }
}

// What a decoder needs of the scans and tables, spoilt one at a time in a progressive file.
TEST(RasterReaders, JpegScansAndTablesAreCheckedAsADecoderNeedsThem) {
    const std::string good = readFile(fixture("progressive.jpg"));
    const size_t scan = good.find("\xFF\xDA"), dht = good.find("\xFF\xC4");
    ASSERT_NE(scan, std::string::npos);
    ASSERT_NE(dht, std::string::npos);
    // The first scan: FF DA, length, 3 components (id, tables), then Ss Se AhAl.
    const size_t ss = scan + 5 + 6;
    const struct {
        size_t at;
        char value;
        const char* reason;
    } cases[] = {
        {scan + 6, '\x40', "JPEG scan names Huffman table 40, which a decoder does not have"},
        {ss + 1, 5, "JPEG progressive scan that holds DC and AC coefficients together"},
        {ss + 2, '\x30', "JPEG progressive scan that refines bit 3 to bit 0"},
    };
    for (const auto& c : cases) {
        std::string spoilt = good;
        spoilt[c.at] = c.value;
        try {
            JpegReader::read(spoilt);
            ADD_FAILURE() << c.reason;
        } catch (const ImageError& error) {
            EXPECT_EQ(std::string(error.what()), c.reason);
        }
    }
    // A Huffman table, unused, before the others: a code a decoder cannot build is refused.
    const auto withTable = [&](const std::string& counts, size_t values) {
        const std::string body =
            "\x02" + counts + std::string(16 - counts.size(), '\0') + std::string(values, '\x01');
        const std::string segment =
            std::string("\xFF\xC4\0", 3) + static_cast<char>(body.size() + 2) + body;
        return good.substr(0, dht) + segment + good.substr(dht);
    };
    EXPECT_NO_THROW(JpegReader::read(withTable("\x01\x01", 2)));          // "0", "10"
    EXPECT_THROW(JpegReader::read(withTable("\x02", 2)), ImageError);     // all ones: "1"
    EXPECT_THROW(JpegReader::read(withTable("\x01\x02", 3)), ImageError); // all ones: "11"
    EXPECT_THROW(JpegReader::read(withTable("\x01\x03", 4)), ImageError); // 3 of 2 bits after 1
    EXPECT_THROW(JpegReader::read(withTable(std::string(1, '\0'), 0)), ImageError); // no codes
    // Components a decoder would have to scale by a fraction: 4 x 1 beside 3 x 1.
    std::string rgb = readFile(fixture("rgb.jpg"));
    const size_t sof = rgb.find("\xFF\xC0");
    rgb[sof + 11] = '\x41', rgb[sof + 14] = '\x31', rgb[sof + 17] = '\x11';
    EXPECT_THROW(JpegReader::read(rgb), ImageError);
    // What follows the end of image is no part of the picture embedded.
    EXPECT_EQ(JpegReader::read(good + "trailing bytes").samples, good);
    // A file of fill bytes after its start of image is refused at once.
    EXPECT_THROW(JpegReader::read("\xFF\xD8" + std::string(1 << 20, '\xFF')), ImageError);
}

TEST(RasterReaders, OversizedPicturesAreRefusedBeforeAllocation) {
    // Headers that claim billions of pixels over a few bytes of data.
    std::string rle =
        makeBmp(60000, 60000, 8, 1, std::string(1024, '\0'), std::string("\0\x01", 2));
    EXPECT_THROW(BmpReader::read(rle), ImageError);
    std::string gif = "GIF89a";
    putLe(gif, 65535, 2);
    putLe(gif, 65535, 2);
    gif += std::string("\x80\0\0\0\0\0\xFF\xFF\xFF;", 10);
    EXPECT_THROW(GifReader::read(gif), ImageError);
    EXPECT_THROW(TgaReader::read(makeTgaHeader(10, 65535, 65535, 24, 0) + "\xFF\0\0\0"),
                 ImageError);
    ImageLimits small;
    small.maxPixels = 34;
    EXPECT_THROW(BmpReader::read(readFile(fixture("rgb24.bmp")), std::nullopt, small), ImageError);
    EXPECT_NO_THROW(BmpReader::read(readFile(fixture("rgb24.bmp"))));
}

// Every fixture cut at every length, and garbled at random places: a reader either refuses it
// with ImageError or returns a consistent picture; cut short well inside the data it refuses.
TEST(RasterReaders, TruncatedAndGarbledFixturesAreRefusedOrConsistent) {
    const char* files[] = {"pal1.bmp",        "pal4.bmp",  "rle8.bmp",       "rgb24.bmp",
                           "rgb32.bmp",       "plain.gif", "interlaced.gif", "frames.gif",
                           "transparent.gif", "rgb.jpg",   "gray.jpg",       "cmyk.jpg"};
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const char* name : files)
        pictures.emplace_back(name, readFile(fixture(name)));
    pictures.emplace_back("type2.tga", makeTga(fixturePicture("src16.ppm"), false));
    pictures.emplace_back("type10.tga", makeTga(fixturePicture("src16.ppm"), true));
    std::mt19937 random(17);
    for (const auto& [name, whole] : pictures) {
        SCOPED_TRACE(name);
        auto consistent = [&](const std::string& bytes) {
            try {
                RasterImage image = readPicture(name, bytes, name == "frames.gif" ? 2 : 1,
                                                std::array<uint8_t, 3>{0, 0, 0});
                EXPECT_GT(image.width, 0);
                EXPECT_GT(image.height, 0);
                if (!image.dct) {
                    size_t channels = image.colorSpace == ImageColorSpace::Rgb ? 3 : 1;
                    size_t row = (static_cast<size_t>(image.width) * channels *
                                      static_cast<size_t>(image.bitsPerComponent) +
                                  7) /
                                 8;
                    EXPECT_EQ(image.samples.size(), row * static_cast<size_t>(image.height));
                }
                return true;
            } catch (const ImageError&) {
                return false;
            }
        };
        for (size_t n = 0; n < whole.size(); ++n) {
            bool accepted = consistent(whole.substr(0, n));
            // The picture data ends near the end of every fixture.
            if (n < whole.size() * 3 / 4) {
                EXPECT_FALSE(accepted) << "cut at " << n;
            }
        }
        for (int i = 0; i < 300; ++i) {
            std::string bytes = whole;
            int flips = 1 + static_cast<int>(random() % 4);
            for (int f = 0; f < flips; ++f)
                bytes[random() % bytes.size()] = static_cast<char>(random());
            consistent(bytes);
        }
    }
}

// The size probe reads headers only, yet agrees with the reader on every fixture; a header of
// the wrong kind, a cut header or an extension without a reader gives nothing.
TEST(PictureSize, TheHeaderGivesTheSizeTheReaderTakes) {
    ScratchDir dir;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fixture("rgb.jpg").parent_path()))
        if (std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper), isRasterExtension(ext))
            names.push_back(entry.path().filename().string());
    ASSERT_GE(names.size(), 10u);
    // A JPEG whose frame header lies behind a large segment is found by seeking past it.
    std::string jpeg = readFile(fixture("rgb.jpg"));
    std::string app(4 + 60000, '\0');
    app[0] = '\xFF', app[1] = '\xE1', app[2] = static_cast<char>(60002 >> 8),
    app[3] = static_cast<char>(60002 & 0xFF);
    writeFile(dir / "exif.jpg", jpeg.substr(0, 2) + app + jpeg.substr(2));
    writeFile(dir / "tga.tga", makeTga(fixturePicture("src16.ppm"), true));
    for (const std::string& name : names) {
        RasterImage image;
        try {
            image = readFixture(name);
        } catch (const ImageError&) {
            continue; // the files the reader refuses
        }
        const auto size = pictureSize(fixture(name).string());
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(*size, std::make_pair(image.width, image.height)) << name;
    }
    for (const char* name : {"exif.jpg", "tga.tga"}) {
        const std::string path = (dir / name).string();
        const RasterImage image = readPicture(name, readFile(path));
        EXPECT_EQ(pictureSize(path), std::make_optional(std::make_pair(image.width, image.height)))
            << name;
    }
    writeFile(dir / "bmp.jpg", readFile(fixture("rgb24.bmp")));
    writeFile(dir / "cut.bmp", readFile(fixture("rgb24.bmp")).substr(0, 20));
    writeFile(dir / "cut.jpg", jpeg.substr(0, 30));
    writeFile(dir / "picture.png", "png");
    // A frame behind more fill bytes than the reader takes is not looked for, by either.
    const std::string filled =
        jpeg.substr(0, 2) + std::string(kMaxJpegFillBytes + 2, '\xFF') + jpeg.substr(3);
    writeFile(dir / "filled.jpg", filled);
    EXPECT_THROW(JpegReader::read(filled), ImageError);
    EXPECT_TRUE(pictureSize(fixture("rgb.jpg").string()));
    for (const char* name :
         {"bmp.jpg", "cut.bmp", "cut.jpg", "picture.png", "missing.gif", "filled.jpg"})
        EXPECT_FALSE(pictureSize((dir / name).string())) << name;
    // Nor does a JPEG file that does not start with its start of image, or one of a process
    // that the reader refuses.
    for (const char* name : {"lead-bytes.jpg", "differential-frame.jpg"})
        EXPECT_FALSE(pictureSize(fixture(name).string())) << name;
    EXPECT_FALSE(pictureSize(dir.path().string()));
}

} // namespace
} // namespace vantrel::test

// TrueType fonts: real Debian fonts loaded, embedded or not, and checked by pdffonts, qpdf,
// pdftotext, pdftoppm and fontTools as an independent reader of the same files; damaged and
// cut files; the descriptor values of the font kinds the flags tell apart.
#include "TextTestSupport.h"
#include "pdf/PdfRaster.h"
#include "pdf/text/TrueTypeFont.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

namespace vantrel::test {
namespace {

// The folders end in a slash because file names are appended to them directly.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";

// A font the setup installs: without it the test fails.
#define REQUIRE_FONT(path)                                                                         \
    ASSERT_TRUE(std::filesystem::exists(path))                                                     \
        << path << " is not installed (scripts/setup installs it)"

// The value after "/key " in a PDF text, up to the next blank or bracket.
std::string entry(const std::string& pdf, const std::string& key) {
    // The first match counts. A missing key gives "?", which no expected value equals, so the
    // comparison fails visibly.
    size_t p = pdf.find("/" + key + " ");
    if (p == std::string::npos)
        return "?";
    p += key.size() + 2;
    size_t e = pdf.find_first_of(" ]/\r\n>", p);
    return pdf.substr(p, e - p);
}

std::vector<int> widthsOf(const std::string& pdf) {
    std::vector<int> w;
    size_t p = pdf.find("/Widths [");
    if (p == std::string::npos)
        return w;
    // 9 is the length of "/Widths [". Without the array the result is empty, and the caller's
    // check for 256 widths reports it.
    std::istringstream in(pdf.substr(p + 9, pdf.find(']', p) - p - 9));
    for (int v; in >> v;)
        w.push_back(v);
    return w;
}

// fontTools' reading of a font: the 256 widths by WinAnsi code, rounded half to even, and the
// italic angle, weight class and fixed-pitch flag.
struct Oracle {
    std::vector<int> widths;
    double italicAngle = 0;
    int weight = 0;
    bool fixedPitch = false;
};
// The script prints the widths on one line and the three other values on the next. A code that
// cp1252 leaves undefined is looked up as the character of the same number, and a character the
// font lacks gets the width of the first glyph. No result is returned if the interpreter is absent
// or the script fails.
std::optional<Oracle> fontTools(const std::string& path) {
    const char* script = R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
cmap = f['cmap'].getcmap(3, 1).cmap
upm = f['head'].unitsPerEm
hmtx = f['hmtx']
out = []
for c in range(256):
    try:
        u = ord(bytes([c]).decode('cp1252'))
    except UnicodeDecodeError:
        u = c
    name = cmap.get(u, f.getGlyphOrder()[0])
    out.append(str(round(hmtx[name][0] * 1000 / upm)))
print(' '.join(out))
print(f['post'].italicAngle, f['OS/2'].usWeightClass, 1 if f['post'].isFixedPitch else 0)
)";
    // The Debian package's fontTools belongs to the system's interpreter, whatever else PATH has.
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    if (!needTool(python))
        return std::nullopt;
    // After -c and the script, the path is what Python sees as sys.argv[1].
    ToolResult r = runTool({python, "-c", script, path});
    if (r.exitCode != 0) {
        ADD_FAILURE() << "fontTools read nothing (scripts/setup installs python3-fonttools):\n"
                      << r.out;
        return std::nullopt;
    }
    Oracle o;
    std::istringstream in(r.out);
    std::string line;
    // The widths are parsed from their own line, or the loop would run on and take the italic
    // angle as one more width.
    std::getline(in, line);
    std::istringstream widths(line);
    for (int v; widths >> v;)
        o.widths.push_back(v);
    int fixed = 0;
    in >> o.italicAngle >> o.weight >> fixed;
    o.fixedPitch = fixed != 0;
    return o;
}

// The flags and stem width a font's descriptor must show. They are written out by hand and then
// checked against fontTools' weight and pitch as well.
struct RealFont {
    std::string path;
    int flags, stemV;
};

TEST(TrueType, RealFontsAreWrittenAsTheirTablesSay) {
    // The flags are sums: 32 for a nonsymbolic font, 64 more for an italic one (96) and 1 more for
    // a fixed pitch (33).
    const RealFont fonts[] = {
        {kDejaVu + "DejaVuSans.ttf", 32, 70},
        {kDejaVu + "DejaVuSans-Bold.ttf", 32, 120},
        {kDejaVu + "DejaVuSans-Oblique.ttf", 96, 70},
        {kDejaVu + "DejaVuSansMono.ttf", 33, 70},
        {kLiberation + "LiberationSans-Bold.ttf", 32, 120},
    };
    for (const RealFont& font : fonts) {
        REQUIRE_FONT(font.path);
        const std::optional<Oracle> oracle = fontTools(font.path);
        ASSERT_TRUE(oracle) << "the widths cannot be compared";
        // Embedding may change nothing but the presence of the font file: widths, flags and angle
        // are the same in both rounds.
        for (bool embedded : {true, false}) {
            SCOPED_TRACE(font.path + (embedded ? " embedded" : " not embedded"));
            PageWriter page;
            std::string name = page.writer.AddFont(font.path, "", embedded, 0);
            ASSERT_NE(name, "") << page.writer.ErrDescription();
            // With no alias given the name is made from the font, and it must hold no blank.
            EXPECT_EQ(name.find(' '), std::string::npos);
            page.writer.SetFont(name, 24, 0, 0);
            page.writer.DrawText(30, 100, "Hello World");
            std::string pdf = page.finish();
            expectCleanPdf(page.path());

            EXPECT_EQ(entry(pdf, "Flags"), std::to_string(font.flags));
            EXPECT_EQ(entry(pdf, "StemV"), std::to_string(font.stemV));
            EXPECT_EQ(pdf.find("/FontFile2") != std::string::npos, embedded);
            std::vector<int> widths = widthsOf(pdf);
            // The size is asserted first, so that a missing or short array is reported as such and
            // not as a long list of differences.
            ASSERT_EQ(widths.size(), 256u);
            EXPECT_EQ(widths, oracle->widths);
            char angle[32];
            // The angle is rounded to hundredths, and %g drops trailing zeros, so -11.00 is
            // compared as "-11".
            std::snprintf(angle, sizeof angle, "%g",
                          std::nearbyint(oracle->italicAngle * 100) / 100);
            EXPECT_EQ(entry(pdf, "ItalicAngle"), angle);
            // The wide stem goes with a weight above 500, and the narrow one with the rest.
            EXPECT_EQ(font.stemV == 120, oracle->weight > 500);
            EXPECT_EQ(font.flags & 1, oracle->fixedPitch ? 1 : 0);

            // Without the tool the loop goes on, so the remaining fonts still get the checks
            // above.
            if (!needTool("pdffonts"))
                continue;
            std::vector<FontRow> rows = fontRows(page.path());
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].type, "TrueType");
            EXPECT_EQ(rows[0].encoding, "WinAnsi");
            EXPECT_EQ(rows[0].embedded, embedded);
            ToolResult text = runTool({"pdftotext", page.path(), "-"});
            // The words are also found without the embedded file, since the WinAnsi codes alone
            // tell the reader which characters they are.
            EXPECT_NE(text.out.find("Hello World"), std::string::npos) << text.out;
        }
    }
}

TEST(TrueType, EmbeddedGlyphsAreRendered) {
    REQUIRE_FONT(kDejaVu + "DejaVuSans-Bold.ttf");
    if (!needTool("pdftoppm"))
        return;
    PageWriter page;
    std::string name = page.writer.AddFont(kDejaVu + "DejaVuSans-Bold.ttf", "My Sans", true, 0);
    EXPECT_EQ(name, "My Sans");
    // The alias is returned with its blank, yet the font is also found under the name without it.
    page.writer.SetFont("MySans", 72, 0, 0);
    // An "l" is a bar of the font's stem width: dark at its middle, white beside it.
    page.writer.DrawText(100, 200, "l");
    float width = page.writer.TextLength("l");
    page.finish();
    expectCleanPdf(page.path());
    ScratchDir dir;
    Raster r = Raster::render(page.path(), 1, dir);
    // The middle is half the advance width past the start at 100, where the bar of the "l" stands.
    int middle = static_cast<int>(100 + width / 2);
    // 170 is 30 points above the baseline, well inside a glyph of size 72, and 210 is below it,
    // where an "l" has nothing. The last two points lie just before the glyph's start and just
    // past its advance.
    EXPECT_TRUE(r.dark(middle, 170));
    EXPECT_FALSE(r.dark(middle, 210));
    EXPECT_FALSE(r.dark(95, 170));
    EXPECT_FALSE(r.dark(static_cast<int>(100 + width + 5), 170));
}

TEST(TrueType, AnEmbeddedFontFileCanBeCompressed) {
    REQUIRE_FONT(kDejaVu + "DejaVuSans.ttf");
    // The braces turn the first value into an int, because both elements of the list need the same
    // type and the combined filters are an int already.
    for (int filters : {int{FilterFlate}, FilterLzw | FilterAscii85}) {
        PageWriter page;
        page.writer.SetCompression(0, 0, filters);
        std::string name = page.writer.AddFont(kDejaVu + "DejaVuSans.ttf", "", true, 0);
        page.writer.SetFont(name, 20);
        page.writer.DrawText(20, 60, "Packed glyphs");
        std::string pdf = page.finish();
        // Length1 is the size of the font file before any filter, so it equals the size on disk
        // under both settings.
        EXPECT_NE(pdf.find("/Length1 " +
                           std::to_string(std::filesystem::file_size(kDejaVu + "DejaVuSans.ttf"))),
                  std::string::npos);
        expectCleanPdf(page.path());
        if (!needTool("pdffonts"))
            continue;
        std::vector<FontRow> rows = fontRows(page.path());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0].embedded);
        ToolResult text = runTool({"pdftotext", page.path(), "-"});
        EXPECT_NE(text.out.find("Packed glyphs"), std::string::npos) << text.out;
    }
}

// The tables of a font file, to change a value in place.
std::map<std::string, size_t> tableOffsets(const std::string& file) {
    std::map<std::string, size_t> t;
    // Going through unsigned char keeps bytes from 80 hex up from turning negative and spoiling
    // the shifts.
    auto u = [&](size_t i) { return static_cast<unsigned char>(file[i]); };
    // The number of tables is at byte 4. The directory starts at byte 12 with 16 bytes per table:
    // the tag first, the offset 8 bytes in.
    unsigned n = u(4) << 8 | u(5);
    for (unsigned i = 0; i < n; ++i) {
        size_t r = 12 + 16 * i;
        std::string tag = file.substr(r, 4);
        // Tags are padded with blanks to four characters; they are stored here without the
        // padding.
        while (tag.back() == ' ')
            tag.pop_back();
        t[tag] = static_cast<size_t>(u(r + 8)) << 24 | u(r + 9) << 16 | u(r + 10) << 8 | u(r + 11);
    }
    return t;
}
// Writes the value big-endian from its last byte back: 700 in two bytes becomes 02 BC. The file
// keeps its length, so offsets read before stay valid.
void put(std::string& file, size_t at, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        file[at + static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
}

TEST(TrueType, StyleAndAngleGiveTheBaseNameAndDescriptor) {
    REQUIRE_FONT(kDejaVu + "DejaVuSans.ttf");
    const std::string original = readFile(kDejaVu + "DejaVuSans.ttf");
    struct Case {
        unsigned weight;
        int32_t angle; // 16.16
        const char* suffix;
        const char* flags;
        const char* stemV;
        const char* italicAngle;
    };
    // 500 and 501 sit on both sides of the limit for bold. In 16.16 form half a degree is 0x8000,
    // so the third angle is -12 + 0.5 = -11.5.
    const Case cases[] = {
        {400, 0, "", "32", "70", "0"},
        {700, -12 * 65536, ",BoldItalic", "96", "120", "-12"},
        {500, -12 * 65536 + 0x8000, ",Italic", "96", "70", "-11.5"},
        {501, 0, ",Bold", "32", "120", "0"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        std::string font = original;
        auto t = tableOffsets(font);
        // The weight class is 4 bytes into OS/2 and the italic angle 4 bytes into post. The
        // tables' checksums are not recomputed, so the reader has to accept a mismatch.
        put(font, t["OS/2"] + 4, c.weight, 2);
        put(font, t["post"] + 4, static_cast<uint32_t>(c.angle), 4);
        writeFile(dir / "f.ttf", font);
        PageWriter page;
        // The style goes into the BaseFont but not into the returned name, which is the same in
        // all four cases. The font is written although no text uses it.
        EXPECT_EQ(page.writer.AddFont((dir / "f.ttf").string(), "", false, 0), "DejaVuSans");
        std::string pdf = page.finish();
        // The blank at the end makes the empty suffix a real check: a style added by mistake would
        // not match.
        EXPECT_NE(pdf.find("/BaseFont /DejaVuSans" + std::string(c.suffix) + " "),
                  std::string::npos)
            << c.suffix;
        EXPECT_EQ(entry(pdf, "Flags"), c.flags);
        EXPECT_EQ(entry(pdf, "StemV"), c.stemV);
        EXPECT_EQ(entry(pdf, "ItalicAngle"), c.italicAngle);
        EXPECT_EQ(pdf.find("/FontFile2"), std::string::npos);
        expectCleanPdf(page.path());
    }
}

TEST(TrueType, ASymbolFontKeepsItsOwnCodes) {
    REQUIRE_FONT(kDejaVu + "DejaVuSans.ttf");
    // DejaVu Sans with its Windows map and names relabelled as the symbol encoding: its
    // characters then stand at their single-byte codes, not at F020 to F0FF.
    std::string font = readFile(kDejaVu + "DejaVuSans.ttf");
    auto t = tableOffsets(font);
    // Reads from the copy being changed, so it sees what put() has written.
    auto u16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(font[at]) << 8 |
                                     static_cast<unsigned char>(font[at + 1]));
    };
    // The cmap table has its count at byte 2 and 8-byte records from byte 4, each starting with
    // platform and encoding. The Windows pair 3, 1 becomes 3, 0.
    for (unsigned i = 0, n = u16(t["cmap"] + 2); i < n; ++i) {
        size_t r = t["cmap"] + 4 + 8 * i;
        if (u16(r) == 3 && u16(r + 2) == 1)
            put(font, r + 2, 0, 2);
    }
    // The name table is laid out likewise, with 12-byte records from byte 6. It is relabelled too,
    // so that names and map agree on the encoding.
    for (unsigned i = 0, n = u16(t["name"] + 2); i < n; ++i) {
        size_t r = t["name"] + 6 + 12 * i;
        if (u16(r) == 3 && u16(r + 2) == 1)
            put(font, r + 2, 0, 2);
    }
    const TrueTypeMetrics text = TrueTypeFont::read(readFile(kDejaVu + "DejaVuSans.ttf"));
    const TrueTypeMetrics symbol = TrueTypeFont::read(font);
    EXPECT_TRUE(symbol.symbolic);
    EXPECT_EQ(symbol.fullName, "DejaVuSans");
    // Equal widths show that the letters are found at their plain codes; a lookup at F041 for "A"
    // would miss.
    EXPECT_EQ(symbol.widths['A'], text.widths['A']);
    EXPECT_EQ(symbol.widths['i'], text.widths['i']);
    ScratchDir dir;
    writeFile(dir / "symbol.ttf", font);
    PageWriter page;
    EXPECT_EQ(page.writer.AddFont((dir / "symbol.ttf").string(), "Sym", true, 0), "Sym");
    page.writer.SetFont("Sym", 12);
    page.writer.DrawText(10, 50, "Ai");
    std::string pdf = page.finish();
    // 4 marks a symbolic font and takes the place of 32. No encoding is written, since the codes
    // are to go through the font's own map.
    EXPECT_EQ(entry(pdf, "Flags"), "4");
    EXPECT_EQ(pdf.find("/Encoding"), std::string::npos);
    expectCleanPdf(page.path());
}

TEST(TrueType, TheDescriptorHoldsTheScaledMetrics) {
    REQUIRE_FONT(kDejaVu + "DejaVuSans.ttf");
    // DejaVu Sans: 2048 units per em, Windows ascent 1901 and descent 483 (fontTools).
    TrueTypeMetrics m = TrueTypeFont::read(readFile(kDejaVu + "DejaVuSans.ttf"));
    EXPECT_EQ(m.fullName, "DejaVuSans");
    // 1901 * 1000 / 2048 is 928.2 and 483 * 1000 / 2048 is 235.8, each rounded to the nearest
    // whole number. The descent is a positive distance in the font but negative in the descriptor.
    EXPECT_EQ(m.ascent, 928);                 // 928.2
    EXPECT_EQ(m.descent, -236);               // 235.8
    EXPECT_EQ(m.widths['A'], 684);            // 1401 units
    EXPECT_EQ(m.widths[0x80], m.widths['0']); // the euro sign, a figure's width in this font
    std::string d = m.descriptor();
    EXPECT_EQ(d.find("/Flags 32 /FontBBox ["), 0u) << d;
    // The cap height repeats the ascent, and the x-height is half of it: 928 / 2 = 464.
    EXPECT_NE(d.find(" /CapHeight 928 /XHeight 464 /Ascent 928 /Descent -236 /MaxWidth "),
              std::string::npos)
        << d;
}

TEST(TrueType, SelectionByAliasAndEncoding) {
    REQUIRE_FONT(kDejaVu + "DejaVuSansMono.ttf");
    PageWriter page;
    EXPECT_EQ(page.writer.AddFont(kDejaVu + "DejaVuSansMono.ttf", "Code Font", false, 1),
              "Code Font");
    // Under encoding 1 it is found whatever the style; under encoding 0 it is not.
    page.writer.SetFont("Code Font", 10, 3, 1);
    // Narrow and wide letters measure the same only in a fixed-pitch face, so this shows which
    // font was picked without looking at the PDF.
    EXPECT_EQ(page.writer.TextLength("iiii"), page.writer.TextLength("MMMM"));
    page.writer.SetFont("CodeFont", 10, 0, 0);
    // The lookup under encoding 0 ends in a face with differing widths, so the alias alone does
    // not select the font.
    EXPECT_NE(page.writer.TextLength("iiii"), page.writer.TextLength("MMMM"));
    std::string pdf = page.finish();
    // The resource name drops the blank of the alias and ends in MAC for encoding 1.
    EXPECT_NE(pdf.find("/CodeFontMAC "), std::string::npos);
    EXPECT_NE(pdf.find("/BaseEncoding /MacRomanEncoding"), std::string::npos);
    expectCleanPdf(page.path());
}

TEST(TrueType, UnusableFilesRegisterNothing) {
    ScratchDir dir;
    writeFile(dir / "empty.ttf", "");
    writeFile(dir / "text.ttf", "this is not a font at all, but it is long enough to be read");
    // OTTO marks an OpenType font with CFF outlines, which is not TrueType; the zeros make the
    // file long enough for its header to be read.
    writeFile(dir / "otto.ttf", std::string("OTTO") + std::string(100, '\0'));
    for (const char* name : {"missing.ttf", "empty.ttf", "text.ttf", "otto.ttf"}) {
        PageWriter page;
        std::string path = (dir / name).string();
        EXPECT_EQ(page.writer.AddFont(path, "X", true, 0), "") << name;
        EXPECT_EQ(page.writer.ErrSource(), "PdfWriter.AddFont");
        // A file that does not exist gives 53. One that exists but cannot be used gives 321,
        // whatever is wrong with it.
        EXPECT_EQ(page.writer.ErrNumber(), std::string(name) == "missing.ttf" ? 53 : 321);
        // The description ends in " - " and the path: the 3 is for the separator.
        EXPECT_EQ(page.writer.ErrDescription().substr(page.writer.ErrDescription().size() -
                                                      path.size() - 3),
                  " - " + path);
        // After the refusal the page must still finish as a valid PDF with no trace of the font.
        std::string pdf = page.finish();
        EXPECT_EQ(pdf.find("/TrueType"), std::string::npos);
        expectCleanPdf(page.path());
    }
    // Without a document there is nowhere to put the font.
    PdfWriter loose;
    REQUIRE_FONT(kDejaVu + "DejaVuSans.ttf");
    // The font file itself is good, so the empty name and the error come from the lack of a
    // document.
    EXPECT_EQ(loose.AddFont(kDejaVu + "DejaVuSans.ttf"), "");
    EXPECT_NE(loose.ErrNumber(), 0);
}

TEST(TrueType, CutAndGarbledFontsAreRefusedOrRead) {
    REQUIRE_FONT(kDejaVu + "DejaVuSansMono.ttf");
    const std::string font = readFile(kDejaVu + "DejaVuSansMono.ttf");
    const TrueTypeMetrics whole = TrueTypeFont::read(font);
    // Every length up to the table directory's end and beyond it in steps: each cut file is
    // refused, or read (when the cut falls after the tables the reader needs).
    size_t refused = 0, cuts = 0;
    // Up to 600 each length is tried, starting with the empty file, and then every 509th. As 509
    // is odd, the later cuts do not keep to the 4-byte boundaries of the tables.
    for (size_t n = 0; n < font.size(); n += n < 600 ? 1 : 509) {
        ++cuts;
        try {
            TrueTypeMetrics m = TrueTypeFont::read(std::string_view(font).substr(0, n));
            // A cut file that is accepted must give the full widths; a partly read table would
            // show here.
            EXPECT_EQ(m.widths, whole.widths) << n;
        } catch (const FontError&) {
            ++refused;
        }
    }
    // More than half the cuts must be refused, or a reader that accepts anything would pass.
    EXPECT_GT(refused, cuts / 2);
    // Bytes changed at random places: read or refused, never a crash.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string garbled = font;
        for (int k = 0; k < 8; ++k) {
            // Odd rounds aim at the first 2048 bytes, which hold the table directory, and even
            // ones at the whole file. FontError is the one exception allowed: another type would
            // leave the test and fail it.
            size_t at = random() % (i % 2 ? 2048 : garbled.size());
            garbled[at] = static_cast<char>(random());
        }
        try {
            TrueTypeFont::read(garbled);
        } catch (const FontError&) {
        }
    }
    // Through AddFont: a cut file records the error and writes no font.
    ScratchDir dir;
    // A third of the file is refused with the same 321 as a file that is no font.
    writeFile(dir / "cut.ttf", font.substr(0, font.size() / 3));
    PageWriter page;
    EXPECT_EQ(page.writer.AddFont((dir / "cut.ttf").string(), "", true, 0), "");
    EXPECT_EQ(page.writer.ErrNumber(), 321);
    EXPECT_EQ(page.finish().find("/FontDescriptor"), std::string::npos);
    expectCleanPdf(page.path());
}

TEST(TrueType, ReadTrueTypeValueReadsBigEndian) {
    const std::string b("\x80\x01\xFF\xFE", 4);
    // The same two bytes are 32769 unsigned and -32767 signed; the last argument chooses between
    // them.
    EXPECT_EQ(TrueTypeFont::ReadTrueTypeValue(b, 0, 2, true), 0x8001);
    EXPECT_EQ(TrueTypeFont::ReadTrueTypeValue(b, 0, 2, false), 0x8001 - 65536);
    EXPECT_EQ(TrueTypeFont::ReadTrueTypeValue(b, 2, 2, false), -2);
    EXPECT_EQ(TrueTypeFont::ReadTrueTypeValue(b, 0, 4, false), static_cast<int32_t>(0x8001FFFEu));
    // A length of 3 is not read at all and gives 0 instead of an exception.
    EXPECT_EQ(TrueTypeFont::ReadTrueTypeValue(b, 0, 3, false), 0);
    // Both reads would end at byte 5 of a 4-byte string. Going past the end throws, even by one
    // byte.
    EXPECT_THROW(TrueTypeFont::ReadTrueTypeValue(b, 3, 2, true), FontError);
    EXPECT_THROW(TrueTypeFont::ReadTrueTypeValue(b, 1, 4, true), FontError);
}

} // namespace
} // namespace vantrel::test

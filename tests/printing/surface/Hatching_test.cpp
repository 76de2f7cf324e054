// Symbols on the page: a swatch of every kind of layer from fixture symbol and pattern files,
// checked in the written PDF (qpdf, mutool) and in poppler's render, box by box.
#include "printing/PrintSymbols.h"
#include "printing/surface/SurfaceTest.h"

#include "core/Strings.h"
#include "symbols/HatchType.h"

#include <QColor>

#include <functional>
#include <map>
#include <regex>

namespace vantrel {
namespace {

using test::expectCleanPdf;

// Writes small symbol and pattern files, draws each symbol into its own box through hatchLayer and
// compares the result with shapes known beforehand. SetUp puts the files on disk before a test
// draws. kSwatches ties symbols to places on the page: drawSwatches walks it to draw, and the
// render test walks it again to find the same boxes, so its order matters to both. drawSwatches
// also ends the document, so a test can call it once. Two further tests call the printer directly,
// for how long file content is kept and how pattern names are written.
std::string entry(const std::string& id, const std::vector<std::string>& types,
                  const std::vector<std::string>& colors = {}) {
    std::string s = "<material><id>" + id + "</id>";
    for (size_t k = 0; k < types.size(); ++k)
        s += "<hatch><type>" + types[k] + "</type><location>whole</location><color>" +
             (k < colors.size() ? colors[k] : std::string("0")) + "</color></hatch>";
    return s + "</material>";
}

// Points are fractions of a tile, with y counted upward: the line of big, at 0.75 of a 2 inch
// tile, lies 1.5 inches above the tile's foot. The materials also use nosuch and odd(1), which
// have no definition here.
const std::string kPatterns =
    "<hatchpatterns thin=\"0.5 pt\" thick=\"2 pt\">"
    "<stripes defaultwidth=\"thick\"><line>0,0.5&#13;&#10;1,0.5</line></stripes>"
    "<dots defaultsize=\"0.25\" pointsize=\"0.03\"><point>0.5,0.5</point></dots>"
    "<slant defaultsize=\"0.5\" rotate=\"45\"><line width=\"thick\">0,0&#13;&#10;2,0</line></slant>"
    "<box defaultfill=\"TRUE\"><shape>0,0&#13;&#10;0.5,0&#13;&#10;0.5,0.5&#13;&#10;0,0.5</shape>"
    "</box>"
    "<big defaultsize=\"2\" defaultwidth=\"thick\"><line>0,0.75&#13;&#10;1,0.75</line></big>"
    "<grid defaultsize=\"0.125\" defaultwidth=\"thin\"><line>0,0.5&#13;&#10;1,0.5</line></grid>"
    // a later pattern of a name already defined is not the one written
    "<stripes defaultwidth=\"thick\"><line>0.5,0&#13;&#10;0.5,1</line></stripes>"
    "</hatchpatterns>";

// SM, ML, clay and sand have no swatch of their own. They are the parts that the combined names
// SM-ML and clayey sand are drawn from, and their shapes differ so that each part can be
// recognised in the render.
std::string fixtureMaterials() {
    return "<materials>" + entry("solid", {"solid"}) + entry("ll", {"lowerleft"}) +
           entry("lr", {"lowerright"}) + entry("ul", {"upperleft"}) + entry("ur", {"upperright"}) +
           entry("lrt", {"leftrighttriangles"}) + entry("tbt", {"topbottomtriangles"}) +
           entry("lh", {"lefthalf"}) + entry("rh", {"righthalf"}) +
           entry("mid", {"midlinevertical"}) + entry("x", {"x"}) + entry("stripes", {"stripes"}) +
           entry("dots", {"dots"}) + entry("slant", {"slant"}) + entry("box", {"box"}) +
           entry("big", {"big"}) + entry("grid", {"grid"}) + entry("SM", {"left"}) +
           entry("ML", {"lowerright"}) + entry("clay", {"upperleft"}) +
           entry("sand", {"righthalf"}) + entry("nopat", {"nosuch"}) + entry("odd", {"odd(1)"}) +
           entry("red", {"solid"}, {"255"}) + entry("blue", {"lowerleft"}, {"#0000FF"}) +
           "</materials>";
}

// Where each swatch stands: boxes of 1 by 0.75 inch, five to a row, a row every inch.
struct Swatch {
    std::string id;
    int row, column;
    double x() const { return 0.5 + column * 1.5; }
    double y() const { return 0.25 + row * 1.0; }
};

// A swatch's index is five times its row plus its column. The render test uses some indices
// directly: 9 is big, 13 and 21 are the two dots, 14 is slant.
const std::vector<Swatch> kSwatches = {
    {"solid", 0, 0}, {"ll", 0, 1},   {"lr", 0, 2},      {"ul", 0, 3},          {"ur", 0, 4},
    {"lrt", 1, 0},   {"tbt", 1, 1},  {"lh", 1, 2},      {"rh", 1, 3},          {"big", 1, 4},
    {"mid", 2, 0},   {"x", 2, 1},    {"stripes", 2, 2}, {"dots", 2, 3},        {"slant", 2, 4},
    {"box", 3, 0},   {"grid", 3, 1}, {"SM-ML", 3, 2},   {"clayey sand", 3, 3}, {"nopat", 3, 4},
    {"odd", 4, 0},   {"dots", 4, 1}, {"red", 4, 2},     {"blue", 4, 3},
};

class Hatching : public test::SurfaceTest {
protected:
    void SetUp() override {
        test::SurfaceTest::SetUp();
        // This has to come before the first hatchLayer call, after which the document no longer
        // sees a change to the files.
        files.write(fixtureMaterials(), "<samplers/>", kPatterns);
    }
    std::string drawSwatches(bool blackAndWhite) {
        printer.blackAndWhite = blackAndWhite;
        for (const Swatch& s : kSwatches) {
            // the line layers draw in the line width in force
            if (s.id == "mid" || s.id == "x")
                printer.pdf().SetLineWidth(0.02f);
            const bool found = printer.hatchLayer(
                static_cast<float>(s.x()), static_cast<float>(s.y()), static_cast<float>(s.x() + 1),
                static_cast<float>(s.y() + 0.75), s.id, 0, 0, false);
            // The combined names are drawn from their parts yet return false, since no symbol has
            // that id itself. nopat and odd return true: the symbol exists even though its pattern
            // does not.
            EXPECT_EQ(found, s.id != "SM-ML" && s.id != "clayey sand") << s.id;
        }
        return finish();
    }
    // The part of a swatch box that is dark, and a probe at a point of the box (fractions of
    // its width and height), in a 72 dpi gray render.
    struct Box {
        // Borrowed, so the image has to outlive the Box.
        const QImage* image;
        double x, y;
        // Inches times 72 give the pixel, and rows run downward. For the first swatch, at 0.5 by
        // 0.25 inch, the middle (0.5, 0.5) is pixel (72, 45).
        bool dark(double fx, double fy) const {
            return qGray(image->pixel(static_cast<int>((x + fx * 1.0) * 72),
                                      static_cast<int>((y + fy * 0.75) * 72))) < 128;
        }
        // The share of dark pixels between two fractions of the width. Two pixels are left out on
        // each side to keep blended edges from counting: the first swatch is measured over columns
        // 38 to 105 and rows 20 to 69. A range too narrow to hold a pixel gives 0 instead of
        // dividing by zero.
        double fraction(double fx1 = 0, double fx2 = 1) const {
            int n = 0, d = 0;
            for (int py = static_cast<int>(y * 72) + 2; py < static_cast<int>((y + 0.75) * 72) - 2;
                 ++py)
                for (int px = static_cast<int>((x + fx1) * 72) + 2;
                     px < static_cast<int>((x + fx2) * 72) - 2; ++px, ++n)
                    d += qGray(image->pixel(px, py)) < 128;
            return n ? double(d) / n : 0;
        }
    };
    Box box(const QImage& image, size_t k) const {
        return {&image, kSwatches[k].x(), kSwatches[k].y()};
    }

    test::PrintSymbolFiles files;
};

TEST_F(Hatching, SwatchPdfIsCleanAndDefinesEachUsedPatternOnce) {
    const std::string bytes = drawSwatches(false);
    expectCleanPdf(path);
    if (!test::needTool("mutool"))
        return;
    const std::string objects = test::runTool({"mutool", "show", path, "grep"}).out;
    std::map<std::string, int> patterns; // object number by name
    const std::regex entry("/Pattern\\s*<<([^>]*)>>");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(objects, m, entry)) << objects;
    const std::string dict = m[1];
    const std::regex ref("/([^\\s/]+)\\s+(\\d+)\\s+0\\s+R");
    for (auto it = std::sregex_iterator(dict.begin(), dict.end(), ref);
         it != std::sregex_iterator(); ++it)
        patterns[(*it)[1]]++;
    // The brackets of odd(1) become ~28 and ~29, their character codes in hex. The two undefined
    // patterns get an entry as well, while fills such as solid and lowerleft need none.
    const std::map<std::string, int> wanted = {
        {"STRIPES", 1}, {"DOTS", 1}, {"SLANT", 1},  {"BOX", 1},
        {"BIG", 1},     {"GRID", 1}, {"NOSUCH", 1}, {"ODD~281~29", 1},
    };
    EXPECT_EQ(patterns, wanted) << dict;
    // every pattern uncoloured, the tile box as large as the tile
    const std::vector<std::string> lines = Strings::SplitTbl(objects, "\n");
    int tiling = 0;
    for (const std::string& line : lines) {
        if (line.find("/PatternType 1") == std::string::npos)
            continue;
        ++tiling;
        // PaintType 2 means the tile carries no colour of its own; the colour is given where the
        // pattern is used.
        EXPECT_NE(line.find("/PaintType 2"), std::string::npos) << line;
        // Steps are in points: 0.25 inch is 18 and 2 inches are 144.
        if (line.find("/XStep 18") != std::string::npos) {
            EXPECT_NE(line.find("/BBox[0 0 18 18]"), std::string::npos) << line;
        }
        if (line.find("/XStep 144") != std::string::npos) {
            EXPECT_NE(line.find("/BBox[0 0 144 144]"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(tiling, 8);
    // The tile box checks in the loop are skipped when no line has the step, so these two make
    // sure that both were reached.
    EXPECT_NE(objects.find("/XStep 18"), std::string::npos) << "the 0.25 inch tile";
    EXPECT_NE(objects.find("/XStep 144"), std::string::npos) << "the 2 inch tile";
}

TEST_F(Hatching, EachSwatchBoxShowsItsFigure) {
    drawSwatches(false);
    if (!test::needTool("pdftoppm"))
        return;
    const QImage image = test::renderPage(path, 1, 72, true, dir.path() / "swatch");
    ASSERT_FALSE(image.isNull());
    image.save(QString::fromStdString(std::string(VANTREL_BINARY_DIR) + "/print_swatch.png"));
    // probes: points that must be dark and points that must stay light
    struct Probe {
        const char* id;
        std::vector<std::pair<double, double>> dark, light;
    };
    // Points are fractions across and down. SM-ML must show the left half of SM and the lower
    // right triangle of ML, and stay light at the top right, which neither covers. Swatches
    // without an entry, such as grid, are judged only by the checks after the loop.
    const std::map<std::string, Probe> probes = {
        {"solid", {"solid", {{0.5, 0.5}, {0.05, 0.05}, {0.95, 0.95}}, {}}},
        {"ll", {"ll", {{0.2, 0.8}}, {{0.8, 0.2}}}},
        {"lr", {"lr", {{0.8, 0.8}}, {{0.2, 0.2}}}},
        {"ul", {"ul", {{0.2, 0.2}}, {{0.8, 0.8}}}},
        {"ur", {"ur", {{0.8, 0.2}}, {{0.2, 0.8}}}},
        {"lrt", {"lrt", {{0.1, 0.5}, {0.9, 0.5}}, {{0.5, 0.1}, {0.5, 0.9}}}},
        {"tbt", {"tbt", {{0.5, 0.1}, {0.5, 0.9}}, {{0.1, 0.5}, {0.9, 0.5}}}},
        {"mid", {"mid", {{0.5, 0.5}}, {{0.25, 0.5}, {0.75, 0.5}}}},
        {"x", {"x", {{0.5, 0.5}}, {{0.5, 0.15}, {0.15, 0.5}}}},
        {"box", {"box", {{0.75, 0.67}}, {{0.25, 0.67}, {0.75, 0.2}}}},
        {"SM-ML", {"SM-ML", {{0.25, 0.25}, {0.25, 0.75}, {0.85, 0.85}}, {{0.75, 0.2}}}},
        {"clayey sand", {"clayey sand", {{0.1, 0.1}, {0.9, 0.9}, {0.9, 0.1}}, {{0.35, 0.85}}}},
        {"red", {"red", {{0.5, 0.5}}, {}}},
        {"blue", {"blue", {{0.2, 0.8}}, {{0.8, 0.2}}}},
    };
    for (size_t k = 0; k < kSwatches.size(); ++k) {
        const Swatch& s = kSwatches[k];
        SCOPED_TRACE(s.id);
        const Box b = box(image, k);
        if (auto it = probes.find(s.id); it != probes.end()) {
            for (const auto& [fx, fy] : it->second.dark)
                EXPECT_TRUE(b.dark(fx, fy)) << fx << "," << fy;
            for (const auto& [fx, fy] : it->second.light)
                EXPECT_FALSE(b.dark(fx, fy)) << fx << "," << fy;
        }
    }
    // Measures the first swatch with the id; an id missing from the table gives -1, which no box
    // can give.
    const auto fraction = [&](const char* id, double x1 = 0, double x2 = 1) {
        for (size_t k = 0; k < kSwatches.size(); ++k)
            if (kSwatches[k].id == id)
                return box(image, k).fraction(x1, x2);
        return -1.0;
    };
    EXPECT_GT(fraction("solid"), 0.97);
    // Each of these figures covers half its box, the last two as a pair of triangles. The
    // tolerance takes in pixels cut by the slanted edges.
    for (const char* half : {"ll", "lr", "ul", "ur", "lrt", "tbt"})
        EXPECT_NEAR(fraction(half), 0.5, 0.06) << half;
    // a left half is dark only on the left
    EXPECT_GT(fraction("lh", 0, 0.5), 0.95);
    EXPECT_LT(fraction("lh", 0.5, 1), 0.02);
    EXPECT_LT(fraction("rh", 0, 0.5), 0.02);
    EXPECT_GT(fraction("rh", 0.5, 1), 0.95);
    // The line is 0.02 inch wide, about 1.4 of the 72 pixels across the box.
    EXPECT_LT(fraction("mid"), 0.1);
    EXPECT_EQ(fraction("nopat"), 0) << "an undefined pattern shows nothing";
    EXPECT_EQ(fraction("odd"), 0);
    EXPECT_GT(fraction("stripes"), 0.0);
    // The grid tile is 9 pixels high at 72 dpi, so one dark row per tile comes to about 0.11.
    EXPECT_GT(fraction("grid"), 0.1);

    // the 0.25 inch dots: four across and three down in each box, the same in both boxes
    for (size_t k : {13u, 21u}) {
        const Box b = box(image, k);
        // Both boxes start on multiples of 0.25 inch, so the dot centres lie 0.125 inch in from
        // the top and left. The scans follow that row and that column and count steps from light
        // to dark, so a dot wider than one pixel counts once.
        int across = 0, down = 0;
        for (int i = 0; i < 72; ++i)
            across += b.dark((i + 0.5) / 72, 0.125 / 0.75) && !b.dark((i - 0.5) / 72, 0.125 / 0.75);
        for (int i = 0; i < 54; ++i)
            down += b.dark(0.125, (i + 0.5) / 54) && !b.dark(0.125, (i - 0.5) / 54);
        EXPECT_EQ(across, 4) << k;
        EXPECT_EQ(down, 3) << k;
    }
    // the 2 inch tile: its line, 1.5 inch from the top of the page (0.5 inch of its tile down),
    // shows: a tile box of one inch would have cut it off
    {
        const Box b = box(image, 9);
        // The box starts at 1.25 inches, so the line is at (1.5 - 1.25) / 0.75 = 0.33 of its
        // height.
        EXPECT_TRUE(b.dark(0.5, (1.5 - b.y) / 0.75));
        EXPECT_FALSE(b.dark(0.5, 0.1));
    }
    // turned 45 degrees: the lines run up to the right
    {
        const Box b = box(image, 14);
        // For each dark pixel, looks 4 pixels right and up, then 4 right and down. Along a rising
        // line the first is dark and the second mostly light. The margin of 8 keeps both probes
        // inside the box.
        int rising = 0, falling = 0;
        for (int py = 8; py < 46; ++py)
            for (int px = 8; px < 64; ++px) {
                const double fx = px / 72.0, fy = py / 54.0;
                if (!b.dark(fx, fy))
                    continue;
                rising += b.dark(fx + 4 / 72.0, fy - 4 / 54.0);
                falling += b.dark(fx + 4 / 72.0, fy + 4 / 54.0);
            }
        // With max the bound is at least 5, so a box with no dark pixels fails too.
        EXPECT_GT(rising, 5 * std::max(falling, 1)) << rising << " " << falling;
    }
}

TEST_F(Hatching, BlackAndWhiteHasNoColouredPixel) {
    drawSwatches(true);
    expectCleanPdf(path);
    if (!test::needTool("pdftoppm"))
        return;
    const QImage image = test::renderPage(path, 1, 50, false, dir.path() / "bw");
    ASSERT_FALSE(image.isNull());
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The spread between the strongest and weakest channel is 0 for gray; up to 8 is let
            // pass. The comparison yields 0 or 1, and that is what is added.
            coloured += std::max({c.red(), c.green(), c.blue()}) -
                            std::min({c.red(), c.green(), c.blue()}) >
                        8;
        }
    // An empty page would pass this, so the check after it wants ink: pixel (200, 230) is 4.0 by
    // 4.6 inches, inside the red swatch.
    EXPECT_EQ(coloured, 0);
    // the same swatches in colour do have colour
    EXPECT_EQ(qGray(image.pixel(static_cast<int>(3.5 * 50 + 25), static_cast<int>(4.6 * 50))), 0)
        << "red is black in black and white";
}

TEST_F(Hatching, SymbolFilesAreReadOncePerDocument) {
    EXPECT_TRUE(printer.hatchLayer(1, 1, 2, 2, "solid", 0, 0, false));
    // a change on disk during the document is not seen by it
    files.write("<materials>" + entry("other", {"solid"}) + "</materials>", "<samplers/>",
                kPatterns);
    // solid is gone from the file but still known, and other is in the file but unknown, so both
    // answers come from what was read earlier.
    EXPECT_TRUE(printer.hatchLayer(1, 1, 2, 2, "solid", 0, 0, false));
    EXPECT_FALSE(printer.isSymbolDefined("other", false));
    finish();
    // the next document reads the file as it now is
    clsPrinterObject next;
    next.initPDF((dir.path() / "next.pdf").string());
    next.pdf().BeginPage(0);
    EXPECT_FALSE(next.hatchLayer(1, 1, 2, 2, "solid", 0, 0, false));
    // The file spells it in lower case, so ids are matched without regard to case.
    EXPECT_TRUE(next.isSymbolDefined("OTHER", false));
    next.endDocument();
    // without a symbol file nothing is defined and nothing is drawn
    std::filesystem::remove(modVantrel::materialsFile);
    clsPrinterObject none;
    none.initPDF((dir.path() / "none.pdf").string());
    none.pdf().BeginPage(0);
    EXPECT_FALSE(none.isSymbolDefined("other", false));
    EXPECT_FALSE(none.hatchLayer(1, 1, 2, 2, "other", 0, 0, false));
    // none is accepted with no file present, so it does not depend on one.
    EXPECT_TRUE(none.hatchLayer(1, 1, 2, 2, "none", 0, 0, false));
    none.endDocument();
}

TEST_F(Hatching, PatternNamesAreValidPdfNamesAndKeyedAsTheWriterKeysThem) {
    EXPECT_EQ(clsPrinterObject::stencilName("sand_pg"), "sand_pg");
    // The tilde starts an escape of two hex digits, so it must be escaped itself, or a name
    // holding ~20 would look like one holding a blank.
    EXPECT_EQ(clsPrinterObject::stencilName("a b/c#~"), "a~20b~2Fc~23~7E");
    printer.hatch(1, 1, 2, 2, symbols::HatchCode::Pattern, "black", "Stripes");
    printer.hatch(1, 1, 2, 2, symbols::HatchCode::Pattern, "black", "stripes");
    printer.hatch(1, 1, 2, 2, symbols::HatchCode::Pattern, "black", "two words");
    // The first entry is empty, so used patterns start at index 1. stripes shares the entry of
    // Stripes, which keeps the spelling used first.
    EXPECT_EQ(printer.stencilNames, (std::vector<std::string>{"", "Stripes", "two~20words"}));
    finish();
    expectCleanPdf(path);
}

} // namespace
} // namespace vantrel

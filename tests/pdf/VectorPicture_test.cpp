// EPS, AI and WMF pictures: the translation of their lines and records into content, the
// placement mapping, the files refused, and the drawing as pdftoppm shows it.
#include "PdfRaster.h"
#include "PdfTestWriter.h"
#include "pdf/EpsReader.h"
#include "pdf/WmfPlayer.h"

#include <cstdint>

namespace vantrel::test {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

constexpr const char* kEpsHeader = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n";

// The body lines of a file placed at (0, 0), 100 by 50 points, without the frame lines.
std::string epsBody(const std::string& body) {
    VectorDrawing d =
        EpsReader::translate(std::string(kEpsHeader) + "%%EndProlog\n" + body, {0, 0, 100, 50, 1});
    EXPECT_EQ(d.error, "");
    if (d.lines.size() < 4)
        return "?";
    EXPECT_EQ(d.lines.back(), "Q");
    return joined({d.lines.begin() + 3, d.lines.end() - 1});
}

TEST(EpsReader, TranslatesTheOperatorLinesByTheTable) {
    struct Case {
        const char* body;
        const char* written;
    };
    const Case cases[] = {
        {"1 2 m\n3 4 L\n5 6 7 8 9 10 C\nS\n", "1 2 m\n3 4 l\n5 6 7 8 9 10 c\nS\n"},
        {"0.1 0.2 0.3 Xa\n0 0 m\n1 1 l\nf\n", "0.1 0.2 0.3 rg\n0 0 m\n1 1 l\nf*\n"},
        {"0 0 m\n1 1 l\nB\n0 0 m\n1 0 1 1 v\nb\n", "0 0 m\n1 1 l\nB*\n0 0 m\n1 0 1 1 v\nb*\n"},
        // A filled path is not stroked again; a new path is.
        {"0 0 m\n1 1 l\nf\nS\n0.5 G\nS\n2 2 m\n3 3 l\nS\n",
         "0 0 m\n1 1 l\nf*\n0.5 G\n2 2 m\n3 3 l\nS\n"},
        // Painting with no path writes nothing.
        {"F\ns\n1 g\nf\n", "1 g\n"},
        {"0 0 0 1 k\n1 J\n0 j\n2 w\n4 M\n[3 1] 0 d\n[] 0 d\n",
         "0 0 0 1 k\n1 J\n0 j\n2 w\n4 M\n[3 1] 0 d\n[] 0 d\n"},
        {"0 0 m\n1 1 2 2 Y\nN\n", "0 0 m\n1 1 2 2 y\nn\n"},
        // Lines the table does not know, or whose operands are not numbers, write nothing.
        {"(text) 1 m\n/name 1 l\n1 2 3 m\nx 1 m\n1 dup m\n{ 1 2 m } bind\n0 0 m\n1 2 XR\n"
         "1 1 Xb\n1 2 3 4 Q\n[1 a] 0 d\n  \n%comment\n7 8 l\n",
         "0 0 m\n7 8 l\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(epsBody(c.body), c.written) << c.body;
}

TEST(EpsReader, RefusesLinesWithNumbersBeyondWhatPdfReadersTake) {
    // Integers up to 32 bits and reals up to single precision are copied; a line holding any
    // larger one is passed over like a line of no number at all.
    const std::string kept = "2147483647 -2147483647 m\n"
                             "340000000000000000000000000000000000000.0 0.5 l\n";
    EXPECT_EQ(epsBody(kept), kept);
    for (const char* refused :
         {"2147483648 0 m\n", "-2147483648 0 m\n", "99999999999999999999 0 m\n",
          "1000000000000000000000000000000000000000.0 0 m\n", "0 0 m\n1 99999999999 4 5 6 7 c\n",
          "99999999999 w\n", "0.5 0.5 99999999999 Xa\n", "[99999999999] 0 d\n",
          "[1] 99999999999 d\n"}) {
        const std::string body = epsBody(refused);
        EXPECT_EQ(body.find("99999999999"), std::string::npos) << refused;
        EXPECT_EQ(body.find("2147483648"), std::string::npos) << refused;
        EXPECT_EQ(body.find("000000000000000000000000000000000000000."), std::string::npos)
            << refused;
    }
    // A bounding box whose mapping would need such a number is no box to place by.
    VectorDrawing d = EpsReader::translate("%%BoundingBox: 0 0 0.000000001 1\n", {0, 0, 1, 1, 72});
    EXPECT_NE(d.error, "");
    EXPECT_TRUE(d.lines.empty());
}

TEST(EpsReader, LineEndsHeaderAndTrailerBoundTheDrawing) {
    // Lines before the bounding box and the end of the setup are the header.
    const std::string lf = "%!PS-Adobe-3.0 EPSF-3.0\n9 9 m\n%%BoundingBox: 0 0 100 50\n"
                           "/p { pop } def\n%%EndSetup\n1 2 m\n3 4 l\nS\n"
                           "%%PageTrailer\n5 6 m\n";
    std::string crlf, cr;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    VectorPlacement place{0, 0, 100, 50, 1};
    VectorDrawing d = EpsReader::translate(lf, place);
    EXPECT_EQ(joined(d.lines), "q\n1 0 0 1 0 0 cm\n1 0 0 -1 0 50 cm\n1 2 m\n3 4 l\nS\nQ\n");
    EXPECT_EQ(d.lines, EpsReader::translate(crlf, place).lines);
    EXPECT_EQ(d.lines, EpsReader::translate(cr, place).lines);
    // Without a trailer the drawing runs to the end of the file, or to showpage.
    EXPECT_EQ(joined(EpsReader::translate(std::string(kEpsHeader) + "1 2 m\n3 4 l\n", place).lines),
              "q\n1 0 0 1 0 0 cm\n1 0 0 -1 0 50 cm\n1 2 m\n3 4 l\nQ\n");
    EXPECT_EQ(epsBody("1 2 m\nshowpage\n3 4 l\n"), "1 2 m\n");
}

TEST(EpsReader, MapsTheBoxOntoThePlacement) {
    // Two inches wide, the height derived: 1 inch, both scales 1.44.
    VectorDrawing d = EpsReader::translate(kEpsHeader, {1, 0.5f, 2, 0, 72});
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_EQ(d.lines[1], "1.44 0 0 1.44 72 36 cm");
    EXPECT_EQ(d.lines[2], "1 0 0 -1 0 50 cm");
    // No size given: 20/72 of the box's points.
    d = EpsReader::translate("%%BoundingBox: 10 20 82 92\n", {0, 0, 0, 0, 72});
    EXPECT_EQ(d.lines[1], "0.278 0 0 0.278 0 0 cm");
    EXPECT_EQ(d.lines[2], "1 0 0 -1 -10 92 cm");
    // The values of a box deferred to the trailer.
    d = EpsReader::translate("%%BoundingBox: (atend)\n1 1 m\n%%Trailer\n%%BoundingBox: 0 0 10 "
                             "10\n",
                             {0, 0, 10, 0, 1});
    EXPECT_EQ(joined(d.lines), "q\n1 0 0 1 0 0 cm\n1 0 0 -1 0 10 cm\n1 1 m\nQ\n");
}

TEST(EpsReader, RefusesAFileThatCannotBePlaced) {
    for (const char* file : {"%!PS\n%%EndProlog\n1 1 m\n2 2 l\nS\n", "%%BoundingBox: 0 0 0 50\n",
                             "%%BoundingBox: 0 0 100\n", "%%BoundingBox: 10 10 5 50\n",
                             "%%BoundingBox: 0 0 1e3 50\n", ""}) {
        VectorDrawing d = EpsReader::translate(file, {0, 0, 1, 1, 72});
        EXPECT_NE(d.error, "") << file;
        EXPECT_TRUE(d.lines.empty()) << file;
    }
}

// A metafile built record by record.
class Wmf {
public:
    Wmf& record(unsigned function, std::vector<int> params) {
        put32(static_cast<uint32_t>(3 + params.size()));
        put16(function);
        for (int p : params)
            put16(static_cast<unsigned>(p));
        return *this;
    }
    Wmf& raw(const std::string& bytes) {
        body_ += bytes;
        return *this;
    }
    // The file with the plain 18-byte header, or the placeable one in front of it.
    std::string file(bool placeable = false) const {
        std::string header = std::string("\x01\x00\x09\x00\x00\x03", 6) + std::string(12, '\0');
        if (placeable)
            header = std::string("\xD7\xCD\xC6\x9A", 4) + std::string(18, '\x11') + header;
        return header + body_ + std::string("\x03\x00\x00\x00\x00\x00", 6);
    }
    std::string body_;

private:
    void put16(unsigned v) {
        body_ += static_cast<char>(v & 0xFF);
        body_ += static_cast<char>(v >> 8 & 0xFF);
    }
    void put32(uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    }
};

enum : unsigned {
    kFillMode = 0x106,
    kSelect = 0x12D,
    kDelete = 0x1F0,
    kPen = 0x2FA,
    kBrush = 0x2FC,
    kFont = 0x2FB,
    kPolyline = 0x325,
    kPolygon = 0x324,
    kPolyPolygon = 0x538,
    kOrg = 0x20B,
    kExt = 0x20C,
};

// A pen of a style, width and colour; a brush of a style and colour (bytes as words).
std::vector<int> pen(int style, int width, int r, int g, int b) {
    return {style, width, 0, r | g << 8, b};
}
std::vector<int> brush(int style, int r, int g, int b) {
    return {style, r | g << 8, b, 0};
}

std::string played(const Wmf& w, VectorPlacement place = {0, 0, 0, 0, 1}) {
    VectorDrawing d = WmfPlayer::play(w.file(), place);
    EXPECT_EQ(d.error, "");
    return joined(d.lines);
}

TEST(WmfPlayer, MapsTheWindowOntoThePlacement) {
    Wmf w;
    w.record(kOrg, {0, 0}).record(kExt, {720, 1440}).record(kPolyline, {2, 0, 0, 1440, 720});
    EXPECT_EQ(played(w, {1, 1, 2, 0, 72}),
              "q\n0.1 0 0 0.1 72 72 cm\n1 0 0 1 0 0 cm\n1440 720 m\n0 0 l\nS\nQ\n");
    // No size given: 20/72 of the extent, that is 0.278 points per unit.
    EXPECT_EQ(played(w, {0, 0, 0, 0, 72}),
              "q\n0.278 0 0 0.278 0 0 cm\n1 0 0 1 0 0 cm\n1440 720 m\n0 0 l\nS\nQ\n");
    // The origin moves the drawing; window records after the first drawing are passed over.
    Wmf moved;
    moved.record(kOrg, {-5, 10}).record(kExt, {100, 200}).record(kPolyline, {1, 3, 4});
    moved.record(kOrg, {0, 0}).record(kExt, {1, 1}).record(kPolyline, {1, 5, 6});
    EXPECT_EQ(played(moved, {0, 0, 400, 0, 1}),
              "q\n2 0 0 2 0 0 cm\n1 0 0 1 -10 5 cm\n3 4 m\nS\n5 6 m\nS\nQ\n");
    // A placeable header in front changes nothing.
    EXPECT_EQ(WmfPlayer::play(w.file(true), {1, 1, 2, 0, 72}).lines,
              WmfPlayer::play(w.file(false), {1, 1, 2, 0, 72}).lines);
}

TEST(WmfPlayer, PensBrushesAndTheObjectTable) {
    Wmf w;
    w.record(kPen, pen(1, 20, 255, 0, 0));   // object 0
    w.record(kBrush, brush(0, 0, 0, 255));   // object 1
    w.record(kFont, std::vector<int>(9, 0)); // object 2
    w.record(kDelete, {0});
    w.record(kPen, pen(0, 40, 0, 255, 0)); // takes the freed entry: object 0 again
    w.record(kSelect, {0}).record(kSelect, {1}).record(kSelect, {2});
    w.record(kPolygon, {3, 0, 0, 10, 0, 10, 10});
    EXPECT_EQ(played(w), "q\n[ ] 0 d\n0 1 0 RG\n144 w\n0 0 1 rg\n10 10 m\n10 0 l\n0 0 l\nb\nQ\n");

    struct Case {
        std::vector<int> pen, brush;
        int fillMode;
        const char* select; // lines the selections write
        const char* paint;
    };
    const Case cases[] = {
        {pen(2, 0, 0, 0, 0), brush(1, 9, 9, 9), 0, "[0.5 0.5] 0 d\n0 0 0 RG\n0 w\n", "s"},
        {pen(3, 0, 0, 0, 0), brush(0, 255, 255, 255), 1,
         "[2 1 0.5 1] 0 d\n0 0 0 RG\n0 w\n1 1 1 rg\n", "b*"},
        {pen(5, 0, 0, 0, 0), brush(0, 0, 0, 0), 1, "0 0 0 rg\n", "f*"},
        {pen(5, 0, 0, 0, 0), brush(0, 0, 0, 0), 2, "0 0 0 rg\n", "f"},
        {pen(5, 0, 0, 0, 0), brush(1, 0, 0, 0), 1, "", "n"},
        {pen(4, 0, 0, 0, 0), brush(1, 0, 0, 0), 0, "[2 1 0.5 1 0.5 1] 0 d\n0 0 0 RG\n0 w\n", "s"},
        {pen(7, 0, 0, 0, 0), brush(1, 0, 0, 0), 0, "0 0 0 RG\n0 w\n", "s"},
    };
    for (const Case& c : cases) {
        Wmf p;
        p.record(kPen, c.pen).record(kBrush, c.brush).record(kFillMode, {c.fillMode});
        p.record(kSelect, {0}).record(kSelect, {1});
        p.record(kPolyPolygon, {2, 2, 1, 0, 0, 1, 1, 5, 5});
        EXPECT_EQ(played(p),
                  std::string("q\n") + c.select + "1 1 m\n0 0 l\n5 5 m\n" + c.paint + "\nQ\n")
            << c.paint;
    }
    // A polyline under the null pen ends its path unpainted.
    Wmf line;
    line.record(kPen, pen(5, 0, 0, 0, 0)).record(kSelect, {0}).record(kPolyline, {1, 2, 3});
    EXPECT_EQ(played(line), "q\n2 3 m\nn\nQ\n");
}

TEST(WmfPlayer, PassesOverWhatItDoesNotDraw) {
    Wmf w;
    w.record(0x41B, {0, 0, 10, 10});            // rectangle
    w.record(0x418, {0, 0, 10, 10});            // ellipse
    w.record(0x521, {2, 'h' | 'i' << 8, 0, 0}); // text
    w.record(0xF43, std::vector<int>(20, 0));   // bitmap
    w.record(0x6FF, std::vector<int>(8, 0));    // region: object 0
    w.record(kSelect, {0});                     // selects nothing drawable
    w.record(kPolygon, {0});                    // no points
    EXPECT_EQ(played(w), "q\nQ\n");
}

TEST(WmfPlayer, RefusesRecordsThatDoNotFitTheFile) {
    Wmf zero;
    zero.record(kPolyline, {1, 1, 1}).raw(std::string(6, '\0')); // a record of size 0
    Wmf past;
    past.record(kPolyline, {1, 1, 1}).raw(std::string("\xFF\x00\x00\x00\x25\x03", 6));
    Wmf points;
    points.record(kPolyline, {50, 1, 1});
    Wmf polygons;
    polygons.record(kPolyPolygon, {2, 1, 40, 0, 0});
    Wmf extent;
    extent.record(kOrg, {0, 0}).record(kExt, {0, 100}).record(kPolyline, {1, 1, 1});
    Wmf shortPen;
    shortPen.record(kPen, {0, 1});
    for (const Wmf* w : {&zero, &past, &points, &polygons, &extent, &shortPen}) {
        VectorDrawing d = WmfPlayer::play(w->file(), {0, 0, 1, 1, 72});
        EXPECT_NE(d.error, "");
        EXPECT_TRUE(d.lines.empty()) << joined(d.lines);
    }
    EXPECT_NE(WmfPlayer::play("\xD7\xCD\xC6\x9A", {}).error, "");
    EXPECT_NE(WmfPlayer::play("ab", {}).error, "");
    // An object the file never created: the record is passed over and the rest drawn.
    Wmf missing;
    missing.record(kSelect, {7}).record(kDelete, {3}).record(kPolyline, {1, 1, 1});
    VectorDrawing d = WmfPlayer::play(missing.file(), {0, 0, 1, 1, 1});
    EXPECT_NE(d.error.find("object"), std::string::npos);
    EXPECT_EQ(joined(d.lines), "q\n1 1 m\nS\nQ\n");
}

// A red filled square with a black stroked diagonal over a white page, as each format writes it.
const char* const kEpsSquare = "%!PS-Adobe-3.0 EPSF-3.0\n"
                               "%%BoundingBox: 0 0 100 100\n"
                               "%%EndProlog\n"
                               "1 0 0 Xa\n0 0 m\n100 0 l\n100 100 l\n0 100 l\nf\n"
                               "0 G\n8 w\n0 100 m\n100 0 l\nS\n"
                               "%%PageTrailer\n";

Wmf wmfSquare() {
    Wmf w;
    w.record(kOrg, {0, 0}).record(kExt, {100, 100});
    w.record(kPen, pen(5, 0, 0, 0, 0)).record(kBrush, brush(0, 255, 0, 0));
    w.record(kSelect, {0}).record(kSelect, {1});
    // y runs down in the metafile: the square, then the diagonal from top-left to bottom-right.
    w.record(kPolygon, {4, 0, 0, 100, 0, 100, 100, 0, 100});
    w.record(kPen, pen(0, 100, 0, 0, 0)).record(kSelect, {2});
    w.record(kPolyline, {2, 0, 0, 100, 100});
    return w;
}

TEST(VectorPictures, DrawImagePlacesThemWhereAsked) {
    ScratchDir files;
    writeFile(files / "square.eps", kEpsSquare);
    writeFile(files / "square.ai", kEpsSquare);
    writeFile(files / "square.wmf", wmfSquare().file(true));
    for (const char* name : {"square.eps", "square.ai", "square.wmf"}) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        std::string path = (dir / "v.pdf").string();
        PdfWriter w;
        w.SetScale(ScaleInch);
        w.SetPaperSize(8);
        w.BeginDoc(path);
        w.BeginPage();
        // One inch square with its top-left corner at (1, 2) inches: pixels 72..144, 144..216.
        w.DrawImage((files / name).string(), 1, 2, 1, 0);
        EXPECT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
        w.DrawImage((files / name).string(), 3, 2, 0.5f, 0.5f);
        w.EndDoc();
        expectCleanPdf(path);
        if (!needTool("pdftoppm"))
            return;
        Raster r = Raster::render(path, 1, dir);
        Rgb red{255, 0, 0};
        // Filled corners away from the diagonal.
        EXPECT_TRUE(near(r.at(140, 150), red));
        EXPECT_TRUE(near(r.at(76, 210), red));
        // The stroke runs from the top-left corner down to the bottom-right one, in black.
        EXPECT_TRUE(r.dark(108, 180));
        EXPECT_TRUE(r.dark(80, 152));
        EXPECT_TRUE(near(r.at(70, 180), kWhite));
        EXPECT_TRUE(near(r.at(150, 180), kWhite));
        EXPECT_TRUE(near(r.at(108, 220), kWhite));
        // The second placement, half an inch square at (3, 2) inches.
        EXPECT_TRUE(near(r.at(250, 147), red));
        EXPECT_TRUE(r.dark(234, 162));
        EXPECT_TRUE(near(r.at(234, 185), kWhite));
    }
}

// The file the fuzz target found: its line of a 20-digit number made a document qpdf refuses.
TEST(VectorPictures, AnOversizedNumberLeavesTheDocumentValid) {
    const std::filesystem::path eps = sourceRoot() / "tests/fuzz/seeds/eps/huge-number.eps";
    PageWriter page;
    page.writer.DrawImage(eps.string(), 0, 0, 1, 1);
    EXPECT_EQ(page.writer.ErrNumber(), 0) << page.writer.ErrDescription();
    const std::string added = page.added();
    EXPECT_EQ(added.find("99999999999999999999"), std::string::npos) << added;
    EXPECT_NE(added.find("100 100 l"), std::string::npos) << added;
    page.finish();
    expectCleanPdf(page.path());
}

TEST(VectorPictures, BrokenFilesRecordTheErrorAndDrawNothing) {
    ScratchDir files;
    Wmf zero;
    zero.record(kPolyline, {1, 1, 1}).raw(std::string(6, '\0'));
    writeFile(files / "zero.wmf", zero.file());
    writeFile(files / "nobox.eps", "%!PS\n%%EndProlog\n1 1 m\n2 2 l\nS\n");
    for (const char* name : {"zero.wmf", "nobox.eps", "missing.eps", "missing.wmf"}) {
        PageWriter page;
        page.writer.DrawImage((files / name).string(), 0, 0, 1, 1);
        EXPECT_EQ(page.writer.ErrSource(), "PdfWriter.DrawImage") << name;
        EXPECT_NE(page.writer.ErrDescription().find(" - " + (files / name).string()),
                  std::string::npos)
            << page.writer.ErrDescription();
        EXPECT_EQ(page.writer.ErrNumber(), std::string(name).find("missing") == 0 ? 53 : 321);
        EXPECT_EQ(page.added(), "") << name;
        page.finish();
        expectCleanPdf(page.path());
    }
}

} // namespace
} // namespace vantrel::test

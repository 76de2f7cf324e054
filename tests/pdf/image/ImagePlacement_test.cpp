// DrawImage and the image objects, checked with poppler's pdfimages and qpdf: the colour space,
// size and bits each object declares, and its samples against the source pixels.
#include "ImageTestSupport.h"
#include "pdf/PdfTestWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace vantrel::test {
namespace {

// `&&` stops at the first tool that is missing, so qpdf is not looked for without pdfimages. The
// tests that read the PDF back return at once when this is false, before they write anything.
bool needPoppler() {
    return needTool("pdfimages") && needTool("qpdf");
}

// One line of the listing. listImages fills only the columns the tests compare, plus the object
// number; the others are read into throwaway strings.
struct ListRow {
    int width = 0, height = 0;
    std::string color, enc;
    int comp = 0, bpc = 0;
    int object = 0;
};

// The rows of `pdfimages -list`.
std::vector<ListRow> listImages(const std::string& pdf) {
    // The exit code is not looked at here: output without usable rows gives an empty vector, which
    // the callers' check for exactly one row reports.
    ToolResult r = runTool({"pdfimages", "-list", pdf});
    std::vector<ListRow> rows;
    std::istringstream in(r.out);
    std::string line;
    // The first two lines are the column titles and a rule of dashes, not images.
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string page, num, type, interp;
        ListRow row;
        // The order follows the columns of pdfimages, so even unused ones must be read to reach
        // those behind them. Whatever comes after the object number stays unread.
        f >> page >> num >> type >> row.width >> row.height >> row.color >> row.comp >> row.bpc >>
            row.enc >> interp >> row.object;
        // A line with too few columns, or text where a number belongs, sets the fail bit and is
        // dropped. Reaching the end of the line on the last field does not.
        if (!f.fail())
            rows.push_back(row);
    }
    return rows;
}

// The samples of the first image as pdfimages writes them (PPM, PGM or PBM).
RgbPicture extractFirst(const ScratchDir& dir, const std::string& pdf) {
    std::string prefix = (dir / "img").string();
    ToolResult r = runTool({"pdfimages", "-f", "1", "-l", "1", pdf, prefix});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // pdfimages chooses the extension by the kind of image, so each is tried in turn. The
    // directory must hold no earlier extraction, or an old .ppm would be found before a new .pgm.
    for (const char* ext : {".ppm", ".pgm", ".pbm"}) {
        std::filesystem::path p = prefix + "-000" + ext;
        if (std::filesystem::exists(p))
            return readPnm(readFile(p));
    }
    // ADD_FAILURE does not leave the function; the empty picture returned then fails the caller's
    // comparison too.
    ADD_FAILURE() << "pdfimages wrote no picture";
    return {};
}

// The table in losslessCases fills these by position, so the order of the fields matters. `frame`
// is last and has a default, so that only a case with another frame needs to give it.
struct PlacedCase {
    std::string name;  // the file placed, with the extension that picks its reader
    std::string bytes; // its contents
    RgbPicture expected;
    std::string color; // as pdfimages -list says it
    // Bits of one palette index for "index", of one channel for "rgb".
    int bpc;
    int frame = 1;
};

std::vector<PlacedCase> losslessCases() {
    RgbPicture src16 = fixturePicture("src16.ppm"), src2 = fixturePicture("src2.ppm");
    auto file = [](const char* n) { return readFile(fixture(n)); };
    // Run-length files are expected with the depth of their decoded samples. The 16-bit BMP keeps
    // 5 bits a channel, so its source is cut the same way first: FF becomes F8 both in the file
    // and in the expected picture. The last row asks for frame 2 and so compares with another
    // source.
    return {
        {"pal1.bmp", file("pal1.bmp"), src2, "index", 1},
        {"pal4.bmp", file("pal4.bmp"), src16, "index", 4},
        {"pal8.bmp", makeIndexedBmp(src16, 8, false), src16, "index", 8},
        {"rle8.bmp", file("rle8.bmp"), src16, "index", 8},
        {"rle4.bmp", makeIndexedBmp(src16, 4, true), src16, "index", 4},
        {"rgb16.bmp", makeBmp16(to555(src16)), to555(src16), "rgb", 8},
        {"rgb24.bmp", file("rgb24.bmp"), src16, "rgb", 8},
        {"rgb32.bmp", file("rgb32.bmp"), src16, "rgb", 8},
        {"type2.tga", makeTga(src16, false), src16, "rgb", 8},
        {"type10.tga", makeTga(src16, true), src16, "rgb", 8},
        {"plain.gif", file("plain.gif"), src16, "index", 4},
        {"interlaced.gif", file("interlaced.gif"), src16, "index", 4},
        {"frames.gif", file("frames.gif"), fixturePicture("src16b.ppm"), "index", 4, 2},
    };
}

TEST(ImagePlacement, PdfimagesGivesBackTheSourcePixels) {
    if (!needPoppler())
        return;
    for (const PlacedCase& c : losslessCases()) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps the fixed output name of extractFirst from finding
        // the picture of the case before.
        ScratchDir dir;
        writeFile(dir / c.name, c.bytes);
        PageWriter page;
        // Zero width and height leave the size to the picture. Placement does not affect the
        // result, since pdfimages extracts the stored samples and not the painted page.
        page.writer.DrawImage((dir / c.name).string(), 10, 10, 0, 0, c.frame);
        EXPECT_EQ(page.writer.ErrNumber(), 0) << page.writer.ErrDescription();
        page.finish();
        expectCleanPdf(page.path());
        std::vector<ListRow> rows = listImages(page.path());
        // ASSERT rather than EXPECT, because rows[0] is read next.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].width, c.expected.width);
        EXPECT_EQ(rows[0].height, c.expected.height);
        EXPECT_EQ(rows[0].color, c.color);
        EXPECT_EQ(rows[0].bpc, c.bpc);
        // The comparison covers the size and every byte: 7 x 5 pixels make 105 bytes.
        EXPECT_EQ(extractFirst(dir, page.path()), c.expected);
    }
}

TEST(ImagePlacement, JpegIsEmbeddedByteForByte) {
    if (!needPoppler())
        return;
    for (auto [name, color] :
         {std::pair{"rgb.jpg", "rgb"}, std::pair{"gray.jpg", "gray"}, std::pair{"cmyk.jpg", "cmyk"},
          std::pair{"progressive.jpg", "rgb"}}) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        PageWriter page;
        page.writer.DrawImage(fixture(name).string(), 10, 10, 100, 0);
        page.finish();
        expectCleanPdf(page.path());
        std::vector<ListRow> rows = listImages(page.path());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].enc, "jpeg");
        EXPECT_EQ(rows[0].color, color);
        EXPECT_EQ(rows[0].width, 7);
        EXPECT_EQ(rows[0].height, 5);
        std::string prefix = (dir / "j").string();
        // With -j pdfimages writes a DCT stream out as a .jpg file; without it the image would be
        // decoded to samples and the bytes could not be compared.
        ASSERT_EQ(runTool({"pdfimages", "-j", page.path(), prefix}).exitCode, 0);
        EXPECT_EQ(readFile(prefix + "-000.jpg"), readFile(fixture(name)));
    }
}

TEST(ImagePlacement, MatrixSizeAndLastRect) {
    ScratchDir dir;
    writeFile(dir / "p.bmp", readFile(fixture("rgb24.bmp")));
    // In inches a unit is 72 points, which makes the scaling visible in the matrices below. Each
    // added() is expected to hold only the picture drawn since the call before.
    PageWriter page(ScaleInch);
    const std::string bmp = (dir / "p.bmp").string();
    // (1, 1), 2 x 1 inches: the image's top row at y = 1 inch, y running down the page.
    page.writer.DrawImage(bmp, 1, 1, 2, 1);
    // 2 x 72 = 144 wide and 1 x 72 = 72 high. The offset is the lower edge, (1 + 1) x 72 = 144;
    // the negative height takes the image's top row from there up to 72.
    EXPECT_EQ(page.added(), "\rq 144 0 0 -72 72 144 cm /_IMG_1 Do Q");
    // Width given: the height keeps the aspect of 7 x 5 pixels.
    page.writer.DrawImage(bmp, 0, 0, 2.8f, 0);
    // 2.8 x 72 = 201.6 points wide, and 201.6 x 5 / 7 = 144 high.
    EXPECT_EQ(page.added(), "\rq 201.6 0 0 -144 0 144 cm /_IMG_1 Do Q");
    // Neither given: one pixel is one point.
    page.writer.DrawImage(bmp, 0, 0);
    EXPECT_EQ(page.added(), "\rq 7 0 0 -5 0 5 cm /_IMG_1 Do Q");
    EXPECT_FLOAT_EQ(page.writer.GetX(), 0);
    EXPECT_EQ(page.writer.ErrNumber(), 0);
}

TEST(ImagePlacement, ReuseByNameWithoutCaseAndByFrame) {
    ScratchDir dir;
    writeFile(dir / "a.bmp", readFile(fixture("pal4.bmp")));
    writeFile(dir / "f.gif", readFile(fixture("frames.gif")));
    PageWriter page;
    // The same name in upper case paints the first object; nothing is read for it.
    page.writer.DrawImage((dir / "a.bmp").string(), 0, 0);
    std::string upper = (dir / "a.bmp").string();
    // The cast to unsigned char is needed because toupper is undefined for negative values. The
    // directories are upper-cased too, so where file names are case-sensitive a second read would
    // find no file and record an error.
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    page.writer.DrawImage(upper, 0, 0);
    page.writer.DrawImage((dir / "f.gif").string(), 0, 0, 0, 0, 1);
    page.writer.DrawImage((dir / "f.gif").string(), 0, 0, 0, 0, 2);
    page.writer.DrawImage((dir / "f.gif").string(), 0, 0, 0, 0, 1);
    std::string content = page.added();
    EXPECT_EQ(page.writer.ErrNumber(), 0) << page.writer.ErrDescription();
    for (const char* use : {"/_IMG_1 Do", "/_IMG_2 Do", "/_IMG_3 Do"})
        EXPECT_NE(content.find(use), std::string::npos) << use;
    std::string pdf = page.finish();
    // Five calls, three objects: the BMP once and the GIF once for each of its two frames.
    EXPECT_EQ(count(pdf, "/Subtype /Image"), 3u);
    expectCleanPdf(page.path());
}

TEST(ImagePlacement, MasksAreWrittenAsColourKeys) {
    ScratchDir dir;
    writeFile(dir / "t.gif", readFile(fixture("transparent.gif")));
    writeFile(dir / "m.bmp", readFile(fixture("rgb24.bmp")));
    PageWriter page;
    // 70 x 50 for 7 x 5 pixels gives each source pixel a square of 10, which the sampling points
    // below rely on.
    page.writer.DrawImage((dir / "t.gif").string(), 0, 0, 70, 50);
    page.writer.DrawImage((dir / "m.bmp").string(), 100, 0, 70, 50, 1, "#FF0000");
    std::string pdf = page.finish();
    // A colour key holds a lowest and highest value per component: one pair for a palette index,
    // three pairs for red, green and blue.
    EXPECT_NE(pdf.find("/Mask [14 14 ]"), std::string::npos);
    EXPECT_NE(pdf.find("/Mask [255 255 0 0 0 0 ]"), std::string::npos);
    expectCleanPdf(page.path());
    if (!needTool("pdftoppm"))
        return;
    // Red pixels of both pictures show the white page; the others keep their colour. Pixel
    // (2, 0) of the source is red, (0, 0) black.
    std::string prefix = (dir / "r").string();
    // At 72 dpi one rendered pixel is one point; the 200 x 60 cut-out takes in both pictures.
    ASSERT_EQ(runTool({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-x", "0", "-y", "0", "-W",
                       "200", "-H", "60", page.path(), prefix})
                  .exitCode,
              0);
    RgbPicture shot = readPnm(readFile(prefix + "-1.ppm"));
    auto at = [&](int x, int y) {
        return shot.rgb.substr(static_cast<size_t>(y * shot.width + x) * 3, 3);
    };
    // The points lie in the middle of a source pixel, away from blended edges: 25 / 10 falls in
    // column 2, 5 / 10 in column 0.
    for (int left : {0, 100}) {
        EXPECT_EQ(at(left + 25, 5), "\xFF\xFF\xFF") << left;
        // Built with a length, since a literal of zero bytes would compare as an empty string.
        EXPECT_EQ(at(left + 5, 5), std::string(3, '\0')) << left;
    }
}

TEST(ImagePlacement, UnusableFilesRecordAnErrorAndPlaceNothing) {
    ScratchDir dir;
    std::vector<std::pair<std::string, std::string>> files = {
        {"missing.bmp", ""},
        {"picture.png", "\x89PNG\r\n"},
        {"drawing.eps", "%!PS-Adobe-3.0 EPSF-3.0\n"},
        {"drawing.wmf", std::string(40, '\0')},
        {"notbmp.bmp", "GIF89a"},
    };
    // A cut or garbled file of every kind.
    for (const PlacedCase& c : losslessCases()) {
        files.emplace_back("cut-" + c.name, c.bytes.substr(0, c.bytes.size() / 2));
        std::string garbled = c.bytes;
        // Six bytes reach the signature of BMP and GIF and the type byte of TGA, which has no
        // signature.
        for (size_t i = 0; i < 6; ++i)
            garbled[i] = '\x7F';
        files.emplace_back("garbled-" + c.name, garbled);
    }
    files.emplace_back("cut.jpg", readFile(fixture("rgb.jpg")).substr(0, 300));
    // JPEG files that no DCT decoder shows: refused, not embedded as a broken picture.
    for (const char* name : {"lead-bytes.jpg", "differential-frame.jpg", "short-frame.jpg"})
        files.emplace_back(name, readFile(fixture(name)));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        if (name != "missing.bmp")
            writeFile(dir / name, bytes);
        PageWriter page;
        // "frames" matches only the cut and garbled versions of frames.gif; the JPEG names hold
        // "frame" without the s.
        page.writer.DrawImage((dir / name).string(), 0, 0, 10, 10,
                              name.find("frames") != std::string::npos ? 2 : 1);
        EXPECT_NE(page.writer.ErrNumber(), 0);
        EXPECT_EQ(page.writer.ErrSource(), "PdfWriter.DrawImage");
        EXPECT_NE(page.writer.ErrDescription().find(" - "), std::string::npos);
        EXPECT_EQ(page.added(), "");
        std::string pdf = page.finish();
        EXPECT_EQ(pdf.find("/XObject"), std::string::npos);
        // The failed call must leave the writer able to finish a valid document.
        expectCleanPdf(page.path());
    }
    PageWriter page;
    page.writer.DrawImage((dir / "missing.bmp").string(), 0, 0);
    EXPECT_EQ(page.writer.ErrNumber(), 53);
}

TEST(ImagePlacement, NoEntryWithoutItsObjectAndNoneAcrossFiles) {
    // With no file open the object cannot be written: the error passes to the caller, and the
    // picture is read again rather than named without its object.
    ScratchDir dir;
    writeFile(dir / "p.bmp", readFile(fixture("rgb24.bmp")));
    PdfWriter w;
    // Unlike an unusable picture, which is recorded in ErrNumber, this failure is thrown.
    EXPECT_THROW(w.DrawImage((dir / "p.bmp").string(), 0, 0), PdfError);
    // Each new file of the same writer writes its own objects.
    for (const char* out : {"one.pdf", "two.pdf"}) {
        w.BeginDoc((dir / out).string());
        w.BeginPage();
        w.DrawImage((dir / "p.bmp").string(), 0, 0);
        // The tiling has the same name in both files, so it checks the same rule for patterns as
        // for images.
        w.BeginTiling("cell", 0, 0, 1, 1, 1, 1, 1);
        w.EndTiling();
        w.EndDoc();
        std::string pdf = readFile(dir / out);
        // An entry kept from one.pdf would leave two.pdf with a count of 0.
        EXPECT_EQ(count(pdf, "/Subtype /Image"), 1u) << out;
        EXPECT_EQ(count(pdf, "/PatternType 1"), 1u) << out;
        expectCleanPdf((dir / out).string());
    }
}

TEST(ImagePlacement, JpegExtensionOfFourLettersIsRead) {
    ScratchDir dir;
    writeFile(dir / "photo.JPEG", readFile(fixture("rgb.jpg")));
    PageWriter page;
    page.writer.DrawImage((dir / "photo.JPEG").string(), 0, 0, 70, 0);
    EXPECT_EQ(page.writer.ErrNumber(), 0) << page.writer.ErrDescription();
    // The height follows from the width: 70 x 5 / 7 = 50.
    EXPECT_EQ(page.added(), "\rq 70 0 0 -50 0 50 cm /_IMG_1 Do Q");
}

} // namespace
} // namespace vantrel::test

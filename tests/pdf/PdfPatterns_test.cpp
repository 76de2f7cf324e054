// Tiling patterns and gradients as written: the pattern dictionaries, the colour lock while an
// uncoloured cell is recorded, names as PDF names, and the page resources that name them.
#include "PdfRaster.h"
#include "PdfTestWriter.h"

namespace vantrel::test {
namespace {

TEST(PdfPatterns, UncolouredTilingPatternInInches) {
    PageWriter page(ScaleInch);
    PdfWriter& w = page.writer;
    w.BeginTiling(" sand ", 0, 0, 1, 1, 0.5f, 0.5f, 1);
    // The colour members do nothing while an uncoloured cell is recorded.
    w.SetColorFill("#FF0000");
    w.SetColorLine("#00FF00");
    w.SetColorText("#0000FF");
    w.DrawRect(0, 0, 0.5f, 0.5f, PathFill);
    w.EndTiling();
    EXPECT_EQ(page.added(), "");
    w.SetColorFill("sand;#FF0000");
    EXPECT_EQ(page.added(), "\r/xxCSxx cs 1 0 0 /SAND scn");
    w.SetColorText("#0000FF"); // unlocked again
    w.SetColorLine("#00FF00");
    EXPECT_EQ(page.added(), "\r0 1 0 RG");
    w.DrawRect(0, 0, 2, 2, PathFill);
    std::string pdf = page.finish();
    EXPECT_NE(
        pdf.find("<< /Type /Pattern /PatternType 1 /PaintType 2\r/TilingType 1\r/BBox [0 0 72 "
                 "72]\r/Resources 3 0 R\r/XStep 36 /YStep 36\r/Matrix [1 0 0 1 0 0]\n"),
        std::string::npos);
    EXPECT_NE(pdf.find("stream\n1 0 0 -1 0 72 cm\r0 0 36 36 re\rB*\nendstream"), std::string::npos);
    EXPECT_NE(pdf.find("/ColorSpace << /xxCSxx [ /Pattern /DeviceRGB ] >> \r/Pattern <<\r/SAND "),
              std::string::npos);
    expectCleanPdf(page.path());
}

TEST(PdfPatterns, PaintModesNamesAndDuplicates) {
    PageWriter page;
    PdfWriter& w = page.writer;
    // Mode 2: paint type 2, colours kept.
    w.BeginTiling("keep", 0, 0, 10, 10, 10, 10, 2);
    w.SetColorFill("#FF0000");
    w.EndTiling();
    // Mode 0: coloured; nothing drawn leaves the flip alone. A name that is not a plain PDF name
    // is written escaped (fills name only plain ones).
    w.BeginTiling("my pat(1)", 0, 0, 10, 10, 10, 10, 0);
    w.EndTiling();
    // A second definition of a name keeps the first.
    w.BeginTiling("KEEP", 0, 0, 5, 5, 5, 5, 0);
    w.SetColorFill("#00FF00");
    w.EndTiling();
    w.SetColorFill("keep");
    EXPECT_EQ(page.added(), "\r/Pattern cs /KEEP scn");
    w.DrawRect(0, 0, 50, 50, PathFill);
    std::string pdf = page.finish();
    EXPECT_EQ(count(pdf, "/PatternType 1"), 2u);
    EXPECT_EQ(count(pdf, "/PaintType 2"), 1u);
    EXPECT_NE(pdf.find("stream\n1 0 0 -1 0 10 cm\r1 0 0 rg\n"), std::string::npos);
    EXPECT_NE(pdf.find("stream\n1 0 0 -1 0 10 cm\nendstream"), std::string::npos);
    EXPECT_NE(pdf.find("/Pattern <<\r/KEEP 4 0 R \r/MY#20PAT#281#29 5 0 R \r>>"),
              std::string::npos);
    EXPECT_EQ(pdf.find("0 1 0 rg"), std::string::npos);
    expectCleanPdf(page.path());
}

TEST(PdfPatterns, GradientsAxialAndRadial) {
    PageWriter page;
    PdfWriter& w = page.writer;
    w.AddGradient("axial", 0, "#FF0000", "#0000FF", 10, 20, 30, 40, 5, 6, true, false);
    w.AddGradient("other", 2, "red", "blue", 10, 20, 30, 40, 5, 6, false, false);
    w.AddGradient("radial", 1, "#FF0000", "#0000FF", 10, 20, 30, 40, 5, 6, false, true);
    w.SetColorFill("radial");
    w.DrawRect(0, 0, 50, 50, PathFill);
    std::string pdf = page.finish();
    EXPECT_NE(
        pdf.find("/Matrix [ 1 0 0 -1 0 842] /Shading <<\r\n/ColorSpace /DeviceRGB\r/ShadingType "
                 "2 /Coords [10 20 30 40]\r/Extend [true false] \r"),
        std::string::npos);
    EXPECT_EQ(count(pdf, "/ShadingType 2 /Coords [10 20 30 40]"), 2u);
    EXPECT_NE(pdf.find("/ShadingType 3 /Coords [10 20 5 30 40 6]\r/Extend [false true] \r"),
              std::string::npos);
    EXPECT_NE(pdf.find("/C0 [1 0 0] /C1 [0 0 1] /N 1 >>]"), std::string::npos);
    expectCleanPdf(page.path());
}

TEST(PdfPatterns, NoPatternsNoPatternResources) {
    PageWriter page;
    page.writer.DrawRect(0, 0, 10, 10, PathFill);
    std::string pdf = page.finish();
    EXPECT_EQ(pdf.find("/Pattern <<"), std::string::npos);
    EXPECT_EQ(pdf.find("/xxCSxx"), std::string::npos);
}

// "None" in any letter case is no paint, as the empty text: nothing is written and the channel
// is marked unpainted, never taken for the name of a pattern.
TEST(PdfPatterns, NoneInAnyCaseIsNoPaint) {
    PageWriter page;
    PdfWriter& w = page.writer;
    for (const char* none : {"None", "NONE", " none ", "nOnE;#FF0000"}) {
        SCOPED_TRACE(none);
        w.SetColorFill("red");
        w.SetColorLine("red");
        w.SetColorText("red");
        page.mark();
        w.SetColorFill(none);
        w.SetColorLine(none);
        w.SetColorText(none);
        EXPECT_EQ(page.added(), "");
        EXPECT_TRUE(graphicsOf(w).fillNone);
        EXPECT_TRUE(graphicsOf(w).lineNone);
        EXPECT_TRUE(graphicsOf(w).textNone);
    }
    std::string pdf = page.finish();
    EXPECT_EQ(pdf.find("NONE"), std::string::npos);
    expectCleanPdf(page.path());
}

// A colour naming a pattern the document never defines gets an empty pattern of that name, of
// the kind its use asks for: what is painted with it shows nothing, and no reference dangles.
// A pattern defined after its first use is the one used.
TEST(PdfPatterns, ANameNoPatternDefinesPaintsNothing) {
    PageWriter page;
    PdfWriter& w = page.writer;
    w.SetColorFill("ghost");
    EXPECT_EQ(page.added(), "\r/Pattern cs /GHOST scn");
    w.DrawRect(10, 10, 100, 100, PathFill);
    w.SetColorLine("shade;#FF0000");
    w.SetLineWidth(8);
    w.DrawLine(150, 10, 150, 110);
    w.SetColorFill("later");
    w.DrawRect(200, 10, 100, 100, PathFill);
    w.BeginTiling("later", 0, 0, 10, 10, 10, 10, 0);
    w.SetColorFill("#0000FF");
    w.DrawRect(0, 0, 10, 10, PathFill);
    // The resources of a cell hold no patterns: a pattern colour inside one writes nothing.
    w.SetColorFill("ghost");
    w.EndTiling();
    const std::string pdf = page.finish();
    EXPECT_EQ(count(pdf, "/Pattern cs /GHOST scn"), 1u);
    EXPECT_NE(pdf.find("/PaintType 1\r/TilingType 1\r/BBox [0 0 100 100]"), std::string::npos);
    EXPECT_NE(pdf.find("/PaintType 2\r/TilingType 1\r/BBox [0 0 100 100]"), std::string::npos);
    EXPECT_EQ(count(pdf, "/PatternType 1"), 3u);
    for (const char* name : {"/GHOST ", "/SHADE ", "/LATER "})
        EXPECT_EQ(count(pdf.substr(pdf.find("/Pattern <<")), name), 1u) << name;
    expectCleanPdf(page.path());
    if (!needTool("pdftoppm"))
        return;
    ScratchDir dir;
    Raster r = Raster::render(page.path(), 1, dir);
    EXPECT_TRUE(near(r.at(60, 60), kWhite));
    EXPECT_TRUE(near(r.at(150, 60), kWhite));
    EXPECT_FALSE(near(r.at(250, 60), kWhite));
}

} // namespace
} // namespace vantrel::test

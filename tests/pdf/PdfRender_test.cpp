// Pages drawn with every shape, colour, line style and space, checked by outside tools: qpdf for
// the file, and pixels of pdftoppm's rendering for what a reader shows.
#include "PdfRaster.h"
#include "PdfTestWriter.h"

#include <cstdlib>
#include <filesystem>

namespace vantrel::test {
namespace {

// A Letter page in inches with half-inch margins: the user origin is pixel (36, 36).
struct LetterDoc {
    LetterDoc() {
        path = (dir / "draw.pdf").string();
        w.SetScale(ScaleInch);
        w.SetPaperSize(8);
        w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, true);
        w.BeginDoc(path);
        w.BeginPage();
    }
    // Ends the document and checks the file.
    void end() {
        w.EndDoc();
        expectCleanPdf(path);
    }
    Raster render() { return Raster::render(path, 1, dir); }
    ScratchDir dir;
    std::string path;
    PdfWriter w;
};

bool needRenderer() {
    return needTool("pdftoppm");
}

TEST(PdfRender, EveryShape) {
    LetterDoc d;
    auto& w = d.w;
    w.SetLineWidth(0.02f);
    w.DrawLine(0, 0, 1, 1);
    w.MoveTo(1, 0);
    w.DrawLineTo(2, 0.5f, 0);
    const double pts[] = {2.5, 0, 3.5, 0, 3, 1};
    w.DrawPolyline(pts, 6);
    w.DrawPolygon(4.5f, 0.5f, 0.5f, 6, 4);
    w.DrawPolygon(6, 0.5f, 0.5f, 7, 0);
    w.DrawRect(0, 2, 1, 1, 6, 0, SidesAll);
    w.DrawRect(1.5f, 2, 1, 1, 6, 0.25f, SidesAndCornersAll);
    w.DrawRect(3, 2, 1, 1, 4, 0.25f, SideTop | SideBottom | CornerTopLeft);
    w.DrawRect(4.5f, 2, 1, 1, 0, 0, SideLeft | SideRight);
    w.MoveTo(0, 4);
    w.DrawCurve(1, 0.5f, 3.5f, 1, 4.5f, 1.5f, 4, 0);
    w.MoveTo(2, 4);
    w.DrawCurve(2, 2.5f, 3.5f, 3, 4, 0, 0, 0);
    w.MoveTo(3.5f, 4);
    w.DrawCurve(3, 4, 3.5f, 4.5f, 4, 0, 0, 0);
    w.DrawEllipse(1, 6, 1, 0.5f, 4);
    w.DrawCircle(3.5f, 6, 0.5f, 5);
    w.DrawArc(5.5f, 6, 0.75f, 0, 270, 1, false, 10, 0);
    w.DrawArc(5.5f, 8, 0.75f, 30, 330, 0.5f, true, 15, 6);
    // A clip that paints nothing itself, then a shape cut by it.
    w.BeginSpace(0, 0);
    w.DrawRect(0, 8.5f, 1, 0.5f, PathClip | PathNoStroke);
    w.DrawCircle(0.5f, 8.75f, 0.5f, 5);
    w.EndSpace();
    d.end();
    if (!needRenderer())
        return;
    Raster img = d.render();
    ASSERT_EQ(img.width, 612);
    ASSERT_EQ(img.height, 792);
    // The filled square at (0, 2) in, with its frame.
    EXPECT_TRUE(img.dark(36 + 36, 36 + 144 + 36));
    // The clipped circle shows inside the clip and not above it.
    EXPECT_TRUE(img.dark(36 + 36, 36 + 612 + 20));
    EXPECT_FALSE(img.dark(36 + 36, 36 + 612 - 10));
}

TEST(PdfRender, ShapesSitInTheUserUnitFromTheMarginCorner) {
    LetterDoc d;
    auto& w = d.w;
    w.SetColorFill("blue");
    w.DrawRect(0, 0, 0.25f, 0.25f, 5);
    w.SetScale(ScaleMillimetre);
    w.DrawRect(50, 100, 10, 10, 5);
    d.end();
    if (!needRenderer())
        return;
    Raster img = d.render();
    const Rgb blue{0, 0, 255};
    EXPECT_TRUE(near(img.at(37, 37), blue));
    EXPECT_TRUE(near(img.at(36 + 17, 36 + 17), blue));
    EXPECT_TRUE(near(img.at(34, 37), kWhite));
    EXPECT_TRUE(near(img.at(36 + 19, 36 + 10), kWhite));
    // 50 mm = 141.7 pt, 100 mm = 283.5 pt, 10 mm = 28.3 pt.
    EXPECT_TRUE(near(img.at(36 + 142 + 14, 36 + 284 + 14), blue));
    EXPECT_TRUE(near(img.at(36 + 140, 36 + 284 + 14), kWhite));
    EXPECT_TRUE(near(img.at(36 + 172, 36 + 284 + 14), kWhite));
}

TEST(PdfRender, ColoursAndTransparency) {
    LetterDoc d;
    auto& w = d.w;
    const char* colours[] = {"red", "#00FF00", "%50", "@0;0;255", "@0;100;100;0", "orange"};
    for (int i = 0; i < 6; ++i) {
        w.SetColorFill(colours[i]);
        w.DrawRect(i * 1.0f, 0, 0.8f, 0.8f, 5);
    }
    w.SetColorFill("black");
    w.SetAlpha(50);
    w.DrawRect(0, 2, 1, 1, 5);
    w.SetAlpha(100);
    d.end();
    if (!needRenderer())
        return;
    Raster img = d.render();
    const Rgb want[] = {{255, 0, 0}, {0, 255, 0}, {127, 127, 127},
                        {0, 0, 255}, {255, 0, 0}, {255, 127, 0}};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(near(img.at(36 + i * 72 + 29, 36 + 29), want[i], 2)) << colours[i];
    EXPECT_TRUE(near(img.at(36 + 36, 36 + 144 + 36), {127, 127, 127}, 2));
}

// Lengths of the dark and light runs along a row, from x0 to x1.
std::vector<int> runs(const Raster& img, int y, int x0, int x1) {
    std::vector<int> out;
    bool state = img.dark(x0, y);
    int len = 0;
    for (int x = x0; x < x1; ++x) {
        if (img.dark(x, y) == state) {
            ++len;
        } else {
            out.push_back(len);
            state = !state;
            len = 1;
        }
    }
    out.push_back(len);
    return out;
}

TEST(PdfRender, DashesCapsAndJoins) {
    LetterDoc d;
    auto& w = d.w;
    w.SetLineWidth(0.05f);
    w.SetDash("Dash"); // 7.2 pt on, 7.2 pt off
    w.DrawLine(0, 1, 2, 1);
    w.SetDash("0.2;0.1"); // 14.4 on, 7.2 off
    w.DrawLine(0, 2, 2, 2);
    w.SetDash("solid");
    w.SetLineWidth(0.2f);
    w.SetLineStyle(0);
    w.DrawLine(3, 1, 4, 1); // butt: ends at x = 4 in
    w.SetLineStyle(64);
    w.DrawLine(3, 2, 4, 2); // projecting square: half the width beyond the end
    w.SetLineStyle(32 + 2);
    const double corner[] = {3, 4, 4, 4, 4, 5};
    w.DrawPolyline(corner, 0);
    w.SetLineStyle(4, 1);
    const double bevel[] = {5, 4, 6, 4, 6, 5};
    w.DrawPolyline(bevel, 0);
    d.end();
    if (!needRenderer())
        return;
    Raster img = d.render();
    std::vector<int> dash = runs(img, 36 + 72, 36, 36 + 100);
    ASSERT_GE(dash.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(dash[i], 7.2, 1.0) << i;
    std::vector<int> longShort = runs(img, 36 + 144, 36, 36 + 100);
    ASSERT_GE(longShort.size(), 4u);
    EXPECT_NEAR(longShort[0], 14.4, 1.0);
    EXPECT_NEAR(longShort[1], 7.2, 1.0);
    EXPECT_NEAR(longShort[2], 14.4, 1.0);
    // Butt cap stops at the end point; the square cap goes 7.2 pt beyond it.
    EXPECT_TRUE(img.dark(36 + 288 - 2, 36 + 72));
    EXPECT_FALSE(img.dark(36 + 288 + 3, 36 + 72));
    EXPECT_TRUE(img.dark(36 + 288 + 5, 36 + 144));
    EXPECT_FALSE(img.dark(36 + 288 + 9, 36 + 144));
    // The round join leaves the outer corner empty; a miter join would fill it.
    EXPECT_FALSE(img.dark(36 + 288 + 6, 36 + 288 - 6));
    EXPECT_TRUE(img.dark(36 + 288 + 2, 36 + 288 - 2));
    // The bevel join cuts the outer corner off too.
    EXPECT_FALSE(img.dark(36 + 432 + 6, 36 + 288 - 6));
}

TEST(PdfRender, RoundedCorners) {
    LetterDoc d;
    auto& w = d.w;
    w.SetColorFill("red");
    w.SetColorLine("red");
    w.DrawRect(1, 1, 2, 1, 5, 0.5f, SidesAndCornersAll);
    w.DrawRect(1, 3, 2, 1, 5, 0.5f, SidesAll | CornerTopRight); // one rounded corner
    w.DrawRect(1, 5, 2, 1, 5, 0, SidesAll);
    d.end();
    if (!needRenderer())
        return;
    Raster img = d.render();
    const Rgb red{255, 0, 0};
    auto px = [](float inch) { return 36 + static_cast<int>(inch * 72); };
    // All corners round: the corner pixels stay white, the middle of each side is red.
    EXPECT_TRUE(near(img.at(px(1) + 2, px(1) + 2), kWhite));
    EXPECT_TRUE(near(img.at(px(3) - 3, px(2) - 3), kWhite));
    EXPECT_TRUE(near(img.at(px(2), px(1) + 2), red));
    EXPECT_TRUE(near(img.at(px(1) + 2, px(1.5f)), red));
    // Only the top-right corner is round.
    EXPECT_TRUE(near(img.at(px(1) + 2, px(3) + 2), red));
    EXPECT_TRUE(near(img.at(px(3) - 3, px(3) + 3), kWhite));
    EXPECT_TRUE(near(img.at(px(3) - 3, px(4) - 3), red));
    // Square corners.
    EXPECT_TRUE(near(img.at(px(3) - 2, px(5) + 2), red));
}

TEST(PdfRender, NestedSpacesAndATable) {
    LetterDoc d;
    auto& w = d.w;
    w.BeginSpace(1, 1);
    w.SetColorFill("#00FF00");
    w.DrawRect(0, 0, 0.5f, 0.5f, 5); // at (1, 1) in
    w.BeginSpace(1, 0, 2, 2);
    w.DrawRect(0, 0, 0.25f, 0.25f, 5); // at (2, 1) in, half an inch wide
    w.BeginSpace(0.5f, 0.5f, 1, 1, 90);
    w.SetColorFill("blue");
    w.DrawRect(0, 0, 0.25f, 0.1f, 5); // turned upwards from (3, 2) in
    w.EndSpace();
    w.EndSpace();
    w.EndSpace();
    w.SetLineWidth(0.02f);
    w.SetColorFill("yellow");
    w.SetColorLine("black");
    w.BeginTable(1, 4, 3);
    for (int row = 0; row < 2; ++row) {
        w.BeginRow(0.5f);
        w.BeginColumn(1);
        w.SetColorFill("black");
        w.DrawCircle(0.5f, 0.25f, 0.1f, 5);
        w.SetColorFill("yellow");
        w.EndColumn();
        w.BeginColumn(2);
        w.EndColumn();
        w.EndRow();
    }
    w.EndTable();
    EXPECT_FLOAT_EQ(w.GetX(), 4);
    EXPECT_FLOAT_EQ(w.GetY(), 5);
    d.end();
    if (!needRenderer())
        return;
    Raster img = d.render();
    const Rgb green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    EXPECT_TRUE(near(img.at(36 + 72 + 18, 36 + 72 + 18), green));
    EXPECT_TRUE(near(img.at(36 + 144 + 30, 36 + 72 + 30), green));
    EXPECT_TRUE(near(img.at(36 + 144 + 40, 36 + 72 + 30), kWhite));
    EXPECT_TRUE(near(img.at(36 + 216 + 3, 36 + 144 - 10), blue));
    EXPECT_TRUE(near(img.at(36 + 216 + 3, 36 + 144 + 10), kWhite));
    // Cells: yellow inside, black frame lines between them, black dots in the first column.
    EXPECT_TRUE(near(img.at(36 + 72 + 10, 36 + 288 + 10), yellow));
    EXPECT_TRUE(near(img.at(36 + 72 + 100, 36 + 288 + 36 + 10), yellow));
    EXPECT_TRUE(near(img.at(36 + 144, 36 + 288 + 10), kBlack));
    EXPECT_TRUE(near(img.at(36 + 72 + 10, 36 + 288 + 36), kBlack));
    EXPECT_TRUE(near(img.at(36 + 72 + 36, 36 + 288 + 18), kBlack));
    EXPECT_TRUE(near(img.at(36 + 72 + 36, 36 + 288 + 36 + 18), kBlack));
    EXPECT_TRUE(near(img.at(36 + 72 + 10, 36 + 288 + 72 + 10), kWhite));
}

} // namespace
} // namespace vantrel::test

namespace vantrel::test {
namespace {

// Quarter-inch cells (18 points) tile from the page's corner; a Letter page is 44 cells high,
// so cells begin at pixels that are multiples of 18 from the top as well as from the left.
TEST(PdfRender, TilingPatternsRepeatWithTheirPeriodAndColours) {
    if (!needRenderer())
        return;
    LetterDoc d;
    auto& w = d.w;
    // Uncoloured: the left half of each cell.
    w.BeginTiling("stripe", 0, 0, 0.25f, 0.25f, 0.25f, 0.25f, 1);
    w.DrawRect(0, 0, 0.125f, 0.25f, PathFill);
    w.EndTiling();
    // Coloured: green top-left quarter, yellow bottom-right quarter.
    w.BeginTiling("check", 0, 0, 0.25f, 0.25f, 0.25f, 0.25f, 0);
    w.SetColorFill("#00FF00");
    w.DrawRect(0, 0, 0.125f, 0.125f, PathFill);
    w.SetColorFill("#FFFF00");
    w.DrawRect(0.125f, 0.125f, 0.125f, 0.125f, PathFill);
    w.EndTiling();
    w.SetColorFill("stripe;#FF0000");
    w.DrawRect(0, 0, 2, 1, PathFill); // pixels x 36..180, y 36..108
    w.SetColorFill("stripe;#0000FF");
    w.DrawRect(2, 0, 2, 1, PathFill); // pixels x 180..324
    w.SetColorFill("check");
    w.DrawRect(0, 1.5f, 2, 1, PathFill); // pixels y 144..216
    d.end();
    Raster img = d.render();
    for (int period = 0; period < 4; ++period) {
        const int x = 36 + 18 * period;
        SCOPED_TRACE(period);
        EXPECT_TRUE(near(img.at(x + 4, 60), Rgb{255, 0, 0}));
        EXPECT_TRUE(near(img.at(x + 13, 60), kWhite));
        EXPECT_TRUE(near(img.at(x + 144 + 4, 60), Rgb{0, 0, 255}));
        EXPECT_TRUE(near(img.at(x + 144 + 13, 60), kWhite));
        EXPECT_TRUE(near(img.at(x + 4, 148 + 18 * period), Rgb{0, 255, 0}));
        EXPECT_TRUE(near(img.at(x + 13, 157 + 18 * period), Rgb{255, 255, 0}));
        EXPECT_TRUE(near(img.at(x + 13, 148 + 18 * period), kWhite));
        EXPECT_TRUE(near(img.at(x + 4, 157 + 18 * period), kWhite));
    }
    // Outside the filled rectangles nothing is tiled.
    EXPECT_TRUE(near(img.at(40, 120), kWhite));
}

// Gradient coordinates are the page's, from its top-left corner; the fills use the margin origin.
TEST(PdfRender, GradientsShowTheirEndColoursAtTheEnds) {
    if (!needRenderer())
        return;
    LetterDoc d;
    auto& w = d.w;
    w.AddGradient("across", 0, "#FF0000", "#0000FF", 1, 4, 3, 4, 0, 0, true, true);
    w.AddGradient("round", 1, "#FF0000", "#0000FF", 4, 7, 4, 7, 0, 1, true, true);
    w.SetColorFill("across");
    w.DrawRect(0, 3.5f, 4, 1, PathFill); // pixels y 288..360
    w.SetColorFill("round");
    w.DrawRect(0, 5.5f, 7, 3, PathFill); // pixels y 432..648
    d.end();
    Raster img = d.render();
    EXPECT_TRUE(near(img.at(74, 324), Rgb{255, 0, 0}, 8));  // the start, x = 72
    EXPECT_TRUE(near(img.at(50, 324), Rgb{255, 0, 0}));     // extended before it
    EXPECT_TRUE(near(img.at(214, 324), Rgb{0, 0, 255}, 8)); // the end, x = 216
    EXPECT_TRUE(near(img.at(300, 324), Rgb{0, 0, 255}));
    EXPECT_TRUE(near(img.at(144, 324), Rgb{128, 0, 128}, 8)); // half way
    EXPECT_TRUE(near(img.at(288, 504), Rgb{255, 0, 0}, 8));   // the centre
    EXPECT_TRUE(near(img.at(288 + 36, 504), Rgb{128, 0, 128}, 8));
    EXPECT_TRUE(near(img.at(288 + 100, 504), Rgb{0, 0, 255}));
    EXPECT_TRUE(near(img.at(288, 504 - 100), kWhite)); // above the filled rectangle
}

} // namespace
} // namespace vantrel::test

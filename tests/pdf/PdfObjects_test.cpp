// Reusable objects: recorded once, drawn where played and on the pages of their automatic
// placement, checked on pages rendered by pdftoppm.
#include "PdfRaster.h"
#include "PdfTestWriter.h"

namespace vantrel::test {
namespace {

TEST(PdfObjects, AutomaticPlacementByPage) {
    ScratchDir dir;
    std::string path = (dir / "objects.pdf").string();
    PdfWriter w;
    w.BeginDoc(path);
    // One square per placement, side by side; the table says on which of six pages each shows.
    struct Case {
        int placement;
        std::vector<int> pages;
    };
    const std::vector<Case> cases = {
        {7, {1, 2, 3, 4, 5, 6}},  {2, {2, 4, 6}}, {4, {1, 3, 5}}, {12, {3, 5}},
        {15, {2, 3, 4, 5, 6}},    {1, {1}},       {5, {1, 3, 5}}, {0, {}},
        {23, {1, 2, 3, 4, 5, 6}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        w.BeginObject("square " + std::to_string(i), cases[i].placement);
        w.SetColorFill("#0000FF");
        w.DrawRect(20 + 40 * static_cast<float>(i), 20, 30, 30, PathFill | PathNoStroke);
        if (i == 0)
            w.BeginObject("nested", 7); // ignored
        w.EndObject();
    }
    for (int p = 1; p <= 6; ++p) {
        w.BeginPage();
        // Page content over the squares of 7 (under it) and 23 (over it).
        w.SetColorFill("#FF0000");
        w.DrawRect(20, 30, 30, 10, PathFill | PathNoStroke);
        w.DrawRect(340, 30, 30, 10, PathFill | PathNoStroke);
    }
    w.EndDoc();
    expectCleanPdf(path);
    std::string file = readFile(path);
    EXPECT_EQ(count(file, "/Subtype /Form"), cases.size()); // the unplaced one too
    EXPECT_EQ(file.find("nested"), std::string::npos);
    if (!needTool("pdftoppm"))
        return;
    const Rgb blue{0, 0, 255}, red{255, 0, 0};
    for (int p = 1; p <= 6; ++p) {
        Raster r = Raster::render(path, p, dir);
        for (size_t i = 0; i < cases.size(); ++i) {
            const auto& on = cases[i].pages;
            bool shown = std::find(on.begin(), on.end(), p) != on.end();
            int x = 35 + 40 * static_cast<int>(i);
            EXPECT_TRUE(near(r.at(x, 25), shown ? blue : kWhite))
                << "page " << p << " placement " << cases[i].placement;
        }
        EXPECT_TRUE(near(r.at(35, 35), red)) << p;   // background under the page
        EXPECT_TRUE(near(r.at(355, 35), blue)) << p; // foreground over it
    }
}

TEST(PdfObjects, AnnotationsTravelWithAutomaticPlacementsOnly) {
    ScratchDir dir;
    std::string path = (dir / "links.pdf").string();
    PdfWriter w;
    w.BeginDoc(path);
    w.BeginObject("Footer link", 7);
    w.DrawRect(10, 800, 100, 20, 0);
    w.LinkTo("https://example.org/footer");
    w.EndObject();
    w.BeginObject("Played", 0);
    w.DrawRect(10, 10, 100, 20, 0);
    w.LinkTo("https://example.org/played");
    w.EndObject();
    EXPECT_THROW(w.EndObject(), PdfError);
    for (int p = 1; p <= 3; ++p) {
        w.BeginPage();
        w.PlayObject("Played");
    }
    w.EndDoc();
    expectCleanPdf(path);
    std::string file = readFile(path);
    EXPECT_EQ(count(file, "/URI (https://example.org/footer)"), 1u);
    EXPECT_EQ(count(file, "/Annots "), 3u);
    EXPECT_EQ(count(file, "q /Footer#20link Do Q"), 3u);
    EXPECT_EQ(count(file, "q /Played Do Q"), 3u);
    if (needTool("qpdf")) {
        std::string json = runTool({"qpdf", "--json", path}).out;
        EXPECT_EQ(count(json, "example.org/footer"), 1u);
        EXPECT_EQ(count(json, "\"/Annots\": \""), 3u) << json.substr(0, 2000);
    }
}

} // namespace
} // namespace vantrel::test

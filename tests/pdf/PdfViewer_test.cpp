// Layers, scripts of document and page events, viewer settings and page transitions in the files
// the writer produces, read back by outside tools.
#include "PdfRaster.h"
#include "PdfTestWriter.h"

namespace vantrel::test {
namespace {

TEST(PdfViewer, ScreenAndPrinterLayers) {
    PageWriter page;
    PdfWriter& w = page.writer;
    w.SetColorFill("#0000FF");
    // The first flag governs printing and the second viewing: false, true must come out as
    // /PrintState /OFF with /ViewState /ON.
    w.BeginLayer("SCREEN", false, true);
    w.DrawRect(10, 10, 50, 50, PathFill | PathNoStroke);
    w.EndLayer();
    w.BeginLayer("PRINTER");
    w.DrawRect(100, 10, 50, 50, PathFill | PathNoStroke);
    w.EndLayer();
    w.BeginLayer("printer"); // the same layer
    w.EndLayer();
    w.BeginLayer("Notes (draft)", true, false);
    w.EndLayer();
    std::string file = page.finish();
    expectCleanPdf(page.path());
    EXPECT_EQ(file.substr(0, 8), "%PDF-1.5");
    // Four BeginLayer calls make three groups, because a layer name is matched without regard to
    // case. The second layer's content is therefore opened twice, once by "PRINTER" and once, with
    // nothing in it, by "printer".
    EXPECT_EQ(count(file, "/Type /OCG"), 3u);
    EXPECT_EQ(count(file, "/OC /_LAY_2 BDC"), 2u);
    EXPECT_NE(file.find("/Name (SCREEN)\n/Usage <</Print <</PrintState /OFF>> /View <</ViewState "
                        "/ON>>>>"),
              std::string::npos);
    EXPECT_NE(file.find("/Name (PRINTER)\n/Usage <</Print <</PrintState /ON>> /View <</ViewState "
                        "/OFF>>>>"),
              std::string::npos);
    // Parentheses delimit a PDF string, so those within a name must be written with a backslash.
    EXPECT_NE(file.find("/Name (Notes \\(draft\\))"), std::string::npos);
    if (needTool("pdftoppm")) {
        // On screen the SCREEN layer shows and the PRINTER layer does not.
        ScratchDir dir;
        Raster r = Raster::render(page.path(), 1, dir);
        // One pixel is one point here, so each sample is the centre of a square: 10 + 50 / 2 = 35
        // and 100 + 50 / 2 = 125. Both squares are filled under the same blue, so white at the
        // second one means its layer is hidden.
        EXPECT_TRUE(near(r.at(35, 35), {0, 0, 255}));
        EXPECT_TRUE(near(r.at(125, 35), kWhite));
    }
}

TEST(PdfViewer, ScriptsOfDocumentAndPageEvents) {
    PageWriter page;
    PdfWriter& w = page.writer;
    w.OnDocEvent(0, "console.println('page open');");
    w.OnDocEvent(1, "console.println('page close');");
    w.OnDocEvent(2, "app.alert('opened');");
    w.OnDocEvent(3, "var a = 1;");
    // With false the text is joined to the event's earlier script with nothing put between; the
    // space in the expected "var a = 1; var b = 2;" is the one that leads this string.
    w.OnDocEvent(3, " var b = 2;", false);
    w.OnDocEvent(4, "var p = 'will print';");
    w.OnDocEvent(8, "function f() { return \"(x)\"; }");
    w.OnDocEvent(9, "ignored");
    std::string file = page.finish();
    expectCleanPdf(page.path());
    EXPECT_EQ(file.substr(0, 8), "%PDF-1.4");
    EXPECT_NE(file.find("var a = 1; var b = 2;"), std::string::npos);
    EXPECT_EQ(file.find("ignored"), std::string::npos);
    EXPECT_NE(file.find("/OpenAction << /S /JavaScript /JS "), std::string::npos);
    EXPECT_NE(file.find("app.alert('opened');"), std::string::npos);
    if (needTool("pdfinfo")) {
        // pdfinfo prints the scripts decoded, so the one holding quotes and parentheses can be
        // compared as it was passed in, whatever escapes the file uses.
        std::string out = runTool({"pdfinfo", "-js", page.path()}).out;
        for (const char* s : {"page open", "page close", "var b = 2;", "will print",
                              "function f() { return \"(x)\"; }"})
            EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
    }
}

TEST(PdfViewer, ViewerSettingsRotationAndTransitions) {
    PageWriter page;
    PdfWriter& w = page.writer;
    w.SetViewerPreferences(8192 | 128 | 16 | 1);
    w.SetPageView(2);
    w.SetPageTransition(13, 5, 1.5f);
    w.SetPageTransition(40, 9, 9); // unknown: ignored
    w.SetPageView(3);              // for later pages... but a page is open: this page
    w.EndPage();
    // No page is open between EndPage and BeginPage, so these two settings go to the second page
    // and leave the first as it was.
    w.SetPageView(1);
    w.SetPageTransition(5, 2);
    w.BeginPage();
    std::string file = page.finish();
    expectCleanPdf(page.path());
    EXPECT_EQ(file.substr(0, 8), "%PDF-1.4");
    // The view number counts quarter turns: 1 gives 90 on the second page, and 3 gives 270 on the
    // first, where it replaced the earlier 2.
    EXPECT_EQ(count(file, "/Rotate 90"), 1u);
    EXPECT_EQ(count(file, "/Rotate 270"), 1u);
    EXPECT_NE(file.find("/Dur 5 /Trans << /Type /Trans /D 1.5 /S /Dissolve >> >>"),
              std::string::npos);
    // The transition time was left out for this page, which gives /D 1; the 2 passed is the
    // display time, /Dur.
    EXPECT_NE(file.find("/Dur 2 /Trans << /Type /Trans /D 1 /S /Wipe /Di 180 >> >>"),
              std::string::npos);
    // The match is byte for byte, including the two spaces before the closing brackets.
    EXPECT_NE(file.find("/PageLayout /OneColumn\n/PageMode /FullScreen\n/ViewerPreferences << "
                        "/HideMenubar true /DisplayDocTitle true  >>"),
              std::string::npos);
}

} // namespace
} // namespace vantrel::test

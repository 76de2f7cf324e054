// Page import and document information, checked by outside tools: pdfinfo for what GetInfo
// reports, pdftoppm for how an imported page looks next to its source, qpdf for the file.
#include "../PdfTestWriter.h"
#include "PdfFixture.h"
#include "pdf/PdfWriter.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

bool needTools() {
    return needTool("pdfinfo") && needTool("pdftoppm") && needTool("qpdf");
}

// A log-like document of `pages` pages: lines, shapes, colours, a transparent fill and text in
// two standard fonts.
void writeSource(const std::string& path, int pages, const std::string& title,
                 const std::string& subject, const std::string& author) {
    PdfWriter w;
    w.SetScale(ScaleInch);
    w.SetPaperSize(8);
    w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, true);
    w.SetDocProperty(title, subject, author);
    ASSERT_FALSE(w.BeginDoc(path).empty());
    for (int p = 1; p <= pages; ++p) {
        w.BeginPage();
        w.SetLineWidth(0.02f);
        w.DrawRect(0, 0, 7.5f, 10, 0);
        w.SetColorFill("#C08040");
        w.DrawRect(0.5f, 0.5f + p * 0.3f, 2, 1.5f, PathFill);
        w.SetAlpha(50);
        w.SetColorFill("#2040FF");
        w.DrawCircle(3, 3, 1, PathFill);
        w.SetAlpha(100);
        for (int i = 0; i < 20; ++i)
            w.DrawLine(0.2f, 5 + i * 0.2f, 7.3f, 5.1f + i * 0.2f);
        w.SetFont("Helvetica", 14, 1);
        w.DrawText(1, 1, "Boring B-" + std::to_string(p) + " (page " + std::to_string(p) + ")");
        w.SetFont("Times", 9);
        w.DrawTextBox(4, 0.5f, 3, 3, "Silty CLAY, brown, moist, stiff, with traces of gravel");
    }
    w.EndDoc();
}

std::string pdfinfoField(const std::string& path, const std::string& field) {
    ToolResult r = runTool({"pdfinfo", path});
    size_t p = r.out.find("\n" + field + ":");
    if (r.out.rfind(field + ":", 0) == 0)
        p = 0;
    else if (p == std::string::npos)
        return {};
    else
        ++p;
    size_t v = r.out.find_first_not_of(' ', p + field.size() + 1);
    return r.out.substr(v, r.out.find('\n', v) - v);
}

std::string render(const std::string& pdf, int page, const ScratchDir& dir) {
    std::string stem = (dir / ("r" + std::to_string(page))).string();
    ToolResult r = runTool({"pdftoppm", "-r", "50", "-f", std::to_string(page), "-l",
                            std::to_string(page), "-singlefile", pdf, stem});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return readFile(stem + ".ppm");
}

std::string qpdfRewrite(const std::string& in, const std::string& out) {
    ToolResult r = runTool({"qpdf", "--object-streams=disable", "--compress-streams=y", in, out});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return out;
}

TEST(GetInfo, AgreesWithPdfinfo) {
    if (!needTools())
        return;
    ScratchDir dir;
    struct Case {
        std::string title, subject, author;
        int pages;
    };
    const Case cases[] = {
        {"Boring log B-1", "Site investigation", "Field engineer", 3},
        {"Sondage (A) \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5",
         "Tr\xC3\xBC"
         "b \\ back",
         "O'Neil & Co", 1},
        {"", "", "", 2},
    };
    int k = 0;
    for (const Case& c : cases) {
        std::string own = (dir / ("own" + std::to_string(k) + ".pdf")).string();
        writeSource(own, c.pages, c.title, c.subject, c.author);
        std::string rewritten =
            qpdfRewrite(own, (dir / ("qpdf" + std::to_string(k++) + ".pdf")).string());
        for (const std::string& path : {own, rewritten}) {
            PdfWriter w;
            std::string title, subject, author;
            int pages = w.GetInfo(path, &title, &subject, &author);
            EXPECT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
            EXPECT_EQ(std::to_string(pages), pdfinfoField(path, "Pages")) << path;
            EXPECT_EQ(pages, c.pages);
            EXPECT_EQ(title, pdfinfoField(path, "Title")) << path;
            EXPECT_EQ(subject, pdfinfoField(path, "Subject")) << path;
            EXPECT_EQ(author, pdfinfoField(path, "Author")) << path;
        }
    }
}

// Every page of the writer's own file, and of qpdf's compressed rewrite of it, imported into
// a new document looks exactly like its source page; the new file is clean.
TEST(ImportPage, ImportedPagesLookLikeTheirSource) {
    if (!needTools())
        return;
    ScratchDir dir;
    std::string own = (dir / "own.pdf").string();
    writeSource(own, 3, "Source", "", "");
    std::string rewritten = qpdfRewrite(own, (dir / "qpdf.pdf").string());
    for (const std::string& source : {own, rewritten}) {
        std::string out = (dir / "combined.pdf").string();
        PdfWriter w;
        w.SetPaperSize(8);
        w.BeginDoc(out);
        int pages = w.GetInfo(source);
        ASSERT_EQ(pages, 3);
        for (int p = 1; p <= pages; ++p) {
            w.BeginPage();
            w.ImportPage(source, p, 0, 0, w.GetPageWidth(false), w.GetPageHeight(false));
            w.EndPage();
        }
        w.EndDoc();
        EXPECT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
        expectCleanPdf(out);
        for (int p = 1; p <= pages; ++p)
            EXPECT_TRUE(render(out, p, dir) == render(source, p, dir)) << source << " page " << p;
    }
}

// With protection on, the copied objects and the forms are encrypted like the rest of the
// document: a reader that opens the file with the user password sees the source pages.
TEST(ImportPage, ProtectedDocumentsEncryptWhatTheyCopy) {
    if (!needTools())
        return;
    ScratchDir dir;
    std::string own = (dir / "own.pdf").string();
    writeSource(own, 2, "Source", "", "");
    std::string rewritten = qpdfRewrite(own, (dir / "qpdf.pdf").string());
    for (int strong : {0, static_cast<int>(ProtectionStrong)})
        for (const std::string& source : {own, rewritten}) {
            std::string out = (dir / "protected.pdf").string();
            PdfWriter w;
            w.SetPaperSize(8);
            w.SetProtection(PermitPrint | strong, "owner", "");
            w.BeginDoc(out);
            for (int p = 1; p <= 2; ++p) {
                w.BeginPage();
                w.ImportPage(source, p, 0, 0, 0, 0);
                w.EndPage();
            }
            w.EndDoc();
            expectCleanPdf(out);
            for (int p = 1; p <= 2; ++p)
                EXPECT_TRUE(render(out, p, dir) == render(source, p, dir))
                    << source << " page " << p << " strong " << strong;
        }
}

// Pages share objects; each is copied once, each form written once however often it is drawn.
TEST(ImportPage, ObjectsAndFormsAreWrittenOnce) {
    ScratchDir dir;
    std::string src = (dir / "src.pdf").string(), out = (dir / "out.pdf").string();
    writeSource(src, 3, "S", "", "");
    PdfWriter w;
    w.BeginDoc(out);
    for (int round = 0; round < 2; ++round) {
        w.BeginPage();
        w.ImportPage(src, 2, 0, 0);
        w.ImportPage(src, 1, 100, 100, 200);
        w.ImportPage(src, 0, 0, 0); // no such page: nothing
        w.ImportPage(src, 4, 0, 0);
        w.EndPage();
    }
    w.EndDoc();
    std::string pdf = readFile(out);
    auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t p = pdf.find(s); p != std::string::npos; p = pdf.find(s, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("/Subtype /Form"), 2u);
    EXPECT_EQ(count("/_PDF_1.2 Do"), 2u);
    EXPECT_EQ(count("/_PDF_1.1 Do"), 2u);
    EXPECT_EQ(count("/Type /Font"), 2u); // the two fonts of the source, copied once
    EXPECT_EQ(count("/Type /XObject"), 2u);
    // Width 200 and height 0 keep the Letter page's proportions: 200 x 258.824 at (100, 100).
    EXPECT_NE(pdf.find("0.327 0 0 -0.327 100 358.824 cm"), std::string::npos);
    expectCleanPdf(out);
}

// Hand-made sources: two compressed content streams behind an array object, a media box that
// does not begin at (0, 0), a page without contents, a PDF 1.5 header, objects that refer to
// each other in a circle.
TEST(ImportPage, ContentStreamsBoxesAndCircles) {
    if (!needTools())
        return;
    ScratchDir dir;
    PdfFixture f;
    f.header = "%PDF-1.5\n";
    f.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    f.object(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
    f.object(3, "<< /Font << /F1 4 0 R >> /ExtGState << /G 8 0 R >> >>");
    f.object(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Self 4 0 R /Next 7 0 R >>");
    f.object(7, "<< /Back 4 0 R >>");
    f.object(8, "<< /Type /ExtGState /ca 0.5 >>");
    f.stream(5, "/Filter /FlateDecode",
             zlibCompress("1 0 0 rg 50 50 200 300 re f\n0 0 1 rg /G gs 100 100 300 200 re f\n"));
    f.stream(6, "/Filter [/FlateDecode]",
             zlibCompress("BT /F1 24 Tf 60 500 Td (Joined streams) Tj ET\n"));
    f.object(9, "[5 0 R 6 0 R]");
    f.object(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 600] /Resources 3 0 R "
                 "/Contents 9 0 R >>");
    f.stream(13, "", "0 0.5 0 rg 120 220 60 60 re f\n");
    f.object(11, "<< /Type /Page /Parent 2 0 R /MediaBox [100 200 300 400] /Resources 3 0 R "
                 "/Contents 13 0 R >>");
    f.object(12, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
    std::string src = (dir / "src.pdf").string(), out = (dir / "out.pdf").string();
    writeFile(src, f.build());

    PdfWriter w;
    w.BeginDoc(out);
    ASSERT_EQ(w.GetInfo(src), 3);
    const float sizes[3][2] = {{400, 600}, {200, 200}, {300, 300}};
    for (int p = 1; p <= 3; ++p) {
        w.SetPaperSize(255, sizes[p - 1][0], sizes[p - 1][1]);
        w.BeginPage();
        w.ImportPage(src, p, 0, 0, 0, 0);
        w.EndPage();
    }
    w.EndDoc();
    std::string pdf = readFile(out);
    EXPECT_EQ(pdf.substr(0, 8), "%PDF-1.5");
    EXPECT_NE(pdf.find("   /Length 0\n"), std::string::npos);
    expectCleanPdf(out);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(render(out, p, dir) == render(src, p, dir)) << "page " << p;
}

// Content that cannot be joined is refused before anything of the page is written.
TEST(ImportPage, RefusesStreamsItCannotJoin) {
    ScratchDir dir;
    PdfFixture f;
    f.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    f.object(2, "<< /Type /Pages /Kids [10 0 R 11 0 R] /Count 2 /MediaBox [0 0 200 200] >>");
    f.stream(5, "/Filter /ASCIIHexDecode", "30>");
    f.stream(6, "", "0 0 m\n");
    std::string spoilt = zlibCompress("0 0 10 10 re f\n");
    spoilt[spoilt.size() - 1] ^= 1;
    f.stream(7, "/Filter /FlateDecode", spoilt);
    f.object(10, "<< /Type /Page /Parent 2 0 R /Contents [5 0 R 6 0 R] >>");
    f.object(11, "<< /Type /Page /Parent 2 0 R /Contents [6 0 R 7 0 R] >>");
    std::string src = (dir / "src.pdf").string(), out = (dir / "out.pdf").string();
    writeFile(src, f.build());
    PdfWriter w;
    w.BeginDoc(out);
    w.BeginPage();
    EXPECT_THROW(w.ImportPage(src, 1, 0, 0), PdfError);
    EXPECT_THROW(w.ImportPage(src, 2, 0, 0), PdfError);
    w.EndDoc();
    std::string pdf = readFile(out);
    EXPECT_EQ(pdf.find("/Form"), std::string::npos);
    expectCleanPdf(out);
}

// The file the fuzz target found: the cross-reference entry of the page's resources points at
// the table itself, so that the reference leads to no object. The page is refused, nothing of
// it is written, and the document stays valid.
TEST(ImportPage, RefusesAPageWhoseResourcesAreNoDictionary) {
    const std::string stray =
        (sourceRoot() / "tests/fuzz/seeds/pdf_reader/stray-resources.pdf").string();
    ScratchDir dir;
    PdfFixture f;
    f.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    f.object(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R] /Count 6 "
                "/MediaBox [0 0 200 200] >>");
    f.object(3, "[1 2]");
    f.stream(5, "", "0 0 1 rg 20 20 100 100 re f\n");
    f.stream(6, "/Filter (FlateDecode)", "0 0 m\n");
    f.object(10, "<< /Type /Page /Parent 2 0 R /Resources 7 /Contents 5 0 R >>");
    f.object(11, "<< /Type /Page /Parent 2 0 R /Resources /Fonts /Contents 5 0 R >>");
    f.object(12, "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /Contents 5 0 R >>");
    f.object(13, "<< /Type /Page /Parent 2 0 R /Resources 9 0 R /Contents 5 0 R >>");
    f.object(14, "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>");
    // No resources at all: a page that uses none.
    f.object(15, "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>");
    const std::string src = (dir / "src.pdf").string(), out = (dir / "out.pdf").string();
    writeFile(src, f.build());

    PdfWriter w;
    w.BeginDoc(out);
    w.BeginPage();
    auto refused = [&](const std::string& file, int page) {
        try {
            w.ImportPage(file, page, 0, 0);
            ADD_FAILURE() << file << " page " << page << " imported";
        } catch (const PdfError& e) {
            EXPECT_EQ(e.number(), 321) << e.what();
            EXPECT_NE(std::string(e.what()).find("page " + std::to_string(page)), std::string::npos)
                << e.what();
        }
    };
    refused(stray, 1);
    for (int page = 1; page <= 5; ++page)
        refused(src, page);
    w.ImportPage(src, 6, 0, 0);
    w.EndDoc();
    const std::string pdf = readFile(out);
    // The one form is that of the page without resources.
    const size_t form = pdf.find("/Subtype /Form");
    ASSERT_NE(form, std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype /Form", form + 1), std::string::npos);
    EXPECT_NE(pdf.find("   /Resources << >>\n"), std::string::npos);
    EXPECT_EQ(pdf.find("/_PDF_1.1 Do"), std::string::npos);
    expectCleanPdf(out);
}

} // namespace
} // namespace vantrel::test

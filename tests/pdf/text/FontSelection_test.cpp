// Font selection, the font objects it writes and the resource names they go by.
#include "TextTestSupport.h"
#include "pdf/text/FontRecord.h"

#include <map>
#include <set>

namespace vantrel::test {
namespace {

TEST(FontSelection, SizeZeroKeepsTheSizeAndDefaultsToTen) {
    PageWriter p;
    auto& w = p.writer;
    // Size 0 asks for the present size. No font has been chosen yet, so there is none to keep and
    // 10 is used.
    w.SetFont("Arial", 0, 0, 0);
    EXPECT_EQ(w.GetFontSize(), 10);
    EXPECT_EQ(textOf(w).fontResourceName, "Arial");
    w.SetFont("Arial", 0, 1, 0);
    EXPECT_EQ(w.GetFontSize(), 10);
    EXPECT_EQ(textOf(w).fontResourceName, "Arial,Bold");
    EXPECT_EQ(textOf(w).fontCount, 2);
    // SetFontSize takes zero literally, unlike SetFont. A font is still selected here, yet lengths
    // and heights come out as 0.
    w.SetFontSize(0);
    EXPECT_EQ(w.TextLength("abc"), 0);
    EXPECT_EQ(w.TextHeight(), 0);
}

// The resource name is what the page content uses, the base font is what the font object names.
// They differ for Mac Roman, where only the resource name ends in MAC, and for unknown families,
// which keep their own name but are drawn in Arial.
struct Selection {
    const char* family;
    int style;
    int encoding;
    const char* resource;
    const char* baseFont;
};

TEST(FontSelection, NamesStylesAndEncodings) {
    const Selection cases[] = {
        {"Times New Roman", 1, 0, "TimesNewRoman,Bold", "TimesNewRoman,Bold"},
        {"helvetica", 3, 1, "Arial,BoldItalicMAC", "Arial,BoldItalic"},
        {"Symbol", 1, 0, "Symbol", "Symbol"},
        {"Symbol", 3, 0, "Symbol", "Symbol"},
        {"zapf dingbats", 2, 0, "ZapfDingbats", "ZapfDingbats"},
        {"Courier New", 2, 0, "CourierNew,Italic", "CourierNew,Italic"},
        {"CourierNew", 2, 1, "CourierNew,ItalicMAC", "CourierNew,Italic"},
        {"courier", 0, 0, "CourierNew", "CourierNew"},
        {"TIMES", 2, 0, "TimesNewRoman,Italic", "TimesNewRoman,Italic"},
        {"Arial", 5, 0, "Arial,Bold", "Arial,Bold"}, // underline chooses no font
        {"Arial", 24, 0, "Arial", "Arial"},
        {"Garamond", 0, 0, "Garamond", "Arial"},
        {"Garamond", 1, 0, "Garamond,Bold", "Arial,Bold"},
        {"My Font", 0, 0, "MyFont", "Arial"},
        {"  ", 1, 0, "Arial,Bold", "Arial,Bold"},
    };
    // Only style bits 1 and 2 choose a font: 5 is 4 + 1 and gives bold, 24 is 16 + 8 and gives the
    // regular face. Blanks inside a family name are dropped, and a name of nothing but blanks
    // counts as Arial.
    for (const Selection& c : cases) {
        // A new writer for each case makes its font the first in the list; with a shared one,
        // fontCount and fontList[0] would speak of earlier cases.
        PageWriter p;
        p.writer.SetFont(c.family, 8, c.style, c.encoding);
        SCOPED_TRACE(c.family);
        EXPECT_EQ(textOf(p.writer).fontResourceName, c.resource);
        ASSERT_EQ(textOf(p.writer).fontCount, 1);
        EXPECT_EQ(textOf(p.writer).fontList[0]->baseFont, c.baseFont);
        // The family is remembered exactly as the caller spelt it, before any blanks are removed
        // or aliases resolved.
        EXPECT_EQ(textOf(p.writer).fontFamily, c.family);
    }
}

TEST(FontSelection, ObjectLinesOfAStandardFont) {
    PageWriter p;
    p.writer.SetFont("Arial", 8, 1, 0);
    std::string pdf = p.finish();
    // The object number depends on what else the document holds, so it is read from the record.
    // The same number must appear in the font object and in the page's resource dictionary.
    int n = textOf(p.writer).fontList[0]->objectNumber;
    // The match is exact to the line break. A standard font is written without a /Widths array, so
    // a change that adds one shows up here.
    std::string expected = std::to_string(n) +
                           " 0 obj\n<< /Type /Font /Subtype /Type1 /Name /Arial,Bold /BaseFont "
                           "/Arial,Bold /FirstChar 0 /LastChar 255\n/Encoding << /Type /Encoding "
                           "/BaseEncoding /WinAnsiEncoding>>\n >>\nendobj\n";
    EXPECT_NE(pdf.find(expected), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("/Font <<\r/Arial,Bold " + std::to_string(n) + " 0 R >>\r"),
              std::string::npos);
}

TEST(FontSelection, EachFontIsWrittenOnceInSelectionOrder) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 8, 0, 0);
    // Neither the size nor the spelling of the family makes a new font: "arial" at 9 and
    // "HELVETICA" at 8 both find the first entry. The eight selections leave Arial, its bold,
    // CourierNew and Garamond.
    w.SetFont("arial", 9, 0, 0);
    w.SetFont("HELVETICA", 8, 0, 0);
    w.SetFont("Arial", 8, 1, 0);
    w.SetFont("Arial", 8, 0, 0);
    w.SetFont("Courier", 8, 0, 0);
    w.SetFont("Garamond", 8, 0, 0);
    w.SetFont("Garamond", 8, 0, 0);
    EXPECT_EQ(textOf(w).fontCount, 4);
    EXPECT_EQ(count(textOf(w).fontResources, " 0 R "), 4u);
    // The blank after the name matters, since "/Arial" alone would also match "/Arial,Bold".
    // Position 0 means the first font selected is the first resource.
    EXPECT_EQ(textOf(w).fontResources.find("/Arial "), 0u);
    EXPECT_LT(textOf(w).fontResources.find("/Arial,Bold "),
              textOf(w).fontResources.find("/CourierNew "));
    std::string pdf = p.finish();
    EXPECT_EQ(count(pdf, "/Type /Font "), 4u);
    expectCleanPdf(p.path());
}

// Encodings other than Mac Roman are all WinAnsi, and an unknown family may spell the name of
// a Mac Roman font: a resource name still names one font object.
TEST(FontSelection, OneResourceNameOneFontObject) {
    PageWriter p;
    auto& w = p.writer;
    w.SetFont("Arial", 8, 0, 0);
    // Encoding 2 is not Mac Roman, so it shares the WinAnsi font. Indexes count from 1, and the
    // index staying at 1 shows that nothing was added.
    w.SetFont("Arial", 8, 0, 2);
    EXPECT_EQ(textOf(w).fontIndex, 1);
    w.SetFont("Arial", 8, 0, 1);
    w.DrawText(10, 10, "mac");
    // An unknown family is named after itself, and with WinAnsi that gives "ArialMAC", the name
    // the Mac Roman Arial already holds. The existing entry is reused, because a second object
    // under one name would make the resource dictionary ambiguous.
    w.SetFont("ArialMAC", 8, 0, 0);
    EXPECT_EQ(textOf(w).fontIndex, 2);
    w.DrawText(10, 30, "win");
    EXPECT_EQ(textOf(w).fontCount, 2);
    EXPECT_EQ(count(textOf(w).fontResources, " 0 R "), 2u);
    std::string pdf = p.finish();
    EXPECT_EQ(count(pdf, "/Type /Font "), 2u);
    expectCleanPdf(p.path());
}

TEST(FontSelection, NoTextNoFonts) {
    PageWriter p;
    // A page that only has graphics on it gets no font resources, not even an empty dictionary.
    p.writer.DrawLine(0, 0, 10, 10);
    std::string pdf = p.finish();
    EXPECT_EQ(pdf.find("/Font"), std::string::npos);
}

TEST(FontSelection, SpacingOperatorsGoIntoThePageAndResetWithIt) {
    PageWriter p;
    auto& w = p.writer;
    w.SetCharSpacing(1.5f);
    // Reading the added content also moves the mark, so the next read starts after this operator
    // and does not see it again.
    EXPECT_EQ(p.added(), "\r1.5 Tc");
    w.SetWordSpacing(2);
    w.SetTextHorizontalScaling(50);
    w.SetTextMode(1);
    EXPECT_EQ(p.added(), "\r2 Tw\r50 Tz\r1 Tr");
    // Rendering modes run from 0 to 7. Values on either side write nothing, while 7 itself is
    // accepted.
    w.SetTextMode(8);
    w.SetTextMode(-1);
    EXPECT_EQ(p.added(), ""); // no such rendering mode
    w.SetTextMode(7);
    EXPECT_EQ(p.added(), "\r7 Tr");
    // PDF starts every page with default text state. The stored spacings have to return to 0, 0
    // and 100 with it, or measured lengths would no longer match what is drawn.
    w.BeginPage();
    EXPECT_EQ(textOf(w).charSpacing, 0);
    EXPECT_EQ(textOf(w).wordSpacing, 0);
    EXPECT_EQ(textOf(w).horizontalScaling, 100);
    EXPECT_EQ(std::string(documentOf(w).pageContent.text()).find("Tc"), std::string::npos);
}

TEST(FontSelection, AMacRomanFontStaysMacRomanInTheNextDocumentAndAfterAStyle) {
    // Declared before the writer, so the directory outlives it and any file the writer may still
    // hold open at the end.
    ScratchDir dir;
    PdfWriter w;
    w.BeginDoc((dir / "a.pdf").string());
    w.BeginPage();
    w.SetFont("Times", 9, 1, 1);
    PdfWriterTestView::pushStyle(w);
    // This replaces family, size, style and encoding at once. The pop must bring back all of them;
    // the MAC ending of the resource name shows that the encoding was saved too.
    w.SetFont("Arial", 8);
    PdfWriterTestView::popStyle(w);
    EXPECT_EQ(textOf(w).fontResourceName, "TimesNewRoman,BoldMAC");
    w.DrawText(10, 10, "x");
    w.EndDoc();
    w.BeginDoc((dir / "b.pdf").string());
    w.BeginPage();
    // No font is chosen in the second document. Ending a document keeps the current font, unlike
    // aborting one, and drawing has to enter it in the new document's resources; otherwise the
    // page would use a name that is not defined there.
    w.DrawText(10, 10, "x");
    EXPECT_EQ(textOf(w).fontResourceName, "TimesNewRoman,BoldMAC");
    w.EndDoc();
    expectCleanPdf((dir / "b.pdf").string());
}

TEST(FontSelection, ResourceNamesAreEscaped) {
    PageWriter p;
    p.writer.SetFont("Bad(Name)/#x", 8, 0, 0);
    // In a PDF name these characters would end the name or start an escape, so each becomes # and
    // its two hex digits: the left parenthesis is #28, the slash #2F and # itself #23.
    EXPECT_EQ(textOf(p.writer).fontResourceName, "Bad#28Name#29#2F#23x");
    p.writer.DrawText(10, 10, "x");
    // A name may hold no NUL, not even escaped: it is left out.
    p.writer.SetFont(std::string("Ar\0ial", 6), 8, 0, 0);
    EXPECT_EQ(textOf(p.writer).fontResourceName.find('#'), std::string::npos);
    p.writer.DrawText(10, 30, "y");
    p.finish();
    expectCleanPdf(p.path());
}

// Every family and style in both encodings: a clean file, and one font object for every
// resource name and encoding.
TEST(FontSelection, EveryFamilyStyleAndEncoding) {
    if (!needTool("pdffonts"))
        return;
    PageWriter p;
    auto& w = p.writer;
    // The first three families have four faces each, while Symbol and ZapfDingbats have one that
    // serves all styles.
    const char* families[] = {"Arial", "Times New Roman", "Courier New", "Symbol", "ZapfDingbats"};
    float y = 20;
    for (int encoding = 0; encoding <= 1; ++encoding)
        for (const char* family : families)
            for (int style = 0; style < 4; ++style) {
                w.SetFont(family, 9, style, encoding);
                w.DrawText(20, y, "Sample 123");
                y += 12;
                // The second selection of the same font must find the entry made a moment before,
                // so it adds nothing to the counts below.
                w.SetFont(family, 9, style, encoding);
                w.DrawText(200, y, "again");
            }
    // For each encoding there are 3 * 4 styled fonts and 2 symbol fonts, 14 together and 28 for
    // both. The symbol fonts therefore count once per encoding, although their glyphs do not
    // depend on it.
    EXPECT_EQ(textOf(w).fontCount, 2 * (3 * 4 + 2));
    p.finish();
    expectCleanPdf(p.path());

    std::vector<FontRow> rows = fontRows(p.path());
    EXPECT_EQ(rows.size(), 28u);
    std::set<int> objects;
    std::map<std::string, int> perEncoding;
    for (const FontRow& r : rows) {
        // A set drops repeats, so 28 entries prove that the rows belong to 28 different objects
        // and not to one object listed under several names.
        objects.insert(r.object);
        EXPECT_EQ(r.type, "Type 1") << r.name;
        ++perEncoding[r.encoding];
        if (r.name == "Symbol" || r.name == "ZapfDingbats") { // their own encoding
            EXPECT_EQ(r.encoding, r.name);
        }
    }
    EXPECT_EQ(objects.size(), 28u);
    // The four symbol rows report their own encodings, which leaves 12 styled fonts for each of
    // the two: 12 + 12 + 4 = 28.
    EXPECT_EQ(perEncoding["WinAnsi"], 12);
    EXPECT_EQ(perEncoding["MacRoman"], 12);
    std::string pdf = readFile(p.path());
    EXPECT_EQ(count(pdf, "/Type /Font "), 28u);
}

} // namespace
} // namespace vantrel::test

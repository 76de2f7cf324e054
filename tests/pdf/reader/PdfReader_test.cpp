// The reader of existing PDF files: hand-made files for the corners of the file structure, and
// the writer's own files (and qpdf's rewrites of them) against pdfinfo.
#include "PdfFixture.h"
#include "pdf/PdfError.h"
#include "pdf/PdfWriter.h"
#include "pdf/reader/PageSizes.h"
#include "pdf/reader/PdfParser.h"
#include "pdf/reader/SourceFileEntry.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// A catalog, a page tree of `pages` pages and an information dictionary (object 3).
PdfFixture simpleFile(int pages, const std::string& info = "<< /Title (Boring B-1) >>") {
    PdfFixture f;
    f.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(10 + i) + " 0 R ";
    f.object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                    " /MediaBox [0 0 612 792] >>");
    f.object(3, info);
    for (int i = 0; i < pages; ++i)
        f.object(10 + i, "<< /Type /Page /Parent 2 0 R >>");
    f.trailerExtra = " /Info 3 0 R";
    return f;
}

struct Info {
    int pages = -1;
    std::string title = "?", subject = "?", author = "?";
    int error = 0;
    std::string errorText;
};

Info infoOf(PdfWriter& w, const std::string& path) {
    Info i;
    i.pages = w.GetInfo(path, &i.title, &i.subject, &i.author);
    i.error = w.ErrNumber();
    i.errorText = w.ErrDescription();
    return i;
}

Info infoOf(const std::string& bytes) {
    ScratchDir dir;
    writeFile(dir / "in.pdf", bytes);
    PdfWriter w;
    return infoOf(w, (dir / "in.pdf").string());
}

TEST(PdfParser, StringsNamesAndArrays) {
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"(a\\(b\\)c)", "a(b)c"},
        {"(x\\\\)", "x\\"},
        {"(Site \\(A\\))", "Site (A)"},
        {"(a (nested) b)", "a (nested) b"},
        {"(tab\\there\\101\\\nnext)", "tab\there"
                                      "Anext"},
        {"<48656C6C6F>", "Hello"},
        {"<48 65 6C 6C 6F 7>", "Hellop"},
        {"/Page/Parent", "/Page"},
        {"/FlateDecode>>", "/FlateDecode"},
        {"[ /A\n/B   /C ]", "[ /A /B /C ]"},
        {"<< /A [1 2] /B << /C 3 >> >> rest", "<< /A [1 2] /B << /C 3 >> >>"},
        {"12 0 R", "12 0 R"},
        {"2.5", "2"},
        {"3.5", "4"},
        {"true", ""},
    };
    for (const Case& c : cases) {
        PdfParser p(c.text);
        EXPECT_EQ(p.ReadDictValue(), c.value) << c.text;
    }
    EXPECT_EQ(PdfParser::ReadRefArray("[ 4 0 R\n  5 0 R\r\n /Name 7 (x) 6 0 R ]"),
              (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(PdfParser::ReadRefArray("4 0 R").empty());
}

// Keys are entries of the object's own dictionary: not words inside values, not entries of
// nested dictionaries, not longer keys that begin alike.
TEST(PdfParser, FindsKeysOfTheDictionaryItself) {
    PdfParser p("<< /Group << /Type /Group /S /Transparency >> /Title (/Type /Pages) "
                "/Length1 5 /Length 7 /Type/Page >>");
    ASSERT_TRUE(p.FindKey("Type"));
    EXPECT_EQ(p.ReadDictValue(), "/Page");
    ASSERT_TRUE(p.FindKey("Length"));
    EXPECT_EQ(p.ReadDictValue(), "7");
    EXPECT_FALSE(p.FindKey("S"));
    EXPECT_FALSE(PdfParser("no dictionary /Type /Page").FindKey("Type"));
    // References outside strings only.
    auto refs = PdfParser::FindReferences("<< /F1 5 0 R /T (6 0 R) /N /7 /K [8 0 R 9 1 R] >>");
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].number, 5);
    EXPECT_EQ(refs[1].number, 8);
    EXPECT_EQ(refs[2].number, 9);
}

TEST(PdfReader, ReadsPagesAndInformation) {
    Info i =
        infoOf(simpleFile(3, "<< /Title (Site \\(A\\)) /Author <FEFF00480069> /Subject 7 0 R >>")
                   .object(7, "(Lab\\303\\251)") // PDFDocEncoding bytes of "LabÃ©"
                   .build());
    EXPECT_EQ(i.pages, 3);
    EXPECT_EQ(i.title, "Site (A)");
    EXPECT_EQ(i.author, "Hi");
    EXPECT_EQ(i.subject, "Lab\xC3\x83\xC2\xA9");
    EXPECT_EQ(i.error, 0) << i.errorText;
}

// The ways a file may be laid out that the reader must still read.
TEST(PdfReader, FileLayouts) {
    PdfFixture crlf = simpleFile(2);
    crlf.eol = "\r\n";
    crlf.startxrefCr = true;
    PdfFixture shortOffset = simpleFile(2);
    shortOffset.startxrefShift = -3;
    // A page whose nested dictionary has its own /Type before the page's.
    PdfFixture group = simpleFile(1);
    group.object(10, "<</Group<</Type/Group/S/Transparency>>/Type/Page/Parent 2 0 R>>");
    // Kids over several lines, and an intermediate node with the media box.
    PdfFixture deep = simpleFile(0);
    deep.object(2, "<< /Type /Pages /Kids [\n  4 0 R\n\n   10 0 R   ] /Count 3 >>")
        .object(4, "<< /Type /Pages /Parent 2 0 R /Kids [11 0 R 12 0 R] /Count 2 >>")
        .object(10, "<< /Type /Page /Parent 2 0 R >>")
        .object(11, "<< /Type /Page /Parent 4 0 R >>")
        .object(12, "<< /Type /Page /Parent 4 0 R >>");
    // A long information dictionary: the keys lie beyond the first piece read.
    PdfFixture longInfo =
        simpleFile(1, "<< /Keywords (" + std::string(3000, 'k') + ") /Title (Far) >>");
    struct Case {
        const char* name;
        std::string pdf;
        int pages;
        std::string title;
    };
    const Case cases[] = {
        {"CR LF lines", crlf.build(), 2, "Boring B-1"},
        {"startxref a few bytes short", shortOffset.build(), 2, "Boring B-1"},
        {"nested /Type first", group.build(), 1, "Boring B-1"},
        {"two levels", deep.build(), 3, "Boring B-1"},
        {"long dictionary", longInfo.build(), 1, "Far"},
    };
    for (const Case& c : cases) {
        Info i = infoOf(c.pdf);
        EXPECT_EQ(i.pages, c.pages) << c.name;
        EXPECT_EQ(i.title, c.title) << c.name;
        EXPECT_EQ(i.error, 0) << c.name << ": " << i.errorText;
    }
}

// An update appended to a file: the newer table and trailer win.
// What a print job tells the spooler about its sheets: each page's box, inherited or its own,
// corners in any order; a page without one is a Letter page.
TEST(PdfReader, PageBoxesAreReadInPageOrder) {
    PdfFixture f = simpleFile(4);
    f.object(11, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] >>");
    f.object(12, "<< /Type /Page /Parent 2 0 R /MediaBox [792 612 0 0] >>");
    f.object(13, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] >>");
    ScratchDir dir;
    writeFile(dir / "job.pdf", f.build());
    const std::vector<PdfMediaBox> boxes = readPageBoxes((dir / "job.pdf").string());
    ASSERT_EQ(boxes.size(), 4u);
    const float expected[4][2] = {{612, 792}, {595.28f, 841.89f}, {792, 612}, {612, 792}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_FLOAT_EQ(boxes[i].width(), expected[i][0]) << i;
        EXPECT_FLOAT_EQ(boxes[i].height(), expected[i][1]) << i;
    }
    // A file without its structure has no pages to tell; one that is not there is an error.
    writeFile(dir / "broken.pdf", "%PDF-1.4\nnothing else");
    EXPECT_TRUE(readPageBoxes((dir / "broken.pdf").string()).empty());
    EXPECT_THROW(readPageBoxes((dir / "missing.pdf").string()), PdfError);
}

TEST(PdfReader, IncrementalUpdate) {
    std::string base = simpleFile(2).build();
    PdfFixture upd;
    upd.object(3, "<< /Title (Newer) >>");
    upd.object(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
    upd.trailerExtra = " /Info 3 0 R";
    Info i = infoOf(upd.update(base));
    EXPECT_EQ(i.pages, 1);
    EXPECT_EQ(i.title, "Newer");
}

// Broken files end with an error, never with a hang or a crash, and keep the caller's texts.
TEST(PdfReader, BrokenFilesEndWithAnError) {
    std::string one = simpleFile(1).build();
    PdfFixture kids = simpleFile(1);
    kids.object(2, "<< /Type /Pages /Kids [10 0 R 4 0 R] >>")
        .object(4, "<< /Type /Pages /Kids [2 0 R] >>");
    PdfFixture encrypted = simpleFile(1);
    encrypted.trailerExtra += " /Encrypt 9 0 R";
    std::string tooLong = one;
    tooLong.replace(tooLong.find("0000000"), 10, "9999999999");
    struct Case {
        const char* name;
        std::string pdf;
        int error;
    };
    const Case cases[] = {
        {"/Prev cycle", PdfFixture::withPrev(one, PdfFixture::lastXref(one)), 321},
        {"/Kids cycle", kids.build(), 321},
        {"encrypted", encrypted.build(), 321},
    };
    for (const Case& c : cases) {
        Info i = infoOf(c.pdf);
        EXPECT_EQ(i.error, c.error) << c.name;
        EXPECT_NE(i.errorText.find(" - "), std::string::npos) << c.name << ": " << i.errorText;
    }
    // Files the reader cannot read at all: no pages, no error, nothing out of bounds.
    for (const std::string& junk : {std::string(), std::string("%PDF-1.4\n"), std::string(100, 'x'),
                                    one.substr(0, one.size() / 2), tooLong}) {
        Info i = infoOf(junk);
        EXPECT_LE(i.pages, 1);
    }
}

// Twenty thousand page numbers all pointing at one long object that never ends: each text is
// read once, not once for every number (which would take hours).
TEST(PdfReader, ManyNumbersOfOneEndlessObject) {
    std::string pdf = "%PDF-1.4\n";
    size_t catalog = pdf.size();
    pdf += "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n";
    size_t tree = pdf.size();
    pdf += "2 0 obj << /Type /Pages /Kids [";
    for (int i = 0; i < 20000; ++i)
        pdf += std::to_string(100 + i) + " 0 R ";
    pdf += "] >> endobj\n";
    size_t page = pdf.size();
    pdf += "3 0 obj << /Type /Page";
    for (int i = 0; i < 40000; ++i)
        pdf += " /X [1 2 3]";
    pdf += "\n";
    size_t xref = pdf.size();
    auto entry = [](size_t off) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", off);
        return std::string(line);
    };
    pdf += "xref\n0 4\n0000000000 65535 f\r\n" + entry(catalog) + entry(tree) + entry(page) +
           "100 20000\n";
    for (int i = 0; i < 20000; ++i)
        pdf += entry(page);
    pdf +=
        "trailer\n<< /Size 20100 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    EXPECT_EQ(infoOf(pdf).pages, 20000);
}

TEST(PdfReader, FilesAreFoundAgainByTheirPath) {
    ScratchDir dir;
    std::string a = (dir / "a.pdf").string(), b = (dir / "b.pdf").string();
    writeFile(a, simpleFile(2, "<< /Title (A) >>").build());
    writeFile(b, simpleFile(3, "<< /Title (B) >>").build());
    PdfWriter w;
    EXPECT_EQ(infoOf(w, a).pages, 2);
    EXPECT_EQ(infoOf(w, b).pages, 3);
    writeFile(a, "gone"); // a file is read once per writer object
    std::string upperA = a;
    for (char& c : upperA)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Info again = infoOf(w, (dir / "A.pdf").string() == upperA ? upperA : a);
    EXPECT_EQ(again.title, "A");

    Info missing = infoOf(w, (dir / "none.pdf").string());
    EXPECT_EQ(missing.pages, 0);
    EXPECT_EQ(missing.error, 53);
    EXPECT_EQ(missing.title, "?");
    EXPECT_EQ(missing.errorText, "File not found - " + (dir / "none.pdf").string());
}

TEST(PdfReader, StreamsWithIndirectLengthAndLongDictionaries) {
    ScratchDir dir;
    std::string data(1234, 'd');
    PdfFixture f = simpleFile(1);
    f.object(5, "<< /Length 6 0 R /Pad (" + std::string(2000, 'p') + ") >>\nstream\n" + data +
                    "\nendstream");
    f.object(6, "1234");
    writeFile(dir / "s.pdf", f.build());
    SourceFileEntry src;
    src.Load((dir / "s.pdf").string());
    src.open();
    SourceFileEntry::Object obj = src.ReadObject(5);
    EXPECT_TRUE(obj.hasStream);
    EXPECT_EQ(obj.stream, data);
    EXPECT_TRUE(src.ReadObject(99).text.empty());
    // The media box held only by the parent.
    EXPECT_EQ(src.GetInherited(src.GetObjectText(10), "MediaBox"), "[0 0 612 792]");
}

} // namespace
} // namespace vantrel::test

// Files the writer produces: their layout, what outside tools read in them, and how a writer
// behaves when its file cannot be made or is abandoned.
#include "PdfTestWriter.h"
#include "pdf/PdfDate.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

namespace vantrel::test {
namespace {

// Produces whole documents and checks them at three levels: the exact bytes and object numbers,
// the cross-reference table, and what outside tools read. A writer goes from BeginDoc through its
// pages to EndDoc, and the file is complete only after that last call. Objects need not lie in the
// file in the order of their numbers, so the helpers look them up by number or key. Other cases
// abandon, fail or repeat a document, where the writer must leave no stray files and carry nothing
// over into the next one.
std::vector<int> objectOrder(const std::string& file) {
    std::vector<int> order;
    std::regex obj("(^|\n)(\\d+) 0 obj\n");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), obj);
         it != std::sregex_iterator(); ++it)
        order.push_back(std::stoi((*it)[2]));
    return order;
}

// The offsets of the cross-reference table point at the object lines they name.
void expectXrefMatches(const std::string& file) {
    // The line break in front keeps the search from matching the end of "startxref". It also
    // explains the x + 1 below, since the stored offset points at the word itself.
    size_t x = file.rfind("\nxref\n");
    ASSERT_NE(x, std::string::npos);
    size_t start = std::stoul(file.substr(file.rfind("startxref\n") + 10));
    EXPECT_EQ(start, x + 1);
    std::istringstream in(file.substr(x + 6));
    int first = 0, count = 0;
    in >> first >> count;
    std::string line;
    // Ends the line with the two counts, which the number reads above left open.
    std::getline(in, line);
    std::getline(in, line); // the free entry
    // Entry 0 heads the free list and names no object, so the check starts at 1.
    for (int n = 1; n < count; ++n) {
        std::getline(in, line);
        // Readers reach an entry by multiplying its number by 20, so one short line would shift
        // all later entries.
        ASSERT_EQ(line.size(), 19u) << n; // 20 bytes with the LF
        size_t offset = std::stoul(line.substr(0, 10));
        std::string head = std::to_string(n) + " 0 obj\n";
        EXPECT_EQ(file.substr(offset, head.size()), head) << n;
    }
}

std::string pdfinfo(const std::string& path) {
    return runTool({"pdfinfo", path}).out;
}

// The data of the stream in the object that holds `key`.
std::string streamAfter(const std::string& file, const std::string& key) {
    // The key has to be in the file with a stream behind it; the search does not check for that.
    size_t k = file.find(key);
    size_t s = file.find("stream\n", k) + 7;
    size_t e = file.find("\nendstream", s);
    return file.substr(s, e - s);
}

TEST(PdfDocument, EmptyDocumentLayout) {
    ScratchDir dir;
    std::string path = (dir / "empty.pdf").string();
    PdfWriter w;
    EXPECT_EQ(w.GetPage(), 0);
    EXPECT_EQ(w.FileSize(), 0);
    EXPECT_EQ(w.ErrNumber(), 0);
    EXPECT_EQ(w.Version(), "3.0");
    EXPECT_EQ(documentOf(w).docTitle, "(senza titolo)");
    EXPECT_EQ(w.BeginDoc(path), path);
    // While the file is open, its current length: the header is written.
    EXPECT_GT(w.FileSize(), 9);
    // A document without a page gets a blank one here, since the page tree below counts 1.
    w.EndDoc();
    std::string file = readFile(path);
    EXPECT_EQ(file.substr(0, 11), "%PDF-1.3\n% ");
    EXPECT_EQ(file.find("\n", 9), file.find(" rel. 3.0\n") + 9);
    // Objects 1 to 3 have fixed numbers but are written late, when the pages they refer to are
    // known. The page and its content take 4 and 5.
    EXPECT_EQ(objectOrder(file), (std::vector<int>{4, 5, 6, 3, 2, 1, 7, 8}));
    EXPECT_NE(file.find("xref\n0 9\n0000000000 65535 f\r\n"), std::string::npos);
    EXPECT_NE(file.find("trailer\n<< /Size 9 /Info 8 0 R /Root 7 0 R\n>>\nstartxref\n"),
              std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 6), "%%EOF\n");
    // The matrix turns y over and moves the origin to the top of the 842 point page; that is why
    // the drawing calls can count y downwards.
    EXPECT_EQ(streamAfter(file, "5 0 obj"), "1 0 0 -1 0 842 cm \r\r0 0 0 rg\r0 0 0 RG");
    EXPECT_NE(file.find("5 0 obj\n<<\n/Length 37 >>\rstream\n"), std::string::npos);
    EXPECT_NE(file.find("<< /Type /Page /Parent 1 0 R /Contents 5 0 R\r/MediaBox [0 0 596 842]\r"
                        "/CropBox [0 0 596 842]\r/BleedBox [0 0 596 842]\r/Resources 2 0 R>>"),
              std::string::npos);
    EXPECT_NE(file.find("1 0 obj\n<<\r/Type /Pages /Count 1\r/Kids [4 0 R ] \r>>\nendobj"),
              std::string::npos);
    EXPECT_NE(file.find("7 0 obj\n<< /Type /Catalog\r/Pages 1 0 R\r/Metadata 6 0 R\n"
                        "/ViewerPreferences <<  >>\n>>\nendobj"),
              std::string::npos);
    // After the end, the reported size is that of the finished file.
    EXPECT_EQ(w.FileSize(), static_cast<long long>(file.size()));
    expectXrefMatches(file);
    expectCleanPdf(path);
}

TEST(PdfDocument, LetterPagesWithMarginsAndClip) {
    ScratchDir dir;
    std::string path = (dir / "letter.pdf").string();
    PdfWriter w;
    w.SetScale(ScaleInch);
    w.SetPaperSize(8);
    w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, true);
    // The literal is split because the "d" would otherwise be read as another hex digit of the
    // escape before it.
    w.SetDocProperty("Boring log B-1 S\xC3\xBC"
                     "d");
    ASSERT_EQ(w.BeginDoc(path), path);
    for (int i = 0; i < 3; ++i) {
        // No EndPage is needed in between: beginning a page ends the one before it.
        EXPECT_EQ(w.BeginPage(), i + 1);
        w.DrawRect(0, 0, 7.5f, 10, 0);
    }
    w.EndDoc();
    std::string file = readFile(path);
    // Half an inch of margin is 36 points, so the origin lies at 36, 792 - 36 = 756, and the clip
    // covers 612 - 72 = 540 by 792 - 72 = 720.
    EXPECT_EQ(streamAfter(file, "5 0 obj").substr(0, 39),
              "1 0 0 -1 36 756 cm \r0 0 540 720 re W n\r");
    expectXrefMatches(file);
    expectCleanPdf(path);
    if (!needTool("pdfinfo"))
        return;
    std::string info = pdfinfo(path);
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Boring log B-1 S\xC3\xBC"
                        "d"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("PDF version:     1.3"), std::string::npos) << info;
}

TEST(PdfDocument, FirstPageBegunAsThree) {
    ScratchDir dir;
    std::string path = (dir / "third.pdf").string();
    PdfWriter w;
    ASSERT_FALSE(w.BeginDoc(path).empty());
    EXPECT_EQ(w.BeginPage(3), 3);
    EXPECT_EQ(w.GetPage(), 3);
    w.DrawLine(0, 0, 100, 100);
    w.EndDoc();
    std::string file = readFile(path);
    // Page 3 is objects 4 and 5; the blank pages 1 and 2 are written at the end.
    EXPECT_EQ(objectOrder(file), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 3, 2, 1, 11, 12}));
    // The reading order comes from this list, not from the object numbers, so the blank pages 6
    // and 8 stand before page 3 in object 4.
    EXPECT_NE(file.find("/Count 3\r/Kids [6 0 R 8 0 R 4 0 R ] "), std::string::npos);
    expectCleanPdf(path);
    if (needTool("pdfinfo")) {
        EXPECT_NE(pdfinfo(path).find("Pages:           3"), std::string::npos);
    }
}

TEST(PdfDocument, FeatureLevelDecidesTheVersion) {
    ScratchDir dir;
    std::string path = (dir / "alpha.pdf").string();
    PdfWriter w;
    w.BeginDoc(path);
    w.BeginPage();
    w.SetAlpha(40);
    w.EndDoc();
    std::string file = readFile(path);
    EXPECT_EQ(file.substr(0, 9), "%PDF-1.4\n");
    // The higher version must not move any byte, or the offsets in the table would be wrong.
    expectXrefMatches(file);
    expectCleanPdf(path);
    if (needTool("pdfinfo")) {
        EXPECT_NE(pdfinfo(path).find("PDF version:     1.4"), std::string::npos);
    }
}

TEST(PdfDocument, RotationAndSwappedPages) {
    ScratchDir dir;
    std::string path = (dir / "swap.pdf").string();
    PdfWriter w;
    w.BeginDoc(path);
    // The default applies to pages begun after it is set, and 2 stands for two quarter turns, so
    // only the first page is rotated by 180 degrees.
    documentOf(w).defaultPageRotation = 2;
    w.BeginPage();
    documentOf(w).defaultPageRotation = 0;
    w.BeginPage();
    w.BeginPage();
    w.SwapPages(1, 3); // page 3 is still open: nothing is swapped
    w.EndPage();
    // There is no page 4, so this call changes nothing either; only the next one swaps.
    w.SwapPages(1, 4);
    w.SwapPages(1, 2);
    w.EndDoc();
    std::string file = readFile(path);
    EXPECT_NE(file.find("/Kids [6 0 R 4 0 R 8 0 R ] "), std::string::npos);
    EXPECT_NE(file.find("/Contents 5 0 R\r/Rotate 180\r"), std::string::npos);
    // The search starts at the second page's object, behind the rotated first page, so a rotation
    // on any later page would be found.
    EXPECT_EQ(file.find("/Rotate", file.find("6 0 obj")), std::string::npos);
    expectCleanPdf(path);
}

TEST(PdfDocument, XmpPacketIsWellFormedUtf8) {
    ScratchDir dir;
    std::string path = (dir / "xmp.pdf").string();
    PdfWriter w;
    w.SetDocProperty("Log <B-7> & \"wells\" 'south' \xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "Subject",
                     "A. Author", "", "", "clay; sand");
    w.BeginDoc(path);
    w.EndDoc();
    std::string file = readFile(path);
    std::string xmp = streamAfter(file, "/Type /Metadata");
    size_t cr = xmp.find('\r');
    std::smatch m;
    std::string first = xmp.substr(0, cr);
    // The assertion stops the test here when the count is missing, since the next line converts
    // the match to a number.
    ASSERT_TRUE(std::regex_search(first, m, std::regex("bytes='(\\d+)'")));
    // The packet states its own length: the bytes after the first line's CR plus a fixed 64. Text
    // that grows by escaping or by UTF-8 must be counted as written.
    EXPECT_EQ(std::stoul(m[1]), xmp.size() - cr - 1 + 64);
    EXPECT_NE(xmp.find("<pdf:Title>Log &lt;B-7&gt; &amp; &quot;wells&quot; &apos;south&apos; "
                       "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC</pdf:Title>"),
              std::string::npos);
    EXPECT_NE(xmp.find("<pdf:Author>A. Author</pdf:Author>"), std::string::npos);
    EXPECT_NE(xmp.find("<dc:creator>Vantrel</dc:creator>"), std::string::npos);
    EXPECT_NE(xmp.find("<xap:CreateDate>" + documentOf(w).xmpCreationDate + "</xap:CreateDate>"),
              std::string::npos);
    // A title with a euro sign is written in UTF-16, where WinAnsi and the information
    // dictionary's own encoding differ; plain texts stay as they are.
    EXPECT_NE(file.find(std::string("/Title (\xFE\xFF\0L\0o\0g", 12)), std::string::npos);
    EXPECT_NE(file.find("/Subject (Subject)\r/Keywords (clay; sand)"), std::string::npos);
    expectCleanPdf(path);
    if (!needTool("xmllint"))
        return;
    // The packet is cut out into its own file because it has to be well-formed XML by itself.
    writeFile(dir / "packet.xml", xmp);
    ToolResult r = runTool({"xmllint", "--noout", (dir / "packet.xml").string()});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // Warnings fail the test too, even when the exit code is 0.
    EXPECT_EQ(r.out, "");
    if (needTool("pdfinfo")) {
        std::string info = pdfinfo(path);
        EXPECT_NE(info.find("Title:           Log <B-7> & \"wells\" 'south' "
                            "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n"),
                  std::string::npos)
            << info;
    }
}

TEST(PdfDocument, PropertiesKeepDefaultsForEmptyNames) {
    PdfWriter w;
    std::string author = documentOf(w).docAuthor;
    // An empty author keeps the stored one, whereas an empty subject or empty keywords clear
    // theirs, as the third call shows.
    w.SetDocProperty("T", "S", "", "", "", "K");
    EXPECT_EQ(documentOf(w).docAuthor, author);
    w.SetDocProperty("T", "S", "A");
    EXPECT_EQ(documentOf(w).docAuthor, "A");
    w.SetDocProperty("T2", "", "");
    EXPECT_EQ(documentOf(w).docAuthor, "A");
    EXPECT_EQ(documentOf(w).docSubject, "");
    EXPECT_EQ(documentOf(w).docKeywords, "");
}

TEST(PdfDate, CarriesTheRealOffsetFromUtc) {
    std::tm t{};
    // Years count from 1900 and months from 0, so the date is 31 January 2024.
    t.tm_year = 124;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 17;
    t.tm_min = 45;
    t.tm_sec = 2;
    // A negative offset must carry its sign once, in front of the hours: -330 minutes is -05'30',
    // not -05'-30'.
    PdfDate d = PdfDate::fromLocal(t, -(5 * 60 + 30));
    EXPECT_EQ(d.pdf, "D:20240131174502-05'30'");
    EXPECT_EQ(d.xmp, "2024-01-31T17:45:02-05:30");
    EXPECT_EQ(PdfDate::fromLocal(t, 60).pdf, "D:20240131174502+01'00'");

    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    // POSIX writes zones east of Greenwich with a minus, so this is 330 minutes ahead of UTC; the
    // later "EST+05" is 300 behind.
    setenv("TZ", "IST-05:30", 1);
    tzset();
    EXPECT_EQ(PdfDate::utcOffsetMinutes(std::time(nullptr)), 330);
    // Built only after the zone has changed, because a writer takes its creation date when it is
    // made.
    PdfWriter w;
    EXPECT_EQ(documentOf(w).docCreationDate.substr(documentOf(w).docCreationDate.size() - 7),
              "+05'30'");
    EXPECT_EQ(documentOf(w).xmpCreationDate.substr(documentOf(w).xmpCreationDate.size() - 6),
              "+05:30");
    // A date given to the writer (a reproducible build) is the same moment in every time zone.
    w.SetDocDate(1700000000);
    EXPECT_EQ(documentOf(w).docCreationDate, "D:20231114221320+00'00'");
    EXPECT_EQ(documentOf(w).xmpCreationDate, "2023-11-14T22:13:20+00:00");
    setenv("TZ", "EST+05", 1);
    tzset();
    EXPECT_EQ(PdfDate::utcOffsetMinutes(std::time(nullptr)), -300);
    // The zone belongs to the whole process, so it is put back for the tests that follow, or
    // removed if there was none.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(PdfDocument, FileThatCannotBeMadeIsReported) {
    ScratchDir dir;
    std::string path = (dir / "no" / "such" / "folder.pdf").string();
    PdfWriter w;
    EXPECT_EQ(w.BeginDoc(path), "");
    EXPECT_NE(w.ErrNumber(), 0);
    EXPECT_EQ(w.ErrSource(), "PdfWriter.BeginDoc");
    std::string tail = " - " + path;
    EXPECT_EQ(w.ErrDescription().substr(w.ErrDescription().size() - tail.size()), tail);
    // A failed begin leaves no document open, so there is nothing to end.
    EXPECT_THROW(w.EndDoc(), PdfError);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A folder in place of the file is no file either.
    EXPECT_EQ(w.BeginDoc(dir.path().string()), "");
}

TEST(PdfDocument, MadeUpNameInTheCurrentFolder) {
    ScratchDir dir;
    auto old = std::filesystem::current_path();
    // The made-up name has no folder and lands in the current one, so the test moves to its
    // scratch folder and goes back before it checks.
    std::filesystem::current_path(dir.path());
    PdfWriter w;
    std::string name = w.BeginDoc("");
    w.EndDoc();
    std::filesystem::current_path(old);
    EXPECT_TRUE(std::regex_match(name, std::regex("~[0-9A-F]+\\.pdf"))) << name;
    EXPECT_TRUE(std::filesystem::exists(dir / name));
}

// The order of the entries is not defined, so compare the result only for folders with at most one
// file.
std::vector<std::string> folderEntries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

TEST(PdfDocument, AbandonedDocumentsLeaveNothingBehind) {
    ScratchDir dir;
    std::string path = (dir / "a.pdf").string();
    {
        PdfWriter w;
        w.BeginDoc(path);
        w.BeginPage();
        w.DrawLine(0, 0, 1, 1);
        // Until the document is finished the name stays free of a half-written file.
        EXPECT_FALSE(std::filesystem::exists(path));
        w.AbortDoc();
        // Temporary files count as well: the folder has to be empty, not just free of the final
        // name.
        EXPECT_TRUE(folderEntries(dir.path()).empty());
        EXPECT_EQ(documentOf(w).docTitle, "(senza titolo)");
        EXPECT_EQ(w.ErrNumber(), 0);

        w.BeginDoc(path);
        w.BeginDoc((dir / "b.pdf").string()); // the first one is abandoned
        w.EndDoc();
        EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"b.pdf"});
        w.AbortDoc(); // after the end the finished file stays
        EXPECT_TRUE(std::filesystem::exists(dir / "b.pdf"));

        // Left open on purpose: the end of the block destroys the writer, which must clean up as
        // AbortDoc does.
        w.BeginDoc(path);
        w.BeginPage();
    } // dropped while open
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"b.pdf"});
}

TEST(PdfDocument, SecondDocumentOfOneWriterIsComplete) {
    ScratchDir dir;
    PdfWriter w;
    for (const char* name : {"one.pdf", "two.pdf"}) {
        std::string path = (dir / name).string();
        w.BeginDoc(path);
        w.BeginPage();
        w.SetAlpha(50);
        w.DrawRect(10, 10, 20, 20, 5);
        w.EndDoc();
        std::string file = readFile(path);
        EXPECT_NE(file.find("/Count 1\r"), std::string::npos) << name;
        // State names and object numbers start afresh: the second file has GSTATE_1 in object 4
        // again, not a number carried over from the first.
        EXPECT_NE(file.find("/GSTATE_1 4 0 R  >>"), std::string::npos) << name;
        expectXrefMatches(file);
        expectCleanPdf(path);
    }
}

TEST(PdfDocument, OpenDocHandsTheFinishedFileToTheOpener) {
    ScratchDir dir;
    // The name holds characters that a shell would act on; the opener must receive it unchanged
    // and as one string.
    std::string path = (dir / "open me; rm -rf $HOME.pdf").string();
    PdfWriter w;
    // Without an opener and a finished document there is nothing to hand over, and the call
    // reports false instead of throwing.
    EXPECT_FALSE(w.OpenDoc());
    std::vector<std::string> opened;
    w.SetOpener([&opened](const std::string& p) {
        opened.push_back(p);
        return true;
    });
    w.BeginDoc(path);
    EXPECT_FALSE(w.OpenDoc()); // not finished yet
    w.EndDoc();
    EXPECT_TRUE(w.OpenDoc());
    EXPECT_EQ(opened, std::vector<std::string>{path});
}

TEST(PdfDocument, MemoryUsageStep) {
    PdfWriter w;
    // A step of 11 is not taken over but becomes 1, 5 is kept as given, and a negative one throws.
    w.SetMemoryUsage(11);
    EXPECT_EQ(documentOf(w).memoryStep, 1);
    w.SetMemoryUsage(5);
    EXPECT_EQ(documentOf(w).memoryStep, 5);
    EXPECT_THROW(w.SetMemoryUsage(-1), PdfError);
    ScratchDir dir;
    w.BeginDoc((dir / "m.pdf").string());
    for (int i = 0; i < 60; ++i)
        w.BeginPage();
    w.EndDoc();
    EXPECT_EQ(documentOf(w).pageCount, 60);
    expectCleanPdf((dir / "m.pdf").string());
}

} // namespace
} // namespace vantrel::test

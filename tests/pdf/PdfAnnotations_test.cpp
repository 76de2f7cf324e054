// Notes, stamps and file attachments in the files the writer produces, read back by qpdf.
#include "PdfTestWriter.h"

#include <fstream>

namespace vantrel::test {
namespace {

// Draws a note box, stamps, a text note and file attachments, then looks for their exact text in
// the finished file. Each test finishes its page before it reads anything, because the string
// searches need the complete file. Where qpdf is installed, its JSON output shows that a foreign
// parser finds the same annotation types.
std::string qpdfJson(const std::string& path) {
    return runTool({"qpdf", "--json", path}).out;
}

TEST(PdfAnnotations, NotesStampsAndTextNotes) {
    PageWriter page(ScaleInch);
    PdfWriter& w = page.writer;
    w.SetDocProperty("Log", {}, "R. (Field) Engineer");
    w.SetFont("Helvetica", 9);
    w.SetColorFill("#FFFF00");
    w.SetColorLine("#FF0000");
    w.SetLineWidth(0.02f);
    w.AddNoteBox("Water at 3.2 m (seepage) \\ check", 1, 1, 2, 0.5f, 4, 1, 3, 2, 4);
    std::string stamp = "Checked";
    w.AddPlaceHolder(stamp, 263, 4, 1, 1.5f, 0.5f);
    w.AddPlaceHolder(stamp, 300, 4, 2, 1.5f, 0.5f);
    w.SetColorFill("None");
    std::string note = "See lab sheet";
    w.AddPlaceHolder(note, 3, 1, 3);
    std::string file = page.finish();
    expectCleanPdf(page.path());

    // The page is 842 points high and PDF counts from the bottom, so a box 1 inch down has its top
    // at 842 - 72 = 770 and, half an inch high, its bottom at 734. The border is 0.02 * 72 = 1.44.
    // Parentheses and backslashes must be escaped or they would end the string early.
    EXPECT_NE(file.find("/Rect [72 770 216 734]\r /F 4\r/Q 1\r/C [1 1 0]\r/BS << /Type /Border "
                        "/W 1.44/S /D /D [3 2]>>\r /T (R. \\(Field\\) Engineer) /Contents (Water "
                        "at 3.2 m \\(seepage\\) \\\\ check) /DA (/"),
              std::string::npos);
    // The note's text takes the line colour, not the black text colour.
    EXPECT_NE(file.find(" 9 Tf 1 0 0 rg ) >>"), std::string::npos);
    EXPECT_NE(file.find("/Subtype /Stamp\r/Rect [288 770 396 734]\r /Name /Final"),
              std::string::npos);
    EXPECT_EQ(count(file, "/Subtype /Stamp"), 2u);
    // The two names belong to the first stamp and the text note; code 300 writes a stamp without a
    // name.
    EXPECT_EQ(count(file, "\r /Name /"), 2u);
    EXPECT_NE(
        file.find("<< /Type /Annot\r/F 0\r/Subtype /Text\r/Rect [72 626 72 626]\r /Name /Help"),
        std::string::npos);
    if (needTool("qpdf")) {
        std::string json = qpdfJson(page.path());
        for (const char* subtype : {"/FreeText", "/Stamp", "/Text"})
            EXPECT_NE(json.find(std::string("\"/Subtype\": \"") + subtype + "\""),
                      std::string::npos)
                << subtype;
    }
}

TEST(PdfAnnotations, AttachmentEmbedsTheFile) {
    ScratchDir dir;
    std::string data = (dir / "lab results.csv").string();
    {
        // The inner block closes the stream, so the data is on disk before the writer reads it.
        std::ofstream out(data, std::ios::binary);
        out << "depth;w%\n1.0;22\n2.0;(25)\n";
    }
    PageWriter page;
    PdfWriter& w = page.writer;
    std::string text = data + "|Lab results (raw)";
    w.AddPlaceHolder(text, 514, 100, 100);
    // The argument is changed: the description after the bar is cut off and the path stays.
    EXPECT_EQ(text, data);
    std::string missing = (dir / "gone.csv").string() + "|nothing";
    w.AddPlaceHolder(missing, 512, 100, 200);
    // A missing file is recorded as an error instead of thrown, and the document can still be
    // finished.
    EXPECT_EQ(w.ErrNumber(), 53);
    EXPECT_EQ(w.ErrSource(), "PdfWriter.AddPlaceHolder");
    std::string file = page.finish();
    expectCleanPdf(page.path());
    EXPECT_EQ(count(file, "/Subtype /FileAttachment"), 1u);
    EXPECT_NE(file.find("/Name /Paperclip /T (Vantrel) /Contents (Lab results \\(raw\\)) /FS << "
                        "/Type /Filespec /F (lab results.csv) /EF << /F "),
              std::string::npos);
    if (needTool("qpdf")) {
        std::string json = qpdfJson(page.path());
        EXPECT_NE(json.find("/FileAttachment"), std::string::npos);
    }
    EXPECT_NE(file.find("depth;w%\n1.0;22\n2.0;(25)\n"), std::string::npos);
}

} // namespace
} // namespace vantrel::test

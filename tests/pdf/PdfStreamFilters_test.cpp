// The stream writer's filter chain, checked by qpdf (the file, and the decoded stream bytes) and
// by pdftoppm (a filtered page looks as the plain one does).
#include "PdfTestWriter.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// The object that an entry such as "/Contents " or "/Metadata " of the file refers to.
int referredObject(const std::string& path, const std::string& key) {
    std::string file = readFile(path);
    size_t at = file.find(key);
    return at == std::string::npos ? 0 : std::stoi(file.substr(at + key.size()));
}

std::string writeSheet(const ScratchDir& dir, const std::string& name, int content,
                       int sheets = 1) {
    PdfWriter w;
    w.SetScale(ScaleInch);
    w.SetPaperSize(8);
    w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, true);
    w.SetCompression(content);
    std::string path = (dir / name).string();
    w.BeginDoc(path);
    w.BeginPage();
    for (int i = 0; i < sheets; ++i)
        drawLogSheet(w);
    w.EndDoc();
    return path;
}

std::string streamData(const std::string& path, int object) {
    ToolResult r =
        runTool({"qpdf", "--decode-level=specialized", "--show-object=" + std::to_string(object),
                 "--filtered-stream-data", path});
    EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 300);
    return r.out;
}

// The metadata packet without its digits: the creation date changes from file to file.
std::string withoutDigits(std::string text) {
    std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
    return text;
}

TEST(PdfStreamFilters, DefaultSettingsWriteNoFilter) {
    ScratchDir dir;
    std::string file = readFile(writeSheet(dir, "plain.pdf", 0));
    EXPECT_EQ(file.find("/Filter"), std::string::npos);
}

TEST(PdfStreamFilters, NamesListTheLastFilterFirst) {
    ScratchDir dir;
    std::string file = readFile(writeSheet(dir, "a85flate.pdf", FilterFlate | FilterAscii85));
    EXPECT_NE(file.find("/Filter [/ASCII85Decode /FlateDecode ]\n/Length "), std::string::npos);
    file = readFile(writeSheet(dir, "all.pdf", 31));
    EXPECT_NE(file.find("/Filter [/ASCIIHexDecode /ASCII85Decode /LZWDecode /FlateDecode "
                        "/RunLengthDecode ]\n"),
              std::string::npos);
}

// Every combination of the five filters, with levels that change from one to the next: the
// file is clean, the page content and the metadata decode to the plain file's bytes, and the
// page renders as the plain one.
TEST(PdfStreamFilters, EveryCombinationDecodesToThePlainBytes) {
    if (!needTool("qpdf") || !needTool("pdftoppm"))
        return;
    ScratchDir dir;
    std::string plain = writeSheet(dir, "plain.pdf", 0);
    std::string plainContent = streamData(plain, referredObject(plain, "/Contents "));
    std::string plainMetadata =
        withoutDigits(streamData(plain, referredObject(plain, "\r/Metadata ")));
    ASSERT_NE(plainMetadata.find("<rdf:RDF"), std::string::npos);
    std::string plainRender = renderFirstPage(plain);
    ASSERT_GT(plainContent.size(), 10000u) << plainContent;
    for (int bits = 1; bits < 32; ++bits) {
        int level = bits % 6;
        std::string path =
            writeSheet(dir, "filters" + std::to_string(bits) + ".pdf", bits | level << 8);
        SCOPED_TRACE("filter bits " + std::to_string(bits));
        expectCleanPdf(path);
        EXPECT_TRUE(streamData(path, referredObject(path, "/Contents ")) == plainContent);
        EXPECT_TRUE(withoutDigits(streamData(path, referredObject(path, "\r/Metadata "))) ==
                    plainMetadata);
        EXPECT_TRUE(renderFirstPage(path) == plainRender);
    }
}

TEST(PdfStreamFilters, EveryLevelOfFlateAndLzw) {
    if (!needTool("qpdf"))
        return;
    ScratchDir dir;
    // Three sheets on one page: enough strings to fill the largest LZW table several times.
    std::string plain = writeSheet(dir, "plain.pdf", 0, 3);
    std::string plainContent = streamData(plain, referredObject(plain, "/Contents "));
    for (int filter : {int(FilterFlate), int(FilterLzw)})
        for (int level = 0; level <= 7; ++level) {
            std::string path =
                writeSheet(dir, "level" + std::to_string(filter) + std::to_string(level) + ".pdf",
                           filter | level << 8, 3);
            SCOPED_TRACE("filter " + std::to_string(filter) + " level " + std::to_string(level));
            expectCleanPdf(path);
            EXPECT_TRUE(streamData(path, referredObject(path, "/Contents ")) == plainContent);
        }
}

TEST(PdfStreamFilters, DataWithTheirOwnFilterAreNotCompressedAgain) {
    ScratchDir dir;
    std::string path = (dir / "image.pdf").string();
    PdfWriter w;
    w.SetCompression(0, FilterFlate | FilterAscii85);
    w.BeginDoc(path);
    PdfWriterTestView::startObj(w, 0);
    PdfWriterTestView::writeLine(w, "<< /Type /XObject");
    PdfWriterTestView::writeStream(w, "JPEGDATA", 0, "/DCTDecode ", 0, StreamImage);
    PdfWriterTestView::endObj(w);
    w.SetCompression(0, FilterFlate);
    PdfWriterTestView::startObj(w, 0);
    PdfWriterTestView::writeLine(w, "<< /Type /XObject");
    PdfWriterTestView::writeStream(w, "JPEGDATA", 0, "/DCTDecode ", 0, StreamImage);
    PdfWriterTestView::endObj(w);
    w.EndDoc();
    std::string file = readFile(path);
    EXPECT_NE(file.find("/Filter [/ASCII85Decode /DCTDecode ]\n/Length 12 >>\rstream\n"
                        "8l.rH6pXd<~>\nendstream"),
              std::string::npos);
    EXPECT_NE(file.find("/Filter [/DCTDecode ]\n/Length 8 >>\rstream\nJPEGDATA\nendstream"),
              std::string::npos);
}

TEST(PdfStreamFilters, EmptyStreamsDecodeToNothing) {
    if (!needTool("qpdf"))
        return;
    ScratchDir dir;
    std::string path = (dir / "empty.pdf").string();
    PdfWriter w;
    w.BeginDoc(path);
    std::vector<int> objects;
    for (int bits : {0, 1, 2, 4, 8, 16, 31}) {
        w.SetCompression(bits);
        objects.push_back(PdfWriterTestView::startObj(w, 0));
        PdfWriterTestView::writeLine(w, "<<");
        PdfWriterTestView::writeStream(w, "", 0, {}, 0, StreamContent);
        PdfWriterTestView::endObj(w);
    }
    w.SetCompression(0);
    w.EndDoc();
    EXPECT_NE(readFile(path).find("<<\n/Length 0 >>\rstream\nendstream"), std::string::npos);
    for (int object : objects)
        EXPECT_EQ(streamData(path, object), "") << "object " << object;
}

} // namespace
} // namespace vantrel::test

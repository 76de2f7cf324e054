// Barcodes: each symbology drawn, rendered by pdftoppm and read back by zbarimg, and the
// symbol values, sizes and content lines their rules give.
#include "TextTestSupport.h"
#include "pdf/text/BarCodePatterns.h"

#include <cmath>

namespace vantrel::test {
namespace {

// A small page in points holding one barcode, read back by zbar from a 600 dpi rendering.
std::string decoded(int kind, const std::string& code, float zoom, bool addCheck) {
    ScratchDir dir;
    std::string path = (dir / "code.pdf").string();
    PdfWriter w;
    w.SetScale(ScalePoint);
    w.SetPaperSize(255, 360, 160);
    w.BeginDoc(path);
    w.BeginPage();
    w.SetColorFill("#000000");
    w.SetColorLine("#000000");
    float width = w.DrawBarCode(kind, code, 20, 20, true, zoom, 0, addCheck);
    EXPECT_GT(width, 0);
    EXPECT_LT(20 + width, 360) << "the symbol does not fit the page";
    w.EndDoc();
    expectCleanPdf(path);
    std::string stem = (dir / "code").string();
    ToolResult r = runTool({"pdftoppm", "-r", "600", "-png", "-singlefile", path, stem});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    r = runTool({"zbarimg", "--raw", "-q", stem + ".png"});
    // zbarimg's own notices (a missing message bus) come before the data on the last line.
    std::string out = r.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    size_t lineStart = out.rfind('\n');
    return lineStart == std::string::npos ? out : out.substr(lineStart + 1);
}

TEST(BarCode, EverySymbologyReadsBackAsItsData) {
    if (!needTool("zbarimg") || !needTool("pdftoppm"))
        return;
    struct Case {
        int kind;
        std::string code;
        bool addCheck;
        std::string read;
    };
    const Case cases[] = {
        {0, "400638133393", false, "4006381333931"},
        {0, "4006381333930", false, "4006381333931"}, // the wrong check digit is replaced
        {5, "7351353", false, "73513537"},
        {4, "1234", false, "1234"},
        {4, "AB1234", false, "AB1234"},
        {4, "12345", false, "12345"},
        {4, "A12345B", false, "A12345B"},
        {4, "Hello, World!", false, "Hello, World!"},
        // zbar reads Code 39 in its raw form: the full ASCII shifts stay in the text.
        {1, "hello", false, "+H+E+L+L+O"},
        // The check character of "+H+E+L+L+O": (41 + 17 + 41 + 14 + 41 + 21 + 41 + 21 + 41 +
        // 24) mod 43 = 302 mod 43 = 1.
        {1, "hello", true, "+H+E+L+L+O1"},
        {2, "1234567", true, "12345670"},
        {2, "1234567", false, "01234567"},
    };
    for (const Case& c : cases)
        for (float zoom : {1.0f, 2.0f})
            EXPECT_EQ(decoded(c.kind, c.code, zoom, c.addCheck), c.read)
                << c.kind << " " << c.code << " zoom " << zoom;
}

TEST(BarCode, Code128ChoosesItsCodeSets) {
    struct Case {
        std::string text;
        std::vector<int> data; // after the start value, before the check
        int start;
    };
    const Case cases[] = {
        {"1234", {12, 34}, 105},           {"AB1234", {33, 34, 99, 12, 34}, 104},
        {"12345", {12, 34, 100, 21}, 105}, {"A12345B", {33, 17, 18, 19, 20, 21, 34}, 104},
        {"123", {17, 18, 19}, 104},        {"X123456", {56, 99, 12, 34, 56}, 104},
    };
    for (const Case& c : cases) {
        std::optional<std::vector<int>> v = BarCodePatterns::code128Values(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->front(), c.start) << c.text;
        EXPECT_EQ(std::vector<int>(v->begin() + 1, v->end() - 1), c.data) << c.text;
        int sum = c.start;
        for (size_t k = 0; k < c.data.size(); ++k)
            sum += c.data[k] * static_cast<int>(k + 1);
        EXPECT_EQ(v->back(), sum % 103) << c.text;
        EXPECT_EQ(BarCodePatterns::code128Modules(*v).size(), 11 * v->size() + 13);
    }
}

TEST(BarCode, RejectedCode128DrawsNothing) {
    for (const std::string text : {"", "tab\there", "caf\xC3\xA9", "\xC3\x86"}) {
        for (bool show : {false, true}) {
            PageWriter page;
            EXPECT_EQ(page.writer.DrawBarCode(4, text, 10, 10, show, 1, 0, false), 0) << text;
            std::string added = page.added();
            EXPECT_EQ(added.find("re f*"), std::string::npos) << text;
            EXPECT_EQ(added.find("Tj"), std::string::npos) << text;
            if (!show) {
                EXPECT_EQ(added, "");
            }
        }
    }
    PageWriter page;
    EXPECT_EQ(page.writer.DrawBarCode(6, "1234", 10, 10, true, 1, 0, false), 0);
    EXPECT_EQ(page.writer.DrawBarCode(-1, "1234", 10, 10, false, 1, 0, false), 0);
}

TEST(BarCode, WidthsFollowTheModulesAndQuietZones) {
    PageWriter page; // points
    PdfWriter& w = page.writer;
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // Code 128: 0.72 × (11 n + 32) with n values (start, data, check).
    EXPECT_TRUE(near(w.DrawBarCode(4, "1234", 0, 0, false, 1, 0, false), 0.72f * (11 * 4 + 32)));
    EXPECT_TRUE(near(w.DrawBarCode(4, "AB1234", 0, 0, false, 1, 0, false), 0.72f * (11 * 7 + 32)));
    EXPECT_TRUE(near(w.DrawBarCode(0, "400638133393", 0, 0, false, 1, 0, false), 105.768f));
    EXPECT_TRUE(near(w.DrawBarCode(5, "7351353", 0, 0, false, 1, 0, false), 85 * 0.936f));
    // Interleaved 2 of 5 of four digits: start 4, two pairs of four wide and six narrow
    // elements, stop 3 + 3.
    EXPECT_TRUE(
        near(w.DrawBarCode(2, "1234", 0, 0, false, 1, 0, false), 0.72f * (5 + 4 + 2 * 18 + 6 + 5)));
    EXPECT_TRUE(near(w.DrawBarCode(3, "12345", 0, 0, false, 1, 0, false), 7.2f + 3.6f * 32 + 7.2f));
    // Code 39 of "A": start, A, two spaces, stop, each of 6 narrow and 3 wide elements, one
    // gap before A and after the stop; an empty text is its quiet zones only.
    EXPECT_TRUE(near(w.DrawBarCode(1, "A", 0, 0, false, 1, 0, false),
                     0.72f * (10 + 3 * 15 + 1 + 2 + 1 + 9)));
    EXPECT_TRUE(near(w.DrawBarCode(1, "", 0, 0, false, 1, 0, false), 0.72f * 19));
    // The zoom is held to 0.8 to 2.
    const float one = w.DrawBarCode(4, "1234", 0, 0, false, 1, 0, false);
    EXPECT_TRUE(near(w.DrawBarCode(4, "1234", 0, 0, false, 0.5f, 0, false), 0.8f * one));
    EXPECT_TRUE(near(w.DrawBarCode(4, "1234", 0, 0, false, 3, 0, false), 2 * one));
    // In inches the same symbol measures its points / 72.
    PageWriter inches(ScaleInch);
    EXPECT_TRUE(near(inches.writer.DrawBarCode(0, "400638133393", 0, 0, false, 1, 0, false) * 72,
                     105.768f));
}

TEST(BarCode, BarHeightsAndTheTextAllowance) {
    PageWriter page;
    // EAN-13 at zoom 1 and height 0: bars 64.8 high, guards reaching 4.68 lower into the text.
    page.writer.DrawBarCode(0, "400638133393", 10, 20, true, 1, 0, false);
    std::string added = page.added();
    EXPECT_NE(added.find("20.296 20 0.936 69.48 re f*"), std::string::npos) << added;
    EXPECT_NE(added.find(" 20 0.936 64.8 re f*"), std::string::npos);
    for (const char* part : {"(4)", "(006381)", "(333931)"})
        EXPECT_NE(added.find(part), std::string::npos) << part << " under the bars";
    // A height below the text allowance leaves bars one module high.
    page.writer.DrawBarCode(4, "1234", 0, 0, true, 1, 3, false);
    added = page.added();
    EXPECT_NE(added.find(" 0 0.72 0.72 re f*"), std::string::npos) << added;
    // POSTNET: full and half bars share their bottom edge.
    page.writer.DrawBarCode(3, "12345", 0, 0, false, 1, 0, false);
    added = page.added();
    EXPECT_EQ(count(added, " 0 1.44 9 re f*") + count(added, " 5.4 1.44 3.6 re f*"), 32u);
}

TEST(BarCode, PostnetBarStrings) {
    // 12345: check digit 5; frame, five digits, check, frame.
    EXPECT_EQ(BarCodePatterns::postnetBars("12345"), "1"
                                                     "00011"
                                                     "00101"
                                                     "00110"
                                                     "01001"
                                                     "01010"
                                                     "01010"
                                                     "1");
    EXPECT_EQ(BarCodePatterns::postnetBars("12345-6789").size(), 52u);
    EXPECT_EQ(BarCodePatterns::postnetBars("12345-6789").substr(46, 5), "01010"); // check 5
    EXPECT_EQ(BarCodePatterns::postnetBars("123456789"), BarCodePatterns::postnetBars("12345"));
    EXPECT_EQ(BarCodePatterns::postnetBars(""),
              "1" + std::string("11000") + "11000" + "11000" + "11000" + "11000" + "11000" + "1");
}

TEST(BarCode, Code39FullAsciiAndLineWidth) {
    EXPECT_EQ(BarCodePatterns::code39FullAscii("a$* -.Z9"), "+A/D/J -.Z9");
    EXPECT_EQ(BarCodePatterns::code39FullAscii(std::string("\0\x1b:@[`{\x7f", 8)),
              "%U%A/Z%V%K%W%P%T");
    for (int v = 0; v < 44; ++v) {
        std::string e = BarCodePatterns::code39Elements(BarCodePatterns::code39Character(v));
        ASSERT_EQ(e.size(), 9u);
        EXPECT_EQ(std::count(e.begin(), e.end(), 'B') + std::count(e.begin(), e.end(), 'W'), 3);
    }
    PageWriter page;
    page.writer.SetLineWidth(2.5f);
    page.mark();
    page.writer.DrawBarCode(1, "A", 0, 0, false, 1, 0, false);
    std::string added = page.added();
    // Each bar its own width, then the writer's own width again.
    EXPECT_NE(added.find("\r0.72 w\r"), std::string::npos);
    EXPECT_NE(added.find("\r2.16 w\r"), std::string::npos);
    EXPECT_EQ(added.substr(added.size() - 6), "\r2.5 w");
    EXPECT_EQ(count(added, " l S"), 15u); // five bars in each of three characters
}

} // namespace
} // namespace vantrel::test

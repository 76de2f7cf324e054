#pragma once
// A writer with a document and a page open in a scratch folder, and ways to read back what a
// few calls added to the page content or what the finished file holds.
#include "pdf/PdfWriter.h"
#include "pdf/PdfWriterTestView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::test {

class PageWriter {
public:
    explicit PageWriter(int unit = ScalePoint) {
        path_ = (dir_ / "page.pdf").string();
        writer.SetScale(unit);
        writer.BeginDoc(path_);
        writer.BeginPage();
        mark();
    }
    // Forgets what the content holds so far.
    void mark() { mark_ = documentOf(writer).pageContent.size(); }
    // The content added since the last mark; marks again.
    std::string added() {
        std::string s(documentOf(writer).pageContent.text().substr(mark_));
        mark();
        return s;
    }
    std::string finish() {
        writer.EndDoc();
        return readFile(path_);
    }
    const std::string& path() const { return path_; }

    PdfWriter writer;

private:
    ScratchDir dir_;
    std::string path_;
    size_t mark_ = 0;
};

// How often `what` occurs in `text`.
inline size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

// qpdf --check passes with no warning at all.
inline void expectCleanPdf(const std::string& path) {
    if (!haveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    ToolResult r = runTool({"qpdf", "--check", path});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("No syntax or stream encoding errors"), std::string::npos) << r.out;
}

} // namespace vantrel::test

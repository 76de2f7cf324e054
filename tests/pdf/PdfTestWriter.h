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

// Draws a page like a printed log sheet in inches: ruled columns, rectangles, a curve, layer
// lines and text. Used where tests need real page content.
inline void drawLogSheet(PdfWriter& w) {
    w.SetLineWidth(0.01f);
    w.DrawRect(0, 0, 7.5f, 10, 0);
    for (int c = 1; c < 8; ++c)
        w.DrawLine(static_cast<float>(c) * 0.9f, 1.5f, static_cast<float>(c) * 0.9f, 10);
    w.SetFont("Helvetica", 8);
    for (int row = 0; row < 60; ++row) {
        float y = 1.6f + static_cast<float>(row) * 0.14f;
        w.SetColorLine(row % 3 == 0 ? "#804020" : "#000000");
        w.DrawLine(0, y, 7.5f, y, 0);
        w.DrawText(0.05f, y + 0.1f, std::to_string(row * 5) + ".0 ft", 1);
        w.DrawText(1.0f, y + 0.1f, "Silty CLAY, stiff, brown, moist, trace sand", 1);
        if (row % 4 == 0)
            w.DrawRect(6.4f, y, 0.4f, 0.12f, 4);
    }
    w.MoveTo(1, 3);
    w.DrawCurve(1, 2, 0.2f, 3, 1.3f, 4, 0.6f, 0);
    w.SetFont("Times-Bold", 14);
    w.DrawText(3.75f, 0.8f, "BORING LOG B-101", 4);
}

// qpdf --check passes with no warning at all, and mutool renders every page without an error.
inline void expectCleanPdf(const std::string& path) {
    if (!needTool("qpdf"))
        return;
    EXPECT_EQ(pdfComplaints(path), "");
}

// The first page as pdftoppm renders it at 50 dpi (the bytes of its PPM file), for comparing
// two files that must look alike.
inline std::string renderFirstPage(const std::string& path, const std::string& password = {}) {
    std::string stem = path + "-render";
    std::vector<std::string> argv = {"pdftoppm", "-r", "50", "-singlefile"};
    if (!password.empty())
        argv.insert(argv.end(), {"-upw", password});
    argv.insert(argv.end(), {path, stem});
    ToolResult r = runTool(argv);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "") << r.out;
    return readFile(stem + ".ppm");
}

} // namespace vantrel::test

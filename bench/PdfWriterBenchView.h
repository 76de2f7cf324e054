#pragma once
// Benchmark-only access to a PdfWriter: a benchmark that draws the same thing over and over
// drops the page's content after each drawing, so that it keeps one drawing's content, not all
// of them, and measures the drawing rather than a growing buffer.
#include "pdf/PdfWriter.h"

namespace vantrel::bench {

struct PdfWriterBenchView {
    static void dropContent(PdfWriter& w) {
        if (ContentBuilder* c = w.ActiveContent())
            c->reset();
    }
};

} // namespace vantrel::bench

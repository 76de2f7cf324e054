#pragma once
// Test-only access to a PdfWriter's state, for the checks where a field is itself the point:
// what a setter stored, what the style stack restored, the state a document or page starts
// with, and the few settings that no member sets yet. Everything else is checked through the
// members and the files written.
#include "pdf/PdfWriter.h"

namespace vantrel::test {

struct PdfWriterTestView {
    static PdfDocumentState& document(PdfWriter& w) { return w; }
    static PdfGraphicsState& graphics(PdfWriter& w) { return w; }
    static PdfTextState& text(PdfWriter& w) { return w; }
    static PdfCodecState& codecs(PdfWriter& w) { return w; }
    static PdfSecurityState& security(PdfWriter& w) { return w; }
};

inline PdfDocumentState& documentOf(PdfWriter& w) {
    return PdfWriterTestView::document(w);
}
inline PdfGraphicsState& graphicsOf(PdfWriter& w) {
    return PdfWriterTestView::graphics(w);
}
inline PdfTextState& textOf(PdfWriter& w) {
    return PdfWriterTestView::text(w);
}

inline PdfCodecState& codecsOf(PdfWriter& w) {
    return PdfWriterTestView::codecs(w);
}
inline PdfSecurityState& securityOf(PdfWriter& w) {
    return PdfWriterTestView::security(w);
}

} // namespace vantrel::test

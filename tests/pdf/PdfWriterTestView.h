#pragma once
// Test-only access to a PdfWriter's state, for the checks where a field is itself the point:
// what a setter stored, what the style stack restored, the state a document or page starts
// with, and the few settings that no member sets yet; and to the private output primitives and
// the style stack, whose own output a test checks. Everything else is checked through the
// public members and the files written.
#include "pdf/PdfWriter.h"

#include <string>
#include <string_view>

namespace vantrel::test {

struct PdfWriterTestView {
    static PdfDocumentState& document(PdfWriter& w) { return w; }
    static PdfGraphicsState& graphics(PdfWriter& w) { return w; }
    static PdfTextState& text(PdfWriter& w) { return w; }
    static PdfCodecState& codecs(PdfWriter& w) { return w; }
    static PdfSecurityState& security(PdfWriter& w) { return w; }

    // The private members whose own output is the point of a test.
    static void appendContent(PdfWriter& w, std::string_view line) { w.AppendContent(line); }
    static int startObj(PdfWriter& w, int number) { return w.StartObj(number); }
    static void writeLine(PdfWriter& w, std::string_view line) { w.WriteLine(line); }
    static void writeStream(PdfWriter& w, std::string_view data, int encryptionObject,
                            std::string_view givenFilters, int length1, int kind) {
        w.WriteStream(data, encryptionObject, givenFilters, length1, kind);
    }
    static void endObj(PdfWriter& w) { w.EndObj(); }
    static void pushStyle(PdfWriter& w) { w.PushStyle(); }
    static void popStyle(PdfWriter& w) { w.PopStyle(); }
    static void renderText(PdfWriter& w, float x, float y, float width, std::string_view bytes,
                           float indent, int align, bool newLine) {
        w.RenderText(x, y, width, bytes, indent, align, newLine);
    }
    static std::string formatCoord(const PdfWriter& w, float value) { return w.FormatCoord(value); }
    static std::string escapeString(std::string_view text) { return PdfWriter::EscapeString(text); }
    static std::string toWinAnsi(std::string_view utf8) { return PdfWriter::ToWinAnsi(utf8); }
    static std::string_view paintOperator(int style) { return PdfWriter::PaintOperator(style); }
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

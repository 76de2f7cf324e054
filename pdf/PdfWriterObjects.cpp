// Reusable objects of the PDF writer: recorded once as form objects, drawn where played and on
// the pages of their automatic placement.
#include "pdf/PdfWriter.h"

namespace vantrel {

void PdfWriter::BeginObject(const std::string& name, int placement) {
    if (inTemplate)
        return;
    inTemplate = true;
    TemplateRecord record;
    record.name = ToWinAnsi(name);
    record.placement = placement;
    templates.push_back(record);
    templateContent.reset();
}

void PdfWriter::EndObject() {
    if (!inTemplate || templates.empty())
        throw PdfError("Subscript out of range: no object is being recorded", 9);
    const std::string name = EncodeName(templates.back().name);
    const std::string w = FormatNumber(2 * pageWidth), h = FormatNumber(2 * pageHeight);
    // The box reaches twice the page each way, so that nothing drawn on a page is clipped; the
    // object has no resources of its own and uses those of the page drawing it.
    int n = StartObj(0);
    WriteLine("<< /Type /XObject /Subtype /Form /FormType 1 /Name /" + name + "\r/BBox [-" + w +
              " -" + h + " " + w + " " + h + "]\r/Matrix [1 0 0 1 0 0]");
    WriteStream(templateContent.text(), 0, {}, 0, StreamContent);
    EndObj();
    templateResources += "/" + name + " " + std::to_string(n) + " 0 R \r";
    inTemplate = false;
}

void PdfWriter::PlayObject(const std::string& name) {
    AppendContent("q /" + EncodeName(ToWinAnsi(name)) + " Do Q");
}

void PdfWriter::PlayAutoObjects(bool foreground) {
    const int n = currentPage;
    for (const TemplateRecord& t : templates) {
        const int p = t.placement;
        if (((p & PlaceForeground) != 0) != foreground)
            continue;
        bool all = (p & 7) == 7;
        bool odd = (p & PlaceOddPages) && n % 2 == 1;
        if (n == 1) {
            if (p & PlaceNotFirstPage)
                odd = all = false;
            else if (p & PlaceFirstPage)
                odd = true;
        }
        bool even = (p & PlaceEvenPages) && n % 2 == 0;
        if (!(all || odd || even))
            continue;
        // Into the page itself, even while another object is being recorded.
        pageContent.line("q /" + EncodeName(t.name) + " Do Q");
        pageAnnotRefs += t.annotRefs;
    }
}

} // namespace vantrel

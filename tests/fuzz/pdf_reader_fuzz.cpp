// The PDF reader on any file: GetInfo and the import of every page (at most 20) end, with pages
// or a recorded error or PdfError, never out of bounds, in a loop or a leak; and every form the
// import writes has a value of its kind behind each of its entries (a dictionary of resources,
// a filter name or array), never an entry without one.
#include "FuzzCheck.h"
#include "pdf/PdfError.h"
#include "pdf/PdfWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The first character of the value of a form entry line ("   /Resources ..."), 0 for none.
char valueStart(const std::string& form, const std::string& key) {
    const size_t at = form.find("\n   /" + key + " ");
    if (at == std::string::npos)
        return 1; // no such entry
    size_t value = at + 5 + key.size() + 1;
    while (value < form.size() && (form[value] == ' ' || form[value] == '\r'))
        ++value;
    return value < form.size() && form[value] != '\n' ? form[value] : 0;
}

// Object n of a file the writer wrote, found through its own cross-reference table (one
// section from 0, entries of 20 bytes), up to its stream or its end.
std::string objectText(const std::string& pdf, long n) {
    const size_t sx = pdf.rfind("startxref\n");
    if (sx == std::string::npos)
        vantrel::fuzz::fail("no startxref in the file written");
    const size_t xref = std::stoul(pdf.substr(sx + 10));
    const size_t entries = pdf.find('\n', pdf.find('\n', xref) + 1) + 1;
    const size_t at = std::stoul(pdf.substr(entries + 20 * static_cast<size_t>(n), 10));
    const size_t end = std::min(pdf.find("\nstream", at), pdf.find("\nendobj", at));
    return pdf.substr(at, end - at);
}

// The forms the import wrote are the "/_PDF_" entries of the shared resources (object 2).
void checkForms(const std::string& pdf) {
    using vantrel::fuzz::check;
    const std::string shared = objectText(pdf, 2);
    for (size_t at = shared.find("/_PDF_"); at != std::string::npos;
         at = shared.find("/_PDF_", at + 1)) {
        const size_t number = shared.find(' ', at) + 1;
        const std::string form = objectText(pdf, std::stol(shared.substr(number)));
        const char resources = valueStart(form, "Resources"), filter = valueStart(form, "Filter"),
                   parms = valueStart(form, "DecodeParms");
        check(resources == '<', "a form whose resources are no dictionary: " + form);
        check(filter == 1 || filter == '/' || filter == '[' || (filter >= '0' && filter <= '9'),
              "a form whose filter is no name: " + form);
        check(parms == 1 || parms == '<' || parms == '[' || (parms >= '0' && parms <= '9'),
              "a form whose decoding parameters are no dictionary: " + form);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = vantrel::fuzz::scratchFolder("pdf_reader_fuzz") + "/in.pdf",
                      out = vantrel::fuzz::scratchFolder("pdf_reader_fuzz") + "/out.pdf";
    std::FILE* f = std::fopen(in.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    vantrel::PdfWriter w;
    std::string title, subject, author;
    int pages = w.GetInfo(in, &title, &subject, &author);
    w.BeginDoc(out);
    for (int p = 1; p <= pages && p <= 20; ++p) {
        w.BeginPage();
        try {
            w.ImportPage(in, p, 0, 0, 100, 0);
            w.ImportPage(in, p, 10, 10); // the form again
        } catch (const vantrel::PdfError&) {
        }
        w.EndPage();
    }
    try {
        w.EndDoc();
    } catch (const vantrel::PdfError&) {
        return 0;
    }
    std::ifstream written(out, std::ios::binary);
    std::ostringstream text;
    text << written.rdbuf();
    checkForms(text.str());
    return 0;
}

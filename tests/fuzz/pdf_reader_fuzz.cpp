// The PDF reader on any file: GetInfo and the import of every page (at most 20) end, with pages
// or a recorded error or PdfError, never out of bounds, in a loop or a leak.
#include "pdf/PdfError.h"
#include "pdf/PdfWriter.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string folder() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/pdf_reader_fuzz.XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = folder() + "/in.pdf", out = folder() + "/out.pdf";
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
    w.AbortDoc();
    return 0;
}

#pragma once
// The page a fence page drawer is handed in tests: a landscape letter document at `file`
// with one open page, as the output run opens it.
#include "printing/surface/clsPrinterObject.h"

#include <filesystem>

namespace vantrel::test {

struct FencePage {
    explicit FencePage(const std::filesystem::path& file) {
        printer.initPDF(file.string());
        printer.pdf().SetPaperSize(clsPrinterObject::getPDFPaperSize(Variant("letterr")), 0, 0);
        printer.pdf().BeginPage(0);
    }
    clsPrinterObject printer;
};

} // namespace vantrel::test

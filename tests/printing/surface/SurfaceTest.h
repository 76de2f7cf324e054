#pragma once
// A drawing surface on a letter page of a document in a scratch folder, its failures listed.
#include "printing/PrintTestSupport.h"
#include "printing/surface/clsPrinterObject.h"

namespace vantrel::test {

class SurfaceTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        path = (dir / "surface.pdf").string();
        printer.initPDF(path);
        printer.pdf().SetPaperSize(8, 0, 0);
        printer.pdf().BeginPage(0);
    }
    // Ends the document and returns the file's bytes.
    std::string finish() {
        printer.endDocument();
        return readFile(path);
    }

    ScratchDir dir;
    std::string path;
    general::ErrorList errors;
    clsPrinterObject printer{&errors};
};

} // namespace vantrel::test

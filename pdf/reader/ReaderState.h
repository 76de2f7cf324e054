#pragma once
// The reader's part of a PdfWriter's state: the existing PDF files loaded for page import and
// document information, and the inflate used to join compressed content streams.
#include "pdf/reader/Inflate.h"
#include "pdf/reader/SourceFileEntry.h"

#include <vector>

namespace vantrel {

struct PdfReaderState {
    // Entry n (from 1) is sourceFiles[n - 1]; the number names its pages' forms (/_PDF_n.p).
    std::vector<SourceFileEntry> sourceFiles;
    int currentSource = 0; // 0: none
    Inflater inflater;
};

} // namespace vantrel

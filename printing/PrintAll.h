#pragma once
// Print all: every log of a document file, in file order, into one job PDF, each log's pages
// after those of the logs before it, the whole sequence once per copy. The key page comes only
// before the first log of each copy (PrintChoiceCode.h, printAllCode).
#include "printing/modPrintLogs.h"

#include <functional>
#include <optional>
#include <string>

namespace vantrel::modPrintLogs {

// The print driver as print all calls it (printLogs unless a test records the calls).
using PrintDriver = std::function<PrintOutcome(
    PrintContext, const std::string& templatePath, const std::string& outputPath, int choiceCode,
    std::optional<double> blankDepth, bool openAfter, const std::string& appendPath)>;
PrintDriver defaultPrintDriver();

struct PrintAllOutcome {
    int jobs = 0;        // logs rendered (over all copies)
    int pages = 0;       // pages of all of them
    int failures = 0;    // failing drawing steps
    bool written = true; // every job finished its file
};

// Renders the Dataset children of `root` into `jobPdf` (which is replaced), `copies` times.
// `base` gives every job its context apart from the log (template name, opener, splash).
PrintAllOutcome printAllLogs(const xml::Element& root, const std::string& templatePath,
                             const std::string& jobPdf, int code, int copies,
                             const PrintContext& base, const PrintDriver& driver);

} // namespace vantrel::modPrintLogs

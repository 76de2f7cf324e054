#include "printing/PrintAll.h"

#include "printing/PrintChoiceCode.h"

#include <filesystem>

namespace vantrel::modPrintLogs {

PrintDriver defaultPrintDriver() {
    return [](PrintContext context, const std::string& templatePath, const std::string& outputPath,
              int code, std::optional<double> blankDepth, bool openAfter,
              const std::string& appendPath) {
        return printLogs(std::move(context), templatePath, outputPath, code, blankDepth, openAfter,
                         appendPath);
    };
}

PrintAllOutcome printAllLogs(const xml::Element& root, const std::string& templatePath,
                             const std::string& jobPdf, int code, int copies,
                             const PrintContext& base, const PrintDriver& driver) {
    PrintAllOutcome outcome;
    std::error_code ec;
    std::filesystem::remove(jobPdf, ec);
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        int index = 0;
        for (xml::Element dataset = root.firstChild("Dataset"); dataset;
             dataset = dataset.nextSibling()) {
            if (dataset.tag() != "Dataset")
                continue;
            PrintContext context = base;
            context.dataset = dataset;
            const PrintOutcome job = driver(std::move(context), templatePath, jobPdf,
                                            printAllCode(code, index), std::nullopt, false, jobPdf);
            ++index;
            ++outcome.jobs;
            outcome.pages += job.pages;
            outcome.failures += job.failures;
            outcome.written = outcome.written && job.written;
        }
    }
    return outcome;
}

} // namespace vantrel::modPrintLogs

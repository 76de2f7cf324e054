#include "printing/PrintAll.h"

#include "core/Folders.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "printing/PrintChoiceCode.h"
#include "printing/surface/clsPrinterObject.h"

#include <filesystem>
#include <vector>

namespace vantrel::modPrintLogs {
namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.printAllLogs";

// Each log is rendered alone into a file of its own and the files are joined once at the end:
// appending every log to the job so far would import each earlier page again for every later
// log, work that grows with the square of the count.
std::filesystem::path partPdf(int n) {
    return folders::tempFile("printall-" + std::to_string(n) + ".pdf");
}

// The pages of `parts`, in order, each on paper of its own size, into `jobPdf`. False (with the
// failing steps in `errors`) when a part could not be read or the job could not be written.
bool joinParts(const std::vector<std::string>& parts, const std::string& jobPdf,
               general::ErrorList& errors) {
    general::ErrorSteps steps(kSource, errors);
    clsPrinterObject printer(&errors);
    printer.initPDF(jobPdf);
    if (!printer.hasDocument() || printer.pdf().ErrNumber() != 0) {
        general::applicationError(
            {vb::Error::FileNotFound, "The PDF file could not be written: " + jobPdf}, kSource, 0);
        return false;
    }
    bool joined = true;
    for (const std::string& part : parts)
        joined = steps(10, [&] { appendEarlierPages(printer, part); }) && joined;
    steps(20, [&] { printer.pdf().EndDoc(); });
    return joined && printer.pdf().ErrNumber() == 0 && printer.pdf().FileSize() > 0;
}

} // namespace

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
    std::vector<std::string> parts;
    const auto removeParts = [&] {
        for (const std::string& part : parts)
            std::filesystem::remove(part, ec);
    };
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        int index = 0;
        for (xml::Element dataset = root.firstChild("Dataset"); dataset;
             dataset = dataset.nextSibling()) {
            if (dataset.tag() != "Dataset")
                continue;
            PrintContext context = base;
            context.dataset = dataset;
            context.partOutput = true;
            // A log of the file that names no units is read in feet, as the document reader
            // opens it; never in the units of the window in front.
            if (!context.units && !PrintUnits::ofDataset(dataset))
                context.units =
                    PrintUnits::forSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
            const std::string part = partPdf(outcome.jobs + 1).string();
            std::filesystem::remove(part, ec);
            const PrintOutcome job = driver(std::move(context), templatePath, part,
                                            printAllCode(code, index), std::nullopt, false, {});
            ++index;
            ++outcome.jobs;
            outcome.pages += job.pages;
            outcome.failures += job.failures;
            outcome.written = outcome.written && job.written;
            parts.push_back(job.outputPath.empty() ? part : job.outputPath);
        }
    }
    if (outcome.jobs == 0 || !outcome.written) {
        removeParts();
        return outcome;
    }
    general::ErrorList errors;
    outcome.written = joinParts(parts, jobPdf, errors);
    removeParts();
    outcome.failures += static_cast<int>(errors.entries().size());
    errors.showApplicationErrors();
    return outcome;
}

} // namespace vantrel::modPrintLogs

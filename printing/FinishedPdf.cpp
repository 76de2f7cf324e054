#include "printing/FinishedPdf.h"

#include "core/general.h"
#include "pdf/reader/PageSizes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PrintQueue.h"
#include "platform/ui/Shell.h"

namespace vantrel::modPrintLogs {

namespace {

void tellFailure(const std::string& text) {
    ui::Messages::show(text, ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Printing");
}

// The sizes of the file's pages, nothing when the file does not read (its sheets are then
// fitted to the paper, whatever it is).
std::vector<ui::shell::SheetSize> sheetsOf(const std::string& fileName) {
    std::vector<ui::shell::SheetSize> sheets;
    try {
        for (const PdfMediaBox& box : readPageBoxes(fileName))
            sheets.push_back({box.width(), box.height()});
    } catch (const std::exception&) {
        sheets.clear();
    }
    return sheets;
}

} // namespace

void changePrinter(const std::string& printerName) {
    general::trap("Vantrel.modPrintLogs.changePrinter", 10, [&] {
        if (!ui::shell::setCurrentPrinter(printerName))
            tellFailure("\"" + printerName + "\" is no printer's name.");
    });
}

// The spooler answers once it holds the job, so waiting for the job to be taken and returning
// before it is printed are the same here: `wait` asks for nothing more.
bool printPdfFile(const std::string& fileName, bool /*wait*/, int copies) {
    const std::string printer = ui::shell::currentPrinter();
    if (printer.empty()) {
        tellFailure(noPrinterText);
        return false;
    }
    std::string problem;
    const int code = ui::shell::printPdf(fileName, printer, copies, &problem, sheetsOf(fileName));
    if (ui::shell::succeeded(code)) {
        // A stopped queue takes the job too: without a word the user would wait at the printer.
        const std::string note = ui::shell::jobWaitNote(printer);
        if (!note.empty())
            ui::Messages::show(note, ui::MessageButtons::Ok, ui::MessageIcon::Information,
                               "Printing");
        return true;
    }
    if (code == ui::shell::FileNotFound)
        problem = "The file to print was not found: " + fileName;
    else if (!ui::shell::printSystemAnswers())
        problem = ui::shell::printSystemSilentText; // lp would say the printer does not exist
    tellFailure("The log could not be printed on " + printer + ".\n" + problem);
    return false;
}

} // namespace vantrel::modPrintLogs

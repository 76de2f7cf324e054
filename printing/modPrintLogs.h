#pragma once
// The print driver: one log rendered through one page template into one PDF file, sheet by
// sheet (the key page, the first log sheet, the following log sheets).
#include "printing/PrintJob.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel {
class clsPrinterObject;
}

namespace vantrel::modPrintLogs {

// The print choice code: the sum of 1 (key page), 2 (log sheets), 10 (the whole log on one
// sheet) and 100 (black and white); a preview's negated code reads as the same choice.
struct PrintChoice {
    bool keyPage = true;
    bool logSheets = true;
    bool fitToOneSheet = false;
    bool blackAndWhite = false;

    static PrintChoice decode(int code);
};

struct PrintOutcome {
    bool written = false;             // the output file was finished
    std::string outputPath;           // with ".pdf" added when it lacked it
    int pages = 0;                    // pages of this job (appended earlier pages not counted)
    int failures = 0;                 // failing steps (each shown once at the end)
    std::vector<std::string> leftOut; // what of the log could not be printed (PrintJob)
    long long textBoxLayouts = 0;     // text boxes the drawing surface laid out, trials included
};

// The head of the end-of-job message that lists what of the log could not be printed.
inline constexpr const char* leftOutMessage = "Some entries of the log could not be printed:";

// Renders the log of `context` (or, with `blankDepth`, a blank form that deep) through the
// template into `outputPath`. `appendPath` names an earlier PDF whose pages come first. With
// `openAfter` the finished file is opened. Every failure of a drawing step is shown at the end
// of the job, one "Application Error" message per step; a template that cannot be read or an
// output file that cannot be made stops the job before anything is drawn.
PrintOutcome printLogs(PrintContext context, const std::string& templatePath,
                       const std::string& outputPath, int choiceCode,
                       std::optional<double> blankDepth = std::nullopt, bool openAfter = false,
                       const std::string& appendPath = {});

// The steps of one sheet (the driver runs them in this order).
// The page sections with their frames and items; sets the log font size, the columns, their
// top and length and the log area of the sheet.
void printSections(clsPrinterObject& printer, PrintJob& job);
// Places the columns in the log area and draws their heads, frames and contents, the logo, and
// begins the next page unless this is the last sheet.
void printColumnsAndFinishSheet(clsPrinterObject& printer, PrintJob& job);

// The log offset of the sheets (output depth units), 0 unless the columns hold a well log
// column: the well's OffsetDepth, or more where the well stands higher above the ground, so that
// sheet 1 starts a whole unit above its riser, well box and protector and draws them inside the
// column, under its caption.
float readLogOffset(PrintJob& job, const std::vector<clsColumn>& columns);

// Every page of an earlier PDF, each on paper of its own size: a job's `appendPath` (read from
// tmpappend.pdf before its first sheet) and the logs print all joins.
void appendEarlierPages(clsPrinterObject& printer, const std::string& earlierPdf);

} // namespace vantrel::modPrintLogs

#pragma once
// A finished PDF onto paper: the printer of this run and the hand-over to the spooler.
//
// The printer chosen in the print options dialog becomes this run's printer only; the system's
// default printer, which every other program on the machine uses, is never changed.
#include <string>

namespace vantrel::modPrintLogs {

// Makes the named printer this run's printer (a name no printer can have is reported and
// leaves the printer as it was).
void changePrinter(const std::string& printerName);

// Hands the file to the spooler for this run's printer, `copies` times, asking it to fit the
// sheets to the paper when the paper chosen (or the printer's own) is not their size, and
// returns once the spooler has taken the job (the printing itself goes on without the program). A
// job the spooler refuses (or a print system that does not answer), a missing file or no printer at
// all is told to the user, and so is a job taken by a stopped queue; the result says whether the
// job was taken.
bool printPdfFile(const std::string& fileName, bool wait = false, int copies = 1);

// The text shown when there is no printer to print on.
inline constexpr const char* noPrinterText =
    "No printer is installed. Preview and Save as PDF still work.";

} // namespace vantrel::modPrintLogs

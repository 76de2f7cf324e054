#pragma once
// The shell layer: opening files with their associated programs, the program that opens PDF
// files, printing a PDF on a printer, and the printers of the system.
//
// Results follow the shell's numbering, which the callers' error messages are keyed by: a code
// above 32 is success, 2 a file that was not found, 31 no program to open or print it.
//
// The printer chosen for a job becomes the "current printer" of this run; printing goes to it.
// The system's own default printer is never changed.
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::ui::shell {

constexpr int Success = 42;
constexpr int FileNotFound = 2;
constexpr int NoAssociation = 31;

inline bool succeeded(int code) {
    return code > 32;
}

// Opens the file with the program associated with its type (xdg-open).
int openFile(const std::filesystem::path& file);
// Opens an http, https or mailto address in the user's browser or mail program.
int openUrl(const std::string& address);

// The desktop entry of the program that opens PDF files (for example "viewer.desktop"), or
// empty when there is none.
std::string pdfProgram();

// Prints a PDF file on a printer (lp -d printer -n copies [-o media=… -o
// orientation-requested=…] -- file, as an argument vector); an empty name prints on the current
// printer, on the paper chosen for this run. A spooler that refuses the job (or cannot be run)
// gives NoAssociation, with what it said in `problem` when given.
int printPdf(const std::filesystem::path& file, const std::string& printer = {}, int copies = 1,
             std::string* problem = nullptr);

// The printers of the system and its default printer (empty when there is none).
std::vector<std::string> printers();
std::string systemDefaultPrinter();
// True when the printer prints only in grey by default.
bool printerIsMonochrome(const std::string& name);

// The printer of this run: the system's default until one is chosen. The name reaches the
// spooler as one argument, so any text is safe; names that no printer can have (empty, longer
// than 127 bytes, beginning with "-" or holding control characters) are refused with false.
std::string currentPrinter();
bool setCurrentPrinter(const std::string& name);
// Back to following the system's default printer, on its own paper.
void resetCurrentPrinter();

// The paper of this run's jobs, chosen with the printer; an empty media name and orientation 0
// leave the printer's own settings.
enum class Orientation { PrinterDefault, Portrait, Landscape };
struct PaperSetup {
    std::string media; // a paper size name the spooler knows: "Letter", "A4", "Legal", …
    Orientation orientation = Orientation::PrinterDefault;
    bool operator==(const PaperSetup&) const = default;
};
PaperSetup currentPaper();
// False (and nothing changes) for a media name that is not one word of letters, digits, ".",
// "_" and "-" (a comma or blank would hand the spooler options of its own).
bool setCurrentPaper(const PaperSetup& paper);
bool isValidMediaName(const std::string& media);
// A paper size offered for a printer: the name the spooler knows and the one shown.
struct PaperSize {
    std::string media;
    std::string shownName;
};
// The sizes the printer says it takes, or the common sizes when it names none (or is not
// installed).
std::vector<PaperSize> paperSizes(const std::string& printer);
bool isValidPrinterName(const std::string& name);

} // namespace vantrel::ui::shell

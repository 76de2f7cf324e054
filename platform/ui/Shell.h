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
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::ui::shell {

constexpr int Success = 42;
constexpr int FileNotFound = 2;
constexpr int NoAssociation = 31;

inline bool succeeded(int code) {
    return code > 32;
}

// Opens the file with the program associated with its type (xdg-open), started apart from
// this program (see ProcessRunner::start): the viewer or installer outlives the program, and
// nothing waits for it. The answer comes at once: FileNotFound for a missing file,
// NoAssociation when the opener cannot be started, else Success. An opener that ends later
// with a failure (no program for the type, a file it cannot open) is told to `failed`, from
// the event loop, with its code; so is every failure of the answer, at once, before return.
using OpenFailed = std::function<void(int code)>;
int openFile(const std::filesystem::path& file, OpenFailed failed = {});
// Opens an http, https or mailto address in the user's browser or mail program.
int openUrl(const std::string& address);

// The desktop entry of the program that opens PDF files (for example "viewer.desktop"), or
// empty when there is none.
std::string pdfProgram();

// The size of a printed sheet or of a paper, in points (1/72 in).
struct SheetSize {
    double width = 0;
    double height = 0;
    bool operator==(const SheetSize&) const = default;
};

// The job options that ask the spooler to fit each page to the paper, keeping its shape: the
// standard one first, then the older name some queues know instead. Each is one argument.
inline const std::vector<std::string> fitToPaperOptions{"-o", "print-scaling=fit", "-o",
                                                        "fit-to-page"};

// Whether sheets of these sizes need fitting onto this paper: false only when the paper is
// known and every sheet has its size, upright or turned (within 2 points). Unknown sheets or an
// unknown paper are fitted: fitting a sheet of the paper's own size changes little, cropping
// a larger one loses its edges.
bool needsFitting(const std::vector<SheetSize>& sheets, const std::optional<SheetSize>& paper);

// Prints a PDF file on a printer (lp -d printer -n copies [-o media=…] [fit options] -- file,
// as an argument vector); an empty name prints on the current printer, on the paper chosen for
// this run (else the printer's default paper). `sheets` are the sizes of the file's pages, for
// the fitting above. A spooler that refuses the job (or cannot be run) gives NoAssociation,
// with what it said in `problem` when given.
int printPdf(const std::filesystem::path& file, const std::string& printer = {}, int copies = 1,
             std::string* problem = nullptr, const std::vector<SheetSize>& sheets = {});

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

// The paper of this run's jobs, chosen with the printer; an empty media name leaves the
// printer's own paper. Each sheet prints as its template lays it out: the spooler turns it to
// the paper as it needs and fits it when the sizes differ, so no orientation is chosen here.
struct PaperSetup {
    std::string media; // a paper size name the spooler knows: "Letter", "A4", "Legal", …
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
// The size of a paper the spooler knows by this name ("Letter", "A4", "Legal", …): one the
// printer offers, or a common size; nothing for any other name.
std::optional<SheetSize> paperSizeOf(const std::string& media, const std::string& printer = {});
// The paper a printer prints on when the job names none, nothing when it cannot be asked.
std::optional<SheetSize> defaultPaperOf(const std::string& printer);
bool isValidPrinterName(const std::string& name);

} // namespace vantrel::ui::shell

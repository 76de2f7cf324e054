/*
 * Hands files, web addresses and PDF jobs to the desktop's command-line tools through
 * ProcessRunner, and turns the way they start or end into the shell's codes. Printers and paper
 * sizes are asked of Qt instead. The printer and paper chosen for this run are held here in two
 * variables that printPdf reads when a job starts, so a choice counts only for jobs printed after
 * it. Names are checked both when they are chosen and, for the printer, again before the job is
 * built.
 */
#include "platform/ui/Shell.h"

#include "platform/ui/ProcessRunner.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <cmath>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace vantrel::ui::shell {

namespace {

constexpr int queryTimeoutMs = 10000;
constexpr int printTimeoutMs = 60000;

// Empty means no choice was made: currentPrinter then asks the system again on each call, so a
// changed default is followed.
std::optional<std::string> chosenPrinter;
PaperSetup chosenPaper;

// The absolute form of a path: a path that begins with "/" can never be read as an option of
// the program it is handed to.
std::string absoluteName(const fs::path& file) {
    // The error_code form keeps a failure from throwing; the path is then used as it was given.
    std::error_code ec;
    fs::path full = fs::absolute(file, ec);
    return (ec ? file : full).lexically_normal().string();
}

bool isFile(const fs::path& file) {
    // A directory, an empty path or a file whose state cannot be read all count as no file.
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

} // namespace

int openFile(const fs::path& file, OpenFailed failed) {
    // Holds `failed` by reference because it runs only before the return; the callback for the
    // opener's end runs later and so needs its own copy.
    const auto answer = [&failed](int code) {
        if (!succeeded(code) && failed)
            failed(code);
        return code;
    };
    if (!isFile(file))
        return answer(FileNotFound);
    // The opener ends at once with a failure when it finds no program for the file's type; one
    // that found a program may stay with it as long as it runs. Neither is waited for: its end
    // is told when it comes.
    ProcessRunner::Ended ended = [failed](int exitCode) {
        // xdg-open: 2 a file it cannot find, any other failure no program that opens it.
        if (exitCode != 0 && failed)
            failed(exitCode == 2 ? FileNotFound : NoAssociation);
    };
    const bool started =
        ProcessRunner::current().startWatched("xdg-open", {absoluteName(file)}, std::move(ended));
    return answer(started ? Success : NoAssociation);
}

int openUrl(const std::string& address) {
    const QString a = QString::fromStdString(address).trimmed();
    const bool known = a.startsWith("http://", Qt::CaseInsensitive) ||
                       a.startsWith("https://", Qt::CaseInsensitive) ||
                       a.startsWith("mailto:", Qt::CaseInsensitive);
    if (!known)
        return FileNotFound;
    return ProcessRunner::current().start("xdg-open", {a.toStdString()}) ? Success : NoAssociation;
}

std::string pdfProgram() {
    // Blocks the caller until the query ends or its 10 seconds are over.
    const ProcessResult result = ProcessRunner::current().run(
        "xdg-mime", {"query", "default", "application/pdf"}, queryTimeoutMs);
    if (!result.ok())
        return {};
    return QString::fromStdString(result.output).trimmed().toStdString();
}

int printPdf(const fs::path& file, const std::string& printer, int copies, std::string* problem,
             const std::vector<SheetSize>& sheets) {
    if (!isFile(file))
        return FileNotFound;
    // Still empty when nothing was chosen and the system has no default; "-d" is then left out and
    // lp picks the destination itself.
    const std::string name = printer.empty() ? currentPrinter() : printer;
    std::vector<std::string> arguments;
    if (!name.empty()) {
        // A name given by the caller or taken from the system has not passed setCurrentPrinter, so
        // it is checked here too.
        if (!isValidPrinterName(name)) {
            if (problem)
                *problem = "\"" + name + "\" is no printer's name.";
            return NoAssociation;
        }
        arguments = {"-d", name};
    }
    arguments.insert(arguments.end(), {"-n", std::to_string(copies < 1 ? 1 : copies)});
    if (!chosenPaper.media.empty())
        arguments.insert(arguments.end(), {"-o", "media=" + chosenPaper.media});
    // Asks about the same printer the job goes to. With no printer name and no chosen paper this
    // is empty, and the job is fitted.
    const std::optional<SheetSize> paper =
        chosenPaper.media.empty() ? defaultPaperOf(name) : paperSizeOf(chosenPaper.media, name);
    if (needsFitting(sheets, paper))
        arguments.insert(arguments.end(), fitToPaperOptions.begin(), fitToPaperOptions.end());
    // Ends lp's options, so what follows is read as the file.
    arguments.push_back("--");
    arguments.push_back(absoluteName(file));
    const ProcessResult result = ProcessRunner::current().run("lp", arguments, printTimeoutMs);
    if (result.ok())
        return Success;
    if (problem) {
        // The order matters: an exit code and error text tell of a refusal only once the spooler
        // has started and finished.
        if (!result.started)
            *problem = "The print spooler (lp) could not be started.";
        else if (!result.finished)
            *problem = "The print spooler (lp) did not answer in time.";
        else {
            const QString said = QString::fromStdString(result.errors).trimmed();
            *problem = said.isEmpty() ? "The print spooler (lp) refused the job (exit code " +
                                            std::to_string(result.exitCode) + ")."
                                      : said.toStdString();
        }
    }
    return NoAssociation;
}

std::vector<std::string> printers() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

std::string systemDefaultPrinter() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

// A printer Qt does not know counts as not monochrome.
bool printerIsMonochrome(const std::string& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    return !info.isNull() && info.defaultColorMode() == QPrinter::GrayScale;
}

std::string currentPrinter() {
    return chosenPrinter ? *chosenPrinter : systemDefaultPrinter();
}

bool setCurrentPrinter(const std::string& name) {
    if (!isValidPrinterName(name))
        return false;
    chosenPrinter = name;
    return true;
}

// The paper goes with the printer, since it was chosen for that one.
void resetCurrentPrinter() {
    chosenPrinter.reset();
    chosenPaper = {};
}

PaperSetup currentPaper() {
    return chosenPaper;
}

bool setCurrentPaper(const PaperSetup& paper) {
    if (!paper.media.empty() && !isValidMediaName(paper.media))
        return false;
    chosenPaper = paper;
    return true;
}

// The name is joined to "media=" in one argument, where lp would split a comma into further
// options: "A4" passes, "A4,landscape" does not.
bool isValidMediaName(const std::string& media) {
    if (media.empty() || media.size() > 64 || media.front() == '-')
        return false;
    for (unsigned char c : media)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

std::vector<PaperSize> paperSizes(const std::string& printer) {
    QList<QPageSize> sizes;
    if (!printer.empty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
        if (!info.isNull())
            sizes = info.supportedPageSizes();
    }
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid,
                                         QPageSize::A4, QPageSize::A3})
            sizes.push_back(QPageSize(id));
    std::vector<PaperSize> offered;
    for (const QPageSize& size : sizes) {
        const std::string media = size.key().toStdString();
        // Keeps the list to names that setCurrentPaper will accept.
        if (isValidMediaName(media))
            offered.push_back({media, size.name().toStdString()});
    }
    return offered;
}

bool needsFitting(const std::vector<SheetSize>& sheets, const std::optional<SheetSize>& paper) {
    if (!paper || sheets.empty())
        return true;
    // Absorbs rounding: A4 is about 595.3 by 841.9 points but often given as 595 by 842. On Letter
    // (612 by 792) a 792 by 612 sheet matches turned, while A4 is 17 points off in width and is
    // fitted.
    constexpr double tolerance = 2;
    const auto near = [](double a, double b) { return std::abs(a - b) <= tolerance; };
    for (const SheetSize& sheet : sheets) {
        const bool upright = near(sheet.width, paper->width) && near(sheet.height, paper->height);
        const bool turned = near(sheet.width, paper->height) && near(sheet.height, paper->width);
        if (!upright && !turned)
            return true;
    }
    return false;
}

std::optional<SheetSize> paperSizeOf(const std::string& media, const std::string& printer) {
    const QString key = QString::fromStdString(media);
    QList<QPageSize> sizes;
    if (!printer.empty())
        sizes = QPrinterInfo::printerInfo(QString::fromStdString(printer)).supportedPageSizes();
    // Added after the printer's own sizes, so the printer's entry wins when both have the same
    // key.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        sizes.push_back(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    for (const QPageSize& size : sizes) {
        // Ids that stand for no fixed size are passed over, and "a4" finds "A4".
        if (size.isValid() && size.key().compare(key, Qt::CaseInsensitive) == 0) {
            const QSizeF points = size.size(QPageSize::Point);
            return SheetSize{points.width(), points.height()};
        }
    }
    return std::nullopt;
}

std::optional<SheetSize> defaultPaperOf(const std::string& printer) {
    if (printer.empty())
        return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
    if (info.isNull() || !info.defaultPageSize().isValid())
        return std::nullopt;
    const QSizeF points = info.defaultPageSize().size(QPageSize::Point);
    return SheetSize{points.width(), points.height()};
}

bool isValidPrinterName(const std::string& name) {
    if (name.empty() || name.front() == '-' || name.size() > 127)
        return false;
    // Unsigned, because the bytes of a non-ASCII UTF-8 name could be negative as plain char and be
    // taken for control characters. Blanks are allowed.
    for (unsigned char c : name)
        if (c < ' ' || c == 0x7F)
            return false;
    return true;
}

} // namespace vantrel::ui::shell

// The print driver: the job's set-up, its sheet loop and its end.
#include "core/Folders.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/clsSplashMessage.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "printing/SheetRanges.h"
#include "printing/ShellErrors.h"
#include "printing/TemplateFile.h"
#include "printing/columns/ColumnFrames.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/modPrintLogs.h"
#include "printing/pageitems/PageItems.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace vantrel::modPrintLogs {
namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.printLogs";

bool isWellLog(const clsColumn& c) {
    return c.columnType == static_cast<int>(ColumnKind::WellLog);
}

std::string withPdfExtension(const std::string& path) {
    if (path.size() >= 4 && Strings::lower(path.substr(path.size() - 4)) == ".pdf")
        return path;
    return path + ".pdf";
}

float roundEdge(float value) {
    return static_cast<float>(vb::roundHalfEven(value, 4));
}

void stop(const std::string& description) {
    general::applicationError({vb::Error::FileNotFound, description}, kSource, 0);
}

} // namespace

PrintChoice PrintChoice::decode(int code) {
    PrintChoice c;
    if (code < 0)
        code = -code; // a preview asks for the same sheets
    if (code >= 100) {
        c.blackAndWhite = true;
        code -= 100;
    }
    if (code >= 10) {
        c.fitToOneSheet = true;
        code -= 10;
    }
    if (code == 1)
        c.logSheets = false;
    else if (code == 2)
        c.keyPage = false;
    // Fitting changes how the log sheets are laid out; it never adds one to a key page alone.
    if (!c.logSheets)
        c.fitToOneSheet = false;
    return c;
}

void appendEarlierPages(clsPrinterObject& printer, const std::string& earlierPdf) {
    PdfWriter& pdf = printer.pdf();
    const int pages = pdf.GetInfo(earlierPdf);
    // A file that cannot be read would lose the earlier logs without a word.
    if (pdf.ErrNumber() != 0 || pages < 1)
        throw vb::Error(pdf.ErrNumber() != 0 ? pdf.ErrNumber() : 321,
                        "The pages of the earlier logs cannot be added: " +
                            (pdf.ErrNumber() != 0 ? pdf.ErrDescription()
                                                  : "no pages could be read - " + earlierPdf));
    // A page that cannot be copied is named, and the pages after it still come: one bad page
    // must not cost the rest of the earlier logs.
    std::string failed;
    for (int i = 1; i <= pages; ++i) {
        // Each earlier page on paper of its own size, not stretched onto the writer's default.
        float width = 0, height = 0;
        if (pdf.GetSourcePageSize(earlierPdf, i, width, height))
            pdf.SetPaperSize(255, width, height);
        pdf.BeginPage(0);
        try {
            pdf.ImportPage(earlierPdf, i, 0, 0, pdf.GetPageWidth(false), pdf.GetPageHeight(false));
        } catch (const std::exception& e) {
            failed += (failed.empty() ? "" : "; ") + std::string("page ") + std::to_string(i) +
                      ": " + e.what();
        }
        pdf.EndPage();
    }
    if (!failed.empty())
        throw vb::Error(321, "Pages of the earlier logs could not be added (" + failed + ") - " +
                                 earlierPdf);
}

float readLogOffset(PrintJob& job, const std::vector<clsColumn>& columns) {
    for (const clsColumn& c : columns)
        if (isWellLog(c)) {
            // The well as the job has read it once, not searched for again on every sheet.
            std::optional<WellRows> local;
            const WellRows& well = logrows::well(job, job.context.dataset, local);
            const float typed = well.offsetDepth;
            if (job.blankLog)
                return typed;
            const float rise = well.riseAboveGround;
            return rise > 0 ? std::max(typed, std::floor(rise) + 1) : typed;
        }
    return 0;
}

namespace {

// The job as the caller hands it over, with the program's settings it prints with.
PrintJob newJob(PrintContext context, std::optional<double> blankDepth) {
    PrintJob job;
    job.context = std::move(context);
    // Each log in its own units: a log of the file printed beside others (print all) reads as
    // it does alone, whatever the window in front shows.
    job.units = job.context.units
                    ? *job.context.units
                    : PrintUnits::ofDataset(job.context.dataset).value_or(PrintUnits::current());
    job.logFontSize = modVantrel::logFontSize.toSingle();
    job.keyTitle = modVantrel::keyTitle;
    job.keyFigureNumber = modVantrel::keyFigureNumber;
    // -1 (True) is the log itself.
    if (blankDepth && *blankDepth == -1)
        blankDepth.reset();
    job.blankDepth = blankDepth;
    job.blankLog = blankDepth.has_value();
    return job;
}

std::unique_ptr<PdfWriter> prepareScratchWriter(PrintJob& job) {
    general::ErrorSteps steps(kSource, job.errors);
    std::unique_ptr<PdfWriter> scratch;
    steps(2, [&] {
        scratch = clsPrinterObject::newScratchWriter("arial", job.logFontSize, 0);
        scratch->SetDocProperty("Vantrel Junk Print");
    });
    job.scratch = scratch.get();
    return scratch;
}

// The earlier PDF is copied before the output file is opened, as the append path may name the
// output file itself (print all rewrites one file, the earlier logs' pages first). True when
// the job appends one; a copy left by an earlier job is removed in every case.
bool takeEarlierPdf(PrintJob& job, const std::string& appendPath,
                    const std::filesystem::path& earlier) {
    general::ErrorSteps steps(kSource, job.errors);
    std::error_code ec;
    std::filesystem::remove(earlier, ec);
    const bool append = !appendPath.empty() && std::filesystem::is_regular_file(appendPath, ec);
    if (append)
        steps(7, [&] {
            std::filesystem::copy_file(appendPath, earlier,
                                       std::filesystem::copy_options::overwrite_existing);
        });
    return append;
}

// Starts the output document; false when it cannot be written.
bool startOutput(clsPrinterObject& printer, const PrintJob& job, const std::string& path) {
    printer.logFontSize = job.logFontSize;
    printer.initPDF(path);
    printer.blackAndWhite = job.blackAndWhite;
    if (!printer.hasDocument() || printer.pdf().ErrNumber() != 0)
        return false;
    printer.pdf().SetFileSync(!job.context.partOutput);
    return true;
}

std::string outputFailure(clsPrinterObject& printer, const std::string& path) {
    const std::string why = printer.hasDocument() ? printer.pdf().ErrDescription() : std::string();
    return "The PDF file could not be written: " + path + (why.empty() ? "" : " (" + why + ")");
}

// The earlier pages, then the page of the first sheet; the number of pages before this job's.
int beginJobPages(clsPrinterObject& printer, PrintJob& job, bool append,
                  const std::filesystem::path& earlier) {
    general::ErrorSteps steps(kSource, job.errors);
    std::error_code ec;
    if (append && std::filesystem::exists(earlier, ec))
        steps(10, [&] { appendEarlierPages(printer, earlier.string()); });
    const int pagesBefore = printer.pdf().GetPage();
    steps(11, [&] { printer.pdf().BeginPage(0); });
    return pagesBefore;
}

// The columns counted once (and the log offset read from them), the depths of the sheets and
// the sheets the choice prints; the first sheet of the loop.
int layOutSheets(clsPrinterObject& printer, PrintJob& job, const PrintChoice& choice) {
    general::ErrorSteps steps(kSource, job.errors);
    steps(14, [&] {
        setColumns(printer, job, job.templ->columns(), job.columns, 0);
        job.logOffset = readLogOffset(job, job.columns);
    });
    steps(15, [&] {
        setSheetDepths(job, job.templ->root(), job.context.dataset, job.logOffset, job.blankDepth,
                       choice.fitToOneSheet);
    });
    job.lastSheet = job.numSheets;
    if (!choice.logSheets)
        job.lastSheet = 0;
    if (choice.fitToOneSheet)
        job.lastSheet = 1;
    return choice.keyPage ? 0 : 1;
}

// The page gets the output paper; every template length of the sheet is scaled from the
// design paper onto it.
void setSheetPaper(clsPrinterObject& printer, PrintJob& job) {
    general::ErrorSteps steps(kSource, job.errors);
    std::string design = "letter", output = "letter";
    steps(21, [&] {
        design = Strings::lower(
            modXML::searchForAttribute(job.page, "papersizedesign", "letter").toString());
        output = Strings::lower(
            modXML::searchForAttribute(job.page, "papersizeoutput", "letter").toString());
    });
    steps(22, [&] {
        PdfWriter& pdf = printer.pdf();
        pdf.SetPaperSize(clsPrinterObject::getPDFPaperSize(design), 0, 0);
        const float designWidth = pdf.GetPageWidth(false);
        const float designHeight = pdf.GetPageHeight(false);
        pdf.SetPaperSize(clsPrinterObject::getPDFPaperSize(output), 0, 0);
        job.horizontalScale = pdf.GetPageWidth(false) / designWidth;
        job.verticalScale = pdf.GetPageHeight(false) / designHeight;
    });
}

// The footer, the figure and the sheet number of the template's page defaults.
void printPageDefaults(clsPrinterObject& printer, PrintJob& job) {
    general::ErrorSteps steps(kSource, job.errors);
    const TemplateFile& templ = *job.templ;
    steps(24, [&] {
        printlogs_printfooter(printer, job, templ.pageDefault("footer"), job.horizontalScale,
                              job.verticalScale);
    });
    steps(25, [&] {
        printlogs_printfigure(printer, job, templ.pageDefault("figure"), job.context.dataset,
                              job.sheet, job.horizontalScale, job.verticalScale);
    });
    steps(26, [&] {
        printlogs_printsheet(printer, job, templ.pageDefault("sheet"), job.sheet,
                             job.horizontalScale, job.verticalScale);
    });
}

void readDefaultColumnBox(clsPrinterObject& printer, PrintJob& job) {
    xml::Element log = job.templ->sectionDefault("log");
    job.defaultColumnTop =
        printer.c_prnUnits(modXML::searchForAttribute(log, "columntop", "1 in"), UnitInches);
    job.defaultColumnLength =
        printer.c_prnUnits(modXML::searchForAttribute(log, "columnlength", "6 in"), UnitInches);
}

void printSheet(clsPrinterObject& printer, PrintJob& job, int sheet) {
    general::ErrorSteps steps(kSource, job.errors);
    job.sheet = sheet;
    steps(20, [&] { job.page = job.templ->page(sheet); });
    setSheetPaper(printer, job);
    steps(23, [&] {
        setColumns(printer, job, job.templ->columns(), job.columns, job.horizontalScale);
    });
    printPageDefaults(printer, job);
    steps(27, [&] { readDefaultColumnBox(printer, job); });
    steps(28, [&] { printSections(printer, job); });
    if (sheet == 0)
        steps(29, [&] { printKeyPage(printer, job); });
    steps(30, [&] { printPageItems(printer, job); });
    steps(31, [&] { printColumnsAndFinishSheet(printer, job); });
}

// What the job could not print, told once at its end.
void showEndOfJobMessages(const PrintJob& job) {
    if (job.undefinedSamplerFound)
        ui::Messages::show(job.undefinedSamplerMessage + "\nPlease check and correct if necessary.",
                           ui::MessageButtons::Ok, ui::MessageIcon::None, modVantrel::appTitle);
    if (!job.leftOut.empty())
        ui::Messages::show(job.leftOutText(), ui::MessageButtons::Ok, ui::MessageIcon::None,
                           modVantrel::appTitle);
}

// Ends the output document and discards the scratch writer.
void finishOutput(clsPrinterObject& printer, PrintJob& job, std::unique_ptr<PdfWriter>& scratch,
                  int pagesBefore, PrintOutcome& outcome) {
    outcome.leftOut = job.leftOut;
    outcome.pages = printer.pdf().GetPage() - pagesBefore;
    outcome.textBoxLayouts = printer.textBoxLayouts();
    printer.endDocument();
    outcome.written = printer.pdf().ErrNumber() == 0 && printer.pdf().FileSize() > 0;
    if (scratch)
        scratch->AbortDoc();
    scratch.reset();
    job.scratch = nullptr;
}

// What the program keeps of the job: the screen's symbols follow its black and white.
void keepJobSettings(const PrintJob& job) {
    modVantrel::printBlackAndWhite = job.blackAndWhite;
    modVantrel::logFontSize = static_cast<double>(job.logFontSize);
}

void openOutput(const PrintJob& job, const std::string& path) {
    if (!job.context.openFile) {
        ui::shell::openFile(path, showShellError);
        return;
    }
    const int result = job.context.openFile(path);
    if (!ui::shell::succeeded(result))
        showShellError(result);
}

} // namespace

PrintOutcome printLogs(PrintContext context, const std::string& templatePath,
                       const std::string& outputPath, int choiceCode,
                       std::optional<double> blankDepth, bool openAfter,
                       const std::string& appendPath) {
    PrintOutcome outcome;
    PrintJob job = newJob(std::move(context), blankDepth);

    // The template and the output file are checked before anything is drawn: a job that cannot
    // read its template or write its file says so once and writes nothing.
    TemplateFile templ;
    if (!templ.load(templatePath)) {
        stop("The page template could not be read: " + templatePath);
        return outcome;
    }
    job.templ = &templ;
    std::unique_ptr<PdfWriter> scratch = prepareScratchWriter(job);

    clsSplashMessage splash;
    if (job.context.splash)
        splash.show("Printing Log");
    const PrintChoice choice = PrintChoice::decode(choiceCode);
    job.blackAndWhite = choice.blackAndWhite;
    const std::filesystem::path earlier = folders::tmpAppendPdf();
    const bool append = takeEarlierPdf(job, appendPath, earlier);

    outcome.outputPath = withPdfExtension(outputPath);
    clsPrinterObject printer(&job.errors);
    if (!startOutput(printer, job, outcome.outputPath)) {
        const std::string failure = outputFailure(printer, outcome.outputPath);
        splash.hide();
        stop(failure);
        job.errors.showApplicationErrors();
        return outcome;
    }
    const int pagesBefore = beginJobPages(printer, job, append, earlier);

    const int firstSheet = layOutSheets(printer, job, choice);
    for (int sheet = firstSheet; sheet <= job.lastSheet; ++sheet)
        printSheet(printer, job, sheet);

    showEndOfJobMessages(job);
    finishOutput(printer, job, scratch, pagesBefore, outcome);
    keepJobSettings(job);
    outcome.failures = static_cast<int>(job.errors.entries().size());
    splash.hide();
    job.errors.showApplicationErrors();
    if (openAfter && outcome.written)
        openOutput(job, outcome.outputPath);
    return outcome;
}

void printColumnsAndFinishSheet(clsPrinterObject& printer, PrintJob& job) {
    general::ErrorSteps steps(kSource, job.errors);
    std::vector<clsColumn>& columns = job.columns;
    const int sheet = job.sheet;
    if (!columns.empty() && columns.front().left == 0)
        for (clsColumn& c : columns) {
            c.left = roundEdge(c.left + job.logLeft + job.columnOffset);
            c.right = roundEdge(c.right + job.logLeft + job.columnOffset);
        }
    const Variant frameWidth(static_cast<double>(job.frameLineWidth));
    for (size_t k = 0; k < columns.size(); ++k) {
        const clsColumn& c = columns[k];
        if (c.columnType < 0)
            continue;
        steps(40, [&] {
            printusingtemplate_column_new(printer, job, c, job.columnTop, job.logTop,
                                          job.columnLength, sheet);
        });
        steps(41, [&] { printer.pdf().SetDash("", 0); });
        const bool closeLeft = sheet == 0 && k == 0;
        const bool closeRight = sheet == 0 && k + 1 == columns.size();
        if (c.left > job.logLeft && (c.drawLeft || closeLeft))
            steps(42,
                  [&] { printer.DrawLine(c.left, job.columnTop, c.left, job.logTop, frameWidth); });
        if (c.right < job.logRight && (c.drawRight || closeRight))
            steps(43, [&] {
                printer.DrawLine(c.right, job.columnTop, c.right, job.logTop, frameWidth);
            });
    }
    if (!job.blankLog && sheet >= 1) {
        job.columnTopY = job.columnTop;
        job.columnBottomY = job.columnTop + job.columnLength;
        const xml::Element& dataset = job.context.dataset;
        steps(49, [&] { printusingtemplate_images(printer, job, dataset, columns, sheet); });
        steps(50, [&] { printDescriptions(printer, job, dataset, columns, sheet); });
        steps(51, [&] { printSamples(printer, job, dataset, columns, sheet, 0); });
        steps(52, [&] { printWellLog(printer, job, dataset, columns, sheet); });
    }
    steps(60, [&] {
        printlogs_printlogo(printer, job, job.templ->pageDefault("logo"), job.horizontalScale,
                            job.verticalScale);
    });
    if (sheet < job.lastSheet)
        steps(61, [&] { printer.nextPage(); });
}

} // namespace vantrel::modPrintLogs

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

#include <filesystem>
#include <memory>

namespace vantrel::modPrintLogs {
namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.printLogs";

bool isWellLog(const clsColumn& c) {
    return c.columnType == static_cast<int>(ColumnKind::WellLog);
}

// The log offset: the well's OffsetDepth in output units when a well log column is printed.
float readLogOffset(const PrintJob& job, const std::vector<clsColumn>& columns) {
    for (const clsColumn& c : columns)
        if (isWellLog(c)) {
            const Variant v = modXML::searchForAttribute(
                modXML::getWellCompletionNode(job.context.dataset), "OffsetDepth", "0");
            return static_cast<float>(vb::val(v.toString()) * job.units.depthFactor);
        }
    return 0;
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

PrintOutcome printLogs(PrintContext context, const std::string& templatePath,
                       const std::string& outputPathIn, int choiceCode,
                       std::optional<double> blankDepthIn, bool openAfter,
                       const std::string& appendPath) {
    PrintOutcome outcome;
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
    if (blankDepthIn && *blankDepthIn == -1)
        blankDepthIn.reset();
    job.blankDepth = blankDepthIn;
    job.blankLog = blankDepthIn.has_value();
    general::ErrorSteps steps(kSource, job.errors);

    // The template and the output file are checked before anything is drawn: a job that cannot
    // read its template or write its file says so once and writes nothing.
    TemplateFile templ;
    if (!templ.load(templatePath)) {
        stop("The page template could not be read: " + templatePath);
        return outcome;
    }
    job.templ = &templ;

    std::unique_ptr<PdfWriter> scratch;
    steps(2, [&] {
        scratch = clsPrinterObject::newScratchWriter("arial", job.logFontSize, 0);
        scratch->SetDocProperty("Vantrel Junk Print");
    });
    job.scratch = scratch.get();

    clsSplashMessage splash;
    if (job.context.splash)
        splash.show("Printing Log");

    const PrintChoice choice = PrintChoice::decode(choiceCode);
    job.blackAndWhite = choice.blackAndWhite;

    std::error_code ec;
    const std::filesystem::path earlier = folders::tmpAppendPdf();
    std::filesystem::remove(earlier, ec);
    const bool append = !appendPath.empty() && std::filesystem::is_regular_file(appendPath, ec);
    if (append)
        steps(7, [&] {
            std::filesystem::copy_file(appendPath, earlier,
                                       std::filesystem::copy_options::overwrite_existing);
        });

    outcome.outputPath = withPdfExtension(outputPathIn);
    clsPrinterObject printer(&job.errors);
    printer.logFontSize = job.logFontSize;
    printer.initPDF(outcome.outputPath);
    printer.blackAndWhite = job.blackAndWhite;
    if (!printer.hasDocument() || printer.pdf().ErrNumber() != 0) {
        const std::string why =
            printer.hasDocument() ? printer.pdf().ErrDescription() : std::string();
        splash.hide();
        stop("The PDF file could not be written: " + outcome.outputPath +
             (why.empty() ? "" : " (" + why + ")"));
        job.errors.showApplicationErrors();
        return outcome;
    }
    if (append && std::filesystem::exists(earlier, ec))
        steps(10, [&] { appendEarlierPages(printer, earlier.string()); });
    const int pagesBefore = printer.pdf().GetPage();
    steps(11, [&] { printer.pdf().BeginPage(0); });

    steps(14, [&] {
        setColumns(printer, job, templ.columns(), job.columns, 0);
        job.logOffset = readLogOffset(job, job.columns);
    });
    steps(15, [&] {
        setSheetDepths(job, templ.root(), job.context.dataset, job.logOffset, job.blankDepth,
                       choice.fitToOneSheet);
    });

    int firstSheet = 0;
    int lastSheet = job.numSheets;
    if (!choice.logSheets)
        lastSheet = 0;
    if (!choice.keyPage)
        firstSheet = 1;
    if (choice.fitToOneSheet)
        lastSheet = 1;
    job.lastSheet = lastSheet;

    for (int sheet = firstSheet; sheet <= lastSheet; ++sheet) {
        job.sheet = sheet;
        steps(20, [&] { job.page = templ.page(sheet); });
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
        steps(23,
              [&] { setColumns(printer, job, templ.columns(), job.columns, job.horizontalScale); });
        steps(24, [&] {
            printlogs_printfooter(printer, job, templ.pageDefault("footer"), job.horizontalScale,
                                  job.verticalScale);
        });
        steps(25, [&] {
            printlogs_printfigure(printer, job, templ.pageDefault("figure"), job.context.dataset,
                                  sheet, job.horizontalScale, job.verticalScale);
        });
        steps(26, [&] {
            printlogs_printsheet(printer, job, templ.pageDefault("sheet"), sheet,
                                 job.horizontalScale, job.verticalScale);
        });
        steps(27, [&] {
            xml::Element log = templ.sectionDefault("log");
            job.defaultColumnTop = printer.c_prnUnits(
                modXML::searchForAttribute(log, "columntop", "1 in"), UnitInches);
            job.defaultColumnLength = printer.c_prnUnits(
                modXML::searchForAttribute(log, "columnlength", "6 in"), UnitInches);
        });
        steps(28, [&] { printSections(printer, job); });
        if (sheet == 0)
            steps(29, [&] { printKeyPage(printer, job); });
        steps(30, [&] { printPageItems(printer, job); });
        steps(31, [&] { printColumnsAndFinishSheet(printer, job); });
    }

    if (job.undefinedSamplerFound)
        ui::Messages::show(job.undefinedSamplerMessage + "\nPlease check and correct if necessary.",
                           ui::MessageButtons::Ok, ui::MessageIcon::None, modVantrel::appTitle);
    if (!job.leftOut.empty()) {
        std::string lines;
        for (const std::string& line : job.leftOut)
            lines += line + "\n";
        ui::Messages::show(std::string(leftOutMessage) + "\n" + lines +
                               "Please check and correct if necessary.",
                           ui::MessageButtons::Ok, ui::MessageIcon::None, modVantrel::appTitle);
    }
    outcome.leftOut = job.leftOut;
    outcome.pages = printer.pdf().GetPage() - pagesBefore;
    outcome.textBoxLayouts = printer.textBoxLayouts();
    printer.endDocument();
    outcome.written = printer.pdf().ErrNumber() == 0 && printer.pdf().FileSize() > 0;
    if (scratch)
        scratch->AbortDoc();
    scratch.reset();
    job.scratch = nullptr;

    // What the program keeps of the job: the screen's symbols follow its black and white.
    modVantrel::printBlackAndWhite = job.blackAndWhite;
    modVantrel::logFontSize = static_cast<double>(job.logFontSize);

    outcome.failures = static_cast<int>(job.errors.entries().size());
    splash.hide();
    job.errors.showApplicationErrors();
    if (openAfter && outcome.written) {
        const int result = job.context.openFile ? job.context.openFile(outcome.outputPath)
                                                : ui::shell::openFile(outcome.outputPath);
        if (!ui::shell::succeeded(result))
            showShellError(result);
    }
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
        steps(50, [&] { printDescriptions(printer, job, dataset, columns, sheet, job.logOffset); });
        steps(51, [&] { printSamples(printer, job, dataset, columns, sheet, job.logOffset, 0); });
        steps(52, [&] { printWellLog(printer, job, dataset, columns, sheet, job.logOffset); });
    }
    steps(60, [&] {
        printlogs_printlogo(printer, job, job.templ->pageDefault("logo"), job.horizontalScale,
                            job.verticalScale);
    });
    if (sheet < job.lastSheet)
        steps(61, [&] { printer.nextPage(); });
}

} // namespace vantrel::modPrintLogs

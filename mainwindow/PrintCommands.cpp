/*
 * Prints, previews or saves as PDF the current log, a blank log or all logs of the file. A command
 * first makes sure of an open window and a template file, then takes a code from PrintDialogForm,
 * except for the preview, whose code is fixed. Zero stops; a negative code means render with its
 * positive counterpart and open the result; a positive one means render and print, or save when a
 * PDF was asked for. Rendering goes through driver() into a shared temporary PDF or the file
 * chosen. Key texts and the number of copies travel in modVantrel.
 */
#include "mainwindow/PrintCommands.h"

#include "core/Folders.h"
#include "core/TemplatePaths.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/PrintDialogForm.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "platform/xml/XmlDocument.h"
#include "printing/FinishedPdf.h"
#include "printing/ShellErrors.h"

#include <QComboBox>
#include <QLineEdit>

#include <filesystem>

namespace vantrel {

namespace {

std::string jobPdf() {
    return folders::tmpPdf().string();
}

PrintContext contextFor(const frmMain& frame) {
    PrintContext context;
    context.templateName = frame.selectedTemplateText().toStdString();
    const frmDocument* document = modVantrel::currentDocument;
    if (!document)
        return context;
    // The footer names the log's file (the window's caption) before the template.
    context.documentCaption = document->caption().toStdString();
    // The log's pictures named without a folder lie beside its document file.
    context.documentFolder = folders::documentFolderOf(context.documentCaption);
    return context;
}

} // namespace

modPrintLogs::PrintDriver& PrintCommands::driver() {
    // Made on first use and handed out by reference, so a driver assigned through it serves later
    // prints as well.
    static modPrintLogs::PrintDriver instance = modPrintLogs::defaultPrintDriver();
    return instance;
}

void PrintCommands::tell(const QString& text) {
    ui::Messages::show(text.toStdString(), ui::MessageButtons::Ok, ui::MessageIcon::None, {}, 0,
                       &frame_);
}

std::optional<std::string> PrintCommands::templateCheck() {
    const QString name = frame_.selectedTemplateText();
    std::optional<std::filesystem::path> path;
    if (!name.isEmpty())
        path = templates::templatePath(name.toStdString());
    // With the error_code form, a path that cannot be examined counts as no template instead of
    // throwing.
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        tell(QString::fromLatin1(invalidTemplateText));
        return std::nullopt;
    }
    return path->string();
}

std::optional<std::string> PrintCommands::readyToPrint(bool commit) {
    if (!modVantrel::currentDocument) {
        tell(QStringLiteral("There is no open log."));
        return std::nullopt;
    }
    if (commit)
        commitStep();
    return templateCheck();
}

void PrintCommands::commitStep() {
    frmDocument* document = modVantrel::currentDocument;
    if (!document)
        return;
    QComboBox* field = document->inputvalue[hfLogOfBoring];
    if (!field)
        return;
    // Taking the focus makes the field being typed in lose it, so work tied to leaving a field can
    // happen before renderCurrent gathers the log.
    field->setFocus();
    if (field->lineEdit())
        field->lineEdit()->setCursorPosition(0);
}

// Reads the title without touching modVantrel; a file that does not load, a missing key and an
// empty title all give the default. KeyTitle items are not looked at here, unlike in readKeyTexts.
std::string PrintCommands::keyTitleOf(const std::string& templatePath) {
    xml::Document templ;
    if (!templ.load(templatePath))
        return defaultKeyTitle;
    const xml::Element key = templ.root().firstChild("key");
    const std::string title = key ? key.attribute("title") : std::string();
    return title.empty() ? std::string(defaultKeyTitle) : title;
}

void PrintCommands::readKeyTexts(const std::string& templatePath) {
    xml::Document templ;
    if (!templ.load(templatePath))
        return;
    const xml::Element key = templ.root().firstChild("key");
    if (!key)
        return;
    // The page setup's default title and figure number for the key, which a key title item of
    // the page may replace (page setup keeps the item in step with a default changed there).
    if (!key.attribute("title").empty())
        modVantrel::keyTitle = key.attribute("title");
    if (!key.attribute("figure").empty())
        modVantrel::keyFigureNumber = key.attribute("figure");
    // Siblings can have other tags, hence the test. A matching item replaces both values, even by
    // empty ones, and the last match wins: title "Key" and figure "A-1" followed by an item with
    // Label "Soils" and an empty Number end as "Soils" and no figure.
    for (xml::Element text = key.firstChild("Text"); text; text = text.nextSibling()) {
        if (text.tag() == "Text" && text.attribute("LabelType") == "KeyTitle") {
            modVantrel::keyTitle = text.attribute("Label");
            modVantrel::keyFigureNumber = text.attribute("Number");
        }
    }
    if (modVantrel::keyTitle.empty())
        modVantrel::keyTitle = defaultKeyTitle;
}

// Callers drop the sign of the dialog's code before passing it here and hand its meaning over in
// open. A value in blankDepth marks the blank log; the other commands leave it out.
modPrintLogs::PrintOutcome PrintCommands::renderCurrent(const std::string& templatePath,
                                                        const std::string& output, int code,
                                                        bool open,
                                                        std::optional<double> blankDepth) {
    // Built in memory only: nothing is written to the document file or beside it.
    const xml::Element dataset = modVantrel::savexml(
        QString::fromStdString(folders::tempFile("junk.txt").string()), std::nullopt, true);
    PrintContext context = contextFor(frame_);
    context.dataset = dataset;
    return driver()(std::move(context), templatePath, output, code, blankDepth, open, {});
}

void PrintCommands::filePrintCurrent(bool toPdf) {
    const std::optional<std::string> templ = readyToPrint(true);
    if (!templ)
        return;
    // The texts have to be in modVantrel before the dialog is called, which is passed them.
    readKeyTexts(*templ);
    const int code =
        PrintDialogForm::returnval(1, false, QString::fromStdString(modVantrel::keyTitle),
                                   QString::fromStdString(modVantrel::keyFigureNumber), toPdf);
    if (code == 0)
        return;
    // A code of -2 renders with 2 and opens the job PDF, even when the command is the PDF one.
    if (code < 0) {
        renderCurrent(*templ, jobPdf(), -code, true);
        return;
    }
    if (toPdf) {
        CommonDialog dialog;
        dialog.DialogTitle = QStringLiteral("Save PDF");
        dialog.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
        dialog.ShowSave(&frame_);
        if (dialog.FileName.isEmpty())
            return;
        renderCurrent(*templ, dialog.FileName.toStdString(), code, false);
        return;
    }
    // Copies are left to printPdfFile here, whereas printing all logs puts them into the job.
    // Nothing goes to the printer unless the PDF was written.
    const modPrintLogs::PrintOutcome outcome = renderCurrent(*templ, jobPdf(), code, false);
    if (outcome.written)
        modPrintLogs::printPdfFile(outcome.outputPath.empty() ? jobPdf() : outcome.outputPath,
                                   false, modVantrel::printCopies);
}

void PrintCommands::mnuFilePrintPreview_Click() {
    general::trap("Vantrel.frmMain.mnuFilePrintPreview_Click", 10, [&] {
        const std::optional<std::string> templ = readyToPrint(true);
        if (!templ)
            return;
        renderCurrent(*templ, jobPdf(), 3, true);
    });
}

void PrintCommands::mnuFilePrintAll_Click() {
    try {
        frmDocument* document = modVantrel::currentDocument;
        if (!document) {
            tell(QStringLiteral("There is no open log."));
            return;
        }
        const std::optional<std::string> templ = templateCheck();
        if (!templ)
            return;
        // The previous job's PDF goes first, so a run that produces nothing does not leave it
        // behind; a failure to remove it is ignored.
        std::error_code ec;
        std::filesystem::remove(jobPdf(), ec);
        // Print all reads the file; a window never saved has none.
        if (fileops::isUntitled(document->caption())) {
            tell(QStringLiteral("Please save the log to a file before printing all its logs."));
            return;
        }
        // The answer is remembered and the save put off until the print dialog has been accepted,
        // so cancelling there leaves the file untouched. Any answer but Yes ends the command,
        // because the file would lack the edits shown.
        bool save = false;
        if (document->unsavedChanges) {
            const ui::MessageAnswer answer = ui::Messages::show(
                FileCommands::saveChangesQuestion(document->caption()).toStdString(),
                ui::MessageButtons::YesNo, ui::MessageIcon::Question, "Unsaved Data", 0, &frame_);
            if (answer != ui::MessageAnswer::Yes)
                return;
            save = true;
        }
        const int answer = PrintDialogForm::returnval(
            1, false, QString::fromStdString(keyTitleOf(*templ)), QString(), false);
        if (answer == 0)
            return;
        const int code = answer < 0 ? -answer : answer;
        // The file must hold the edits before it is read; a save that did not happen stops here.
        if (save && !frame_.fileSave())
            return;
        xml::Document file;
        QString problem;
        if (!fileops::loadDocument(document->caption(), file, &problem)) {
            tell(problem);
            return;
        }
        // The copies are built into the job, so the call below prints it once. With printCopies at
        // 3 the job gets 3, with 0 it gets 1, and a PDF that is just opened gets 1 whatever the
        // setting.
        const int copies = answer > 0 ? std::max<int>(1, modVantrel::printCopies) : 1;
        const modPrintLogs::PrintAllOutcome outcome = modPrintLogs::printAllLogs(
            file.root(), *templ, jobPdf(), code, copies, contextFor(frame_), driver());
        if (outcome.jobs == 0 || !outcome.written)
            return;
        if (answer > 0) {
            modPrintLogs::printPdfFile(jobPdf(), false, 1);
        } else {
            ui::shell::openFile(jobPdf(), modPrintLogs::showShellError);
        }
    } catch (const std::exception&) {
        tell(QString::fromLatin1(printAllErrorText));
    }
}

void PrintCommands::mnuBlankLogs_Click() {
    general::trap("Vantrel.frmMain.mnuBlankLogs_Click", 10, [&] {
        const std::optional<std::string> templ = readyToPrint(false);
        if (!templ)
            return;
        const std::optional<std::string> answer =
            ui::Messages::input("Anticipated/Desired Depth", "Print Blank Logs", "50", &frame_);
        if (!answer)
            return;
        // The depth keeps single precision when it goes back to double: 12.1 is passed on as about
        // 12.1000004.
        const double depth = static_cast<float>(vb::val(*answer));
        // Written as a negation so that a value that is not a number stops here along with zero
        // and negative depths.
        if (!(depth > 0))
            return;
        const int code = PrintDialogForm::returnval(
            1, true, QString::fromStdString(keyTitleOf(*templ)), QString(), false);
        if (code == 0)
            return;
        // A code of -2 renders with 2 and opens the PDF; 2 renders without opening and prints one
        // copy, whatever printCopies holds.
        const modPrintLogs::PrintOutcome outcome =
            renderCurrent(*templ, jobPdf(), code < 0 ? -code : code, code < 0, depth);
        if (code > 0 && outcome.written)
            modPrintLogs::printPdfFile(outcome.outputPath, false, 1);
    });
}

} // namespace vantrel

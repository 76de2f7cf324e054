#pragma once
// The frame's print commands: print or save as PDF the current log, preview it, print or
// preview every log of the document file, and print blank log forms.
//
// The current log prints as the window shows it, unsaved edits included, from a tree the
// document writer builds in memory; the document file is never written by printing. Print all
// reads the logs from the file on disk. Every job goes into the job PDF of the private temporary
// folder (Save as PDF into the file the user names), which is then printed on this run's
// printer, opened in the PDF viewer or left as it is.
#include "printing/PrintAll.h"

#include <QString>

#include <optional>
#include <string>

namespace vantrel {

class frmMain;

class PrintCommands {
public:
    explicit PrintCommands(frmMain& frame) : frame_(frame) {}

    void filePrintCurrent(bool toPdf);
    void mnuFilePrintPreview_Click();
    void mnuFilePrintAll_Click();
    void mnuBlankLogs_Click();

    // The print driver the commands call (printLogs unless a test records the calls).
    static modPrintLogs::PrintDriver& driver();

    static constexpr const char* defaultKeyTitle = "Key to Log of Boring";
    static constexpr const char* invalidTemplateText = "Please choose a valid template.";
    static constexpr const char* printAllErrorText = "There was an error in the printall routine.";

private:
    // The selected template's file; says so and gives nothing when there is none.
    std::optional<std::string> templateCheck();
    // The template of a command on the current window (after the commit step when asked);
    // nothing, after saying why, without a window or a valid template.
    std::optional<std::string> readyToPrint(bool commit);
    // Leaves any field in edit, so that what is being typed is part of the printed log.
    void commitStep();
    // The key title and figure number of the template's key page, when it has them.
    static void readKeyTexts(const std::string& templatePath);
    // The template's default title for the key (page setup), else defaultKeyTitle.
    static std::string keyTitleOf(const std::string& templatePath);
    // Renders the current window's log (or a blank form `blankDepth` deep).
    modPrintLogs::PrintOutcome renderCurrent(const std::string& templatePath,
                                             const std::string& output, int code, bool open,
                                             std::optional<double> blankDepth = std::nullopt);
    void tell(const QString& text);

    frmMain& frame_;
};

} // namespace vantrel

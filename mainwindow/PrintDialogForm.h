#pragma once
// The print options dialog "Printing Options": the printer (with "Setup/Change"), the copies,
// whether the key page and the log sheets are printed, fitting the log to one sheet, black and
// white, and the key page's title and figure number. It answers with a print choice code
// (printing/PrintChoiceCode.h): positive for Print, negative for Preview, 0 for Cancel, Esc or
// the window's close box. Print stores the copies, Print and Preview the key title and figure
// number, in modVantrel's print globals.
//
// Print and Preview are disabled while neither the key page nor the log sheets are chosen.
// Without a printer, Print on paper is disabled and the printer line says why; Preview and the
// PDF file still work.
#include "mainwindow/PrinterSetupDialog.h"
#include "printing/PrintChoiceCode.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class PrintDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialogForm(QWidget* parent = nullptr);

    // Opens the dialog modally with the key title and figure number; with toPdf the job goes
    // into a PDF file, so the printer is not chosen. The blank-log flag is not read.
    static int returnval(int showStyle, bool blankLog, const QString& keyTitle,
                         const QString& keyFigureNumber, bool toPdf);

    // Answers returnval in place of the dialog (tests of the print commands): it gets the key
    // title, figure number and toPdf and returns the code. Empty: the dialog is shown.
    using Answer = std::function<int(const QString&, const QString&, bool)>;
    static Answer& answer();
    // The window of "Setup/Change" (PrinterSetupDialog unless replaced): it gets the printers
    // and the current one and returns the printer and paper chosen, nothing when
    // cancelled.
    using PrinterChoice =
        std::function<std::optional<PrinterSetup>(const QStringList&, const QString&, QWidget*)>;
    static PrinterChoice& printerChoice();

    int result() const { return result_; }

    void Form_Load();
    // The to-PDF mode: no printer to choose.
    void setToPdf();
    void CheckKey_Click();
    void CheckLog_Click();
    void CmdPrint_Click();
    void cmdPreview_Click();
    void cmdCancel_Click();
    void cmdPrinterSetup_Click();

    QGroupBox* Frame1;
    QLabel* lblPrinter;
    QPushButton* cmdPrinterSetup;
    QGroupBox* Frame2;
    QComboBox* cmbNumCopies;
    QCheckBox* CheckKey;
    QCheckBox* CheckLog;
    QLabel* Label2;
    QLineEdit* txtKeyTitle;
    QLabel* Label1;
    QLineEdit* textKeyFigure;
    QCheckBox* checkFitToPage;
    QCheckBox* chkBW;
    QPushButton* CmdPrint;
    QPushButton* cmdPreview;
    QPushButton* CmdCancel;

    static constexpr const char* toPdfText = "Save to PDF File";

private:
    modPrintLogs::PrintBoxes boxes() const;
    // Enables Print and Preview by what is chosen and whether there is a printer.
    void updateButtons();
    void showPrinter();
    void storeKeyTexts();

    int result_ = 0;
    bool toPdf_ = false;
    bool havePrinter_ = false;
};

} // namespace vantrel

/*
 * Builds the print options dialog and turns what the user picks into the print choice code.
 * returnval runs one whole pass: it constructs the form, loads it, puts in the caller's key texts,
 * switches to PDF mode when asked, and waits in the modal loop. The Print and Preview handlers set
 * result_ and the shared key texts before they close the window, and returnval then reads result_.
 * Whether the two buttons can be pressed follows from the check boxes, toPdf_ and havePrinter_, so
 * code that changes one of these calls updateButtons, directly or through showPrinter.
 */
#include "mainwindow/PrintDialogForm.h"

#include "core/FormUtils.h"
#include "core/Twips.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "printing/FinishedPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

namespace {

constexpr const char* kSource = "Vantrel.PrintDialogForm.";

// Gives trap the full procedure name, for example "Vantrel.PrintDialogForm.Form_Load".
std::string source(const char* procedure) {
    return std::string(kSource) + procedure;
}

// The extra arguments go before the parent because Qt's text constructors take (text, parent). The
// place is relative to that parent, so controls inside Frame1 or Frame2 are positioned from the
// frame's corner. The parent also deletes the control.
template <class Control, class... Args>
Control* make(QWidget* parent, const char* name, QRect place, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

} // namespace

// Returned by reference so that a caller can assign a function; while it is empty, returnval shows
// the dialog.
PrintDialogForm::Answer& PrintDialogForm::answer() {
    static Answer instead;
    return instead;
}

PrintDialogForm::PrinterChoice& PrintDialogForm::printerChoice() {
    static PrinterChoice choice = PrinterSetupDialog::ask;
    return choice;
}

PrintDialogForm::PrintDialogForm(QWidget* parent) : QDialog(parent) {
    using twips::toPixels;
    setObjectName(QStringLiteral("PrintDialogForm"));
    setWindowTitle(QStringLiteral("Printing Options"));
    setFixedSize(toPixels(6120), toPixels(2745));

    Frame1 =
        make<QGroupBox>(this, "Frame1", toPixels(90, 150, 5055, 825), QStringLiteral("Printer"));
    lblPrinter = make<QLabel>(Frame1, "lblPrinter", toPixels(120, 360, 3495, 315));
    cmdPrinterSetup = make<QPushButton>(Frame1, "cmdPrinterSetup", toPixels(3780, 300, 1215, 315),
                                        QStringLiteral("Setup/Change"));
    Frame2 =
        make<QGroupBox>(this, "Frame2", toPixels(5160, 150, 945, 825), QStringLiteral("Copies"));
    cmbNumCopies = make<QComboBox>(Frame2, "cmbNumCopies", toPixels(60, 300, 855, 315));
    cmbNumCopies->setEditable(true);
    CheckKey = make<QCheckBox>(this, "CheckKey", toPixels(90, 1170, 2400, 285),
                               QStringLiteral("Print Key"));
    CheckLog = make<QCheckBox>(this, "CheckLog", toPixels(2670, 1170, 3300, 285),
                               QStringLiteral("Print Log Sheets"));
    CheckLog->setChecked(true);
    Label2 = make<QLabel>(this, "Label2", toPixels(90, 1560, 450, 285), QStringLiteral("Title"));
    txtKeyTitle = make<QLineEdit>(this, "txtKeyTitle", toPixels(540, 1530, 1875, 315));
    Label1 =
        make<QLabel>(this, "Label1", toPixels(90, 1890, 960, 285), QStringLiteral("Key Fig. No."));
    textKeyFigure = make<QLineEdit>(this, "textKeyFigure", toPixels(1050, 1860, 1365, 315));
    // Matches CheckKey, which starts unticked; CheckKey_Click shows these four again.
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(txtKeyTitle),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(textKeyFigure)})
        w->hide();
    checkFitToPage = make<QCheckBox>(this, "checkFitToPage", toPixels(2670, 1530, 3300, 285),
                                     QStringLiteral("Fit Log to One Sheet"));
    chkBW = make<QCheckBox>(this, "chkBW", toPixels(2670, 1920, 3300, 285),
                            QStringLiteral("Print to black and white"));
    CmdPrint = make<QPushButton>(this, "CmdPrint", toPixels(2760, 2340, 1065, 375),
                                 QStringLiteral("Print"));
    cmdPreview = make<QPushButton>(this, "cmdPreview", toPixels(3900, 2340, 1065, 375),
                                   QStringLiteral("Preview"));
    CmdCancel = make<QPushButton>(this, "CmdCancel", toPixels(5040, 2340, 1065, 375),
                                  QStringLiteral("Cancel"));
    CmdPrint->setDefault(true);

    // Each call places the second control right after the first, so the chain has to be built from
    // front to back.
    QWidget::setTabOrder(CmdPrint, CmdCancel);
    QWidget::setTabOrder(CmdCancel, CheckKey);
    QWidget::setTabOrder(CheckKey, CheckLog);
    QWidget::setTabOrder(CheckLog, textKeyFigure);
    QWidget::setTabOrder(textKeyFigure, cmdPreview);
    QWidget::setTabOrder(cmdPreview, checkFitToPage);
    QWidget::setTabOrder(checkFitToPage, txtKeyTitle);
    QWidget::setTabOrder(txtKeyTitle, cmbNumCopies);
    QWidget::setTabOrder(cmbNumCopies, cmdPrinterSetup);
    QWidget::setTabOrder(cmdPrinterSetup, chkBW);

    // clicked comes from the user's clicks and not from setChecked, so code that ticks a box must
    // bring the dependent controls into line itself.
    connect(CheckKey, &QCheckBox::clicked, this, &PrintDialogForm::CheckKey_Click);
    connect(CheckLog, &QCheckBox::clicked, this, &PrintDialogForm::CheckLog_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &PrintDialogForm::CmdPrint_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &PrintDialogForm::cmdPreview_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &PrintDialogForm::cmdCancel_Click);
    connect(cmdPrinterSetup, &QPushButton::clicked, this, &PrintDialogForm::cmdPrinterSetup_Click);
}

// Reads the current printer afresh and refreshes what depends on it. havePrinter_ has to be set
// first, since the label, the tooltip, chkBW and updateButtons all use it.
void PrintDialogForm::showPrinter() {
    const std::string printer = ui::shell::currentPrinter();
    havePrinter_ = !printer.empty();
    if (toPdf_)
        lblPrinter->setText(QString::fromLatin1(toPdfText));
    else if (havePrinter_)
        lblPrinter->setText(QString::fromStdString(printer));
    else
        lblPrinter->setText(QStringLiteral("No printer is installed"));
    lblPrinter->setToolTip(
        havePrinter_ || toPdf_ ? QString() : QString::fromLatin1(modPrintLogs::noPrinterText));
    // Set anew on each call, so a tick made by hand gives way to what the printer reports. Without
    // a printer the query is skipped and the box is cleared.
    chkBW->setChecked(havePrinter_ && ui::shell::printerIsMonochrome(printer));
    updateButtons();
}

void PrintDialogForm::Form_Load() {
    general::trap(source("Form_Load"), 10, [&] {
        FormUtils::CenterForm(this, 1);
        showPrinter();
        // An empty stored number leaves the field as it is.
        if (!modVantrel::keyFigureNumber.empty())
            textKeyFigure->setText(QString::fromStdString(modVantrel::keyFigureNumber));
        // Cleared first so that loading again doesn't list the counts twice. The box is editable,
        // so a count outside this list can still be typed; CmdPrint_Click checks it.
        cmbNumCopies->clear();
        for (int i = 1; i <= 10; ++i)
            cmbNumCopies->addItem(QString::number(i));
        cmbNumCopies->setCurrentIndex(0);
    });
}

void PrintDialogForm::setToPdf() {
    // Must be set before showPrinter, which picks the label text and the button states by it.
    // Nothing here sets it back, so the mode lasts as long as the form.
    toPdf_ = true;
    Frame1->setEnabled(false);
    cmdPrinterSetup->hide();
    showPrinter();
}

// The values go in by position: key, log sheets, fit to page, black and white. A hidden
// checkFitToPage keeps its tick and still reports it.
modPrintLogs::PrintBoxes PrintDialogForm::boxes() const {
    return {CheckKey->isChecked(), CheckLog->isChecked(), checkFitToPage->isChecked(),
            chkBW->isChecked()};
}

// Preview needs something to print, while Print also needs a printer or PDF mode. With the log
// sheets ticked, no printer and toPdf_ false, Preview is enabled and Print is not; with toPdf_
// true both are.
void PrintDialogForm::updateButtons() {
    const bool something = boxes().printsSomething();
    CmdPrint->setEnabled(something && (toPdf_ || havePrinter_));
    CmdPrint->setToolTip(toPdf_ || havePrinter_ ? QString()
                                                : QString::fromLatin1(modPrintLogs::noPrinterText));
    cmdPreview->setEnabled(something);
}

void PrintDialogForm::CheckKey_Click() {
    general::trap(source("CheckKey_Click"), 10, [&] {
        const bool on = CheckKey->isChecked();
        for (QWidget* w :
             {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
              static_cast<QWidget*>(txtKeyTitle), static_cast<QWidget*>(textKeyFigure)})
            w->setVisible(on);
        updateButtons();
    });
}

void PrintDialogForm::CheckLog_Click() {
    general::trap(source("CheckLog_Click"), 10, [&] {
        checkFitToPage->setVisible(CheckLog->isChecked());
        updateButtons();
    });
}

// Stores the texts even when CheckKey is off and the fields are hidden. Cancel doesn't call this,
// so the globals then keep their earlier values.
void PrintDialogForm::storeKeyTexts() {
    modVantrel::keyFigureNumber = textKeyFigure->text().toStdString();
    modVantrel::keyTitle = txtKeyTitle->text().toStdString();
}

void PrintDialogForm::CmdPrint_Click() {
    general::trap(source("CmdPrint_Click"), 10, [&] {
        // A chosen entry and a typed count read alike: the text the box shows.
        const std::optional<int> copies =
            modPrintLogs::parseCopies(cmbNumCopies->currentText().toStdString());
        // Checked before anything is stored: a bad count leaves result_ and the globals untouched
        // and the dialog open, with the focus on the box to correct.
        if (!copies) {
            ui::Messages::show("Please enter a number of copies from 1 to " +
                                   std::to_string(modPrintLogs::maxCopies) + ".",
                               ui::MessageButtons::Ok, ui::MessageIcon::Warning, {}, 0, this);
            cmbNumCopies->setFocus();
            return;
        }
        modVantrel::printCopies = static_cast<std::int16_t>(*copies);
        result_ = modPrintLogs::choiceCode(boxes(), false);
        storeKeyTexts();
        accept();
    });
}

// The copies box isn't read here, so a bad count doesn't block a preview and printCopies keeps its
// value.
void PrintDialogForm::cmdPreview_Click() {
    general::trap(source("cmdPreview_Click"), 10, [&] {
        result_ = modPrintLogs::choiceCode(boxes(), true);
        storeKeyTexts();
        accept();
    });
}

void PrintDialogForm::cmdCancel_Click() {
    general::trap(source("cmdCancel_Click"), 10, [&] {
        // Esc reaches reject without passing here; result_ is then still 0 from its initializer,
        // because the handlers that set another value close the dialog at once.
        result_ = 0;
        reject();
    });
}

void PrintDialogForm::cmdPrinterSetup_Click() {
    general::trap(source("cmdPrinterSetup_Click"), 10, [&] {
        QStringList names;
        for (const std::string& name : ui::shell::printers())
            names << QString::fromStdString(name);
        if (names.isEmpty()) { // nothing to choose from: say so rather than do nothing
            ui::Messages::show(modPrintLogs::noPrinterText, ui::MessageButtons::Ok,
                               ui::MessageIcon::Information, "Printer Setup", 0, this);
            return;
        }
        const QString current = QString::fromStdString(ui::shell::currentPrinter());
        // Cancelling returns below before any change, so printer, paper and the chkBW tick stay as
        // they were.
        const std::optional<PrinterSetup> chosen = printerChoice()(names, current, this);
        if (!chosen)
            return;
        // The installed printer of that name, letter case aside; the last one when several.
        QString found;
        // found takes the spelling of the installed list, not that of the answer: "laser a"
        // matched against "Laser A" gives "Laser A". Without a match neither printer nor paper is
        // changed.
        for (const QString& name : names)
            if (name.compare(chosen->printer, Qt::CaseInsensitive) == 0)
                found = name;
        if (!found.isEmpty()) {
            if (found != current)
                modPrintLogs::changePrinter(found.toStdString());
            // Applied even when the printer stays the same, since the user may have changed just
            // the paper.
            ui::shell::setCurrentPaper(chosen->paper);
        }
        showPrinter();
    });
}

int PrintDialogForm::returnval(int /*showStyle*/, bool /*blankLog*/, const QString& keyTitle,
                               const QString& keyFigureNumber, bool toPdf) {
    if (answer())
        return answer()(keyTitle, keyFigureNumber, toPdf);
    // Stays 0, the code for Cancel, until the dialog has closed and its result is read.
    int code = 0;
    general::trap(source("returnval"), 10, [&] {
        PrintDialogForm form;
        // Has to run before the texts are set, because it fills textKeyFigure from the global.
        // With "A-3" stored and "B-1" passed in, the field ends up showing "B-1".
        form.Form_Load();
        form.txtKeyTitle->setText(keyTitle);
        form.textKeyFigure->setText(keyFigureNumber);
        if (toPdf)
            form.setToPdf();
        form.CmdPrint->setFocus();
        form.exec();
        // This is the form's own result(), which hides QDialog::result(). That one isn't virtual,
        // so a call through a QDialog pointer would give the accepted or rejected state instead of
        // the print code.
        code = form.result();
    });
    return code;
}

} // namespace vantrel

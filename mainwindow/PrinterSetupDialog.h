#pragma once
// "Printer Setup", opened by "Setup/Change" of the print options: the printer of this run and
// the paper its jobs are printed on (handed to the spooler with each job). The paper list
// follows the printer chosen; its first entry keeps the printer's own paper. A log sheet has
// the orientation its template gives it, so none is offered: the window says what happens.
#include "platform/ui/Shell.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace vantrel {

struct PrinterSetup {
    QString printer;
    ui::shell::PaperSetup paper;
};

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Offers `printers` with `current` chosen and the paper of this run preselected.
    PrinterSetupDialog(const QStringList& printers, const QString& current,
                       const ui::shell::PaperSetup& paper, QWidget* parent = nullptr);

    // What is chosen in the window.
    PrinterSetup chosen() const;
    // Opens the window modally; nothing when it is cancelled, when there is no printer to
    // choose or when no one can answer (an unattended run).
    static std::optional<PrinterSetup> ask(const QStringList& printers, const QString& current,
                                           QWidget* owner);

    QComboBox* cmbPrinter;
    QComboBox* cmbPaper;
    QLabel* lblPaperNote;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    static constexpr const char* printerDefaultText = "As the printer is set";
    static constexpr const char* paperNoteText =
        "Each sheet prints as its template lays it out, turned to the paper where it needs to "
        "be. On paper of another size it is made smaller or larger to fit, keeping its shape, "
        "so no edge is cut off.";

private:
    // The paper sizes of the chosen printer, keeping the chosen size when it offers it.
    void fillPaper(const std::string& media);
};

} // namespace vantrel

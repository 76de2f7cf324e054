#pragma once
// "Printer Setup", opened by "Setup/Change" of the print options: the printer of this run and
// the paper and orientation its jobs are printed on (handed to the spooler with each job). The
// paper list follows the printer chosen; the first entries keep the printer's own settings.
#include "platform/ui/Shell.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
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
    QComboBox* cmbOrientation;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    static constexpr const char* printerDefaultText = "As the printer is set";

private:
    // The paper sizes of the chosen printer, keeping the chosen size when it offers it.
    void fillPaper(const std::string& media);
};

} // namespace vantrel

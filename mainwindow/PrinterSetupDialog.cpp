/*
 * Lets the user pair a printer with one of the paper sizes it offers. ask is the modal way in: it
 * builds the window from the printer list and the current paper, and reads the choice through
 * chosen once OK is pressed. fillPaper rebuilds the paper list at the start and again whenever
 * another printer is picked.
 */
#include "mainwindow/PrinterSetupDialog.h"

#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

PrinterSetupDialog::PrinterSetupDialog(const QStringList& printers, const QString& current,
                                       const ui::shell::PaperSetup& paper, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Printer Setup"));
    setMinimumWidth(320); // room for printer and paper names
    cmbPrinter = new QComboBox(this);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    cmbPrinter->addItems(printers);
    // indexOf gives -1 when the current printer isn't in the list; max turns that into 0, the
    // first entry.
    cmbPrinter->setCurrentIndex(std::max<qsizetype>(0, printers.indexOf(current)));
    cmbPaper = new QComboBox(this);
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    lblPaperNote = new QLabel(QString::fromLatin1(paperNoteText), this);
    lblPaperNote->setObjectName(QStringLiteral("lblPaperNote"));
    lblPaperNote->setWordWrap(true);
    // Needs cmbPrinter filled and set, because the sizes are looked up by its current text.
    fillPaper(paper.media);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Print on:"), cmbPrinter);
    form->addRow(QStringLiteral("Paper:"), cmbPaper);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblPaperNote);
    layout->addLayout(buttons);

    // Connected after the first fill, so setting up the lists doesn't trigger it. The selected
    // media is copied to a string before fillPaper clears the list that holds it.
    connect(cmbPrinter, &QComboBox::currentIndexChanged, this,
            [this] { fillPaper(cmbPaper->currentData().toString().toStdString()); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PrinterSetupDialog::fillPaper(const std::string& media) {
    cmbPaper->clear();
    cmbPaper->addItem(QString::fromLatin1(printerDefaultText), QString());
    for (const ui::shell::PaperSize& size :
         ui::shell::paperSizes(cmbPrinter->currentText().toStdString()))
        cmbPaper->addItem(QString::fromStdString(size.shownName),
                          QString::fromStdString(size.media));
    // findData gives -1 when the new printer lacks this media, and max then falls back to entry 0,
    // the printer's own paper.
    cmbPaper->setCurrentIndex(std::max(0, cmbPaper->findData(QString::fromStdString(media))));
}

PrinterSetup PrinterSetupDialog::chosen() const {
    PrinterSetup setup;
    setup.printer = cmbPrinter->currentText();
    // The media name comes from the item's data; the visible text is just the display name.
    setup.paper.media = cmbPaper->currentData().toString().toStdString();
    return setup;
}

std::optional<PrinterSetup> PrinterSetupDialog::ask(const QStringList& printers,
                                                    const QString& current, QWidget* owner) {
    // Without this check an unattended run would wait in exec for an answer that can't come.
    if (printers.isEmpty() || !ui::Messages::isInteractive())
        return std::nullopt;
    PrinterSetupDialog dialog(printers, current, ui::shell::currentPaper(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace vantrel

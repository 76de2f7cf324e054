// "Printer Setup" as "Setup/Change" opens it, offscreen: the printer with the paper of its jobs,
// and what becomes of a sheet on it. VANTREL_SCREENSHOTS=folder leaves a picture of it there.
#include "mainwindow/PrinterSetupDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vantrel {
namespace {

using ui::shell::PaperSetup;

const QStringList printers{"Office Laser", "Plotter"};

TEST(PrinterSetupDialog, OpensOnTheRunsChoiceAndKeepsThePaperAcrossPrinters) {
    PrinterSetupDialog dialog(printers, "Plotter", {"A4"});
    EXPECT_EQ(dialog.cmbPrinter->currentText(), "Plotter");
    EXPECT_EQ(dialog.cmbPaper->currentData().toString(), "A4");
    // A sheet keeps the orientation of its template: none is offered, and the window says so.
    EXPECT_FALSE(dialog.findChild<QComboBox*>("cmbOrientation"));
    EXPECT_TRUE(dialog.lblPaperNote->text().contains("no edge is cut off"));
    // Another printer: its paper list, the chosen size kept while it offers it.
    dialog.cmbPrinter->setCurrentIndex(0);
    EXPECT_EQ(dialog.cmbPaper->currentData().toString(), "A4");
    EXPECT_EQ(dialog.chosen().printer, "Office Laser");
    EXPECT_EQ(dialog.chosen().paper, (PaperSetup{"A4"}));

    // Nothing chosen yet, or a size no printer offers: the printer's own settings.
    for (const PaperSetup& paper : {PaperSetup{}, PaperSetup{"Custom.3x5in"}}) {
        PrinterSetupDialog fresh(printers, "not installed", paper);
        EXPECT_EQ(fresh.cmbPrinter->currentText(), "Office Laser");
        EXPECT_EQ(fresh.cmbPaper->currentText(), PrinterSetupDialog::printerDefaultText);
        EXPECT_EQ(fresh.chosen().paper, PaperSetup{});
    }
}

TEST(PrinterSetupDialog, KeysChooseAndOkAcceptsOrCancelRejects) {
    for (const bool ok : {true, false}) {
        PrinterSetupDialog dialog(printers, "Office Laser", {});
        QTimer::singleShot(0, [&] {
            if (const QByteArray dir = qgetenv("VANTREL_SCREENSHOTS"); !dir.isEmpty())
                dialog.grab().save(QString::fromUtf8(dir) + "/printer-setup.png");
            QTest::keyClick(dialog.cmbPaper, Qt::Key_Down); // the first size offered
            QTest::mouseClick(ok ? dialog.cmdOK : dialog.cmdCancel, Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.chosen().paper,
                  (PaperSetup{ui::shell::paperSizes("Office Laser").front().media}));
    }
    // No printer to choose: the window is not opened.
    EXPECT_FALSE(PrinterSetupDialog::ask({}, {}, nullptr));
}

} // namespace
} // namespace vantrel

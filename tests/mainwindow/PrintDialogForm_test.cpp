// The print options dialog as the user meets it: opened modally by returnval and answered with
// clicks and keys, offscreen.
#include "mainwindow/PrintDialogForm.h"

#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "printing/FinishedPdf.h"
#include "printing/PrintChoiceCode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace vantrel {
namespace {

// Opens the dialog through returnval and runs `act` on it once it is shown.
int runDialog(const std::function<void(PrintDialogForm&)>& act, bool toPdf = false,
              const QString& title = "Key to Log of Boring", const QString& figure = "A-1") {
    bool acted = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<PrintDialogForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        acted = true;
        act(*form);
        if (form->isVisible()) // a step that left it open: it must not block the test
            form->reject();
    });
    const int code = PrintDialogForm::returnval(1, false, title, figure, toPdf);
    EXPECT_TRUE(acted);
    return code;
}

// Clicked where the user clicks: a check box on its box, at the left.
void click(QAbstractButton* button) {
    const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(6, button->height() / 2)
                                                       : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

class PrintDialogFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::shell::setCurrentPrinter("Office Laser");
        modVantrel::printCopies = 1;
        modVantrel::keyTitle.clear();
        modVantrel::keyFigureNumber.clear();
    }
    void TearDown() override { ui::shell::resetCurrentPrinter(); }
};

TEST_F(PrintDialogFormTest, ButtonsAndBoxesGiveTheirCodes) {
    struct Case {
        const char* what;
        bool key, fit, bw, preview;
        int code;
    };
    const Case cases[] = {
        {"key and log", true, false, false, false, 3},
        {"key and log, preview", true, false, false, true, -3},
        {"all four", true, true, true, false, 113},
        {"log only, black and white", false, false, true, false, 102},
        {"log fitted, preview", false, true, false, true, -12},
    };
    for (const Case& c : cases) {
        const int code = runDialog([&](PrintDialogForm& f) {
            if (c.key)
                click(f.CheckKey);
            if (c.fit)
                click(f.checkFitToPage);
            if (c.bw != f.chkBW->isChecked())
                click(f.chkBW);
            click(c.preview ? f.cmdPreview : f.CmdPrint);
        });
        EXPECT_EQ(code, c.code) << c.what;
    }
}

TEST_F(PrintDialogFormTest, CancelEscAndTheWindowFrameGiveZeroAndStoreNothing) {
    const std::function<void(PrintDialogForm&)> ways[] = {
        [](PrintDialogForm& f) { click(f.CmdCancel); },
        [](PrintDialogForm& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](PrintDialogForm& f) { f.close(); },
    };
    for (const auto& way : ways) {
        EXPECT_EQ(runDialog([&](PrintDialogForm& f) {
                      click(f.CheckKey);
                      way(f);
                  }),
                  0);
        EXPECT_TRUE(modVantrel::keyTitle.empty());
    }
}

TEST_F(PrintDialogFormTest, CopiesChosenOrTypedAndKeyTextsStored) {
    for (int n : {1, 4, 10}) {
        runDialog([&](PrintDialogForm& f) {
            EXPECT_EQ(f.cmbNumCopies->count(), 10);
            EXPECT_EQ(f.cmbNumCopies->currentText(), "1"); // every opening starts at one copy
            f.cmbNumCopies->setCurrentIndex(n - 1);
            click(f.CmdPrint);
        });
        EXPECT_EQ(modVantrel::printCopies, n);
    }
    // Typed: 25 is taken; "x" and "0" are refused with a message and the dialog stays open.
    EXPECT_EQ(runDialog([](PrintDialogForm& f) {
                  f.cmbNumCopies->setEditText(" 25 ");
                  click(f.CmdPrint);
              }),
              2);
    EXPECT_EQ(modVantrel::printCopies, 25);
    for (const char* typed : {"x", "0", "100"}) {
        ui::MessageScript script;
        script.press("OK");
        bool stayed = false;
        runDialog([&](PrintDialogForm& f) {
            f.cmbNumCopies->setEditText(typed);
            click(f.CmdPrint);
            stayed = f.isVisible();
        });
        EXPECT_TRUE(stayed) << typed;
        ASSERT_EQ(script.asked().size(), 1u) << typed;
        EXPECT_EQ(script.last().text, "Please enter a number of copies from 1 to 99.");
    }

    // The hidden title and figure boxes still reach the globals; Preview leaves the copies.
    modVantrel::printCopies = 3;
    runDialog(
        [](PrintDialogForm& f) {
            EXPECT_FALSE(f.txtKeyTitle->isVisible());
            EXPECT_EQ(f.txtKeyTitle->text(), "Site key");
            f.cmbNumCopies->setCurrentIndex(6);
            click(f.cmdPreview);
        },
        false, "Site key", "Fig. 2");
    EXPECT_EQ(modVantrel::keyTitle, "Site key");
    EXPECT_EQ(modVantrel::keyFigureNumber, "Fig. 2");
    EXPECT_EQ(modVantrel::printCopies, 3);
}

TEST_F(PrintDialogFormTest, KeyAndLogBoxesShowTheirFieldsAndNothingToPrintDisablesTheButtons) {
    runDialog([](PrintDialogForm& f) {
        EXPECT_EQ(f.windowTitle(), "Printing Options");
        EXPECT_EQ(f.lblPrinter->text(), "Office Laser");
        EXPECT_EQ(f.focusWidget(), f.CmdPrint);
        click(f.CheckKey);
        if (const QByteArray dir = qgetenv("VANTREL_SCREENSHOTS"); !dir.isEmpty())
            f.grab().save(QString::fromUtf8(dir) + "/print-options.png");
        EXPECT_TRUE(f.txtKeyTitle->isVisible());
        EXPECT_TRUE(f.textKeyFigure->isVisible());
        click(f.checkFitToPage);
        click(f.CheckLog);
        EXPECT_FALSE(f.checkFitToPage->isVisible());
        // Key only: the hidden fit box adds nothing.
        EXPECT_EQ(modPrintLogs::choiceCode({true, false, true, false}, false), 1);
        click(f.CheckKey);
        EXPECT_FALSE(f.CmdPrint->isEnabled());
        EXPECT_FALSE(f.cmdPreview->isEnabled());
        click(f.chkBW); // black and white alone prints nothing either
        EXPECT_FALSE(f.CmdPrint->isEnabled());
        click(f.CheckLog);
        EXPECT_TRUE(f.CmdPrint->isEnabled());
        EXPECT_TRUE(f.cmdPreview->isEnabled());
        click(f.CmdPrint);
    });
}

TEST_F(PrintDialogFormTest, ToPdfModeAndNoPrinter) {
    EXPECT_EQ(runDialog(
                  [](PrintDialogForm& f) {
                      EXPECT_EQ(f.lblPrinter->text(), PrintDialogForm::toPdfText);
                      EXPECT_FALSE(f.Frame1->isEnabled());
                      EXPECT_FALSE(f.cmdPrinterSetup->isVisible());
                      EXPECT_TRUE(f.cmbNumCopies->isEnabled());
                      click(f.cmdPreview);
                  },
                  true),
              -2);

    // A machine without printers: Print on paper is disabled and says why, Preview works, and
    // a PDF file can still be made.
    if (!ui::shell::systemDefaultPrinter().empty())
        GTEST_SKIP() << "this machine has a printer";
    ui::shell::resetCurrentPrinter();
    EXPECT_EQ(runDialog([](PrintDialogForm& f) {
                  EXPECT_FALSE(f.CmdPrint->isEnabled());
                  EXPECT_FALSE(f.CmdPrint->toolTip().isEmpty());
                  EXPECT_EQ(f.lblPrinter->text(), "No printer is installed");
                  click(f.cmdPreview);
              }),
              -2);
    EXPECT_EQ(runDialog([](PrintDialogForm& f) { click(f.CmdPrint); }, true), 2);
}

TEST_F(PrintDialogFormTest, SetupChoosesAnInstalledPrinterWhateverTheLetterCaseOrSaysThereIsNone) {
    PrintDialogForm form;
    form.Form_Load();
    const auto before = PrintDialogForm::printerChoice();
    QStringList offered;
    const ui::shell::PaperSetup a4{"A4"};
    bool asked = false;
    PrintDialogForm::printerChoice() = [&](const QStringList& printers, const QString&,
                                           QWidget*) -> std::optional<PrinterSetup> {
        asked = true;
        offered = printers;
        return PrinterSetup{QStringLiteral("office laser"), a4};
    };
    {
        ui::MessageScript script;
        if (ui::shell::printers().empty())
            script.press("OK");
        form.cmdPrinterSetup_Click();
        // Without printers there is nothing to choose from, and the user is told so.
        EXPECT_EQ(asked, !ui::shell::printers().empty());
        if (!asked) {
            ASSERT_EQ(script.asked().size(), 1u);
            EXPECT_EQ(script.asked()[0].text, modPrintLogs::noPrinterText);
        }
    }
    PrintDialogForm::printerChoice() = before;
    // With no such printer installed nothing changes; with it, the installed spelling is taken
    // with the paper chosen for it.
    if (!offered.contains("Office Laser", Qt::CaseInsensitive)) {
        EXPECT_EQ(ui::shell::currentPrinter(), "Office Laser");
        EXPECT_EQ(ui::shell::currentPaper(), ui::shell::PaperSetup{});
    } else {
        EXPECT_EQ(ui::shell::currentPaper(), a4);
    }
    EXPECT_EQ(form.lblPrinter->text(), QString::fromStdString(ui::shell::currentPrinter()));
    ui::shell::resetCurrentPrinter();
}

} // namespace
} // namespace vantrel

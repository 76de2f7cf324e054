// The groundwater dialog: opened on a text, left by Esc, the close box or Enter; the fields each
// option shows; what typing in the entry row selects; the focus and the unit labels.
#include "dialogs/frmWater.h"

#include "EditorTestEnv.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "support/ModalSteps.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace vantrel {
namespace {

using test::pressKey;
using test::whenModal;

// Checks how the groundwater dialog turns a text into an option with its fields, and those back
// into a text. A call that opens it modally blocks until the dialog is left, so the steps to run
// inside are handed to whenModal beforehand. Other tests build the dialog on the stack, call
// fillFrom, work the widgets and read result() after cmdOK_Click. The unit words depend on
// modVantrel's unit systems, which outlive a test, so the fixture sets them to feet before each
// test and again after it.
class WaterDialog : public ::testing::Test {
protected:
    void SetUp() override {
        modErrorHandler::suppressErrors = true;
        modVantrel::setUnitSystems("ft/in", "ft/in");
    }
    void TearDown() override { modVantrel::setUnitSystems("ft/in", "ft/in"); }
};

TEST_F(WaterDialog, EscAndTheCloseBoxGiveTheTextBackEnterRebuildsIt) {
    const QString text = "5 feet ATD, 12 feet after 24 hours";
    // Both edits are made before the dialog is left, so a text that comes back unchanged shows
    // that they were dropped.
    auto editThen = [](std::function<void(QWidget*)> leave) {
        whenModal("vantrel::frmWater", [leave](QWidget* w) {
            auto* dialog = static_cast<frmWater*>(w);
            dialog->txtWait->setText("14");
            dialog->optMeasured[6]->setChecked(true);
            leave(w);
        });
    };
    editThen([](QWidget* w) { pressKey(w, Qt::Key_Escape); });
    EXPECT_EQ(frmWater::returnWaterString(text), text);
    editThen([](QWidget* w) { w->close(); });
    EXPECT_EQ(frmWater::returnWaterString(text), text);
    editThen([](QWidget* w) {
        QTest::mouseClick(static_cast<frmWater*>(w)->cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(frmWater::returnWaterString(text), text);
    editThen([](QWidget* w) { pressKey(w, Qt::Key_Return); });
    // Option 6 drops the "after 24 hours" part: the level 5 stays, the second level becomes 14,
    // and the static well wording ends the text.
    EXPECT_EQ(frmWater::returnWaterString(text), "5 feet ATD, 14 feet static well level");

    // Enter at once rebuilds what was read: blanks around a free text go.
    whenModal("vantrel::frmWater", [](QWidget* w) { pressKey(w, Qt::Key_Return); });
    EXPECT_EQ(frmWater::returnWaterString("  seeps at the base "), "seeps at the base");
}

class WaterInTheWindow : public test::EditorTest {};

// Entering the groundwater field opens the dialog; Cancel (or Esc) gives the log back as it was,
// unmarked, so that closing asks nothing. A new level from OK marks it.
TEST_F(WaterInTheWindow, CancelLeavesTheLogAsItWas) {
    const QString level = "5 feet ATD";
    const std::function<void(QWidget*)> leaves[] = {
        [](QWidget* d) { QTest::mouseClick(static_cast<frmWater*>(d)->cmdCancel, Qt::LeftButton); },
        [](QWidget* d) { pressKey(d, Qt::Key_Escape); },
    };
    for (const auto& leave : leaves) {
        w().inputvalue[8]->setEditText(level);
        // Cleared after the field is filled, so that only what happens in the dialog can set the
        // unsaved flag.
        w().modified(false);
        whenModal("vantrel::frmWater", [leave](QWidget* d) {
            static_cast<frmWater*>(d)->txtATD->setText("7");
            leave(d);
        });
        w().inputvalue_GotFocus(8);
        EXPECT_EQ(w().inputvalue[8]->currentText(), level);
        EXPECT_FALSE(w().unsavedChanges);
    }
    // The log is still unmarked from the last round, so the flag seen after OK comes from this new
    // level.
    whenModal("vantrel::frmWater", [](QWidget* d) {
        static_cast<frmWater*>(d)->txtATD->setText("7");
        QTest::mouseClick(static_cast<frmWater*>(d)->cmdOK, Qt::LeftButton);
    });
    w().inputvalue_GotFocus(8);
    EXPECT_EQ(w().inputvalue[8]->currentText(), "7 feet ATD");
    EXPECT_TRUE(w().unsavedChanges);
}

TEST_F(WaterDialog, EachOptionShowsItsOwnFieldsAndKeepsTheOthersTexts) {
    frmWater dialog;
    dialog.fillFrom("5 feet ATD, 12 feet on June 3, 2008");
    // The fields and labels that depend on the option. The sets below list, by option number,
    // those that must be visible; the rest of this row must be hidden.
    const std::vector<QWidget*> row = {dialog.txtATD,   dialog.Label4,        dialog.txtWait,
                                       dialog.Label5,   dialog.txtTime,       dialog.lblDate2,
                                       dialog.txtDate2, dialog.lblStaticWell, dialog.txtDateLevel,
                                       dialog.lblDate,  dialog.txtDate,       dialog.txtOther};
    const std::vector<std::set<QWidget*>> shown = {
        {dialog.txtATD, dialog.Label4, dialog.txtWait, dialog.Label5, dialog.txtTime},
        {},
        {},
        {dialog.txtOther},
        {dialog.txtDateLevel, dialog.lblDate, dialog.txtDate},
        {dialog.txtATD, dialog.Label4, dialog.txtWait, dialog.lblDate2, dialog.txtDate2},
        {dialog.txtATD, dialog.Label4, dialog.txtWait, dialog.lblStaticWell},
    };
    // Option 5 comes last because the text read above is a date text: OK then rebuilds it from
    // fields that other options hid on the way.
    for (int option : {0, 1, 2, 3, 4, 6, 5}) {
        dialog.optMeasured[option]->click();
        EXPECT_EQ(dialog.selectedOption(), option);
        test::screenshot(&dialog, QStringLiteral("groundwater-option%1").arg(option));
        for (QWidget* w : row) {
            const bool expected = shown[option].count(w) > 0;
            // isHidden asks for the widget's own state; isVisible would also be false while the
            // dialog itself is not on screen.
            EXPECT_EQ(!w->isHidden(), expected) << option << " " << w->objectName().toStdString();
            // Hidden entry boxes must be disabled as well; for labels only the visibility is
            // checked.
            if (qobject_cast<QLineEdit*>(w)) {
                EXPECT_EQ(w->isEnabled(), expected)
                    << option << " " << w->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(dialog.txtDate2->text().toStdString(), "June 3, 2008");
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), "5 feet ATD, 12 feet on June 3, 2008");
}

TEST_F(WaterDialog, TypingALevelSelectsTheWaitTimeOptionUnlessADateOrWellOptionIsOn) {
    frmWater dialog;
    dialog.fillFrom("");
    EXPECT_EQ(dialog.selectedOption(), 0);
    EXPECT_EQ(dialog.txtTime->text(), " ");
    // Options 5 and 6 use the two levels themselves, so typing there leaves them selected.
    for (int option : {5, 6}) {
        dialog.optMeasured[option]->click();
        QTest::keyClicks(dialog.txtATD, "7");
        QTest::keyClicks(dialog.txtWait, "9");
        EXPECT_EQ(dialog.selectedOption(), option);
    }
    // Under the other options the entry row is hidden; a text put there still selects option 0.
    for (int option : {1, 2, 3, 4}) {
        dialog.optMeasured[option]->click();
        // A different text each round, because QLineEdit signals no change when it is given the
        // text it already holds.
        dialog.txtATD->setText(QString::number(option));
        EXPECT_EQ(dialog.selectedOption(), 0) << option;
    }
    // The waiting time selects option 0 even from the date options, and blanks select nothing.
    dialog.optMeasured[5]->click();
    dialog.txtTime->setText("2 hours");
    EXPECT_EQ(dialog.selectedOption(), 0);
    // Both levels are emptied before option 3 is chosen, so nothing but the blanks in txtTime
    // could still change the option.
    dialog.txtATD->clear();
    dialog.txtWait->clear();
    dialog.optMeasured[3]->click();
    dialog.txtTime->setText("   ");
    EXPECT_EQ(dialog.selectedOption(), 3);
}

TEST_F(WaterDialog, TheFocusAtOpeningAndTheUnitWords) {
    struct Case {
        const char* text;
        int option;
        const char* focus;
    } cases[] = {
        {"5 feet ATD, 12 feet after 1 day", 0, "txtATD"},
        {"Not Encountered ATD", 1, "cmdOK"},
        {"Not Measured", 2, "cmdOK"},
        {"wet", 3, "cmdOK"},
        {"12 feet measured on May 1", 4, "cmdOK"},
        {"5 feet ATD, 12 feet on May 1", 5, "txtATD"},
        {"8 feet static well level", 6, "txtATD"},
    };
    for (const Case& c : cases) {
        QString focus;
        int option = -1;
        whenModal("vantrel::frmWater", [&](QWidget* w) {
            // Read while the dialog is up; Esc then closes it so that returnWaterString can
            // return. The focus is on the ATD box for the options that show it (0, 5 and 6) and on
            // OK for the others.
            option = static_cast<frmWater*>(w)->selectedOption();
            focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            pressKey(w, Qt::Key_Escape);
        });
        frmWater::returnWaterString(c.text);
        EXPECT_EQ(option, c.option) << c.text;
        EXPECT_EQ(focus, c.focus) << c.text;
    }

    // Set before the dialog is built and filled. The labels use the short unit "m" except the
    // static well one, while the text built by OK has "meters" for both levels.
    modVantrel::setUnitSystems("m/cm", "m/cm");
    frmWater dialog;
    dialog.fillFrom("");
    EXPECT_EQ(dialog.Label4->text(), "m ATD,");
    EXPECT_EQ(dialog.Label5->text(), "m after waiting");
    EXPECT_EQ(dialog.lblDate->text(), "m measured on");
    EXPECT_EQ(dialog.lblDate2->text(), "m on");
    EXPECT_EQ(dialog.lblStaticWell->text(), "meters (static well level)");
    dialog.txtATD->setText("1.5");
    dialog.txtWait->setText("4");
    dialog.txtTime->setText("2 days");
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), "1.5 meters ATD, 4 meters after 2 days");
}

} // namespace
} // namespace vantrel

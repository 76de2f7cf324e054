// The drill-bit, surface-elevation and hammer dialogs: opened on a text, left by Esc, the close
// box or OK; which row an opened text fills; Enter where OK is the default and where it is not;
// the type boxes' pick lists.
#include "dialogs/DocumentDialogsInstall.h"

#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "dialogs/frmDrillBit.h"
#include "dialogs/frmEditList.h"
#include "dialogs/frmElevation.h"
#include "dialogs/frmHammer.h"
#include "document/DocumentDialogs.h"
#include "support/ModalSteps.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using test::pressKey;
using test::whenModal;

// Each test runs against process-wide state: the dialog table, the three pick lists and the unit
// system. SetUp saves the table and the lists before changing them and TearDown puts them back, so
// an item added or an entry replaced in one test does not reach the next.
class ValueDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        modErrorHandler::suppressErrors = true;
        modVantrel::setUnitSystems("ft/in", "ft/in");
        // Saved before installDocumentDialogs() writes its entries, so that TearDown restores the
        // table as it stood before this fixture.
        saved_ = documentDialogs();
        // The order matters: TearDown reads these back by position, 0 for bits, 1 for elevations,
        // 2 for hammers.
        lists_ = {modVantrel::bitTypes, modVantrel::elevationTypes, modVantrel::hammerTypes};
        // Three items in each list, so that index 3 of a type box is its closing "Add/Edit List"
        // entry. The list test below relies on that number.
        modVantrel::bitTypes = {"soil bit", "tricone bit", "rock bit"};
        modVantrel::elevationTypes = {"MSL", "MLLW", "MHW"};
        modVantrel::hammerTypes = {"rope & cathead", "downhole", "auto trip"};
        dialogs::installDocumentDialogs();
    }
    void TearDown() override {
        // This also drops the replacements for returnitems that the list test puts into the table.
        documentDialogs() = saved_;
        modVantrel::bitTypes = lists_[0];
        modVantrel::elevationTypes = lists_[1];
        modVantrel::hammerTypes = lists_[2];
        // The unit system is not saved but set back to a fixed value, since several tests end
        // under "m/cm".
        modVantrel::setUnitSystems("ft/in", "ft/in");
    }
    DocumentDialogs saved_;
    std::array<std::vector<std::string>, 3> lists_;
};

// Opens a dialog through its entry in documentDialogs() with the user's steps.
template <class Dialog>
QString answered(DocumentDialogs::ValueDialog& entry, const QString& text,
                 std::function<void(Dialog*)> steps) {
    // The steps are registered before the dialog opens because entry(text) returns only after it
    // has closed. The class name from the meta object carries the namespace, as in
    // "vantrel::frmDrillBit", and matching on it is what makes the static_cast valid.
    whenModal(Dialog::staticMetaObject.className(),
              [steps](QWidget* w) { steps(static_cast<Dialog*>(w)); });
    // The steps have to end with the dialog closed, or with a further whenModal that closes it;
    // the text returned is what the caller would store.
    return entry(text);
}

TEST_F(ValueDialogs, DrillBit) {
    auto& entry = documentDialogs().returnDrillBitString;
    using D = frmDrillBit;
    // The comma and the double blank show which way the dialog was left: OK rebuilds the text as
    // "6 inch tricone bit", while any other way out must return both untouched.
    const QString sized = "6 inch, tricone  bit";
    // Edited, then left without OK: the text as it came.
    for (auto leave : std::vector<std::function<void(D*)>>{
             [](D* d) { pressKey(d, Qt::Key_Escape); }, [](D* d) { d->close(); }})
        EXPECT_EQ(answered<D>(entry, sized,
                              [leave](D* d) {
                                  // The edit gives the test its force: if leaving without OK still
                                  // rebuilt the text, the result would start with 8 instead of 6.
                                  d->txtBitSize->setText("8");
                                  leave(d);
                              }),
                  sized);
    // Opened formatted; Enter in a box is no OK; OK rebuilds with single blanks.
    EXPECT_EQ(answered<D>(entry, sized,
                          [](D* d) {
                              // Index 0 is the formatted row (size and type), index 1 the free
                              // text. The boxes of the row that is not chosen are disabled, which
                              // the checks below use to tell which row the text filled.
                              EXPECT_TRUE(d->optData[0]->isChecked());
                              EXPECT_EQ(d->txtBitSize->text(), "6");
                              EXPECT_EQ(d->cmbBitType->currentText(), "tricone bit");
                              EXPECT_FALSE(d->txtBitDescription->isEnabled());
                              QTest::keyClick(d->txtBitSize, Qt::Key_Return);
                              EXPECT_TRUE(d->isVisible());
                              QTest::mouseClick(d->cmdOK, Qt::LeftButton);
                          }),
              "6 inch tricone bit");
    // A type-only text opens as free text and comes back unchanged.
    EXPECT_EQ(answered<D>(entry, "tricone bit",
                          [](D* d) {
                              // With no size and unit in front, the text cannot be split, so it
                              // goes whole into the description, even though it equals an item of
                              // the type list.
                              EXPECT_TRUE(d->optData[1]->isChecked());
                              EXPECT_EQ(d->txtBitDescription->text(), "tricone bit");
                              EXPECT_FALSE(d->txtBitSize->isEnabled());
                              EXPECT_FALSE(d->cmbBitType->isEnabled());
                              d->cmdOK->click();
                          }),
              "tricone bit");
    // Blank: formatted and empty; a size with no type keeps its trailing blank.
    EXPECT_EQ(answered<D>(entry, "   ",
                          [](D* d) {
                              EXPECT_TRUE(d->optData[0]->isChecked());
                              // The result is the size, the unit word and a blank, then the type.
                              // With the type empty, "4" gives "4 inch " and the blank stays.
                              QTest::keyClicks(d->txtBitSize, "4");
                              d->cmdOK->click();
                          }),
              "4 inch ");
    // Under metric units the inch text is free text.
    modVantrel::setUnitSystems("m/cm", "m/cm");
    // The unit word looked for is now "centimeter", so "6 inch" no longer reads as a size and
    // nothing is converted.
    EXPECT_EQ(answered<D>(entry, "6 inch tricone bit",
                          [](D* d) {
                              EXPECT_EQ(d->lblUnit->text(), "centimeter");
                              EXPECT_TRUE(d->optData[1]->isChecked());
                              // The formatted row has to be switched on first: the size box is
                              // disabled while free text is chosen, and a disabled box ignores
                              // typed keys.
                              d->optData[0]->click();
                              QTest::keyClicks(d->txtBitSize, "15");
                              d->cmbBitType->setEditText("rock bit");
                              d->cmdOK->click();
                          }),
              "15 centimeter rock bit");
}

TEST_F(ValueDialogs, SurfaceElevation) {
    auto& entry = documentDialogs().returnElevationString;
    using D = frmElevation;
    // The elevation is split off only when the text starts with a number followed by the bare unit
    // word. A comma after "feet" or a blank in front sends everything to the datum box. Blanks at
    // the ends are trimmed there, but the double blank inside "mean  sea level" stays, unlike in
    // the drill-bit type.
    struct Case {
        const char* text;
        const char* elevation;
        const char* datum;
        // What OK returns when nothing was edited. It differs from the opened text just in the
        // case with outer blanks.
        const char* afterEnter;
    } cases[] = {
        {"102.5 feet MSL", "102.5", "MSL", "102.5 feet MSL"},
        {"MSL", "", "MSL", "MSL"},
        {"", "", "", ""},
        {"102.5 feet, MSL", "", "102.5 feet, MSL", "102.5 feet, MSL"},
        {" 102.5 feet MSL ", "", "102.5 feet MSL", "102.5 feet MSL"},
        {"102.5 feet mean  sea level", "102.5", "mean  sea level", "102.5 feet mean  sea level"},
    };
    for (const Case& c : cases) {
        // Enter at once: OK is the default button and has the focus.
        EXPECT_EQ(answered<D>(entry, c.text,
                              [&c](D* d) {
                                  EXPECT_EQ(d->focusWidget(), d->cmdOK) << c.text;
                                  EXPECT_EQ(d->txtElevation->text(), c.elevation) << c.text;
                                  EXPECT_EQ(d->comboElevType->currentText(), c.datum) << c.text;
                                  pressKey(d, Qt::Key_Return);
                              }),
                  c.afterEnter);
        // The same text again, now edited and left by Esc. Here " 102.5 feet MSL " must keep its
        // outer blanks, which the Enter path above trims.
        EXPECT_EQ(answered<D>(entry, c.text,
                              [](D* d) {
                                  d->txtElevation->setText("1");
                                  pressKey(d, Qt::Key_Escape);
                              }),
                  c.text);
    }
    EXPECT_EQ(answered<D>(entry, "MSL",
                          [](D* d) {
                              // The blanks around the number are trimmed, and an empty datum
                              // leaves no trailing blank: the result is "98 feet", where the
                              // drill-bit dialog would keep one.
                              QTest::keyClicks(d->txtElevation, " 98 ");
                              d->comboElevType->setEditText("");
                              QTest::mouseClick(d->cmdOK, Qt::LeftButton);
                          }),
              "98 feet");
    EXPECT_EQ(answered<D>(entry, "98 feet",
                          [](D* d) { QTest::mouseClick(d->cmdCancel, Qt::LeftButton); }),
              "98 feet");
    // Written under feet, opened under meters: all of it is the datum.
    modVantrel::setUnitSystems("m/cm", "m/cm");
    EXPECT_EQ(answered<D>(entry, "102.5 feet MSL",
                          [](D* d) {
                              EXPECT_EQ(d->lblUnits->text(), "meters");
                              EXPECT_EQ(d->txtElevation->text(), "");
                              EXPECT_EQ(d->comboElevType->currentText(), "102.5 feet MSL");
                              // Both boxes are replaced, because the datum box still holds the
                              // whole old text and OK would write it after the new elevation.
                              d->txtElevation->setText("31.2");
                              d->comboElevType->setEditText("MSL");
                              pressKey(d, Qt::Key_Return);
                          }),
              "31.2 meters MSL");
}

TEST_F(ValueDialogs, Hammer) {
    auto& entry = documentDialogs().returnHammerString;
    using D = frmHammer;
    // The three blanks before "&" tell the two ways out apart: the type box shows the words with
    // single blanks, and so does the text after OK, while Esc returns the three.
    const QString full = "140 lb, 30 in drop, rope   & cathead";
    EXPECT_EQ(answered<D>(entry, full,
                          [](D* d) {
                              d->txtWeight->setText("150");
                              pressKey(d, Qt::Key_Escape);
                          }),
              full);
    EXPECT_EQ(answered<D>(entry, full,
                          [](D* d) {
                              // The focus starts in the weight box, not on OK as in the elevation
                              // dialog, so the Enter below must leave the dialog open.
                              EXPECT_EQ(d->focusWidget(), d->txtWeight);
                              EXPECT_EQ(d->txtDrop->text(), "30");
                              EXPECT_EQ(d->cmbHammerData->currentText(), "rope & cathead");
                              EXPECT_FALSE(d->txtHammer->isEnabled());
                              pressKey(d, Qt::Key_Return); // OK is no default button
                              EXPECT_TRUE(d->isVisible());
                              d->cmdOK->click();
                          }),
              "140 lb, 30 in drop, rope & cathead");
    // An empty drop opens formatted and comes back unchanged.
    EXPECT_EQ(answered<D>(entry, "140 lb,  in drop, auto trip",
                          [](D* d) {
                              // Both commas and both unit words are still there, so the text
                              // splits into "140", an empty drop and "auto trip". Rebuilding puts
                              // the empty drop between its two blanks again, which gives the same
                              // text.
                              EXPECT_TRUE(d->optHammerEntry[0]->isChecked());
                              EXPECT_EQ(d->txtDrop->text(), "");
                              d->cmdOK->click();
                          }),
              "140 lb,  in drop, auto trip");
    // The shorter shapes open as free text.
    for (const char* text : {"30 in drop, auto trip", "auto trip", "a b c d"})
        EXPECT_EQ(answered<D>(entry, text,
                              [text](D* d) {
                                  // Without a weight in front the text is not split at all: the
                                  // drop in "30 in drop, auto trip" is not picked out, and OK
                                  // returns the text as it was.
                                  EXPECT_TRUE(d->optHammerEntry[1]->isChecked()) << text;
                                  EXPECT_EQ(d->txtHammer->text(), text);
                                  EXPECT_FALSE(d->txtWeight->isEnabled());
                                  d->cmdOK->click();
                              }),
                  text);
    // Blank: formatted and empty, and OK gives an empty text.
    EXPECT_EQ(answered<D>(entry, "  ",
                          [](D* d) {
                              EXPECT_TRUE(d->optHammerEntry[0]->isChecked());
                              // With the three boxes empty the unit words are left out too, so a
                              // blank hammer does not turn into bare "lb" and "in drop".
                              d->cmdOK->click();
                          }),
              "");
    modVantrel::setUnitSystems("m/cm", "m/cm");
    EXPECT_EQ(answered<D>(entry, "140 lb, 30 in drop, auto trip",
                          [](D* d) {
                              EXPECT_EQ(d->lblWeight->text(), "kg");
                              EXPECT_EQ(d->lblDrop->text(), "cm drop");
                              // Pounds and inches do not match "kg" and "cm drop", so the old text
                              // opens as free text and the formatted boxes start empty for the
                              // typing below.
                              EXPECT_TRUE(d->optHammerEntry[1]->isChecked());
                              d->optHammerEntry[0]->click();
                              QTest::keyClicks(d->txtWeight, "63.5");
                              QTest::keyClicks(d->txtDrop, "76");
                              d->cmbHammerData->setEditText("auto trip");
                              d->cmdOK->click();
                          }),
              "63.5 kg, 76 cm drop, auto trip");
}

// Reads the whole box, including the "Add/Edit List" entry at its end, which is not part of the
// global list.
std::vector<QString> listed(const QComboBox* box) {
    std::vector<QString> items;
    for (int i = 0; i < box->count(); ++i)
        items.push_back(box->itemText(i));
    return items;
}

// Chooses an item of the type box as the user does; the handler runs once the list has closed.
void choose(QComboBox* box, int index) {
    // Qt emits activated() for a choice made by the user but not for setCurrentIndex(), so the
    // signal is sent by hand after the index is set.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

TEST_F(ValueDialogs, TypeListsAreEditedAndKeptInTheGlobalList) {
    auto& entry = documentDialogs().returnDrillBitString;
    using D = frmDrillBit;
    const std::vector<std::string> builtIn = modVantrel::bitTypes;
    // An ordinary choice leaves the global list as it is.
    EXPECT_EQ(answered<D>(entry, "",
                          [](D* d) {
                              choose(d->cmbBitType, 1);
                              // OK is left to a second whenModal so that these steps return to the
                              // event loop first and the delayed handler of the choice can run
                              // before the dialog closes.
                              whenModal("vantrel::frmDrillBit",
                                        [](QWidget* w) { static_cast<D*>(w)->cmdOK->click(); });
                          }),
              "tricone bit");
    EXPECT_EQ(modVantrel::bitTypes, builtIn);

    // "Add/Edit List": a new item typed and chosen; the dialog stays open with the new list.
    EXPECT_EQ(answered<D>(entry, "6 inch rock bit",
                          [](D* d) {
                              QComboBox* box = d->cmbBitType;
                              choose(box, box->count() - 1);
                              // The list editor opens from that delayed handler, after these steps
                              // have returned, so its own steps are registered now.
                              whenModal("vantrel::frmEditList", [](QWidget* w) {
                                  auto* e = static_cast<frmEditList*>(w);
                                  // Three and not four: the "Add/Edit List" entry is not handed to
                                  // the editor as an item.
                                  EXPECT_EQ(e->DragList->count(), 3);
                                  QTest::keyClicks(e->txtItem, "core bit");
                                  pressKey(e, Qt::Key_Return);
                                  // Registered while the editor is closing, this runs once the
                                  // drill-bit dialog is the active modal window again. Its box
                                  // must then hold the new item ahead of "Add/Edit List", and OK
                                  // combines the untouched size 6 with the item just chosen.
                                  whenModal("vantrel::frmDrillBit", [](QWidget* w) {
                                      auto* d = static_cast<D*>(w);
                                      EXPECT_EQ(listed(d->cmbBitType),
                                                (std::vector<QString>{"soil bit", "tricone bit",
                                                                      "rock bit", "core bit",
                                                                      "Add/Edit List"}));
                                      d->cmdOK->click();
                                  });
                              });
                          }),
              "6 inch core bit");
    EXPECT_EQ(modVantrel::bitTypes,
              (std::vector<std::string>{"soil bit", "tricone bit", "rock bit", "core bit"}));

    // Every item deleted: the global list holds one empty item, which the next opening shows.
    documentDialogs().returnitems = [](const std::vector<QString>&) {
        // The last element of the answer is not an item, so "0" alone means that no items are
        // left.
        return std::vector<QString>{"0"};
    };
    {
        frmDrillBit dialog;
        dialog.fillFrom("");
        choose(dialog.cmbBitType, dialog.cmbBitType->count() - 1);
        // This dialog is not run modally, so the handler is called directly instead of being
        // awaited.
        dialog.cmbBitType_Click();
        EXPECT_EQ(listed(dialog.cmbBitType), std::vector<QString>{"Add/Edit List"});
        EXPECT_EQ(dialog.cmbBitType->currentText(), "");
    }
    EXPECT_EQ(modVantrel::bitTypes, std::vector<std::string>{""});
    // A new dialog fills its box from the global list, so the single empty item turns up here,
    // although the box of the dialog that emptied the list showed none.
    frmDrillBit reopened;
    EXPECT_EQ(listed(reopened.cmbBitType), (std::vector<QString>{"", "Add/Edit List"}));

    // The same handler serves the other two dialogs' lists.
    documentDialogs().returnitems = [](const std::vector<QString>& items) {
        // Reversing the items makes the stored list differ from the old one without a new item.
        // The "0" added at the end is the position of the item to select, which is why "MHW", now
        // first, becomes the current text.
        std::vector<QString> out(items.rbegin(), items.rend());
        out.push_back("0");
        return out;
    };
    frmElevation elevation;
    choose(elevation.comboElevType, 3);
    elevation.comboElevType_Click();
    EXPECT_EQ(modVantrel::elevationTypes, (std::vector<std::string>{"MHW", "MLLW", "MSL"}));
    EXPECT_EQ(elevation.comboElevType->currentText(), "MHW");
    frmHammer hammer;
    choose(hammer.cmbHammerData, 3);
    hammer.cmbHammerData_Click();
    EXPECT_EQ(modVantrel::hammerTypes,
              (std::vector<std::string>{"auto trip", "downhole", "rope & cathead"}));
}

// A value past the 32,767 characters a text box holds unless told otherwise comes back whole
// from each dialog, as free text and in the box of a formatted value (the type and datum boxes
// are combo boxes). The free text is the fuzz target's seed.
TEST_F(ValueDialogs, LongValuesComeBackWhole) {
    const std::string seed =
        test::readFile(test::sourceRoot() / "tests/fuzz/seeds/valuedialogs/long-free-text");
    // Keeps the test meaningful: a seed cut below the limit would pass without reaching it. It
    // also guards the substr(1) below, which needs at least one byte.
    ASSERT_GT(seed.size(), 33000u);
    // The first byte of the seed is not part of the text and is skipped.
    const QString longText = QString::fromStdString(seed.substr(1));
    const DocumentDialogs& d = documentDialogs();
    struct Case {
        const char* dialog;
        DocumentDialogs::ValueDialog entry;
        QString text;
    };
    // Each dialog gets the long text twice: alone, and as the last part of a value that it can
    // split. The elevation dialog has no free-text row, so there both land in the datum box.
    const Case cases[] = {
        {"vantrel::frmWater", d.returnWaterString, longText},
        {"vantrel::frmWater", d.returnWaterString, "5 feet ATD, 12 feet after " + longText},
        {"vantrel::frmDrillBit", d.returnDrillBitString, longText},
        {"vantrel::frmDrillBit", d.returnDrillBitString, "6 inch " + longText},
        {"vantrel::frmElevation", d.returnElevationString, longText},
        {"vantrel::frmElevation", d.returnElevationString, "102.5 feet " + longText},
        {"vantrel::frmHammer", d.returnHammerString, longText},
        {"vantrel::frmHammer", d.returnHammerString, "140 lb, 30 in drop, " + longText},
    };
    for (const Case& c : cases) {
        // Cut to 30 characters to keep a failure message readable.
        SCOPED_TRACE(c.text.left(30).toStdString());
        whenModal(c.dialog, [](QWidget* w) {
            // The button is found by its object name, so one set of steps serves all four dialog
            // classes without a cast.
            QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        const QString back = c.entry(c.text);
        // Text entered alone must come back exactly. A formatted value is rebuilt from its parts,
        // so here it is enough that the long part is whole, and a failure prints the length
        // instead of the text.
        if (c.text == longText)
            EXPECT_EQ(back, longText);
        else
            EXPECT_TRUE(back.contains(longText)) << back.size();
    }
}

} // namespace
} // namespace vantrel

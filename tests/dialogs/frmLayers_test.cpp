// The layer editor over a document window's 50-row layers grid.
#include "dialogs/frmLayers.h"

#include "EditorTestEnv.h"
#include "dialogs/ColorPicker.h"
#include "dialogs/SymbolComboBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace vantrel {
namespace {

using dialogs::frmLayers;

class LayerEditor : public test::EditorTest {
protected:
    // Loads a row as the document window does and returns the editor it made.
    frmLayers& open(int r) {
        w().layeredit(r);
        auto* editor = dynamic_cast<frmLayers*>(w().layerEditor());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    ui::Grid* grid() { return w().gridLayers; }
    static int option(const frmLayers& e) {
        for (int i = 0; i < frmLayers::boundaryCount; ++i)
            if (e.optBoundary[i]->isChecked())
                return i;
        return -1;
    }
    // Rows 1 to n hold layers with tops 1, 2, ... and descriptions "layer 1", "layer 2", ...
    void fillLayers(int n) {
        for (int r = 1; r <= n; ++r)
            setRow(grid(), r,
                   {std::to_string(r), "Known (-----)", "", "SM", "", "layer " + std::to_string(r),
                    "Default", "16777215"});
    }
};

TEST_F(LayerEditor, OpensOnTheFiftyRowGridWithTheUnitInItsCaptions) {
    EXPECT_EQ(grid()->rows(), 50);
    frmLayers& e = open(1);
    EXPECT_EQ(e.windowTitle(), "Soil Layer Input");
    EXPECT_EQ(e.Label1->text(), "Top of Layer (ft)");
    EXPECT_EQ(e.lblBottom->text(), "Bracket Bottom (ft)");
    EXPECT_FALSE(e.txtBottom->isEnabled());
    EXPECT_EQ(e.currentRow, 1);
    EXPECT_EQ(e.comboFontSize->count(), 10);
    EXPECT_EQ(e.comboFontSize->itemText(0), "Default");
    EXPECT_EQ(e.comboFontSize->itemText(9), "12");
    EXPECT_FALSE(e.cmdNext->isDefault()); // no default button: Enter presses nothing
}

TEST_F(LayerEditor, BoundaryTextsOpenTheirOptionByTheFirstFourLetters) {
    const std::pair<const char*, int> cases[] = {
        {"Known (-----)", 0},
        {"Know", 0},
        {"", 0},
        {"Inferred (-- --)", 1},
        {"Queried (--?--)", 2},
        {"Thin Layer (Bracket)", 3},
        {"Thin", 3},
        {"Brac", 3},
        {"Bracketed by hand", 3},
        {"Minor Change (Arrow)", 4},
        {"Arrow", 4},
        {"None", 5},
        {"Bottom (-----)", 6},
        {"Tick", 7},
        {"tick", 0}, // letter case matters
        {"brac", 0},
        {"Something else", 0},
        {"3", 0}, // a number typed into the file is no option text
    };
    for (const auto& [text, expected] : cases) {
        grid()->setCellText(1, 1, "5");
        grid()->setCellText(1, 2, text);
        frmLayers& e = open(1);
        EXPECT_EQ(option(e), expected) << '"' << text << '"';
        EXPECT_EQ(frmLayers::parseboundarytype(QString::fromUtf8(text)), expected) << text;
    }
    // Each option's record text reads back as that option and is what a store writes.
    for (int i = 0; i < frmLayers::boundaryCount; ++i) {
        const QString text = frmLayers::parseboundarytype(i);
        EXPECT_EQ(frmLayers::parseboundarytype(text), i) << text.toStdString();
        frmLayers& e = open(1);
        e.optBoundary[i]->setChecked(true);
        EXPECT_EQ(e.getproperties()[1], text);
    }
    EXPECT_EQ(frmLayers::parseboundarytype(8), "");
}

TEST_F(LayerEditor, ThinLayerTakesTheTopAsItsBottomWhenTheBottomIsNotBelowIt) {
    const struct {
        const char *top, *bottom, *stored;
    } cases[] = {
        {"12", "", "12"},           {"12", "15", "15"},  {"12", "10", "12"},
        {"12.5 ft", "", "12.5 ft"}, {" 7 ", " 9 ", "9"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        frmLayers& e = open(1);
        e.optBoundary[frmLayers::thinLayer]->setChecked(true);
        EXPECT_TRUE(e.txtBottom->isEnabled());
        e.txtTop->setText(c.top);
        e.txtBottom->setText(c.bottom);
        EXPECT_EQ(e.getproperties()[2], c.stored) << c.top << " / " << c.bottom;
    }
    // Outside a thin layer the bottom is stored as typed, even when another option hides it.
    frmLayers& e = open(1);
    e.optBoundary[frmLayers::thinLayer]->setChecked(true);
    e.txtTop->setText("12");
    e.txtBottom->setText("10");
    e.optBoundary[0]->setChecked(true);
    EXPECT_FALSE(e.txtBottom->isEnabled());
    EXPECT_EQ(e.getproperties()[2], "10");
}

TEST_F(LayerEditor, NextOnTheEmptyLastRowAppendsOneRowOnce) {
    fillLayers(48); // row 49, the grid's last, is empty
    frmLayers& e = open(49);
    ASSERT_EQ(e.currentRow, 49);
    e.cmdNext->click();
    EXPECT_EQ(grid()->rows(), 51);
    EXPECT_EQ(e.currentRow, 49); // the loader steps back to the empty row
    e.cmdNext->click();
    EXPECT_EQ(grid()->rows(), 51);
    EXPECT_EQ(e.currentRow, 49);

    // With a top entered, Next stores the layer and walks into the rows added.
    e.txtTop->setText("49");
    e.cmdNext->click();
    EXPECT_EQ(grid()->cellText(49, 1), "49");
    EXPECT_EQ(e.currentRow, 50);
    EXPECT_EQ(grid()->rows(), 51);
    e.txtTop->setText("50");
    e.cmdNext->click();
    EXPECT_EQ(e.currentRow, 51);
    EXPECT_EQ(grid()->rows(), 52);
    EXPECT_EQ(e.txtTop->text(), "");
}

TEST_F(LayerEditor, StoringNeedsATopAsTyped) {
    fillLayers(3);
    frmLayers& e = open(1);
    // Previous on row 1 stores and stays.
    e.txtDescription->setPlainText("first, edited");
    e.cmdPrevious->click();
    EXPECT_EQ(e.currentRow, 1);
    EXPECT_EQ(grid()->cellText(1, 6), "first, edited");
    EXPECT_EQ(e.txtDescription->toPlainText(), "first, edited");

    // An emptied top stores nothing: the row keeps what it had.
    e.txtTop->clear();
    e.txtDescription->setPlainText("lost");
    e.cmdDone_Click();
    EXPECT_EQ(row(grid(), 1, 8),
              (std::vector<std::string>{"1", "Known (-----)", "", "SM", "", "first, edited",
                                        "Default", "16777215"}));
    // A top of blanks is stored, as an empty top.
    frmLayers& again = open(2);
    again.txtTop->setText("   ");
    again.cmdDone_Click();
    EXPECT_EQ(grid()->cellText(2, 1), "");
    EXPECT_EQ(grid()->cellText(2, 6), "layer 2");
}

TEST_F(LayerEditor, InsertAndDeleteShiftTheRowsOfTheGrid) {
    fillLayers(5);
    grid()->setCellText(4, 5, "stiff");
    frmLayers& e = open(4);
    e.comboUSCS->setText("ML");
    e.txtConsistency->setText("soft");
    e.ColorPicker1->setValue(255);
    e.comboFontSize->setEditText("9");
    e.txtDescription->setPlainText("unsaved edit");
    e.cmdInsert->click();
    EXPECT_EQ(tops(grid(), 7), (std::vector<std::string>{"1", "2", "3", "", "4", "5", ""}));
    EXPECT_EQ(grid()->cellText(5, 6), "layer 4"); // the edit of the layer shown is dropped
    EXPECT_EQ(e.currentRow, 4);
    EXPECT_EQ(e.txtTop->text(), "");
    EXPECT_EQ(e.txtDescription->toPlainText(), "");
    // What a new layer starts with is kept from the layer shown.
    EXPECT_EQ(e.comboUSCS->text(), "ML");
    EXPECT_EQ(e.txtConsistency->text(), "soft");
    EXPECT_EQ(e.ColorPicker1->value(), 255);
    EXPECT_EQ(e.comboFontSize->currentText(), "9");
    // The next store fills the new row.
    e.txtTop->setText("3.5");
    e.cmdNext->click();
    EXPECT_EQ(row(grid(), 4, 8),
              (std::vector<std::string>{"3.5", "Known (-----)", "", "ML", "soft", "", "9", "255"}));
    EXPECT_EQ(e.currentRow, 5);
    EXPECT_EQ(e.txtTop->text(), "4");

    // Delete on row 2 shows the former row 3 there; nothing is asked and nothing stored.
    ui::MessageScript script;
    frmLayers& d = open(2);
    d.txtDescription->setPlainText("edited then deleted");
    d.cmdDelete->click();
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(d.currentRow, 2);
    EXPECT_EQ(d.txtTop->text(), "3");
    EXPECT_EQ(tops(grid(), 6), (std::vector<std::string>{"1", "3", "3.5", "4", "5", ""}));
    EXPECT_EQ(grid()->rows(), 50);
}

TEST_F(LayerEditor, DeletingEveryRowLeavesOneEmptyRowToEdit) {
    grid()->setRows(3);
    fillLayers(2);
    frmLayers& e = open(2);
    e.cmdDelete->click(); // the grid's last row: the new last row is shown
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(e.currentRow, 1);
    EXPECT_EQ(e.txtTop->text(), "1");
    e.cmdDelete->click();
    EXPECT_EQ(grid()->rows(), 2); // never the caption row alone
    EXPECT_EQ(e.currentRow, 1);
    EXPECT_EQ(e.txtTop->text(), "");
    e.txtTop->setText("0");
    e.cmdDone_Click();
    EXPECT_EQ(grid()->cellText(0, 1), "Top (ft)"); // the caption row is never written
    EXPECT_EQ(grid()->cellText(1, 1), "0");
}

TEST_F(LayerEditor, MaterialListHoldsTheSortedIdsOfTheSymbolFileAtAnyDepth) {
    frmLayers& e = open(1);
    std::vector<QString> items;
    for (int i = 0; i < e.comboUSCS->count(); ++i)
        items.push_back(e.comboUSCS->itemText(i));
    EXPECT_EQ(items, (std::vector<QString>{"", "cl-ml", "Gravel", "ML", "SC", "SM"}));

    // A missing file leaves the empty item alone; typed materials are still taken.
    window_.reset();
    modVantrel::materialsFile =
        (test::fixture("materials.xml").parent_path() / "none.xml").string();
    window_ = std::make_unique<frmDocument>();
    frmLayers& bare = open(1);
    EXPECT_EQ(bare.comboUSCS->count(), 1);
    bare.txtTop->setText("0");
    bare.comboUSCS->setText("SM ML");
    bare.cmdDone_Click();
    EXPECT_EQ(w().gridLayers->cellText(1, 4), "SM ML");
}

TEST_F(LayerEditor, TypingCompletesTheMaterialWithTheRestSelected) {
    frmLayers& e = open(1);
    QLineEdit* box = e.comboUSCS->lineEdit();
    QTest::keyClicks(box, "s");
    EXPECT_EQ(box->text(), "SC");
    EXPECT_EQ(box->selectedText(), "C");
    EXPECT_EQ(e.comboUSCS->currentIndex(), 4);
    QTest::keyClicks(box, "m"); // replaces the selected part
    EXPECT_EQ(box->text(), "SM");
    EXPECT_EQ(box->selectedText(), "");
    QTest::keyClick(box, Qt::Key_Backspace); // removes the "M" and completes nothing
    EXPECT_EQ(box->text(), "S");

    box->setText("g");
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_Shift); // any key but Backspace and Delete completes
    EXPECT_EQ(box->text(), "Gravel");
    EXPECT_EQ(box->selectedText(), "ravel");
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "G");

    box->clear();
    QTest::keyClicks(box, "xy");
    EXPECT_EQ(box->text(), "xy"); // nothing begins so: the typed text stays
    // A click in the list takes the item.
    QListWidget* list = e.comboUSCS->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(e.comboUSCS->text(), "ML");
}

TEST_F(LayerEditor, StoredMaterialStaysAsItWasUnlessTheListHoldsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"CL", "CL"},       // a mere prefix of "cl-ml" is kept
        {"sm", "SM"},       // the listed id in its own letter case
        {"SM ML", "SM ML"}, // several symbols
        {"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        setRow(grid(), 1, {"5", "", "", stored});
        frmLayers& e = open(1);
        EXPECT_EQ(e.comboUSCS->text(), shown) << stored;
        e.cmdDone_Click();
        EXPECT_EQ(grid()->cellText(1, 4), shown) << stored;
    }
}

TEST_F(LayerEditor, BottomOfBoringWritesItsDescriptionFromTheTop) {
    frmLayers& e = open(1);
    e.comboUSCS->setText("SM");
    e.txtTop->setText("23.5");
    e.optBoundary[frmLayers::bottomOfBoring]->setChecked(true);
    EXPECT_EQ(e.comboUSCS->text(), "");
    EXPECT_EQ(e.txtDescription->toPlainText(), "Bottom of Boring at 23.5 feet bgs");
    e.txtTop->setText("24");
    EXPECT_EQ(e.txtDescription->toPlainText(), "Bottom of Boring at 24 feet bgs");
    e.cmdDone_Click();
    EXPECT_EQ(grid()->cellText(1, 2), "Bottom (-----)");

    // A stored bottom layer opens with its own material and description.
    setRow(grid(), 2, {"30", "Bottom (-----)", "", "GW", "", "End of hole at 30 ft"});
    frmLayers& stored = open(2);
    EXPECT_EQ(option(stored), frmLayers::bottomOfBoring);
    EXPECT_EQ(stored.comboUSCS->text(), "GW");
    EXPECT_EQ(stored.txtDescription->toPlainText(), "End of hole at 30 ft");

    // A metric log does not read "feet".
    modVantrel::setUnitSystems(modVantrel::unitsMetric, modVantrel::unitsMetric);
    EXPECT_EQ(frmLayers::bottomOfBoringText("7.2"), "Bottom of Boring at 7.2 meters bgs");
    modVantrel::setDefaultUnitWords();
}

TEST_F(LayerEditor, FontSizeAndColourTakeTheirDefaults) {
    const std::pair<const char*, const char*> sizes[] = {
        {"9", "9"}, {"", "Default"}, {"big", "Default"}, {"Default", "Default"}, {"7.5", "7.5"}};
    for (const auto& [typed, stored] : sizes) {
        frmLayers& e = open(1);
        e.comboFontSize->setEditText(typed);
        EXPECT_EQ(e.getproperties()[6], stored) << typed;
    }
    setRow(grid(), 1, {"5", "", "", "SM", "", "", "", ""});
    EXPECT_EQ(open(1).ColorPicker1->value(), 16777215); // an empty colour is white
    grid()->setCellText(1, 8, "255");
    EXPECT_EQ(open(1).ColorPicker1->value(), 255);
    grid()->setCellText(1, 8, "red"); // a colour name, as the page draws it
    EXPECT_EQ(open(1).ColorPicker1->value(), 255);
    // A picked colour is stored as its number, red in the lowest byte; where no one can answer
    // the colour dialog, a click changes nothing.
    frmLayers& e = open(1);
    e.ColorPicker1->click();
    EXPECT_EQ(e.ColorPicker1->value(), 255);
    e.ColorPicker1->chooseColor = [](const QColor&) { return QColor(0x10, 0x20, 0x30); };
    e.ColorPicker1->click();
    EXPECT_EQ(e.getproperties()[7], QString::number(0x302010));
}

// The editor reads a layer's colour in every form the drawing of the layer takes, and gives a
// colour the user did not change back in the form it came in: a "#000000" layer is not stored
// as white when only its description was edited.
TEST_F(LayerEditor, ColoursAreReadInEveryFormAndKeptAsWrittenUnlessChanged) {
    const struct {
        const char* stored;
        std::int32_t shown;
        const char* given; // back from the editor when the colour is not touched
    } cases[] = {
        {"#000000", 0, "#000000"},
        {"&H000000&", 0, "&H000000&"},
        {"&HFF0000&", 0xFF0000, "&HFF0000&"}, // blue, in the file's own byte order
        {"&H00FF00&", 0x00FF00, "&H00FF00&"}, // green: the long form reads past 16 bits
        {"&HFF", 255, "&HFF"},
        {"#FF8000", 0x0080FF, "#FF8000"},
        {"red", 255, "red"},
        {"Blue", 0xFF0000, "Blue"},
        {"255", 255, "255"},
        {" 65280 ", 65280, " 65280 "},
        {"", 16777215, "16777215"},
        {"not a colour", 16777215, "not a colour"},
        {"-5", 16777215, "-5"},
    };
    for (const auto& c : cases) {
        setRow(grid(), 1, {"5", "", "", "SM", "", "clay", "Default", c.stored});
        frmLayers& e = open(1);
        EXPECT_EQ(e.ColorPicker1->value(), c.shown) << c.stored;
        e.txtDescription->setPlainText("stiff clay");
        EXPECT_EQ(e.getproperties()[7], c.given) << c.stored;
        e.ColorPicker1->chooseColor = [](const QColor&) { return QColor(0x10, 0x20, 0x30); };
        e.ColorPicker1->click();
        EXPECT_EQ(e.getproperties()[7], QString::number(0x302010)) << c.stored;
    }
}

TEST_F(LayerEditor, RevertAndClosingKeepWhatWasStored) {
    fillLayers(3);
    // Revert drops the edits of the form.
    frmLayers& e = open(2);
    e.txtDescription->setPlainText("not wanted");
    e.cmdRevert->click();
    EXPECT_EQ(e.txtDescription->toPlainText(), "layer 2");
    e.txtDescription->setPlainText("cleared away");
    e.cmdReset->click();
    EXPECT_EQ(e.txtTop->text(), "");
    EXPECT_EQ(grid()->cellText(2, 6), "layer 2");

    // Through a click in the grid: Next stores row 1, the close box drops the edit of row 2,
    // and the document is marked changed.
    w().modified(false);
    int shown = 0;
    QTimer::singleShot(0, [&] {
        auto* editor = dynamic_cast<frmLayers*>(w().layerEditor());
        ASSERT_NE(editor, nullptr);
        ++shown;
        EXPECT_TRUE(editor->isModal());
        EXPECT_TRUE(editor->isVisible());
        editor->txtDescription->setPlainText("kept");
        editor->cmdNext->click();
        editor->txtDescription->setPlainText("dropped");
        editor->close();
    });
    w().gridLayers_MouseUp(1, 1, 6);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w().layerEditor(), nullptr);
    EXPECT_EQ(grid()->cellText(1, 6), "kept");
    EXPECT_EQ(grid()->cellText(2, 6), "layer 2");
    EXPECT_TRUE(w().unsavedChanges);
}

} // namespace
} // namespace vantrel

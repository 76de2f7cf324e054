// The sample editor over a document window's samples grid.
#include "dialogs/frmSamples.h"

#include "EditorTestEnv.h"
#include "dialogs/SymbolComboBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vantrel {
namespace {

using dialogs::frmSamples;

// Works the sample editor as a user would and checks what reaches the window's samples grid. A
// test that needs data writes it into the grid first and opens the editor on a row afterwards,
// since the editor takes what it shows from there while opening. Next and Done store the shown
// sample back, so the checks read grid cells as well as the editor's boxes. Row 0 of the grid
// holds the column titles and samples start at row 1.
class SampleEditor : public test::EditorTest {
protected:
    frmSamples& open(int r) {
        w().sampleedit(r);
        auto* editor = dynamic_cast<frmSamples*>(w().sampleEditor());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    ui::Grid* grid() { return w().gridSamples; }
    // Gives the index of the checked position button, or -1 when none is checked, so a test
    // expecting option 0 also fails if nothing was selected.
    static int option(const frmSamples& e) {
        for (int i = 0; i < frmSamples::positionCount; ++i)
            if (e.optPosition[i]->isChecked())
                return i;
        return -1;
    }
    // Row 0 is the title row, so n samples need n + 1 rows; the grid is only ever grown here. Row
    // r gets the top 5 * r, for example 10 in row 2, which tells later which sample a row holds.
    void fillSamples(int n) {
        if (grid()->rows() <= n)
            grid()->setRows(n + 1);
        for (int r = 1; r <= n; ++r)
            setRow(grid(), r,
                   {std::to_string(r * 5), "SPT", "S-" + std::to_string(r), "18", "5-7-9"});
    }
};

TEST_F(SampleEditor, CaptionsComeFromTheGridTheTitlesAndTheUnits) {
    // Column 7 labels lab field 0 and column 13 labels field 6, an offset of 7. The texts must be
    // in place before the editor is opened below.
    grid()->setCellText(0, 7, "Moisture (%)");
    grid()->setCellText(0, 13, "Su (tsf)");
    modVantrel::sampleColumnTitles[2] = "Sample No.";
    frmSamples& e = open(1);
    EXPECT_EQ(e.windowTitle(), "Sample and Laboratory Data Input");
    EXPECT_EQ(e.lblLab[0]->text(), "Moisture (%)");
    EXPECT_EQ(e.lblLab[6]->text(), "Su (tsf)");
    EXPECT_EQ(e.Label3->text(), "Sample No.");
    EXPECT_EQ(e.Label4->text(), "Blow Counts");
    EXPECT_EQ(e.Label9->text(), "Consistency");
    EXPECT_EQ(e.Label1->text(), "Top (ft)");
    EXPECT_EQ(e.Label2->text(), "Sample Length (in)");
    std::vector<QString> items;
    for (int i = 0; i < e.comboSampler->count(); ++i)
        items.push_back(e.comboSampler->itemText(i));
    EXPECT_EQ(items, (std::vector<QString>{"", "Bulk", "Shelby Tube", "SPT"}));
}

TEST_F(SampleEditor, SamplerNotInTheListIsWarnedAbout) {
    const struct {
        const char* stored;
        bool warned;
        const char* shown;
    } cases[] = {
        {"SPT", false, "SPT"},
        {"spt", true, "SPT"},     // other letter case: warned, then the listed item is taken
        {"", false, ""},          // nothing to check
        {"Auger", true, "Auger"}, // unknown: warned, and kept as it was stored
        {"Shelby", true, "Shelby"},
    };
    for (const auto& c : cases) {
        grid()->setCellText(1, 1, "5");
        grid()->setCellText(1, 2, c.stored);
        // A fresh script for each case, with an answer queued only where a warning is expected. It
        // has to stand before open, because the sampler is checked while the editor opens.
        ui::MessageScript script;
        if (c.warned)
            script.answer(ui::MessageAnswer::Ok);
        frmSamples& e = open(1);
        ASSERT_EQ(script.asked().size(), c.warned ? 1u : 0u) << c.stored;
        if (c.warned) {
            EXPECT_EQ(script.last().text, frmSamples::samplerChangedMessage());
            EXPECT_EQ(script.last().buttons, std::vector<std::string>{"OK"});
        }
        EXPECT_EQ(e.comboSampler->text(), c.shown) << c.stored;
    }
}

TEST_F(SampleEditor, EnterPressesNext) {
    fillSamples(2);
    frmSamples& e = open(1);
    e.show();
    // Return reaches Next through its being the default button. Row 1 is stored with the new blow
    // count in cell 5, then row 2 is shown, whose top is 2 * 5 = 10.
    ASSERT_TRUE(e.cmdNext->isDefault());
    e.txtBlows->setText("50/3\"");
    QTest::keyClick(e.txtBlows, Qt::Key_Return);
    EXPECT_EQ(grid()->cellText(1, 5), "50/3\"");
    EXPECT_EQ(e.currentRow, 2);
    EXPECT_EQ(e.txtTop->text(), "10");
    QTest::keyClick(e.txtLab[3], Qt::Key_Enter);
    EXPECT_EQ(e.currentRow, 3);
    // Also in the font-size box, whose list does not take the size typed.
    e.comboFontSize->setEditText("11");
    QTest::keyClick(e.comboFontSize, Qt::Key_Return);
    EXPECT_EQ(e.currentRow, 4);
    EXPECT_EQ(grid()->cellText(3, 17), "11");
    EXPECT_EQ(e.comboFontSize->count(), 10);
    e.hide();
}

TEST_F(SampleEditor, EverySampleShownIsStoredAndNextWalksThroughEmptyRows) {
    fillSamples(2);
    const int rows = grid()->rows();
    frmSamples& e = open(2);
    e.cmdNext->click(); // onto the first empty row
    EXPECT_EQ(e.currentRow, 3);
    e.cmdNext->click(); // an empty sample is stored too, and Next goes on
    EXPECT_EQ(e.currentRow, 4);
    EXPECT_EQ(grid()->rows(), rows);

    // A top emptied is stored empty with the sample's other values.
    frmSamples& s = open(1);
    s.txtTop->clear();
    s.cmdDone_Click();
    EXPECT_EQ(row(grid(), 1, 5), (std::vector<std::string>{"", "SPT", "S-1", "18", "5-7-9"}));

    // At the grid's end every Next adds one row.
    frmSamples& last = open(grid()->rows() - 1);
    last.cmdNext->click();
    last.cmdNext->click();
    // The editor opened on index rows - 1; two presses take it to rows and rows + 1, and counting
    // the title row that makes rows + 2.
    EXPECT_EQ(grid()->rows(), rows + 2);
    EXPECT_EQ(last.currentRow, rows + 1);
}

TEST_F(SampleEditor, RecordHasNineteenValuesAndTheFontSizeGoesToCellSeventeen) {
    setRow(grid(), 1,
           {" 7.5", "SPT", " S-1 ", "18", "3-4-5", " dense ", "12", "", "", "", "", "", "L7",
            "line 1\nline 2", "Right 1/2", "0.5", "8"});
    frmSamples& e = open(1);
    EXPECT_EQ(e.txtTop->text(), " 7.5"); // opened as stored
    EXPECT_EQ(option(e), 2);
    std::vector<QString> v = e.getproperties();
    // Up to v[14], value i belongs to grid cell i + 1. Values 16 and 17 are empty, and the font
    // size is value 18 though its cell is 17. Top and consistency come back trimmed, while the
    // designation keeps its blanks.
    ASSERT_EQ(v.size(), 19u);
    EXPECT_EQ(v[0], "7.5");
    EXPECT_EQ(v[2], " S-1 ");
    EXPECT_EQ(v[5], "dense");
    EXPECT_EQ(v[12], "L7");
    EXPECT_EQ(v[13], "line 1\nline 2");
    EXPECT_EQ(v[14], "Right 1/2");
    EXPECT_EQ(v[16], "");
    EXPECT_EQ(v[17], "");
    EXPECT_EQ(v[18], "8");
    e.comboFontSize->setEditText("tiny");
    e.cmdDone_Click();
    EXPECT_EQ(
        row(grid(), 1, 17),
        (std::vector<std::string>{"7.5", "SPT", " S-1 ", "18", "3-4-5", "dense", "12", "", "", "",
                                  "", "", "L7", "line 1\nline 2", "Right 1/2", "0.5", "Default"}));
}

TEST_F(SampleEditor, PositionTextsOpenTheirOptionByTheFirstThreeLetters) {
    // The comparison is case-sensitive and needs three letters: "Lef" is enough for option 1,
    // while "left 1/2" and "Le" fall back to option 0.
    const std::pair<const char*, int> cases[] = {
        {"Normal", 0},   {"Left 1/2", 1}, {"Lef", 1}, {"Right 1/2", 2},
        {"left 1/2", 0}, {"Le", 0},       {"", 0},    {"Rig", 2},
    };
    for (const auto& [text, expected] : cases) {
        grid()->setCellText(1, 15, text);
        EXPECT_EQ(option(open(1)), expected) << '"' << text << '"';
    }
    // The inner call turns an option number into its text and the outer one reads it back, so the
    // two overloads must stay inverses.
    for (int i = 0; i < frmSamples::positionCount; ++i)
        EXPECT_EQ(frmSamples::parseposition(frmSamples::parseposition(i)), i);
}

TEST_F(SampleEditor, InsertAndDeleteShiftTheRowsAndTheEditorStaysOnTheGrid) {
    fillSamples(5);
    frmSamples& e = open(2);
    e.cmdDelete->click();
    EXPECT_EQ(e.currentRow, 2);
    EXPECT_EQ(e.txtTop->text(), "15");
    // Row 2 held the top 10; with it gone, 15, 20 and 25 move up one row and row 5 is left empty.
    // Insert then pushes them down again.
    EXPECT_EQ(tops(grid(), 5), (std::vector<std::string>{"5", "15", "20", "25", ""}));
    e.cmdInsert->click();
    EXPECT_EQ(tops(grid(), 5), (std::vector<std::string>{"5", "", "15", "20", "25"}));
    EXPECT_EQ(e.comboSampler->text(), "SPT"); // kept for the new sample
    EXPECT_EQ(e.txtDesignation->text(), "");

    // Deleting the grid's last row shows the row that is last now.
    const int last = grid()->rows() - 1;
    frmSamples& end = open(last);
    end.cmdDelete->click();
    EXPECT_EQ(end.currentRow, last - 1);
    end.txtTop->setText("99");
    end.cmdDone_Click();
    EXPECT_EQ(grid()->cellText(last - 1, 1), "99");
}

TEST_F(SampleEditor, SamplerTypeAheadCompletes) {
    frmSamples& e = open(1);
    QTest::keyClicks(e.comboSampler->lineEdit(), "sh");
    EXPECT_EQ(e.comboSampler->text(), "Shelby Tube");
    // The completed part is selected, so the next key typed replaces it.
    EXPECT_EQ(e.comboSampler->lineEdit()->selectedText(), "elby Tube");
}

} // namespace
} // namespace vantrel

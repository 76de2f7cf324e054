// The printed-column editor on template files, the file inspected after each step: what opening
// shows, what choosing another column, Update and Use Values For All write, what survives a
// save, and that a template that does not read is never written over.
#include "EditorTestEnv.h"
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "printing/TemplateFile.h"
#include "support/ModalSteps.h"
#include "support/TestSupport.h"
#include "templateeditors/TemplateSaving.h"
#include "templateeditors/frmEditColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using templateeditors::frmEditColumns;

// Builds one column element with its kind code and width first and whatever `more` holds after
// them. The width goes in as given, with or without a unit, so a caller can store "2" as well as
// "5 cm". Nothing is escaped, so `more` has to be well-formed XML.
std::string column(int code, const std::string& width, const std::string& more = {}) {
    return "<column><columntype>" + std::to_string(code) + "</columntype><width>" + width +
           "</width>" + more + "</column>";
}

std::vector<std::string> texts(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text().toStdString());
    return out;
}

// Each test gets its own scratch folder and template path, and the file on disk is what gets
// compared: the helpers write it as text, let an editor work on it and parse it again. Some tests
// go on reading elements after root() has reloaded the document, so elements must outlive a
// reload.
class ColumnEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::useEditorProgramFolder(); }
    void SetUp() override { file_ = dir_ / "t.tpl"; }
    // The backup hook is global, and a test may install a lambda that refers to its own locals.
    // Left in place, it could be called during a later test with those locals gone.
    void TearDown() override { templateeditors::templateBackup() = nullptr; }
    // `after` puts another child behind the columns element, fonttags unless told otherwise. A
    // template then does not start with columns as the root's last child, so a check that saving
    // moves it there has something to prove.
    void write(const std::string& columns, const std::string& displayed,
               const std::string& after = "<fonttags/>") {
        test::writeFile(file_, "<template Template=\"false\"><key/><columns colstart=\"0.5 in\" "
                               "centercolumns=\"0\">" +
                                   columns + "<displayed>" + displayed + "</displayed></columns>" +
                                   after + "</template>");
    }
    // Parses the file anew at each call, so a test sees what reached the disk and not what an
    // editor still holds. The load is checked with EXPECT because ASSERT returns without a value
    // and does not compile in a function that returns an element.
    xml::Element root() {
        EXPECT_TRUE(doc_.load(file_).ok());
        return doc_.root();
    }
    // The column elements of a kind in the file, in order.
    std::vector<xml::Element> columnsOfKind(int code) {
        // Stays empty when the file has no column of that kind, so a caller that takes element [0]
        // relies on having such a column in the file.
        std::vector<xml::Element> out;
        xml::Element columns = root().findDescendant("columns");
        for (int i = 0; i < columns.childCount("column"); ++i) {
            xml::Element c = columns.child("column", i);
            if (c.findDescendant("columntype").content() == std::to_string(code))
                out.push_back(c);
        }
        return out;
    }
    // Making another row current is what has the editor write the column shown until then, so
    // calling this can change the file. A failed ASSERT leaves this helper but not the calling
    // test, which then goes on with the old selection.
    void choose(frmEditColumns& w, const char* caption) {
        auto found = w.listAvailable->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption;
        w.listAvailable->setCurrentItem(found.first());
    }

    test::ScratchDir dir_;
    fs::path file_;
    xml::Document doc_;
};

// The captions of kinds 1 and 8. The displayed list stores captions while column elements store
// codes, so the two have to be matched through the caption; the other kinds used here are 0
// Elevation, 4 Blow Counts, 9 Well Log and 10 Remarks.
const std::string displayedDepthAndDescription =
    "<displaycolumn>Depth</displaycolumn><displaycolumn>Material Description</displaycolumn>";

TEST_F(ColumnEditor, OpensOnTheTemplateWithoutWritingIt) {
    const std::string longDescription = "Elevation of the ground surface at the boring, feet";
    // The kinds stand in the file as 1, 0, 10, 1, 8, but the available list comes out in the order
    // 0, 1, 8, 10 with the repeated Depth once. The displayed entries "depth" and "1" match no
    // caption; they are still listed as stored and add nothing to the total width.
    write(column(1, "1 in") +
              column(0, "2",
                     "<drawleft>0</drawleft><englishdescription>" + longDescription +
                         "</englishdescription>") +
              column(10, "5 cm") + column(1, "1 in") + column(8, "2.5 in"),
          displayedDepthAndDescription + "<displaycolumn>depth</displaycolumn>"
                                         "<displaycolumn>1</displaycolumn>");
    const std::string before = test::readFile(file_);
    frmEditColumns w;
    w.initialize(file_);
    EXPECT_EQ(texts(w.listAvailable),
              (std::vector<std::string>{"Elevation", "Depth", "Material Description", "Remarks"}));
    EXPECT_EQ(texts(w.listDisplayed),
              (std::vector<std::string>{"Depth", "Material Description", "depth", "1"}));
    EXPECT_EQ(w.shownIndex, 0);
    EXPECT_EQ(w.txtWidth->text(), "2 in"); // Elevation, a plain number shown in inches
    EXPECT_FALSE(w.checkDrawLeft->isChecked());
    // A text longer than its box shows its beginning.
    EXPECT_EQ(w.txtDescription[0]->text().toStdString(), longDescription);
    // QLineEdit::setText leaves the cursor at the end, which would scroll a long text to its tail.
    // The editor has to move the cursor back to 0 for the beginning to show.
    EXPECT_EQ(w.txtDescription[0]->cursorPosition(), 0);
    EXPECT_TRUE(w.txtTitle[2]->isHidden());
    EXPECT_EQ(w.txtColStart->text(), "0.5 in");
    EXPECT_FALSE(w.checkCenterColumns->isChecked());
    EXPECT_TRUE(w.txtColStart->isEnabled());
    // Two Depth columns, each displayed once: 1 + 1 + 2.5 inches.
    EXPECT_EQ(w.lblTotalWidth->text(), "Total Column Width: 4.5 in/11.43 cm");
    EXPECT_EQ(test::readFile(file_), before);
}

TEST_F(ColumnEditor, TotalWidthCountsDisplayedColumnsInSinglePrecision) {
    struct Case {
        std::string columns, displayed, label;
    };
    // Only displayed captions count, once per entry: Remarks at 3 in is left out of the first sum,
    // and Depth listed twice gives 2 in. For 3.75 in, the product with 2.54 in float arithmetic
    // lies just below 9.525, hence 9.52 and not 9.53. A width of 5 cm is 1.9685 in, shown as 1.97,
    // and "depth" in lower case matches nothing, so the sum is 0.
    const Case cases[] = {
        {column(1, "1 in") + column(8, "2.5 in") + column(10, "3 in"), displayedDepthAndDescription,
         "Total Column Width: 3.5 in/8.89 cm"},
        {column(1, "1.25 in") + column(8, "2.5 in"), displayedDepthAndDescription,
         "Total Column Width: 3.75 in/9.52 cm"},
        {column(1, "1 in"),
         "<displaycolumn>Depth</displaycolumn><displaycolumn>Depth</displaycolumn>",
         "Total Column Width: 2 in/5.08 cm"},
        {column(1, "1 in") + column(10, "5 cm"), "<displaycolumn>Remarks</displaycolumn>",
         "Total Column Width: 1.97 in/5 cm"},
        {column(1, "1 in"), "<displaycolumn>depth</displaycolumn>",
         "Total Column Width: 0 in/0 cm"},
    };
    for (const Case& c : cases) {
        write(c.columns, c.displayed);
        frmEditColumns w;
        w.initialize(file_);
        EXPECT_EQ(w.lblTotalWidth->text().toStdString(), c.label) << c.columns;
        // Typing a width does not change the sum, which is made from stored columns. The label
        // asks for an update instead of showing a number that no longer fits the box.
        w.txtWidth->setText("9 in");
        EXPECT_EQ(w.lblTotalWidth->text(), "Update column to update width");
    }
}

TEST_F(ColumnEditor, ChoosingAnotherColumnWritesTheShownOneAndKeepsWhatItDoesNotManage) {
    write(column(1, "1 in",
                 "<titlefontsize>9</titlefontsize><titlefontbold>1</titlefontbold>"
                 "<position>4</position><drawleft>1</drawleft><justify>2</justify>") +
              column(10, "3 in"),
          displayedDepthAndDescription);
    const char* keys[] = {"drawleft",  "drawright", "drawtop",      "justify",
                          "waterside", "pipewidth", "autocontinue", "rotatetext"};
    // What the print reads for a Remarks column that has none of these properties, recorded before
    // an editor touches the file. Saving makes the properties explicit, and they must then read
    // the same as these fallbacks.
    std::vector<std::string> printed;
    for (const char* key : keys)
        printed.push_back(
            TemplateFile::read(TemplateElement::Column, columnsOfKind(10)[0], key).toString());
    int backups = 0;
    templateeditors::templateBackup() = [&](const fs::path& f) {
        EXPECT_EQ(f, file_);
        ++backups;
    };
    frmEditColumns w;
    w.initialize(file_);
    ASSERT_EQ(w.listAvailable->currentItem()->text(), "Depth");
    // Two boxes are emptied on purpose because they are written differently: an empty width is
    // stored empty, while an empty default font size is stored as "6 pt". The left line width is
    // left alone and comes out as "0.005 in", although the column had none.
    w.txtTitle[0]->setText("Depth, feet");
    w.txtWidth->clear();
    w.txtDefaultFontsize->clear();
    w.checkShrinkText->setChecked(true);
    w.optJustify[0]->setChecked(true);
    choose(w, "Remarks");
    EXPECT_EQ(w.shownIndex, 1);

    std::vector<xml::Element> depth = columnsOfKind(1);
    ASSERT_EQ(depth.size(), 1u);
    xml::Element d = depth[0];
    EXPECT_EQ(d.findDescendant("englishtitle").content(), "Depth, feet");
    EXPECT_EQ(d.findDescendant("width").content(), "");
    EXPECT_EQ(d.findDescendant("defaultfontsize").content(), "6 pt");
    EXPECT_EQ(d.findDescendant("defaultlinewidthl").content(), "0.005 in");
    EXPECT_EQ(d.findDescendant("shrinktext").content(), "true");
    EXPECT_EQ(d.findDescendant("justify").content(), "0");
    EXPECT_EQ(d.findDescendant("drawleft").content(), "1");
    EXPECT_EQ(d.findDescendant("titlefontsize").content(), "9");
    EXPECT_EQ(d.findDescendant("titlefontbold").content(), "1");
    EXPECT_EQ(d.findDescendant("position").content(), "4");
    // The old drawleft must be replaced, not joined by a second one, since findDescendant would
    // return just one of the two and hide the duplicate.
    EXPECT_EQ(d.childCount("drawleft"), 1);
    xml::Element columns = root().findDescendant("columns");
    // the rewritten column goes last
    EXPECT_EQ(columns.child(columns.childCount() - 1).toString(), d.toString());
    EXPECT_EQ(columns.attribute("colstart"), "0.5 in");
    EXPECT_EQ(columns.attribute("centercolumns"), "0");
    // fonttags followed columns when the file was written, so the save has moved the whole columns
    // element to the end of the root.
    EXPECT_EQ(root().child(root().childCount() - 1).tag(), "columns");
    EXPECT_EQ(backups, 1);

    // Showing and saving a column that lacks properties does not change how it prints.
    choose(w, "Depth");
    xml::Element remarks = columnsOfKind(10)[0];
    EXPECT_TRUE(remarks.findDescendant("drawleft")); // written, with the value the print used
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(TemplateFile::read(TemplateElement::Column, remarks, keys[i]).toString(),
                  printed[i])
            << keys[i];
    EXPECT_EQ(backups, 1); // one backup for the session
}

TEST_F(ColumnEditor, UpdateWritesTheDisplayedListLastInColumnsAndColumnsLastInTheRoot) {
    // The displayed list is put before the column elements here, the reverse of what write()
    // produces, so that its place at the end after Update is the editor's doing.
    test::writeFile(file_, "<template><columns><displayed><displaycolumn>Depth</displaycolumn>"
                           "</displayed>" +
                               column(1, "1 in") + column(10, "3 in") +
                               "</columns><fonttags/></template>");
    frmEditColumns w;
    w.initialize(file_);
    EXPECT_EQ(texts(w.listDisplayed), (std::vector<std::string>{"Depth"}));
    choose(w, "Remarks");
    // Adding appends the current available column and allows repeats, which gives Depth, Remarks,
    // Remarks. No displayed row is selected afterwards, so Move and Remove have no target until a
    // row is chosen.
    w.cmdAdd_Click();
    w.cmdAdd_Click();
    EXPECT_EQ(w.listDisplayed->currentRow(), -1);
    w.listDisplayed->setCurrentRow(0); // selects Depth in the available list
    EXPECT_EQ(w.listAvailable->currentItem()->text(), "Depth");
    w.cmdMoveUp_Click(); // the first entry stays
    // Row 0 goes down one place, giving Remarks, Depth, Remarks, and the selection travels with
    // the entry to row 1, so repeated clicks keep moving the same entry.
    w.cmdMoveDown_Click();
    EXPECT_EQ(texts(w.listDisplayed), (std::vector<std::string>{"Remarks", "Depth", "Remarks"}));
    EXPECT_EQ(w.listDisplayed->currentRow(), 1);
    w.listDisplayed->setCurrentRow(2);
    w.cmdMoveDown_Click(); // the last entry stays
    w.cmdRemove_Click();
    w.listDisplayed->setCurrentRow(-1);
    w.cmdRemove_Click(); // no selection: nothing
    EXPECT_EQ(texts(w.listDisplayed), (std::vector<std::string>{"Remarks", "Depth"}));
    choose(w, "Remarks");
    w.cmdAdd_Click();
    w.cmdAdd_Click();
    w.cmdUpdate_Click();

    const xml::Element top = root();
    xml::Element columns = top.findDescendant("columns");
    EXPECT_EQ(top.child(top.childCount() - 1), columns);
    xml::Element displayed = columns.child(columns.childCount() - 1);
    ASSERT_EQ(displayed.tag(), "displayed");
    EXPECT_EQ(columns.childCount("displayed"), 1);
    std::vector<std::string> shown;
    for (int i = 0; i < displayed.childCount(); ++i)
        shown.push_back(displayed.child(i).content());
    EXPECT_EQ(shown, (std::vector<std::string>{"Remarks", "Depth", "Remarks", "Remarks"}));
    // Remarks is displayed three times at 3 in and Depth once at 1 in: 9 + 1 = 10 in, or 25.4 cm.
    EXPECT_EQ(w.lblTotalWidth->text(), "Total Column Width: 10 in/25.4 cm");
}

TEST_F(ColumnEditor, UseValuesForAllLeavesOneElementInEveryColumn) {
    // The second column starts with two defaultlinewidtht elements, so replacing just the first
    // would leave "0.03 in" behind. The first column has none and must gain one.
    write(column(1, "1 in") + column(8, "2 in",
                                     "<defaultlinewidtht>0.02 in</defaultlinewidtht>"
                                     "<defaultlinewidtht>0.03 in</defaultlinewidtht>"),
          "");
    frmEditColumns w;
    w.initialize(file_);
    w.txtDefaultLinewidthL->setText("0.01 in");
    // An emptied box is a value too: it is written to each column as an empty element and is not
    // skipped.
    w.txtDefaultLinewidthR->setText("");
    w.txtDefaultLineWidthT->setText("0.01 in");
    w.cmdLineWidth_Click();
    for (int code : {1, 8}) {
        xml::Element c = columnsOfKind(code)[0];
        EXPECT_EQ(c.childCount("defaultlinewidtht"), 1) << code;
        EXPECT_EQ(c.child(c.childCount() - 1).tag(), "defaultlinewidtht");
        EXPECT_EQ(c.findDescendant("defaultlinewidtht").content(), "0.01 in");
        EXPECT_EQ(c.findDescendant("defaultlinewidthr").content(), "");
    }
}

TEST_F(ColumnEditor, TemplateWithoutColumnsTakesThoseOfTheReference) {
    test::writeFile(file_, "<template Template=\"false\"><key/><fonttags/></template>");
    frmEditColumns w;
    // Opening alone writes the file in this case, with no Update: the columns element of
    // convert.tpl is copied in as the root's last child.
    w.initialize(file_);
    xml::Document reference;
    ASSERT_TRUE(reference.load(folders::resourcesFolder() / "convert.tpl").ok());
    const xml::Element expected = reference.root().firstChild("columns");
    const xml::Element top = root();
    xml::Element columns = top.firstChild("columns");
    ASSERT_TRUE(columns);
    EXPECT_EQ(top.child(top.childCount() - 1), columns);
    EXPECT_EQ(columns.toString(), expected.toString());
    // The available list shows a kind once, so this equality also needs the reference to hold no
    // kind twice.
    EXPECT_EQ(w.listAvailable->count(), expected.childCount("column"));
}

TEST_F(ColumnEditor, TemplateThatDoesNotReadIsNeverWrittenOver) {
    test::writeFile(file_, "<template><columns><column><columntype>1</columntype>");
    const std::string before = test::readFile(file_);
    {
        frmEditColumns w;
        w.initialize(file_);
        EXPECT_EQ(w.listAvailable->count(), 0);
        w.cmdUpdate_Click();
        w.saveFields("Depth");
        w.cmdLineWidth_Click();
    }
    EXPECT_EQ(test::readFile(file_), before);
    // A node without a file (a group of the tree) makes no file.
    frmEditColumns w;
    w.initialize(dir_ / "User Defined.tpl");
    w.cmdUpdate_Click();
    EXPECT_FALSE(fs::exists(dir_ / "User Defined.tpl"));
}

TEST_F(ColumnEditor, ConversionListsAndTheTitleFocusRule) {
    write(column(9, "1 in", "<metrictitle>Well, m</metrictitle>") + column(4, "1 in"), "");
    frmEditColumns w;
    w.initialize(file_);
    // The screen title's caption comes and goes with its box: no "Title:" beside nothing.
    const QList<QLabel*> screenCaption =
        w.findChild<QGroupBox*>("frameScreenInformation")->findChildren<QLabel*>();
    ASSERT_EQ(screenCaption.size(), 1);
    // isHidden is asked and not isVisible, because the window is not shown here and isVisible
    // would be false for every child.
    EXPECT_TRUE(w.frameWellLog->isHidden()); // Blow Counts (4) comes first
    EXPECT_FALSE(w.txtTitle[2]->isHidden());
    EXPECT_FALSE(screenCaption[0]->isHidden());
    choose(w, "Well Log");
    EXPECT_FALSE(w.frameWellLog->isHidden());
    EXPECT_TRUE(screenCaption[0]->isHidden());
    // The entry at index 3 fills in 0.3048, metres per foot, with nine decimals, and index 0
    // leaves the factor as it stands. The handler is called directly, so the result does not
    // depend on which signal the combo box emits for a change made in code.
    w.comboConversions[0]->setCurrentIndex(3);
    w.comboConversions_Click(0);
    EXPECT_EQ(w.txtConvert[0]->text(), "0.304800000");
    w.comboConversions[0]->setCurrentIndex(0);
    w.comboConversions_Click(0);
    EXPECT_EQ(w.txtConvert[0]->text(), "0.304800000");
    // Sent straight to the box, so no active window is needed. sendEvent does not take ownership,
    // which lets one event on the stack serve both boxes. The empty first title takes over the
    // metric one and selects it, ready to be typed over.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w.txtTitle[0], &in);
    EXPECT_EQ(w.txtTitle[0]->text(), "Well, m");
    EXPECT_EQ(w.txtTitle[0]->selectedText(), "Well, m");
    QApplication::sendEvent(w.txtTitle[2], &in);
    EXPECT_EQ(w.txtTitle[2]->text(), "Well Log"); // the caption, never filled from the others
}

TEST_F(ColumnEditor, CloseBoxKeepsTheFileAndUpdateAndCloseWritesIt) {
    write(column(1, "1 in"), "<displaycolumn>Depth</displaycolumn>");
    const std::string before = test::readFile(file_);
    // The step has to be registered before display(), which does not return until the window is
    // closed.
    test::whenModal("vantrel::templateeditors::frmEditColumns", [](QWidget* d) {
        auto* w = static_cast<frmEditColumns*>(d);
        w->txtWidth->setText("4 in");
        w->close();
    });
    templateeditors::columnEditor().display(file_);
    EXPECT_EQ(test::readFile(file_), before);

    test::whenModal("vantrel::templateeditors::frmEditColumns", [](QWidget* d) {
        auto* w = static_cast<frmEditColumns*>(d);
        test::screenshot(w, "column-editor");
        w->txtWidth->setText("4 in");
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    });
    templateeditors::columnEditor().display(file_);
    EXPECT_EQ(columnsOfKind(1)[0].findDescendant("width").content(), "4 in");
}

// The editor opens whole on a 1366 by 768 screen, less its title bar and a panel, the Well Log
// frame shown included: a window 839 high put Update and Update and Close below the screen's
// edge. Its lists still show every caption of a full template whole, without scrolling.
TEST_F(ColumnEditor, FitsALaptopScreenWithItsListsWhole) {
    fs::copy_file(test::sourceRoot() / "templates" / "Boring Log with Well.tpl", file_);
    frmEditColumns w;
    w.initialize(file_);
    // The Well Log frame makes the window taller, so it has to be showing before adjustSize
    // settles the height to be measured.
    choose(w, "Well Log");
    ASSERT_FALSE(w.frameWellLog->isHidden());
    w.adjustSize();
    w.show();
    test::screenshot(&w, "column-editor-well-log");
    EXPECT_LE(w.height(), 700) << w.width() << "x" << w.height();
    EXPECT_LE(w.width(), 1300) << w.width() << "x" << w.height();
    // Pins the full list first: with few rows, the height check below would hold without proving
    // anything.
    ASSERT_EQ(w.listAvailable->count(), 20);
    for (QListWidget* list : {w.listAvailable, w.listDisplayed}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // The viewport excludes the list's border and scroll bars, so it is the room the texts
        // really have. The height check multiplies the first row's height by the count, which
        // takes the rows as equally high.
        EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
        EXPECT_GE(list->viewport()->height(), list->count() * list->sizeHintForRow(0));
    }
    w.close();
}

} // namespace
} // namespace vantrel

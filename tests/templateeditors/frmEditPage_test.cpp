// The page setup window on template documents: what reading shows, what OK writes back (compared
// with the expected XML), what survives, the font and logo buttons, the modal run, and the menu
// entry that loads and saves the file.
#include "EditorTestEnv.h"
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "dialogs/FrameFileDialog.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/ModalSteps.h"
#include "support/TestSupport.h"
#include "templateeditors/FontChooser.h"
#include "templateeditors/TemplateSaving.h"
#include "templateeditors/frmEditPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using templateeditors::frmEditPage;

// A small template: the three pages with their areas, the section defaults, the page items and
// a key with notes and abbreviations. `pages`, `defaults`, `items` and `key` replace those parts.
struct TemplateText {
    // Defaults that a test swaps part by part; text() joins them into one template. The key comes
    // first with one notes and one abbreviations block, then the first page, then the remaining
    // pages, whose element has no paper sizes of its own.
    std::string pages =
        R"(<key papersizedesign="letter" papersizeoutput="letter" title="Key" figure="K-1"><sections>)"
        R"(<top/><headers/><log/></sections>)"
        R"(<textbox type="notes" title="NOTES"><item BoxedText="" BoxSizeText="" Label="1" Description="First"/></textbox>)"
        R"(<textbox type="abbreviations" title="ABBR"><item BoxedText="" BoxSizeText="" Label="LL" Description="Liquid limit"/></textbox>)"
        R"(</key>)"
        R"(<firstpage papersizedesign="letter" papersizeoutput="letter"><sections><top/><headers/><log/></sections></firstpage>)"
        R"(<remainingpages><sections><top/><headers/><log/></sections></remainingpages>)";
    std::string defaults =
        R"(<sectiondefaults><top x1="0.5 in" y1="0.5 in" x2="8 in" y2="1.4 in" width="0.01 in" fontsize="8 pt"/>)"
        R"(<headers x1="0.5 in" y1="1.4 in" x2="8 in" y2="2.9 in" width="0.01 in" fontsize="7 pt"/>)"
        R"(<log x1="0.5 in" y1="2.9 in" x2="8 in" y2="10.45 in" width="0.01 in" fontsize="7 pt" columntop="0.6 in" columnlength="6.7 in" range1="30" range2="35"/>)"
        R"(</sectiondefaults>)";
    std::string items =
        R"(<pagedefaults><footer enabled="1" x1="8.2 in" y1="10.45 in" rotate="90" font="Arial, 6, Regular"/>)"
        R"(<figure enabled="1" x1="8 in" y1="10.65 in" font="Arial, 9, Bold" alignment="right" label="Figure"/>)"
        R"(<sheet enabled="1" x1="4.25 in" y1="10.65 in" font="Arial, 8, Regular" alignment="center" label="Sheet"/>)"
        R"(<logo enabled="0" x1="1 in" y1="10.7 in" width="1 in" filename=""/></pagedefaults>)";
    std::string more; // further children of the root

    // Pages come first, then page items, section defaults and `more`. The root says
    // Template="false" in exactly this spelling, which the test of a built-in template searches
    // for and replaces.
    std::string text() const {
        return R"(<template Template="false" Version="3">)" + pages + items + defaults + more +
               "</template>";
    }
};

// Works on templates in memory: doc_ holds the parsed text, a window reads from its root and
// writes back into the same tree. Elements the editor leaves alone survive because they are not
// rebuilt.
class PageSetup : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::useEditorProgramFolder(); }
    // The font chooser, backup hook and open dialog are global functions that tests replace with
    // lambdas over their own locals, so they must be cleared before those locals could be called
    // from another test.
    void TearDown() override {
        templateeditors::fontChooser() = nullptr;
        templateeditors::templateBackup() = nullptr;
        dialogs::frameOpenDialog() = nullptr;
        modVantrel::templateEditing = false;
    }

    // Reads the template into a fresh window; `edit` then works on it before the write-back.
    xml::Element roundTrip(const std::string& text,
                           const std::function<void(frmEditPage&)>& edit = {}) {
        EXPECT_TRUE(doc_.loadString(text).ok()) << text;
        frmEditPage w;
        w.readTemplate(doc_.root());
        // Runs between reading and writing, so expectations inside `edit` see what the window
        // shows, and changes made there are what the write-back picks up.
        if (edit)
            edit(w);
        w.writeTemplate(doc_.root());
        return doc_.root();
    }
    // Follows first children by name, one step per slash: "firstpage/sections/log" takes three. A
    // path that leads nowhere gives "(missing)", which no serialized element equals, so a
    // comparison fails with readable text.
    static std::string at(const xml::Element& root, const std::string& path) {
        xml::Element e = root;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            e = e.firstChild(
                path.substr(from, slash == std::string::npos ? path.npos : slash - from));
            if (slash == std::string::npos)
                break;
            from = slash + 1;
        }
        return e ? e.toString() : std::string("(missing)");
    }

    xml::Document doc_;
};

// Element texts as the XML layer writes them, for comparing with what was written.
std::string xmlOf(const std::string& text) {
    // Parsing the expected text and writing it out again removes differences of layout and quoting
    // between a literal and the serializer. The attributes are listed in the order they should be
    // written: stored ones keep their place and new ones follow.
    xml::Document d;
    EXPECT_TRUE(d.loadString(text).ok()) << text;
    return d.root().toString();
}

TEST_F(PageSetup, OpensOnPageOptionsAndSwitchesTabs) {
    frmEditPage w;
    ASSERT_TRUE(doc_.load(test::sourceRoot() / "templates" / "Boring Log.tpl").ok());
    w.readTemplate(doc_.root());
    w.resize(1010, w.sizeHint().height());
    // isVisible is true just for children of a shown window, so the tab checks need the window on
    // screen first.
    w.show();
    EXPECT_EQ(w.windowTitle(), "Page Setup");
    EXPECT_TRUE(w.framePageOptions->isVisible());
    EXPECT_TRUE(w.gridLayout->isVisible());
    EXPECT_FALSE(w.frameKeyOptions->isVisible());
    test::screenshot(&w, "page-setup-page-options");
    w.TabStrip1->setCurrentIndex(1);
    EXPECT_FALSE(w.framePageOptions->isVisible());
    EXPECT_FALSE(w.gridLayout->isVisible());
    EXPECT_TRUE(w.frameKeyOptions->isVisible());
    test::screenshot(&w, "page-setup-key-options");
    w.TabStrip1->setCurrentIndex(0);
    EXPECT_TRUE(w.framePageOptions->isVisible());
    EXPECT_TRUE(w.gridLayout->isVisible());
    EXPECT_FALSE(w.frameKeyOptions->isVisible());
    // The section defaults' rows are never shown; the page rows are.
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(w.gridLayout->isRowHidden(row)) << row;
    for (int row = 4; row <= 12; ++row)
        EXPECT_FALSE(w.gridLayout->isRowHidden(row)) << row;
    for (QComboBox* list : {w.cmbFooterJustify, w.cmbFigureJustify, w.cmbSheetJustify}) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, QStringList({"left", "center", "right"}))
            << list->objectName().toStdString();
    }
    // Narrowed until the grid would have no width: no error, the grid simply has none.
    w.resize(10, w.height());
    QTest::qWait(1);
}

// The window opens whole on a 1366 by 768 screen, less its title bar and a panel: at 790 high
// its only OK button lay below the screen's edge. The grid still shows every page row.
TEST_F(PageSetup, FitsALaptopScreen) {
    frmEditPage w;
    ASSERT_TRUE(doc_.load(test::sourceRoot() / "templates" / "Boring Log.tpl").ok());
    w.readTemplate(doc_.root());
    w.adjustSize();
    // adjustSize may settle on less than 1010, the width used when opening the window in the test
    // above, so the height is judged at no narrower a width than that.
    w.resize(std::max(w.width(), 1010), w.height());
    w.show();
    QTest::qWait(1);
    test::screenshot(&w, "page-setup-fits");
    EXPECT_LE(w.height(), 700) << w.width() << "x" << w.height();
    EXPECT_LE(w.width(), 1300) << w.width() << "x" << w.height();
    // A child's geometry is relative to its own parent. mapTo turns the button's corner into
    // window coordinates, without which contains() would compare positions from different origins.
    const QRect ok(w.cmdOK->mapTo(&w, QPoint()), w.cmdOK->size());
    EXPECT_TRUE(w.rect().contains(ok));
    const int lastRow = w.gridLayout->rows() - 1;
    const QRect last = w.gridLayout->cellRect(lastRow, 1);
    // A cell that is not displayed has an empty rectangle, and its bottom edge would pass the
    // comparison below without meaning anything.
    ASSERT_FALSE(last.isEmpty());
    EXPECT_LE(last.bottom(), w.gridLayout->height()) << "the grid hides its last page row";
    const std::vector<QWidget*> lowest = {w.lblFooterFontInfo, w.cmbPickFile, w.txtPageOther};
    for (QWidget* box : lowest)
        EXPECT_TRUE(w.rect().contains(QRect(box->mapTo(&w, QPoint()), box->size())))
            << box->objectName().toStdString();
}

TEST_F(PageSetup, PageAreasShowTheirDefaultsAndAreWrittenExplicitly) {
    TemplateText t;
    t.pages =
        R"(<key><sections><top/><headers/><log/></sections></key>)"
        R"(<firstpage papersizedesign="LETTERR" papersizeoutput=""><sections>)"
        R"(<top enabled="false" y1="0.25 in"/><headers enabled="1"/><log x1="0.7 in" x2="0"/></sections></firstpage>)"
        R"(<remainingpages><sections><top x2="0.0" x1="1 in"/><headers x1="0 in" x2="0"/><log x2="0 in" fontsize="6 pt"/></sections></remainingpages>)";
    frmEditPage shown;
    ASSERT_TRUE(doc_.loadString(t.text()).ok());
    shown.readTemplate(doc_.root());
    const ui::Grid& g = *shown.gridLayout;
    // A paper name shows as stored; an empty one shows "letter".
    EXPECT_EQ(g.cellText(7, 2), "LETTERR");
    EXPECT_EQ(g.cellText(7, 3), "letter");
    // The firstpage top without its own x1 shows the section default's.
    EXPECT_EQ(g.cellText(7, 5), "0.5 in");
    EXPECT_EQ(g.cellText(7, 4), "0");
    EXPECT_EQ(g.cellText(8, 4), "0"); // "1" is not the Boolean true
    EXPECT_EQ(g.cellText(9, 4), "1");
    EXPECT_EQ(g.cellText(9, 7), "8 in");  // x2 0 beside a left edge: the default's right edge
    EXPECT_EQ(g.cellText(10, 7), "8 in"); // a stored 0.0 likewise
    EXPECT_EQ(g.cellText(11, 7), "0");    // x1 and x2 both 0: the default's placement, kept
    EXPECT_EQ(g.cellText(12, 7), "0 in"); // only a bare 0 is replaced
    EXPECT_EQ(g.cellText(12, 11), "");    // no column top of its own: empty
    EXPECT_EQ(g.cellText(3, 11), "0.6 in");
    EXPECT_EQ(shown.txtPage1->text(), "30");
    EXPECT_EQ(shown.txtPageOther->text(), "35");

    const xml::Element root = roundTrip(t.text(), [](frmEditPage& w) {
        // Row 8 is the headers row of the first page, and paper sizes are taken from a page's
        // first row, here row 7, so this "a4" does not reach the file. Row 4 is the key's first
        // row, so "A4R" does.
        w.gridLayout->setCellText(8, 2, "a4"); // a paper size outside a page's first row
        w.gridLayout->setCellText(4, 3, "A4R");
    });
    // Paper names are written in lower case, so "LETTERR" becomes "letterr". The headers'
    // enabled="1" turns into "false", as the grid showed it. The log gets its default right edge
    // of 8 in, while its missing column top and length are written as empty texts.
    EXPECT_EQ(
        at(root, "firstpage"),
        xmlOf(
            R"(<firstpage papersizedesign="letterr" papersizeoutput="letter"><sections>)"
            R"(<top enabled="false" y1="0.25 in" x1="0.5 in" x2="8 in" y2="1.4 in" width="0.01 in" fontsize="8 pt"/>)"
            R"(<headers enabled="false" x1="0.5 in" y1="1.4 in" x2="8 in" y2="2.9 in" width="0.01 in" fontsize="7 pt"/>)"
            R"(<log x1="0.7 in" x2="8 in" enabled="true" y1="2.9 in" y2="10.45 in" width="0.01 in" fontsize="7 pt" columntop="" columnlength=""/>)"
            R"(</sections></firstpage>)"));
    // The key had no attributes, so the two paper sizes come first in its tag, right behind "<key
    // ", at position 5.
    EXPECT_EQ(at(root, "key").find("papersizedesign=\"letter\" papersizeoutput=\"a4r\""),
              std::string("<key ").size());
    EXPECT_EQ(
        at(root, "remainingpages/sections/headers"),
        xmlOf(
            R"(<headers x1="0 in" x2="0" enabled="true" y1="1.4 in" y2="2.9 in" width="0.01 in" fontsize="7 pt"/>)"));
    // The stored "0.0" is replaced in place: x2 stays first among the attributes with the new
    // value 8 in, and the missing ones are appended.
    EXPECT_EQ(
        at(root, "remainingpages/sections/top"),
        xmlOf(
            R"(<top x2="8 in" x1="1 in" enabled="true" y1="0.5 in" y2="1.4 in" width="0.01 in" fontsize="8 pt"/>)"));
    // The section defaults go back as they were shown, with what they lacked made explicit.
    EXPECT_EQ(
        at(root, "sectiondefaults/log"),
        xmlOf(
            R"(<log x1="0.5 in" y1="2.9 in" x2="8 in" y2="10.45 in" width="0.01 in" fontsize="7 pt" columntop="0.6 in" columnlength="6.7 in" range1="30" range2="35" enabled="true"/>)"));
}

TEST_F(PageSetup, ATemplateWithoutSectionDefaultsShowsWhatThePrintDriverUses) {
    TemplateText t;
    t.defaults.clear();
    t.pages = R"(<firstpage><sections><log/></sections></firstpage>)";
    const xml::Element root = roundTrip(t.text(), [](frmEditPage& w) {
        // With no section defaults, row 3 shows built-in fallbacks: enabled, four coordinates of
        // 0, a line of 0.005 in, 7 pt, and a column top and length of 1 in and 6 in. The expected
        // list starts at grid column 4, hence the offset in the index.
        const std::vector<std::string> expected = {"1",        "0",    "0",    "0",   "0",
                                                   "0.005 in", "7 pt", "1 in", "6 in"};
        for (int c = 4; c <= 12; ++c)
            EXPECT_EQ(w.gridLayout->cellText(3, c), expected[std::size_t(c - 4)]) << c;
        // The first page's log has no width of its own and takes the fallback through row 3, so
        // inheritance works even with no element to inherit from.
        EXPECT_EQ(w.gridLayout->cellText(9, 9), "0.005 in");
        EXPECT_EQ(w.txtPage1->text(), "30");
        EXPECT_EQ(w.txtPageOther->text(), "35");
    });
    // Nothing is created: no section defaults, no key, no later pages.
    EXPECT_EQ(at(root, "sectiondefaults"), "(missing)");
    EXPECT_EQ(at(root, "key"), "(missing)");
    EXPECT_EQ(
        at(root, "firstpage/sections/log"),
        xmlOf(
            R"(<log enabled="true" x1="0" y1="0" x2="0" y2="0" width="0.005 in" fontsize="7 pt" columntop="" columnlength=""/>)"));
}

TEST_F(PageSetup, PageItemsAreReadAndWrittenInTheirOrder) {
    TemplateText t;
    // Each item lacks or misstates something. An alignment outside the list selects nothing and is
    // written as empty, while a missing one on the sheet becomes "center". The footer's font has
    // no blanks after its commas, and its Bold is not taken up: the label reads "Arial, 8,
    // Regular", and that is saved.
    t.items =
        R"(<pagedefaults><footer enabled="1" x1="8.2 in" font="Arial,8,Bold" alignment="middle"/>)"
        R"(<figure enabled="0" x1="8 in" y1="10.65 in" font="DejaVu Sans Mono, 9, Bold" label="2.10" alignment="right"/>)"
        R"(<sheet y1="10.65 in" font="Arial, 8, Regular"/>)"
        R"(<logo enabled="true" x1="1 in"/></pagedefaults>)";
    const xml::Element root = roundTrip(t.text(), [](frmEditPage& w) {
        EXPECT_EQ(w.txtFooterRotation->text(), "90");
        EXPECT_EQ(w.cmbFooterJustify->currentIndex(), -1);
        EXPECT_EQ(w.lblFooterFontInfo->text(), "Arial, 8, Regular");
        EXPECT_EQ(w.lblFigureFontInfo->text(), "DejaVu Sans Mono, 9, Bold");
        // The label has to stay text on the way in and out; read as a number, "2.10" would come
        // back as 2.1.
        EXPECT_EQ(w.txtFigureLabel->text(), "2.10");
        EXPECT_FALSE(w.checkFigureNumber->isChecked());
        EXPECT_EQ(w.cmbSheetJustify->currentText(), "center");
        EXPECT_FALSE(w.checkLogo->isChecked()); // "true" is no whole number: the box stays clear
        EXPECT_EQ(w.txtLogoFilename->text(), "");
        w.txtSheetLabel->setText("Page");
    });
    // Gaps are filled when writing: a missing y1 becomes "0 in", a missing rotate 90 for the
    // footer but 1 for figure and sheet, and the sheet without an enabled attribute is switched
    // on. The logo's "true" goes back as "0", since its box was clear.
    EXPECT_EQ(
        at(root, "pagedefaults"),
        xmlOf(
            R"(<pagedefaults><footer enabled="1" x1="8.2 in" font="Arial, 8, Regular" alignment="" y1="0 in" rotate="90"/>)"
            R"(<figure enabled="0" x1="8 in" y1="10.65 in" font="DejaVu Sans Mono, 9, Bold" label="2.10" alignment="right" rotate="1"/>)"
            R"(<sheet y1="10.65 in" font="Arial, 8, Regular" enabled="1" x1="0 in" rotate="1" label="Page" alignment="center"/>)"
            R"(<logo enabled="0" x1="1 in" y1="0 in" width="1 in" filename=""/></pagedefaults>)"));
}

TEST_F(PageSetup, KeyBlocksAreRebuiltFromTheirGrids) {
    TemplateText t;
    std::string many;
    // 25 items, more than the other notes block's three, so both notes blocks can be compared
    // against one grid that has to grow to hold the longer one.
    for (int i = 1; i <= 25; ++i)
        many += "<item BoxedText=\"\" BoxSizeText=\"\" Label=\"x\" Description=\"note " +
                std::to_string(i) + "\"/>";
    t.pages =
        R"(<key title="Key to Log" figure="0123" spacebetween="0.2 in">)"
        R"(<symbollegend type="other"><item symbol="Water"/></symbollegend>)"
        R"(<textbox type="Notes" title=" NOTES "><item BoxedText="A" BoxSizeText="AA" Label="1" Description="2.50"/>)"
        R"(<item Label="2" Description="second"/><item Label="3" Description="third"/></textbox>)"
        R"(<textbox type="abbreviations" title="ABBR" width="7 in"><item Label="true" Description="yes"/><item Label="PI" Description="Plasticity"/></textbox>)"
        R"(<textbox type="other" title="X"><item Label="k"/></textbox>)"
        R"(<textbox type="notes" title="MORE">)" +
        many + R"(</textbox></key>)";
    const xml::Element root = roundTrip(t.text(), [](frmEditPage& w) {
        EXPECT_EQ(w.txtKeyFigure->text(), "0123");
        // Two blocks are of the notes kind, one spelled "Notes", and the box shows the title of
        // the later one. On writing, both receive the same title and rows.
        EXPECT_EQ(w.txtKeyNotes->text(), "MORE");
        // Every item of the longer block has a row, though the layout has fewer.
        EXPECT_EQ(w.gridKeyNotes->cellText(25, 1), "note 25");
        EXPECT_EQ(w.gridKeyLab->cellText(1, 1), "true");
        // Emptying the descriptions and refilling rows 1 and 3 leaves a gap at row 2. Rows without
        // a description are dropped, and the rest keep their row number as label, so the result is
        // labelled 1 and 3, not 1 and 2.
        for (int r = 1; r <= 25; ++r)
            w.gridKeyNotes->setCellText(r, 1, "");
        w.gridKeyNotes->setCellText(1, 1, "2.50");
        w.gridKeyNotes->setCellText(3, 1, "third");
        // In this grid column 1 is the abbreviation and column 2 its meaning. A row without an
        // abbreviation is dropped, which removes PI and also ignores the meaning typed into row 3.
        w.gridKeyLab->setCellText(2, 1, "");
        w.gridKeyLab->setCellText(3, 2, "meaning without an abbreviation");
        w.txtKeyNotes->setText("GENERAL NOTES");
    });
    // The boxed texts are not shown in the grid and come from the old item at the same position:
    // row 1 of the first block keeps "A" and "AA", and item 3, which had none, gets empty ones.
    const std::string notes =
        R"(<item BoxedText="A" BoxSizeText="AA" Label="1" Description="2.50"/>)"
        R"(<item BoxedText="" BoxSizeText="" Label="3" Description="third"/>)";
    // Each block keeps the boxed texts of its own items.
    const std::string moreNotes =
        R"(<item BoxedText="" BoxSizeText="" Label="1" Description="2.50"/>)"
        R"(<item BoxedText="" BoxSizeText="" Label="3" Description="third"/>)";
    EXPECT_EQ(
        at(root, "key"),
        xmlOf(
            R"(<key title="Key to Log" figure="0123" spacebetween="0.2 in" papersizedesign="letter" papersizeoutput="letter">)"
            R"(<symbollegend type="other"><item symbol="Water"/></symbollegend>)"
            R"(<textbox type="Notes" title="GENERAL NOTES">)" +
            notes +
            R"(</textbox><textbox type="abbreviations" title="ABBR" width="7 in"><item BoxedText="" BoxSizeText="" Label="true" Description="yes"/></textbox>)"
            R"(<textbox type="other" title="X"><item Label="k"/></textbox>)"
            R"(<textbox type="notes" title="GENERAL NOTES">)" +
            moreNotes + R"(</textbox></key>)"));
}

// The print takes the key's title and figure number from the key title item; a default changed
// here goes into it (a hand-edited one included), and one left alone leaves the item as it is.
TEST_F(PageSetup, AChangedKeyDefaultGoesIntoTheKeyTitleItem) {
    TemplateText t;
    // Two items are of type KeyTitle, one matching the defaults and one edited by hand. The third
    // has the same texts but another type, so it shows that items are picked by type and not by
    // content.
    t.pages = R"(<key title="Key to Log" figure="1">)"
              R"(<Text LabelType="KeyTitle" Label="Key to Log" Number="1"/>)"
              R"(<Text LabelType="KeyTitle" Label="By hand" Number="A-7"/>)"
              R"(<Text LabelType="Other" Label="Key to Log" Number="1"/></key>)";
    struct Case {
        const char* title;
        const char* figure;
        // Title and figure are handled apart: changing the title to "Key to Test Pits" rewrites
        // Label in both key title items but leaves the numbers "1" and "A-7", and changing the
        // figure to "K-2" does the reverse.
        std::vector<std::pair<std::string, std::string>> items; // Label, Number
    } cases[] = {
        {"Key to Log", "1", {{"Key to Log", "1"}, {"By hand", "A-7"}, {"Key to Log", "1"}}},
        {"Key to Test Pits",
         "1",
         {{"Key to Test Pits", "1"}, {"Key to Test Pits", "A-7"}, {"Key to Log", "1"}}},
        {"Key to Log", "K-2", {{"Key to Log", "K-2"}, {"By hand", "K-2"}, {"Key to Log", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.figure);
        const xml::Element root = roundTrip(t.text(), [&](frmEditPage& w) {
            w.txtKeyTitle->setText(c.title);
            w.txtKeyFigure->setText(c.figure);
        });
        const xml::Element key = root.firstChild("key");
        EXPECT_EQ(key.attribute("title"), c.title);
        EXPECT_EQ(key.attribute("figure"), c.figure);
        ASSERT_EQ(key.childCount("Text"), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(key.child("Text", i).attribute("Label"), c.items[i].first) << i;
            EXPECT_EQ(key.child("Text", i).attribute("Number"), c.items[i].second) << i;
        }
    }
}

TEST_F(PageSetup, ABlockTheKeyLacksCannotBeTypedInto) {
    TemplateText t;
    t.pages = R"(<key><textbox type="abbreviations" title="A"/></key>)";
    EXPECT_TRUE(doc_.loadString(t.text()).ok());
    frmEditPage w;
    // The write-back fills blocks the key already has, so text typed for an absent notes block
    // would have no element to go to. Its grid and title are disabled, while the abbreviations
    // block, present but without items, stays editable.
    w.readTemplate(doc_.root());
    EXPECT_FALSE(w.gridKeyNotes->isEnabled());
    EXPECT_FALSE(w.txtKeyNotes->isEnabled());
    EXPECT_TRUE(w.gridKeyLab->isEnabled());
}

TEST_F(PageSetup, EverythingTheEditorDoesNotManageSurvives) {
    const std::string text = test::readFile(test::sourceRoot() / "templates" / "Boring Log.tpl");
    // A second, separate parse of the same text. The round trip changes doc_ in place, so the
    // state before it has to be kept in another document.
    xml::Document original;
    ASSERT_TRUE(original.loadString(text).ok());
    const xml::Element root = roundTrip(text);
    // The same elements in the same order, attributes the editor does not write untouched.
    for (const char* path : {"columns", "fence", "fonttags", "sectiondefaults/top",
                             "sectiondefaults/headers", "key/symbollegend"}) {
        std::string before = at(original.root(), path), after = at(root, path);
        if (std::string_view(path).starts_with("sectiondefaults")) {
            // Only the keys the section default lacked were added.
            before = before.substr(before.find('>'));
            after = after.substr(after.find('>'));
        }
        EXPECT_EQ(after, before) << path;
    }
    EXPECT_EQ(root.childCount(), original.root().childCount());
    for (int i = 0; i < root.childCount(); ++i)
        EXPECT_EQ(root.child(i).tag(), original.root().child(i).tag());
}

TEST_F(PageSetup, FontButtonsOfferTheItemsOwnFontAndWriteWhatWasChosen) {
    std::vector<QFont> offered;
    std::function<bool(QFont&)> answer = [](QFont&) { return true; };
    // The hook calls `answer` through a reference, so each case can swap the reply without
    // installing a new hook. The font is recorded before the reply runs, because the reply may
    // alter it.
    templateeditors::fontChooser() = [&](QFont& font, QWidget*) {
        offered.push_back(font);
        return answer(font);
    };
    frmEditPage w;
    struct Case {
        QString text;
        std::function<bool(QFont&)> answer;
        QString family;
        double size;
        bool bold, italic;
        QString after;
    };
    // Each row gives the label's text, the dialog's reply, the font that must be offered and the
    // label afterwards. "Courier" lacks size and style, so Arial 8 is offered and accepted in its
    // place. The last row cancels, and the label must keep "Arial, 12, Bold".
    const Case cases[] = {
        {"Arial, 8, Regular", [](QFont&) { return true; }, "Arial", 8, false, false,
         "Arial, 8, Regular"},
        {"Liberation Serif, 10.5, Italic", [](QFont&) { return true; }, "Liberation Serif", 10.5,
         false, true, "Liberation Serif, 10.5, Italic"},
        {"Arial, 9, BoldItalic", [](QFont&) { return true; }, "Arial", 9, true, true,
         "Arial, 9, BoldItalic"},
        {"Courier", [](QFont&) { return true; }, "Arial", 8, false, false, "Arial, 8, Regular"},
        {"Arial, 12, Bold",
         [](QFont& f) {
             f.setFamily("DejaVu Sans");
             f.setBold(false);
             f.setPointSizeF(7);
             return true;
         },
         "Arial", 12, true, false, "DejaVu Sans, 7, Regular"},
        {"Arial, 12, Bold", [](QFont&) { return false; }, "Arial", 12, true, false,
         "Arial, 12, Bold"},
    };
    for (const Case& c : cases) {
        offered.clear();
        answer = c.answer;
        w.lblFooterFontInfo->setText(c.text);
        // A bystander: the footer button must neither read nor overwrite the figure's font, which
        // is set to something no case uses.
        w.lblFigureFontInfo->setText("Times, 20, Bold");
        w.cmdFooterFont->click();
        ASSERT_EQ(offered.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(offered[0].family(), c.family) << c.text.toStdString();
        EXPECT_EQ(offered[0].pointSizeF(), c.size) << c.text.toStdString();
        EXPECT_EQ(offered[0].bold(), c.bold) << c.text.toStdString();
        EXPECT_EQ(offered[0].italic(), c.italic) << c.text.toStdString();
        EXPECT_EQ(w.lblFooterFontInfo->text(), c.after) << c.text.toStdString();
        EXPECT_EQ(w.lblFigureFontInfo->text(), "Times, 20, Bold");
    }
    // The label shows itself in the chosen face.
    EXPECT_EQ(w.lblFooterFontInfo->font().family(), "DejaVu Sans");
    offered.clear();
    answer = [](QFont&) { return true; };
    w.cmdSheetFont->click();
    w.cmdFigureFont->click();
    EXPECT_EQ(offered.size(), 2u);
}

// The system's dialog offers a face the system stands in for under the stand-in's name ("Arial"
// as "Liberation Sans"). OK on it keeps the template's name on every font button; a face the
// user picks instead is taken.
TEST_F(PageSetup, KeepingTheFaceTheSystemStandsInKeepsTheTemplatesFontName) {
    if (QFontInfo(QFont("Arial")).family() == "Arial")
        GTEST_SKIP() << "this system has Arial itself";
    QString picked; // empty: OK on what the dialog shows
    templateeditors::fontChooser() = [&](QFont& font, QWidget*) {
        font.setFamily(picked.isEmpty() ? QFontInfo(font).family() : picked);
        return true;
    };
    frmEditPage w;
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // bare braces after it are then converted to the same type.
    for (auto [button, label] : {std::pair{w.cmdFigureFont, w.lblFigureFontInfo},
                                 {w.cmdSheetFont, w.lblSheetFontInfo},
                                 {w.cmdFooterFont, w.lblFooterFontInfo}}) {
        picked.clear();
        label->setText("Arial, 8, Regular");
        button->click();
        EXPECT_EQ(label->text(), "Arial, 8, Regular") << button->objectName().toStdString();
        picked = "DejaVu Serif";
        button->click();
        EXPECT_EQ(label->text(), "DejaVu Serif, 8, Regular") << button->objectName().toStdString();
    }
}

TEST_F(PageSetup, TheLogoFileComesFromTheFramesOpenDialog) {
    std::vector<dialogs::OpenFileRequest> asked;
    QString answer = "/pictures/logo.jpg";
    dialogs::frameOpenDialog() = [&](const dialogs::OpenFileRequest& r, QWidget*) {
        asked.push_back(r);
        return answer;
    };
    // The dialog has to start in this folder, and choosing a file from /pictures/ must not change
    // it. It is a global that TearDown does not reset, hence the clearing at the end.
    modVantrel::lastPath = "/work/logs/";
    frmEditPage w;
    w.txtLogoFilename->setText("old.bmp");
    w.cmbPickFile->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Open");
    EXPECT_EQ(asked[0].filter, "Image Files(*.BMP;*.JPG;*.GIF)|*.BMP;*.JPG;*.GIF|All Files|*.*");
    EXPECT_EQ(asked[0].initDir, "/work/logs/");
    EXPECT_EQ(w.txtLogoFilename->text(), "/pictures/logo.jpg");
    // An empty answer stands for a cancelled dialog and must keep the earlier choice instead of
    // emptying the box.
    answer.clear();
    w.cmbPickFile->click();
    EXPECT_EQ(w.txtLogoFilename->text(), "/pictures/logo.jpg");
    EXPECT_EQ(modVantrel::lastPath, "/work/logs/");
    modVantrel::lastPath.clear();
}

TEST_F(PageSetup, TheModalRunWritesOnOkAndNothingOtherwise) {
    const std::string text = TemplateText().text();
    {
        ASSERT_TRUE(doc_.loadString(text).ok());
        frmEditPage w;
        // Registered first because display() runs the window modally: the step acts on it from
        // inside that call, and the click on OK is what lets display() return.
        test::whenModal("vantrel::templateeditors::frmEditPage", [](QWidget* d) {
            auto* page = static_cast<frmEditPage*>(d);
            EXPECT_EQ(page->txtFigureLabel->text(), "Figure");
            page->txtFigureLabel->setText("Fig.");
            page->TabStrip1->setCurrentIndex(1);
            // The key tab is brought forward before typing. The keys go in behind the existing
            // "Key", so the title becomes "Key of Boring".
            QTest::keyClicks(page->txtKeyTitle, " of Boring");
            page->cmdOK->click();
        });
        EXPECT_TRUE(w.display(doc_.root()));
        EXPECT_EQ(doc_.root().firstChild("pagedefaults").firstChild("figure").attribute("label"),
                  "Fig.");
        EXPECT_EQ(doc_.root().firstChild("key").attribute("title"), "Key of Boring");
    }
    {
        ASSERT_TRUE(doc_.loadString(text).ok());
        const std::string before = doc_.toString();
        frmEditPage w;
        test::whenModal("vantrel::templateeditors::frmEditPage", [](QWidget* d) {
            static_cast<frmEditPage*>(d)->txtFigureLabel->setText("Fig.");
            d->close(); // the close box
        });
        // Closing the window gives false, and the figure label typed before it must not reach the
        // document: the tree is compared whole, so even an added default attribute would count as
        // a change.
        EXPECT_FALSE(w.display(doc_.root()));
        EXPECT_EQ(doc_.toString(), before);
    }
}

// Adds a real file to the fixture and runs the editor through editPageSetup, which covers loading,
// backup and saving. The inherited TearDown removes the backup hook, which refers to the fixture
// itself.
class PageSetupFile : public PageSetup {
protected:
    void SetUp() override {
        file_ = dir_.path() / "t.tpl";
        templateeditors::templateBackup() = [this](const fs::path& f) {
            // Records the file's content at the moment of the call. Comparing it with the text
            // before the edit proves that the backup is made ahead of the write.
            backups_.push_back(test::readFile(f));
        };
    }
    // The step is copied into the modal callback, so the callback does not depend on the caller's
    // temporary. editPageSetup returns after the window has closed, and the file can be inspected
    // right away.
    void runEditor(const std::function<void(frmEditPage&)>& step) {
        test::whenModal("vantrel::templateeditors::frmEditPage",
                        [step](QWidget* d) { step(*static_cast<frmEditPage*>(d)); });
        templateeditors::editPageSetup(file_);
    }
    test::ScratchDir dir_;
    fs::path file_;
    std::vector<std::string> backups_;
};

TEST_F(PageSetupFile, ATemplateThatDoesNotReadIsNeverWritten) {
    const std::string broken = "<template><key papersizedesign=\"letter\"><sections>";
    test::writeFile(file_, broken);
    // No modal step is registered, so the exception has to come before a window opens; a window
    // would wait here for input. The missing file is treated like the unreadable one and is not
    // created.
    EXPECT_THROW(templateeditors::editPageSetup(file_), std::runtime_error);
    EXPECT_EQ(test::readFile(file_), broken);
    EXPECT_THROW(templateeditors::editPageSetup(dir_.path() / "none.tpl"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir_.path() / "none.tpl"));
    EXPECT_TRUE(backups_.empty());
}

TEST_F(PageSetupFile, OkSavesAChangeAfterABackupAndLeavesAnUnchangedFileAlone) {
    TemplateText t;
    test::writeFile(file_, t.text());
    const std::string before = test::readFile(file_);
    runEditor([](frmEditPage& w) { w.cmdOK->click(); });
    // The section defaults lack "enabled": the first OK writes it, a second finds nothing new.
    const std::string once = test::readFile(file_);
    EXPECT_NE(once, before);
    ASSERT_EQ(backups_.size(), 1u);
    EXPECT_EQ(backups_[0], before);
    runEditor([](frmEditPage& w) { w.cmdOK->click(); });
    EXPECT_EQ(test::readFile(file_), once);
    // The count staying at 1 shows that the second OK skipped the backup along with the write,
    // since the document came out the same as the stored one.
    EXPECT_EQ(backups_.size(), 1u);
    runEditor([](frmEditPage& w) {
        // areaRow(1, 0) is the top row of the first page, and column 3 its output paper size.
        // Changing a page's first row is needed here, because paper sizes in its other rows are
        // not written.
        w.gridLayout->setCellText(frmEditPage::areaRow(1, 0), 3, "legal");
        w.cmdOK->click();
    });
    xml::Document saved;
    ASSERT_TRUE(saved.load(file_).ok());
    EXPECT_EQ(saved.root().firstChild("firstpage").attribute("papersizeoutput"), "legal");
}

// A template the user made read-only is not written by OK, even by root: the user is told in
// the words a save uses, naming the file, and no backup is made for a save that cannot happen.
TEST_F(PageSetupFile, AReadOnlyTemplateIsToldAndLeftAsItIs) {
    TemplateText t;
    test::writeFile(file_, t.text());
    ::chmod(file_.c_str(), 0444);
    const std::string before = test::readFile(file_);
    // Has to be in place before the editor runs, since the message about the failed save appears
    // inside that call and is answered with OK from the script.
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    runEditor([](frmEditPage& w) {
        w.txtPage1->setText("25");
        w.cmdOK->click();
    });
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text, "The template " + file_.string() +
                                      " could not be saved: " + file_.string() + " is read-only.");
    EXPECT_EQ(test::readFile(file_), before);
    EXPECT_TRUE(backups_.empty());
    ::chmod(file_.c_str(), 0644);
}

// The column editor opens built-in templates like any other; page setup follows the same rule,
// template editing switched on or not.
TEST_F(PageSetupFile, ABuiltInTemplateIsEditedLikeAUserTemplate) {
    TemplateText t;
    std::string text = t.text();
    // 16 is the length of Template="false". The search is case-sensitive, so it passes over the
    // element name "template" and finds the attribute.
    text.replace(text.find("Template=\"false\""), 16, "Template=\"true\"");
    test::writeFile(file_, text);
    // Holds no answers: the list of asked messages must stay empty, which shows that editing a
    // built-in template brings up neither a warning nor a question.
    ui::MessageScript script;
    runEditor([](frmEditPage& w) {
        w.txtPage1->setText("25");
        w.cmdOK->click();
    });
    EXPECT_TRUE(script.asked().empty());
    const std::string saved = test::readFile(file_);
    EXPECT_NE(saved.find("range1=\"25\""), std::string::npos);
    EXPECT_NE(saved.find("Template=\"true\""), std::string::npos); // still built-in
    ASSERT_EQ(backups_.size(), 1u);
    EXPECT_EQ(backups_[0], text);
}

} // namespace
} // namespace vantrel

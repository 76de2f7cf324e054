// The header text dialog from the document window: a double click on a caption shows the
// template's values, OK writes what the user changed into the template, the font button goes
// through the injected font chooser, and stock templates stay untouched.
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "document/DocumentDialogs.h"
#include "document/MainWindowLink.h"
#include "document/frmDocument.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/ModalSteps.h"
#include "support/TestSupport.h"
#include "templateeditors/FontChooser.h"
#include "templateeditors/TemplateEditorsInstall.h"
#include "templateeditors/frmCustomHeader.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using templateeditors::frmCustomHeader;

// Takes the main window's place and reports one selected template; its name has to match the stem
// of the file the fixture writes.
class OneTemplate : public MainWindowLink {
public:
    std::optional<QString> selectedTemplateName() const override { return name; }
    QString name = "Header Test";
};

// Each test writes the template file, drives the dialog from a real document window, and reads the
// file back from disk to see what OK stored.
class HeaderTextDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so the folder outlives this function and serves every test of the suite.
        static test::ScratchDir home;
        qputenv("VANTREL_HOME", QByteArray::fromStdString((home.path() / "home").string()));
        qputenv("VANTREL_DATA", QByteArray::fromStdString((home.path() / "data").string()));
        // The folders are reset after both variables are set, so that the next lookup takes the
        // scratch paths.
        folders::resetForTests();
        fs::create_directories(folders::templatesFolder());
        modErrorHandler::suppressErrors = true;
        ui::Messages::setInteractive(false);
    }
    void SetUp() override {
        // The dialogs and the font chooser are process-wide, so both are copied before anything is
        // installed over them, and TearDown puts the copies back.
        saved_ = documentDialogs();
        savedChooser_ = templateeditors::fontChooser();
        templateeditors::installDocumentDialogs();
        installMainWindowLink(&main_);
        window_ = std::make_unique<frmDocument>();
        modVantrel::currentDocument = window_.get();
        modVantrel::documentForm = window_.get();
        file_ = folders::templatesFolder() / "Header Test.tpl";
    }
    void TearDown() override {
        // The window goes first, while the link and the dialogs it was built with are still
        // installed; the link is then cleared because main_ ends with the fixture.
        window_.reset();
        installMainWindowLink(nullptr);
        documentDialogs() = saved_;
        templateeditors::fontChooser() = savedChooser_;
        modVantrel::templateEditing = false;
    }
    // Index 13 ties the header to inputlabel[13], the caption the tests click. The titlefontsize
    // is there as an attribute the dialog does not edit, to show that OK keeps it. The extra
    // attributes are inserted as they stand.
    void writeTemplate(const std::string& stock, const std::string& headerAttributes) {
        test::writeFile(file_, "<template Template=\"" + stock +
                                   "\"><sectiondefaults><headers><header "
                                   "ScreenCaptionIndex=\"13\" titlefontsize=\"7\" " +
                                   headerAttributes + "/></headers></sectiondefaults></template>");
    }
    // Loads the file afresh on each call, so the result is what is on disk and not what the dialog
    // holds. The document is a member so that it stays loaded while the caller reads the element.
    xml::Element header() {
        EXPECT_TRUE(doc_.load(file_).ok());
        return doc_.root().findDescendant("header");
    }
    // Double-clicks the caption of field 13 and lets `step` act on the dialog once it is up.
    void doubleClickCaption(std::function<void(frmCustomHeader*)> step) {
        bool done = false;
        test::whenModal("vantrel::templateeditors::frmCustomHeader", [&](QWidget* w) {
            step(static_cast<frmCustomHeader*>(w));
            done = true;
        });
        QTest::mouseDClick(w().inputlabel[13], Qt::LeftButton);
        // Waits up to 500 times 10 ms, about 5 seconds, until the step has run and no modal window
        // is left; stopping at done alone could return before the dialog had closed and written.
        for (int i = 0; i < 500 && !(done && !QApplication::activeModalWidget()); ++i)
            QTest::qWait(10);
        // A fatal assertion leaves only this helper, so the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(done);
    }
    frmDocument& w() { return *window_; }

    OneTemplate main_;
    DocumentDialogs saved_;
    templateeditors::FontChooser savedChooser_;
    std::unique_ptr<frmDocument> window_;
    fs::path file_;
    xml::Document doc_;
};

TEST_F(HeaderTextDialog, ShowsTheTemplateAndOkWritesTheChanges) {
    // The values are mixed on purpose: a bare number, one with a unit, and a justification in
    // capitals, to show that the boxes take stored text unchanged while the option ignores case.
    writeTemplate("false", R"(screenlabel="Sampling" englishlabel="Sampling" metriclabel="Muestreo"
        XCoord="1.5" YCoord="2 in" width="3" centered="RIGHT" FontName="Liberation Serif"
        FontSize="9" FontBold="false")");
    QFont offered;
    // Acts as a user who picks another font: it changes the font in place, and returning true
    // means the choice was accepted.
    templateeditors::fontChooser() = [&](QFont& font, QWidget*) {
        offered = font;
        font = QFont("DejaVu Sans", 11);
        font.setBold(true);
        font.setItalic(true);
        return true;
    };
    doubleClickCaption([&](frmCustomHeader* d) {
        EXPECT_EQ(d->windowTitle(), "Modify Header Text");
        // The default box shows the form's own caption, not the stored screenlabel, which is only
        // "Sampling".
        EXPECT_EQ(d->txtScreenDefault->text(), "Sampling Methods");
        EXPECT_EQ(d->txtPrintedE->text(), "Sampling");
        EXPECT_EQ(d->txtPrintedM->text(), "Muestreo");
        EXPECT_EQ(d->txtX->text(), "1.5");
        EXPECT_EQ(d->txtY->text(), "2 in");
        EXPECT_EQ(d->txtWidth->text(), "3");
        EXPECT_TRUE(d->optJustify[2]->isChecked());
        EXPECT_EQ(d->lblFont->text(), "Liberation Serif");
        EXPECT_EQ(d->lblFont->font().pointSizeF(), 9);
        EXPECT_FALSE(d->lblFont->font().bold());
        // Typing goes into the caption, not into the greyed default above it; a stored text
        // shows from its beginning.
        EXPECT_EQ(d->focusWidget(), d->txtScreen);
        EXPECT_EQ(d->txtPrintedM->cursorPosition(), 0);

        d->txtScreen->clear();
        d->txtPrintedE->setText("Samplers");
        d->txtPrintedM->clear();
        // Set from code, since the box is greyed for the user; none of the attributes checked
        // below may pick this text up.
        d->txtScreenDefault->setText("typed into a default box");
        d->txtX->setText("0.25");
        d->txtWidth->setText("2.5 in");
        QTest::mouseClick(d->optJustify[1], Qt::LeftButton);
        QTest::mouseClick(d->cmdFont, Qt::LeftButton);
        // The chooser has to start from the template's font, not from the dialog's default.
        EXPECT_EQ(offered.family(), "Liberation Serif");
        EXPECT_EQ(offered.pointSizeF(), 9);
        EXPECT_EQ(d->lblFont->text(), "DejaVu Sans");
        EXPECT_TRUE(d->lblFont->font().bold());
        // The chooser returned italic as well, but only face, size and bold are taken over.
        EXPECT_FALSE(d->lblFont->font().italic());
        test::screenshot(d, "header-text-dialog");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    // A cleared caption becomes one space, both on the form and in the template; the emptied
    // metric label is stored in the same way.
    EXPECT_EQ(w().inputlabel[13]->text(), " ");
    xml::Element h = header();
    EXPECT_EQ(h.attribute("screenlabel"), " ");
    EXPECT_EQ(h.attribute("englishlabel"), "Samplers");
    EXPECT_EQ(h.attribute("metriclabel"), " ");
    EXPECT_EQ(h.attribute("XCoord"), "0.25");
    EXPECT_EQ(h.attribute("YCoord"), "2 in");
    // The unit typed with the new width is dropped, "2.5 in" becoming "2.5", while the untouched
    // YCoord above keeps its "2 in".
    EXPECT_EQ(h.attribute("width"), "2.5");
    EXPECT_EQ(h.attribute("centered"), "center");
    EXPECT_EQ(h.attribute("FontName"), "DejaVu Sans");
    EXPECT_EQ(h.attribute("FontSize"), "11");
    EXPECT_EQ(h.attribute("FontBold"), "True");
    EXPECT_EQ(h.attribute("titlefontsize"), "7"); // not the dialog's: kept
}

TEST_F(HeaderTextDialog, StoredJustificationPicksTheOption) {
    // Left is chosen for an empty or absent value and for "left" in either case tried, right for
    // "Right"; the other values listed, even "false", give centre.
    const std::pair<const char*, int> cases[] = {
        {R"(centered="left")", 0},  {R"(centered="LEFT")", 0},
        {R"(centered="")", 0},      {"", 0},
        {R"(centered="Right")", 2}, {R"(centered="center")", 1},
        {R"(centered="true")", 1},  {R"(centered="false")", 1}};
    // Indexed by option number, this is the spelling OK writes back: "Right" picks option 2 and is
    // stored as "right", and "false" picks option 1 and is stored as "center".
    const char* stored[] = {"left", "center", "right"};
    for (auto [attribute, option] : cases) {
        writeTemplate("false", attribute);
        // Stays -1 when no option is checked, which matches no expected value and so fails the
        // case.
        int checked = -1;
        doubleClickCaption([&](frmCustomHeader* d) {
            for (int i = 0; i < 3; ++i)
                if (d->optJustify[i]->isChecked())
                    checked = i;
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        EXPECT_EQ(checked, option) << attribute;
        EXPECT_EQ(header().attribute("centered"), stored[option]) << attribute;
    }
}

TEST_F(HeaderTextDialog, StockTemplateIsRefusedUnlessTemplateEditingIsOn) {
    writeTemplate("true", R"(englishlabel="Sampling" width="3")");
    const std::string before = test::readFile(file_);
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        // The handler is called directly instead of through doubleClickCaption, which would wait
        // for a dialog that must not appear; the script supplies the answer to the message.
        w().inputlabel_DblClick(13);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "Please copy this template (by right clicking the "
                                      "template) in order to customize the headers.");
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(test::readFile(file_), before);

    // The same stock file is now accepted, so the refusal depends on this switch and not on the
    // template alone. TearDown turns it off again for the next test.
    modVantrel::templateEditing = true;
    doubleClickCaption([](frmCustomHeader* d) {
        d->txtPrintedE->setText("Sampler");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(header().attribute("englishlabel"), "Sampler");
}

// A template that does not read is said so at once: no dialog on blank values whose OK would
// change the caption on the screen and keep nothing in the template.
TEST_F(HeaderTextDialog, TemplateThatDoesNotReadIsSaidAndNothingChanges) {
    writeTemplate("false", R"(englishlabel="Sampling")");
    // The first 60 characters are the template, sectiondefaults and headers start tags (27, 17 and
    // 9) and the 7 that open the header tag, so the text ends inside a tag and cannot be parsed.
    test::writeFile(file_, test::readFile(file_).substr(0, 60)); // cut short
    const std::string before = test::readFile(file_);
    // Taken before the double click, so the check at the end shows that the form's caption was
    // left alone too.
    const QString caption = w().inputlabel[13]->text();
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        w().inputlabel_DblClick(13);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.last().text.find("could not be read, so its headers cannot be "
                                          "customized"),
                  std::string::npos)
            << script.last().text;
        EXPECT_NE(script.last().text.find("Header Test.tpl"), std::string::npos);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w().inputlabel[13]->text(), caption);
    EXPECT_EQ(test::readFile(file_), before);
}

TEST_F(HeaderTextDialog, ClosingWithoutOkWritesNothing) {
    writeTemplate("false", R"(englishlabel="Sampling")");
    const std::string before = test::readFile(file_);
    doubleClickCaption([](frmCustomHeader* d) {
        d->txtPrintedE->setText("Sampler");
        // Escape closes the dialog as a cancel, after an edit that OK would have stored.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(test::readFile(file_), before);
    EXPECT_EQ(w().inputlabel[13]->text(), "Sampling Methods");
}

TEST_F(HeaderTextDialog, FieldWithoutHeaderOpensOnTheDefaultsAndACancelledFontKeepsThem) {
    // The section has no headers at all, so every value the dialog shows is its own default: empty
    // text, zero positions, left, and Arial 8 without bold.
    test::writeFile(file_, "<template Template=\"false\"><sectiondefaults/></template>");
    int asked = 0;
    templateeditors::fontChooser() = [&](QFont& font, QWidget*) {
        ++asked;
        font = QFont("DejaVu Sans", 20); // what a dialog shows is not taken on cancel
        return false;
    };
    doubleClickCaption([&](frmCustomHeader* d) {
        EXPECT_EQ(d->txtPrintedE->text(), "");
        EXPECT_EQ(d->txtX->text(), "0");
        EXPECT_EQ(d->txtY->text(), "0");
        EXPECT_EQ(d->txtWidth->text(), "0");
        EXPECT_TRUE(d->optJustify[0]->isChecked());
        QTest::mouseClick(d->cmdFont, Qt::LeftButton);
        EXPECT_EQ(d->lblFont->text(), "Arial");
        EXPECT_EQ(d->lblFont->font().family(), "Arial");
        EXPECT_EQ(d->lblFont->font().pointSizeF(), 8);
        EXPECT_FALSE(d->lblFont->font().bold());
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    // Shows that the chooser really ran; without this, an unchanged font would also pass if the
    // button did nothing.
    EXPECT_EQ(asked, 1);
}

// The font dialog shows a font the system stands in for under the stand-in's name ("Arial" as
// "Liberation Sans"); OK on it without choosing another face keeps the template's name, while
// the size and bold are taken.
TEST_F(HeaderTextDialog, KeepingTheFaceTheSystemStandsInKeepsTheTemplatesFontName) {
    if (QFontInfo(QFont("Arial")).family() == "Arial")
        GTEST_SKIP() << "this system has Arial itself";
    writeTemplate("false", R"(FontName="Arial" FontSize="8" FontBold="False")");
    templateeditors::fontChooser() = [](QFont& font, QWidget*) {
        font = QFont(QFontInfo(font).family(), 10);
        font.setBold(true);
        return true;
    };
    doubleClickCaption([&](frmCustomHeader* d) {
        QTest::mouseClick(d->cmdFont, Qt::LeftButton);
        EXPECT_EQ(d->lblFont->text(), "Arial");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    // The name stays because the returned family is just what "Arial" resolves to; size and bold
    // are compared separately and do change.
    EXPECT_EQ(header().attribute("FontName"), "Arial");
    EXPECT_EQ(header().attribute("FontSize"), "10");
    EXPECT_EQ(header().attribute("FontBold"), "True");
}

TEST_F(HeaderTextDialog, SystemFontDialogIsNotShownWithoutADisplay) {
    // With no chooser injected, chooseFont falls to the system dialog; here it must return false
    // and leave the caller's font as it was. TearDown restores the saved chooser.
    templateeditors::fontChooser() = nullptr;
    QFont font("DejaVu Sans", 10);
    EXPECT_FALSE(templateeditors::chooseFont(font, nullptr));
    EXPECT_EQ(font.family(), "DejaVu Sans");
}

} // namespace
} // namespace vantrel

// The header value dialogs in a document window, as the user meets them: clicking into the
// groundwater, drill-bit, elevation and hammer fields of a log opens each field's dialog, the
// user fills it in, the log is saved and the file holds the texts the dialogs built. The pick
// list edited on the way reaches the settings file when the window closes.
//
// Run under Xvfb with QT_QPA_PLATFORM=xcb and VANTREL_SCREENSHOTS (see ModalSteps.h) to see the
// dialogs as the window system shows them.
#include "ProgramFolderEnv.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "dialogs/frmDrillBit.h"
#include "dialogs/frmEditList.h"
#include "dialogs/frmElevation.h"
#include "dialogs/frmHammer.h"
#include "dialogs/frmWater.h"
#include "document/DocumentDialogs.h"
#include "document/DocumentFile.h"
#include "document/frmDocument.h"
#include "mainwindow/Startup.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/ModalSteps.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::pressKey;
using test::screenshot;
using test::whenModal;

std::string headerValue(const fs::path& path, int field) {
    xml::Document document;
    EXPECT_TRUE(document.load(path).ok());
    xml::Element header = DocumentFile::datasetAt(document.root(), 0).firstChild("Header");
    for (int i = 0; header && i < header.childCount("Data"); ++i) {
        xml::Element data = header.child("Data", i);
        if (data.attribute("Index") == std::to_string(field))
            return data.attribute("Value");
    }
    return {};
}

// A click into the field, as the user enters it; its dialog opens once the focus has moved.
void clickInto(frmDocument* document, int field) {
    QComboBox* box = document->inputvalue[field];
    // The window system gives the frame back its activation once a dialog has closed; the
    // offscreen platform leaves that to the program.
    QWidget* frame = document->window();
    if (!frame->isActiveWindow()) {
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    if (!box->hasFocus())
        box->setFocus(Qt::MouseFocusReason);
}

// Types into a box that may already hold a text.
void retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Clicks into the field and answers its dialog with the steps, as the user does; returns once
// the dialog has gone.
void answerField(frmDocument* document, int field, const char* dialogClass,
                 std::function<void(QWidget*)> steps) {
    bool answered = false;
    whenModal(dialogClass, [&answered, steps](QWidget* w) {
        steps(w);
        answered = true;
    });
    clickInto(document, field);
    for (int i = 0; i < 500 && (!answered || QApplication::activeModalWidget()); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(answered) << dialogClass;
    EXPECT_FALSE(QApplication::activeModalWidget()) << dialogClass << " stayed open";
}

TEST(HeaderValueDialogs, EachFieldIsEditedThroughItsDialogAndSaved) {
    test::ScratchDir home;
    test::useOwnProgramFolder(home);
    modVantrel::lastPath.clear();
    const DocumentDialogs saved = documentDialogs();
    installDialogs();
    const fs::path log = home / "A.vtl";
    fs::copy_file(test::fixture("A.vtl"), log);
    auto frame = std::make_unique<frmMain>();
    frame->show();
    modVantrel::commandLine = log.string();
    frame->openFile();
    frmDocument* document = modVantrel::currentDocument;
    ASSERT_TRUE(document);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    ASSERT_EQ(document->comboInput->currentText(), "m/cm"); // the log's input units: metric

    // Groundwater: the stored "ft" text opens as free text; the user builds a formatted one.
    answerField(document, 8, "vantrel::frmWater", [](QWidget* w) {
        auto* d = static_cast<frmWater*>(w);
        EXPECT_TRUE(d->optMeasured[3]->isChecked());
        EXPECT_EQ(d->txtOther->text(), "12.5 ft ATD 3/12/2024");
        QTest::mouseClick(d->optMeasured[0], Qt::LeftButton, {}, QPoint(6, 6));
        retype(d->txtATD, "3.8");
        QTest::keyClick(d->txtATD, Qt::Key_Tab);
        QTest::keyClicks(d->txtWait, "4.1");
        QTest::keyClick(d->txtWait, Qt::Key_Tab);
        retype(d->txtTime, "24 hours");
        screenshot(d, "groundwater");
        pressKey(d, Qt::Key_Return);
    });

    // Drill bit: the inch text is free text under metric units; the user switches to the
    // formatted row and picks the type from the list.
    answerField(document, 11, "vantrel::frmDrillBit", [](QWidget* w) {
        auto* d = static_cast<frmDrillBit*>(w);
        EXPECT_TRUE(d->optData[1]->isChecked());
        QTest::mouseClick(d->optData[0], Qt::LeftButton, {}, QPoint(6, 6));
        QTest::keyClicks(d->txtBitSize, "20");
        d->cmbBitType->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d->cmbBitType, Qt::Key_Down);
        screenshot(d, "drillbit");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });

    // Surface elevation: all of the stored text is the datum; the user gives an elevation.
    answerField(document, 17, "vantrel::frmElevation", [](QWidget* w) {
        auto* d = static_cast<frmElevation*>(w);
        EXPECT_EQ(d->comboElevType->currentText(), "102.5 ft MSL");
        QTest::keyClicks(d->txtElevation, "31.2");
        retype(d->comboElevType->lineEdit(), "MSL");
        screenshot(d, "elevation");
        pressKey(d, Qt::Key_Return);
    });

    // Hammer: a new hammer type added through the list editor and chosen.
    answerField(document, 18, "vantrel::frmHammer", [](QWidget* w) {
        auto* d = static_cast<frmHammer*>(w);
        EXPECT_TRUE(d->optHammerEntry[1]->isChecked());
        QTest::mouseClick(d->optHammerEntry[0], Qt::LeftButton, {}, QPoint(6, 6));
        QTest::keyClicks(d->txtWeight, "63.5");
        QTest::keyClicks(d->txtDrop, "76");
        d->cmbHammerData->setFocus();
        for (int i = 0; i < 4; ++i) // past the three built-in types: "Add/Edit List"
            QTest::keyClick(d->cmbHammerData, Qt::Key_Down);
        whenModal("vantrel::frmEditList", [](QWidget* w) {
            auto* e = static_cast<frmEditList*>(w);
            QTest::keyClicks(e->txtItem, "wireline");
            screenshot(e, "editlist");
            pressKey(e, Qt::Key_Return);
            whenModal("vantrel::frmHammer", [](QWidget* w) {
                auto* d = static_cast<frmHammer*>(w);
                EXPECT_EQ(d->cmbHammerData->currentText(), "wireline");
                screenshot(d, "hammer");
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            });
        });
    });

    EXPECT_TRUE(document->unsavedChanges);
    ASSERT_TRUE(frame->fileSave());
    EXPECT_EQ(headerValue(log, 8), "3.8 meters ATD, 4.1 meters after 24 hours");
    EXPECT_EQ(headerValue(log, 11), "20 centimeter rock bit");
    EXPECT_EQ(headerValue(log, 17), "31.2 meters MSL");
    EXPECT_EQ(headerValue(log, 18), "63.5 kg, 76 cm drop, wireline");

    frame->close();
    EXPECT_EQ(modXML::getSettingXML("defaults", "hammertypes", "").front(),
              "rope & cathead\r\ndownhole\r\nauto trip\r\nwireline");
    frame.reset();
    modVantrel::currentDocument = nullptr;
    modVantrel::documentForm = nullptr;
    documentDialogs() = saved;
}

} // namespace
} // namespace vantrel

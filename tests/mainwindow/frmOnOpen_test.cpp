// The welcome screen, offscreen: its choice codes, Escape, the recent files, the hover styles,
// and the start-up sequence that shows it and acts on the choice.
#include "mainwindow/frmOnOpen.h"

#include "ProgramFolderEnv.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "document/frmDocument.h"
#include "mainwindow/Startup.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/ucUPDATELABEL.h"
#include "platform/ui/ProcessRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

void moveOver(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

bool isHot(const QLabel* label) {
    return label->font().bold() && label->font().underline() &&
           label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}
bool isNormal(const QLabel* label) {
    return !label->font().bold() && !label->font().underline() &&
           label->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

// Answers the PDF viewer question of the start-up: a viewer is there. Nothing is started.
struct QuietShell : ui::ProcessRunner {
    ui::ProcessResult run(const std::string&, const std::vector<std::string>&, int) override {
        ui::ProcessResult r;
        r.started = r.finished = true;
        r.exitCode = 0;
        r.output = "viewer.desktop\n";
        return r;
    }
    bool start(const std::string&, const std::vector<std::string>&) override { return true; }
};

class Welcome : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOwnProgramFolder(home);
        // The update check that the screen starts at load goes nowhere but the loopback.
        ASSERT_TRUE(modXML::saveSettingXML("server", "address", 0, "https://127.0.0.1:1"));
    }
    test::ScratchDir home;
};

TEST_F(Welcome, ChoiceCodesTakeTheirSignFromTheBox) {
    for (bool checked : {true, false}) {
        const int sign = checked ? 1 : -1;
        for (int i = 0; i < 7; ++i) {
            frmOnOpen welcome;
            welcome.show();
            EXPECT_EQ(welcome.choice, 0);
            EXPECT_FALSE(welcome.checkShow->isChecked()); // unchecked when it opens
            welcome.checkShow->setChecked(checked);
            QWidget* target =
                i < 2 ? static_cast<QWidget*>(welcome.picGraphic[i]) : welcome.lblMRU[i - 2];
            QTest::mouseClick(target, Qt::LeftButton);
            const int expected = sign * (i < 2 ? i + 1 : 10 + (i - 2));
            EXPECT_EQ(welcome.choice, expected) << "control " << i << " checked " << checked;
            // Hidden, not unloaded: the start-up sequence reads the code.
            EXPECT_FALSE(welcome.isVisible());
            EXPECT_EQ(welcome.result(), QDialog::Accepted);
        }
    }
}

TEST_F(Welcome, EscapeClosesWithoutAChoice) {
    frmOnOpen welcome;
    welcome.show();
    welcome.checkShow->setFocus(); // Escape reaches the window from its controls too
    QTest::keyClick(welcome.checkShow, Qt::Key_Escape);
    EXPECT_EQ(welcome.choice, 0);
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_EQ(welcome.result(), QDialog::Rejected);
}

TEST_F(Welcome, RecentFilesFillTheLabelsByIndex) {
    frmOnOpen welcome;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(welcome.lblMRU[i]->text().isEmpty());
    welcome.addToList("a.vtl", 0);
    welcome.addToList("d.vtl", 3);
    welcome.addToList("x.vtl", 5);
    welcome.addToList("y.vtl", -1);
    EXPECT_EQ(welcome.lblMRU[0]->text(), "a.vtl");
    EXPECT_EQ(welcome.lblMRU[3]->text(), "d.vtl");
    EXPECT_TRUE(welcome.lblMRU[4]->text().isEmpty());
    EXPECT_EQ(welcome.windowTitle(), "Welcome to Vantrel");
    EXPECT_EQ(welcome.ucUPDATELABEL1->msgNoUpdate, "Vantrel version 3.0.0 is current.");
}

TEST_F(Welcome, HoverStylesResetOnlyOverTheBackground) {
    frmOnOpen welcome;
    welcome.show();
    for (QLabel* label : welcome.lblMRU)
        EXPECT_TRUE(isNormal(label));
    moveOver(welcome.lblMRU[0]);
    EXPECT_TRUE(isHot(welcome.lblMRU[0]));
    moveOver(welcome.picGraphic[1]);
    EXPECT_EQ(welcome.picGraphic[1]->frameShape(), QFrame::Box);
    EXPECT_EQ(welcome.picGraphic[0]->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(isHot(welcome.lblMRU[0])); // stays until the mouse crosses the background
    moveOver(welcome.ucUPDATELABEL1->lblUpdate);
    EXPECT_TRUE(welcome.ucUPDATELABEL1->FontUnderline());
    EXPECT_TRUE(isHot(welcome.lblMRU[0]));

    moveOver(&welcome); // the gap between two labels is background
    EXPECT_TRUE(isNormal(welcome.lblMRU[0]));
    EXPECT_EQ(welcome.picGraphic[1]->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(welcome.ucUPDATELABEL1->FontUnderline());
    moveOver(welcome.lblMRU[1]);
    EXPECT_TRUE(isHot(welcome.lblMRU[1]));
    EXPECT_TRUE(isNormal(welcome.lblMRU[0]));
}

// The start-up without a file: the welcome screen lists the recent files by name, whichever
// separator their paths use, and the choice of one opens it. Also run under Xvfb by the
// program's tests; the screenshot goes to the build folder.
TEST_F(Welcome, StartUpShowsItAndOpensTheChosenRecentFile) {
    const fs::path log = home / "boreholes.vtl";
    fs::copy_file(fs::path(VANTREL_FIXTURES) / "A.vtl", log);
    ASSERT_TRUE(modXML::saveSettingXML("mru", "file", 0, log.string()));
    ASSERT_TRUE(modXML::saveSettingXML("mru", "file", 1, "C:\\Projects\\Site A\\boreholes.vtl"));
    QuietShell shell;
    ui::ScopedProcessRunner scopedShell{shell};
    installStartupHooks();
    modVantrel::unattended = false;

    QStringList shown;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* welcome = qobject_cast<frmOnOpen*>(QApplication::activeModalWidget());
        if (!welcome) {
            QApplication::activeModalWidget()->close();
            return;
        }
        seen = true;
        for (QLabel* label : welcome->lblMRU)
            shown << label->text();
        const fs::path shots = fs::path(VANTREL_BINARY_DIR) / "screenshots";
        fs::create_directories(shots);
        const std::string platform = QApplication::platformName().toStdString();
        welcome->grab().save(
            QString::fromStdString((shots / ("welcome-" + platform + ".png")).string()));
        // On a real display, the screen as the X server shows it.
        if (platform == "xcb" && QTest::qWaitForWindowExposed(welcome)) {
            QTest::qWait(300);
            QApplication::primaryScreen()->grabWindow(0).save(
                QString::fromStdString((shots / "welcome-xcb-screen.png").string()));
        }
        QTest::mouseClick(welcome->lblMRU[0], Qt::LeftButton);
    });
    modVantrel::Main({});
    modVantrel::unattended = true;
    ASSERT_TRUE(seen);
    EXPECT_EQ(shown, (QStringList{"boreholes.vtl", "boreholes.vtl", "", "", ""}));
    ASSERT_TRUE(modVantrel::mainWindow);
    ASSERT_TRUE(modVantrel::currentDocument);
    EXPECT_EQ(modVantrel::currentDocument->caption(), QString::fromStdString(log.string()));
    delete modVantrel::mainWindow;
    modVantrel::mainWindow = nullptr;
    modVantrel::currentDocument = nullptr;
    modVantrel::documentForm = nullptr;
    modVantrel::startupHooks() = {};
}

} // namespace
} // namespace vantrel

// The small windows of the core, headless.
#include "CoreTestEnv.h"
#include "core/CMessage.h"
#include "core/FormUtils.h"
#include "core/clsFreeze.h"
#include "core/clsSplashMessage.h"
#include "core/frmErrorReport.h"
#include "core/frmMsgBox.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace vantrel;

TEST(Freeze, StopsRedrawWhileAlive) {
    QWidget window;
    {
        // The inner scope makes the destructor do the work: no release() is called, so redraw is
        // back after the closing brace only because freeze has died there.
        clsFreeze freeze;
        freeze.setForm(&window);
        EXPECT_FALSE(window.updatesEnabled());
    }
    EXPECT_TRUE(window.updatesEnabled());
    auto* gone = new QWidget;
    clsFreeze freeze(gone);
    delete gone; // the window may go first
    // Neither this call nor the destructor at the end of the test may touch the window, whose
    // memory is already given back. The freeze has to learn of the deletion itself.
    freeze.release();
}

TEST(Splash, ShowsTheMessageCentred) {
    clsSplashMessage splash;
    splash.show("Opening file...");
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.message(), "Opening file...");
    // The screen is asked of the splash's own window, so the check holds on whichever screen it
    // appears. The 2 pixels below allow for the whole-number rounding of centres.
    QRect screen = splash.window()->screen()->geometry();
    QPoint centre = splash.window()->frameGeometry().center();
    EXPECT_NEAR(centre.x(), screen.center().x(), 2);
    EXPECT_NEAR(centre.y(), screen.center().y(), 2);
    splash.hide();
    EXPECT_FALSE(splash.isVisible());
}

TEST(CenterForm, ModesPlaceTheWindow) {
    QWidget window;
    window.resize(300, 200);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    FormUtils::CenterForm(&window, 1);
    // Mode 1 is the reference for the other two. On a screen 800 high, mode 0 puts the top 200
    // above this value and mode 2 puts it 200 below.
    const int top1 = window.y();
    EXPECT_NEAR(window.x(), screen.x() + (screen.width() - window.frameGeometry().width()) / 2, 1);
    FormUtils::CenterForm(&window, 0);
    EXPECT_NEAR(window.y(), top1 - screen.height() / 4, 1);
    FormUtils::CenterForm(&window, 2);
    EXPECT_NEAR(window.y(), top1 + screen.height() / 4, 1);
    QPoint before = window.pos();
    // An unknown mode must leave the window alone. It still stands where mode 2 put it, so a
    // silent fall back to mode 1 would show as a move.
    FormUtils::CenterForm(&window, 7);
    EXPECT_EQ(window.pos(), before);
    FormUtils::CenterForm(nullptr, 1); // nothing to place, nothing happens
}

// A dialog over a window just shown: the window manager places the owner a moment after the
// dialog was put over it, and the dialog goes along, until the user moves it.
TEST(CenterForm, ADialogOverItsOwnerFollowsTheOwnersPlacement) {
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    QDialog dialog;
    dialog.resize(200, 100);
    // Works the centre out anew at each call, since the owner moves in between. An owner at (150,
    // 120) of 600 by 400 and a dialog of 200 by 100, both without frames, give (350, 270).
    auto centred = [&] {
        const QRect o = owner.frameGeometry();
        return QPoint(o.x() + (o.width() - dialog.frameGeometry().width()) / 2,
                      o.y() + (o.height() - dialog.frameGeometry().height()) / 2);
    };
    std::vector<QPoint> placed;
    // The call further down blocks until the dialog closes, so the moves are queued first and run
    // inside its event loop, once the dialog is up.
    QTimer::singleShot(0, &dialog, [&] {
        // The manager's placement is no move the program asked for.
        owner.windowHandle()->setFramePosition(QPoint(150, 120));
        // The new place reaches the widgets as events; without handling them here the positions
        // compared next would still be the old ones.
        QCoreApplication::processEvents();
        placed.push_back(dialog.pos() - centred());
        // The user moves the dialog: a later move of the owner leaves it there.
        dialog.move(dialog.pos() + QPoint(30, 0));
        // Taken after the user's move, so the second difference is zero only if the dialog ignored
        // the owner's next move.
        const QPoint own = dialog.pos();
        owner.windowHandle()->setFramePosition(QPoint(60, 50));
        QCoreApplication::processEvents();
        placed.push_back(dialog.pos() - own);
        // Ends the modal loop; without it mainCenterForm would not return.
        dialog.accept();
    });
    EXPECT_EQ(FormUtils::mainCenterForm(&dialog, &owner), QDialog::Accepted);
    EXPECT_EQ(placed, (std::vector<QPoint>{QPoint(0, 0), QPoint(0, 0)}));
}

TEST(CustomMessages, ButtonIndexesFromOneAndFromZero) {
    {
        ui::MessageScript script;
        // Answers are used up in the order queued. MsgCstm counts buttons from one, so press(2)
        // returns 2; DisplayCustomMB counts from zero, so press(1) returns 0 and the button "d"
        // returns 3.
        script.press(2).press(1).press("d");
        EXPECT_EQ(frmMsgBox::MsgCstm("Get a reader?", "Vantrel", {"Yes", "No"}), 2);
        CMessage message;
        EXPECT_EQ(message.DisplayCustomMB("Continue?", 2, "Yes", "No", "", ""), 0);
        EXPECT_EQ(message.DisplayCustomMB("Pick", 4, "a", "b", "c", "d"), 3);
        ASSERT_EQ(script.asked().size(), 3u);
        // The count of 2 cuts off the two empty labels, so they never become buttons.
        EXPECT_EQ(script.asked()[1].buttons, (std::vector<std::string>{"Yes", "No"}));
        EXPECT_EQ(script.asked()[0].title, "Vantrel");
    }
    // Unanswered (no display): the last button; a count below 1 counts as 1.
    CMessage message;
    EXPECT_EQ(message.DisplayCustomMB("Only", 0, "One", "", "", ""), 0);
    EXPECT_EQ(message.DisplayCustomMB("Many", 9, "a", "b", "c", "d"), 3);
}

TEST(ErrorReportWindow, ShowsTheErrorAndReturnsTheAnswer) {
    general::ErrorReport report;
    report.error = {13, "Type mismatch"};
    report.source = "Vantrel.modTest.run";
    report.line = 20;
    report.files = {"/x/errxml.vtl"};
    report.problems = {"The error log could not be written: disk full"};
    // ask() makes its window itself and blocks, so this queued call looks for it among the
    // top-level widgets from within the modal loop.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<frmErrorReport*>(w);
            if (!window || !window->isVisible())
                continue;
            // The widgets are found by object name, so a renamed one gives a null pointer here and
            // ends the run instead of failing a check.
            EXPECT_TRUE(window->findChild<QLabel*>("lblError")->text().contains("line 20"));
            EXPECT_TRUE(window->findChild<QLabel*>("lblProblems")->text().contains("disk full"));
            EXPECT_TRUE(window->findChild<QLabel*>("lblFiles")->text().contains("errxml.vtl"));
            window->findChild<QPlainTextEdit*>("txtComment")->setPlainText("printing");
            window->findChild<QPushButton*>("cmdSend")->click();
        }
    });
    general::ReportAnswer answer = frmErrorReport::ask(report);
    EXPECT_TRUE(answer.send);
    EXPECT_EQ(answer.comment, "printing");
}

#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using vantrel::ui::MessageAnswer;
using vantrel::ui::MessageButtons;
using vantrel::ui::MessageIcon;
using vantrel::ui::MessageRequest;
using vantrel::ui::Messages;
using vantrel::ui::MessageScript;
using vantrel::ui::MessageScriptError;

TEST(MessageScript, AnswersInOrderAndRecordsWhatWasAsked) {
    MessageScript script;
    script.answer(MessageAnswer::No).press(2).type("B-1").cancel().press("Do nothing");

    EXPECT_EQ(Messages::show("Save changes?", MessageButtons::YesNoCancel, MessageIcon::Question,
                             "Vantrel", 1),
              MessageAnswer::No);
    EXPECT_EQ(Messages::custom("No PDF reader was found.", "PDF", {"Download", "Later", "Never"}),
              2);
    EXPECT_EQ(Messages::input("Please enter a designation for this log.", "", "Log"), "B-1");
    EXPECT_EQ(Messages::input("Anticipated/Desired Depth", "Print Blank Logs", "50"), std::nullopt);
    EXPECT_EQ(Messages::custom("Choose", "", {"Open", "Do nothing"}), 2);
    EXPECT_EQ(script.pending(), 0u);

    const auto& asked = script.asked();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].kind, MessageRequest::Kind::Standard);
    EXPECT_EQ(asked[0].title, "Vantrel");
    EXPECT_EQ(asked[0].text, "Save changes?");
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(asked[0].icon, MessageIcon::Question);
    EXPECT_EQ(asked[0].defaultButton, 1);
    EXPECT_EQ(asked[1].kind, MessageRequest::Kind::Custom);
    EXPECT_EQ(asked[1].buttons, (std::vector<std::string>{"Download", "Later", "Never"}));
    EXPECT_EQ(asked[1].defaultButton, 0);
    EXPECT_EQ(asked[2].kind, MessageRequest::Kind::Input);
    EXPECT_EQ(asked[2].defaultText, "Log");
    // A box without a title of its own shows the application's title.
    EXPECT_EQ(asked[2].title, QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(script.last().text, "Choose");
}

// A script that runs dry, or answers with something the box does not offer, fails the call at
// once: no test ever waits on a window.
TEST(MessageScript, FailsLoudlyInsteadOfBlocking) {
    {
        MessageScript script;
        EXPECT_THROW(Messages::show("Overwrite existing template?", MessageButtons::YesNo),
                     MessageScriptError);
        ASSERT_EQ(script.asked().size(), 1u); // the question is still on record
        EXPECT_EQ(script.last().text, "Overwrite existing template?");
    }
    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    EXPECT_THROW(Messages::show("Continue?", MessageButtons::YesNo), MessageScriptError);
    script.press(3);
    EXPECT_THROW(Messages::custom("Pick", "", {"A", "B"}), MessageScriptError);
    script.press("C");
    EXPECT_THROW(Messages::custom("Pick", "", {"A", "B"}), MessageScriptError);
    script.type("text");
    EXPECT_THROW(Messages::show("Done"), MessageScriptError);
    script.answer(MessageAnswer::Ok);
    EXPECT_THROW(Messages::input("Name?", ""), MessageScriptError);
    script.press(0);
    EXPECT_THROW(Messages::show("Done"), MessageScriptError);
}

TEST(MessageScript, StandardBoxesTakePositionsAndCaptionsToo) {
    MessageScript script;
    script.press(3).press("Retry").cancel();
    EXPECT_EQ(Messages::show("?", MessageButtons::AbortRetryIgnore), MessageAnswer::Ignore);
    EXPECT_EQ(Messages::show("?", MessageButtons::RetryCancel), MessageAnswer::Retry);
    EXPECT_EQ(Messages::show("?", MessageButtons::OkCancel), MessageAnswer::Cancel);
}

TEST(MessageScript, NestedScriptsAnswerNewestFirst) {
    MessageScript outer;
    outer.press(1);
    {
        MessageScript inner;
        inner.press(2);
        EXPECT_EQ(Messages::custom("inner", "", {"A", "B"}), 2);
        EXPECT_EQ(outer.asked().size(), 0u);
    }
    EXPECT_EQ(Messages::custom("outer", "", {"A", "B"}), 1);
    EXPECT_EQ(outer.last().text, "outer");
}

TEST(MessageScript, CustomBoxWithoutCaptionsHasAnOkButton) {
    MessageScript script;
    script.press("OK");
    EXPECT_EQ(Messages::custom("Note", "", {}), 1);
    EXPECT_EQ(script.last().buttons, (std::vector<std::string>{"OK"}));
}

// Offscreen and with no script, nothing is shown and the cautious answer comes back.
TEST(Messages, WithoutScriptOrDisplayTheClosingAnswerIsGiven) {
    ASSERT_FALSE(Messages::isInteractive()); // tests run offscreen
    struct Case {
        MessageButtons buttons;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, MessageAnswer::No},
        {MessageButtons::YesNoCancel, MessageAnswer::Cancel},
        {MessageButtons::RetryCancel, MessageAnswer::Cancel},
        {MessageButtons::AbortRetryIgnore, MessageAnswer::Abort},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Messages::show("Delete the log?", c.buttons, MessageIcon::Warning, "", 0),
                  c.answer);
    EXPECT_EQ(Messages::custom("Open the download page?", "", {"Open", "Later", "Do nothing"}), 3);
    EXPECT_EQ(Messages::input("Name?", "", "Log"), std::nullopt);
}

namespace {

// Shows the real boxes offscreen for the life of the object and answers each one from a timer,
// as a user would: by clicking a button, or by Escape, or by typing.
class RealBoxes {
public:
    RealBoxes() { Messages::setAlwaysShow(true); }
    ~RealBoxes() { Messages::setAlwaysShow(false); }

    // Runs `act` on the modal window once it is up.
    static void whenShown(std::function<void(QWidget*)> act) {
        QTimer::singleShot(0, [act]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                whenShown(act);
                return;
            }
            act(modal);
        });
    }
    static void clickButton(const QString& caption) {
        whenShown([caption](QWidget* modal) {
            for (auto* button : modal->findChildren<QAbstractButton*>())
                if (button->text().remove('&') == caption) {
                    button->click();
                    return;
                }
            ADD_FAILURE() << "no button " << caption.toStdString();
            static_cast<QDialog*>(modal)->reject();
        });
    }
};

} // namespace

TEST(Messages, RealBoxesReportTheButtonClicked) {
    RealBoxes boxes;
    RealBoxes::clickButton("Later");
    EXPECT_EQ(Messages::custom("Open the download page?", "PDF", {"Open", "Later", "Never"}), 2);

    RealBoxes::clickButton("No");
    EXPECT_EQ(Messages::show("Overwrite?", MessageButtons::YesNoCancel), MessageAnswer::No);

    // Escape gives the closing answer.
    RealBoxes::whenShown([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(Messages::show("Save changes?", MessageButtons::YesNoCancel), MessageAnswer::Cancel);
    RealBoxes::whenShown([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(Messages::custom("Choose", "", {"A", "B", "C"}), 3);

    RealBoxes::whenShown([](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "Log");
        edit->setText("B-7");
        static_cast<QDialog*>(modal)->accept();
    });
    EXPECT_EQ(Messages::input("Please enter a designation for this log.", "", "Log"), "B-7");
    RealBoxes::whenShown([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(Messages::input("Name?", ""), std::nullopt);
}

// A box asked while a splash window is up (a warning while a log prints) opens with the splash
// out of the way, since the splash stays on top of everything and would hide the box's buttons;
// the splash is back once the box closes.
TEST(Messages, RealBoxesAreNotHiddenUnderASplashWindow) {
    RealBoxes boxes;
    QFrame splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.show();
    const std::vector<std::pair<const char*, std::function<void()>>> asks{
        {"standard", [] { Messages::show("There were undefined sampler types."); }},
        {"custom",
         [] {
             Messages::custom("Choose", "", {"A", "B"});
         }},
        {"input", [] { Messages::input("Name?", ""); }},
    };
    for (const auto& [kind, ask] : asks) {
        bool splashVisibleWithBox = true;
        RealBoxes::whenShown([&](QWidget* modal) {
            splashVisibleWithBox = splash.isVisible();
            static_cast<QDialog*>(modal)->reject();
        });
        ask();
        EXPECT_FALSE(splashVisibleWithBox) << kind;
        EXPECT_TRUE(splash.isVisible()) << kind;
    }
}

// A question asked from an event handler, as a window's click handler does, still fails the
// test at once when the script has no answer for it.
TEST(MessageScript, FailureComesOutOfEventHandlers) {
    QPushButton button("Delete");
    QObject::connect(&button, &QPushButton::clicked,
                     [] { Messages::show("Delete the log?", MessageButtons::YesNo); });
    button.show();
    MessageScript script;
    EXPECT_THROW(QTest::mouseClick(&button, Qt::LeftButton), MessageScriptError);
    EXPECT_EQ(script.last().text, "Delete the log?");
}

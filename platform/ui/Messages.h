#pragma once
// The message service: every message box, custom-button box and input box of the system is
// asked through here, so that tests can answer them.
//
// Scripts: a test creates a MessageScript, pushes the answers in the order the questions will
// come, runs the code, and reads back what was asked. While a script is active no window is
// shown; a question the script has no answer for (or an answer of the wrong sort) throws
// MessageScriptError, so a test fails at once instead of waiting on a window.
//
// Without a script and without an interactive display (QT_QPA_PLATFORM=offscreen or minimal, no
// QApplication, or setInteractive(false)), nothing is shown either: every call returns the
// answer that closing the box would give, which is the cautious one: Cancel when offered, else
// No, else Abort, else OK; the last button of a custom box; a cancelled input box. Each such
// answer is logged with qWarning, naming the title and the text.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QWidget;

namespace vantrel::ui {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
enum class MessageIcon { None, Information, Question, Warning, Critical };

// One question as it was asked.
struct MessageRequest {
    enum class Kind { Standard, Custom, Input };
    Kind kind = Kind::Standard;
    std::string title; // as shown: an empty title shows the application's title
    std::string text;
    std::vector<std::string> buttons; // captions in order ("OK", "Cancel", ... for a standard box)
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0;   // 0-based position among buttons
    std::string defaultText; // input boxes
};

class MessageScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Messages {
public:
    // The standard box. defaultButton is the 0-based position of the button that Enter presses.
    static MessageAnswer show(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::None, const std::string& title = {},
                              int defaultButton = 0, QWidget* parent = nullptr);
    // A box with the caller's button captions (at least one: none gives "OK"); returns the
    // 1-based index of the button pressed, the last button when the box is closed otherwise.
    static int custom(const std::string& text, const std::string& title,
                      const std::vector<std::string>& captions, int defaultButton = 1,
                      MessageIcon icon = MessageIcon::Question, QWidget* parent = nullptr);
    // The input box: the text entered, or nothing when cancelled.
    static std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText = {},
                                            QWidget* parent = nullptr);

    // The captions of a standard box's buttons, in order.
    static std::vector<std::string> captions(MessageButtons buttons);
    static std::string caption(MessageAnswer answer);

    // Forces the unattended behaviour on (false) or lets the display decide again (true).
    static void setInteractive(bool interactive);
    static bool isInteractive();
    // Shows the real windows even on an offscreen display, for tests that drive them; off again
    // with false.
    static void setAlwaysShow(bool always);
    // The title of boxes that have none of their own: the program's name as the user knows it
    // (start-up sets it), else the application's name.
    static void setApplicationTitle(const std::string& title);
};

// Scripted answers for tests. Scripts nest: the newest one answers until it goes.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    // A standard box answered with this button (it must be one the box offers).
    MessageScript& answer(MessageAnswer answer);
    // A box answered by the button at this 1-based position (standard or custom).
    MessageScript& press(int oneBasedButton);
    // A box answered by the button with this caption (standard or custom).
    MessageScript& press(const std::string& caption);
    // An input box answered with this text.
    MessageScript& type(const std::string& text);
    // An input box cancelled, or a standard box answered Cancel.
    MessageScript& cancel();

    const std::vector<MessageRequest>& asked() const { return asked_; }
    const MessageRequest& last() const; // throws MessageScriptError when nothing was asked
    std::size_t pending() const { return answers_.size() - next_; }

private:
    friend class Messages;
    struct Answer {
        enum class Sort { Button, Position, Caption, Text, Cancel };
        Sort sort = Sort::Button;
        MessageAnswer button = MessageAnswer::Ok;
        int position = 0;
        std::string text;
    };
    MessageScript& push(Answer::Sort sort, MessageAnswer button, int position, std::string text);
    // Takes the next answer for a request; throws when there is none.
    const Answer& take(const MessageRequest& request);

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<MessageRequest> asked_;
    MessageScript* previous_ = nullptr;
};

} // namespace vantrel::ui

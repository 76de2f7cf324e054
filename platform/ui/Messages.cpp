/*
 * Asks the user through Qt message and input boxes, or finds the answer without one. show(),
 * custom() and input() each fill a MessageRequest first, so that a script and the log see the
 * title and text a box would show. They then choose in the same order: an active MessageScript
 * answers; failing that, a run that is not interactive logs the message and takes the answer that
 * closing the box would give; otherwise a modal box opens. The active script, the interactive
 * switches and the application title are shared by all calls and have no lock.
 */
#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <vector>

namespace vantrel::ui {

namespace {

// The newest script alive; older ones hang behind it through previous_. Null means that no script
// answers.
MessageScript* activeScript = nullptr;
// Empty leaves the choice to isInteractive()'s other checks. setInteractive() stores only false
// here, or clears it.
std::optional<bool> interactiveOverride;
bool alwaysShow = false;

// The order within each list counts: it gives the captions, the meaning of a default button's
// index and the positions a script may press. The lists are static, so the returned reference
// stays valid after the call.
const std::vector<MessageAnswer>& answersOf(MessageButtons buttons) {
    using A = MessageAnswer;
    static const std::vector<A> ok{A::Ok}, okCancel{A::Ok, A::Cancel}, yesNo{A::Yes, A::No},
        yesNoCancel{A::Yes, A::No, A::Cancel}, retryCancel{A::Retry, A::Cancel},
        abortRetryIgnore{A::Abort, A::Retry, A::Ignore};
    switch (buttons) {
    case MessageButtons::Ok:
        return ok;
    case MessageButtons::OkCancel:
        return okCancel;
    case MessageButtons::YesNo:
        return yesNo;
    case MessageButtons::YesNoCancel:
        return yesNoCancel;
    case MessageButtons::RetryCancel:
        return retryCancel;
    case MessageButtons::AbortRetryIgnore:
        return abortRetryIgnore;
    }
    return ok;
}

// The answer that closing the box gives, and the one given when no one can be asked.
MessageAnswer closingAnswer(MessageButtons buttons) {
    // Yes/No offers no Cancel, so No is found; Abort/Retry/Ignore gives Abort; a lone OK matches
    // none of the three and falls to the first button.
    const auto& offered = answersOf(buttons);
    for (MessageAnswer a : {MessageAnswer::Cancel, MessageAnswer::No, MessageAnswer::Abort})
        if (std::find(offered.begin(), offered.end(), a) != offered.end())
            return a;
    return offered.front();
}

std::string applicationTitle;

// The first title that is not empty wins: the caller's, then the one from setApplicationTitle(),
// then Qt's application name, then a fixed word.
std::string titleOrApplication(const std::string& title) {
    if (!title.empty())
        return title;
    if (!applicationTitle.empty())
        return applicationTitle;
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? std::string("Vantrel") : name.toStdString();
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Each answer has a standard button of its own, which lets show() turn the pressed button back
// into an answer by comparing.
QMessageBox::StandardButton qtButton(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Retry:
        return QMessageBox::Retry;
    case MessageAnswer::Abort:
        return QMessageBox::Abort;
    case MessageAnswer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// A scripted run that cannot go on: said on the log as well, since the exception may come out
// of an event handler far from the test.
[[noreturn]] void scriptFailure(const std::string& what) {
    qCritical("message script: %s", what.c_str());
    throw MessageScriptError(what);
}

void logUnattended(const MessageRequest& request, const std::string& answer) {
    qWarning("message not shown (no interactive display): \"%s\": \"%s\" -> %s",
             request.title.c_str(), request.text.c_str(), answer.c_str());
}

// Names a request in script errors, for example: message box "Save": "Keep changes?" [Yes, No].
std::string describe(const MessageRequest& request) {
    std::string buttons;
    for (const std::string& b : request.buttons)
        buttons += (buttons.empty() ? "" : ", ") + b;
    const char* kind = request.kind == MessageRequest::Kind::Input    ? "input box"
                       : request.kind == MessageRequest::Kind::Custom ? "custom box"
                                                                      : "message box";
    return std::string(kind) + " \"" + request.title + "\": \"" + request.text + "\" [" + buttons +
           "]";
}

// The 0-based button of a scripted answer for a box with these captions.
int buttonOf(const MessageRequest& request, int position, const std::string& caption) {
    // A caption, if there is one, decides and the position is ignored; press(int) leaves the
    // caption empty. Where two buttons share a caption, the first is taken.
    if (!caption.empty()) {
        auto it = std::find(request.buttons.begin(), request.buttons.end(), caption);
        if (it == request.buttons.end())
            scriptFailure("scripted button \"" + caption + "\" is not on the " + describe(request));
        return static_cast<int>(it - request.buttons.begin());
    }
    // Scripts count buttons from 1: on a Yes/No box 2 gives index 1, while 0 and 3 fail the
    // script.
    if (position < 1 || position > static_cast<int>(request.buttons.size()))
        scriptFailure("scripted button " + std::to_string(position) + " is not on the " +
                      describe(request));
    return position - 1;
}

// A splash window stays on top of every other window, so a box asked while one is up (a warning
// in the middle of printing) would open underneath it with its buttons out of reach. The splash
// windows step aside while the box is open and come back when it closes.
class SplashesAside {
public:
    SplashesAside() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowType() == Qt::SplashScreen) {
                // Only windows hidden here are remembered, so a splash that was already hidden
                // does not appear when the box closes.
                window->hide();
                hidden_.emplace_back(window);
            }
    }
    ~SplashesAside() {
        // The box runs an event loop, in which a splash window may be deleted; its QPointer is
        // then null and is skipped.
        for (const QPointer<QWidget>& window : hidden_)
            if (window)
                window->show();
    }
    SplashesAside(const SplashesAside&) = delete;
    SplashesAside& operator=(const SplashesAside&) = delete;

private:
    std::vector<QPointer<QWidget>> hidden_;
};

} // namespace

// --- Messages -------------------------------------------------------------------------------

std::vector<std::string> Messages::captions(MessageButtons buttons) {
    std::vector<std::string> out;
    for (MessageAnswer a : answersOf(buttons))
        out.push_back(caption(a));
    return out;
}

std::string Messages::caption(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return "OK";
    case MessageAnswer::Cancel:
        return "Cancel";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    case MessageAnswer::Retry:
        return "Retry";
    case MessageAnswer::Abort:
        return "Abort";
    case MessageAnswer::Ignore:
        return "Ignore";
    }
    return "OK";
}

void Messages::setInteractive(bool interactive) {
    // True does not force boxes to open. It lifts the override, and isInteractive() decides again
    // from the platform.
    if (interactive)
        interactiveOverride.reset();
    else
        interactiveOverride = false;
}

void Messages::setAlwaysShow(bool always) {
    alwaysShow = always;
}

void Messages::setApplicationTitle(const std::string& title) {
    applicationTitle = title;
}

// The checks run in order of precedence: setInteractive(false) beats setAlwaysShow(true), which in
// turn beats the look at the application and its platform.
bool Messages::isInteractive() {
    if (interactiveOverride)
        return *interactiveOverride;
    if (alwaysShow)
        return true;
    // Without an application object, or with one that is not a QApplication, no widget can be
    // shown.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // These two Qt platforms draw to no screen, so a modal box there would wait for a click that
    // cannot come.
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

// Returns one of the answers that `buttons` offers, whichever way it is found; a scripted answer
// that is not offered throws instead.
MessageAnswer Messages::show(const std::string& text, MessageButtons buttons, MessageIcon icon,
                             const std::string& title, int defaultButton, QWidget* parent) {
    const auto& offered = answersOf(buttons);
    MessageRequest request;
    request.kind = MessageRequest::Kind::Standard;
    request.title = titleOrApplication(title);
    request.text = text;
    request.buttons = captions(buttons);
    request.icon = icon;
    // The default counts from 0 here, unlike in custom(). Values out of range are pulled in: on a
    // Yes/No box 5 becomes 1, the No button, and -1 becomes 0.
    request.defaultButton = std::clamp(defaultButton, 0, static_cast<int>(offered.size()) - 1);

    if (activeScript) {
        const MessageScript::Answer& a = activeScript->take(request);
        using Sort = MessageScript::Answer::Sort;
        switch (a.sort) {
        case Sort::Button:
        // A scripted cancel stands for the Cancel button, so it fails on a box without one, such
        // as Yes/No, even though closing that box would give No.
        case Sort::Cancel: {
            const MessageAnswer wanted = a.sort == Sort::Cancel ? MessageAnswer::Cancel : a.button;
            if (std::find(offered.begin(), offered.end(), wanted) == offered.end())
                scriptFailure("scripted answer \"" + caption(wanted) + "\" is not on the " +
                              describe(request));
            return wanted;
        }
        case Sort::Position:
        case Sort::Caption:
            // request.buttons was made from the same list as `offered`, so an index into one fits
            // the other.
            return offered[buttonOf(request, a.position, a.text)];
        case Sort::Text:
            scriptFailure("scripted input text for the " + describe(request));
        }
    }
    if (!isInteractive()) {
        const MessageAnswer answer = closingAnswer(buttons);
        logUnattended(request, caption(answer));
        return answer;
    }

    QMessageBox box(qtIcon(icon), QString::fromStdString(request.title),
                    QString::fromStdString(text), QMessageBox::NoButton, parent);
    for (MessageAnswer a : offered)
        box.addButton(qtButton(a));
    box.setDefaultButton(qtButton(offered[request.defaultButton]));
    // Escape and the window's close button then give the same answer as an unattended run.
    box.setEscapeButton(qtButton(closingAnswer(buttons)));
    {
        // The inner scope brings the splash windows back as soon as the box closes, before the
        // answer is worked out.
        SplashesAside aside;
        box.exec();
    }
    const auto pressed = box.standardButton(box.clickedButton());
    for (MessageAnswer a : offered)
        if (qtButton(a) == pressed)
            return a;
    return closingAnswer(buttons);
}

// Takes and returns button numbers that count from 1. The last button is the one that closing the
// box, or an unattended run, stands for, so callers should put the harmless choice there.
int Messages::custom(const std::string& text, const std::string& title,
                     const std::vector<std::string>& captions, int defaultButton, MessageIcon icon,
                     QWidget* parent) {
    MessageRequest request;
    request.kind = MessageRequest::Kind::Custom;
    request.title = titleOrApplication(title);
    request.text = text;
    // An empty list becomes a single OK, so there is at least one button; the clamp below and the
    // calls to back() rely on that.
    request.buttons = captions.empty() ? std::vector<std::string>{"OK"} : captions;
    request.icon = icon;
    const int count = static_cast<int>(request.buttons.size());
    // Turned from a count from 1 into an index from 0: with three buttons 2 becomes 1, 0 becomes 0
    // and 9 becomes 2.
    request.defaultButton = std::clamp(defaultButton, 1, count) - 1;

    if (activeScript) {
        const MessageScript::Answer& a = activeScript->take(request);
        using Sort = MessageScript::Answer::Sort;
        if (a.sort == Sort::Position || a.sort == Sort::Caption)
            return buttonOf(request, a.position, a.text) + 1;
        // A custom box has captions but no MessageAnswer values, so only press() can answer it;
        // answer(), type() and cancel() end here.
        scriptFailure("scripted answer of the wrong sort for the " + describe(request));
    }
    if (!isInteractive()) {
        logUnattended(request, request.buttons.back());
        return count;
    }

    QMessageBox box(qtIcon(icon), QString::fromStdString(request.title),
                    QString::fromStdString(text), QMessageBox::NoButton, parent);
    std::vector<QPushButton*> buttons;
    // All the buttons get the same role, so the clicked one is recognised by its pointer, not by
    // its role.
    for (const std::string& c : request.buttons)
        buttons.push_back(box.addButton(QString::fromStdString(c), QMessageBox::AcceptRole));
    box.setDefaultButton(buttons[request.defaultButton]);
    box.setEscapeButton(buttons.back());
    {
        SplashesAside aside;
        box.exec();
    }
    for (int i = 0; i < count; ++i)
        if (box.clickedButton() == buttons[i])
            return i + 1;
    return count;
}

// An empty optional means the user cancelled; accepting an empty field gives an empty string, and
// callers can tell the two apart.
std::optional<std::string> Messages::input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText, QWidget* parent) {
    MessageRequest request;
    request.kind = MessageRequest::Kind::Input;
    request.title = titleOrApplication(title);
    request.text = prompt;
    request.buttons = {"OK", "Cancel"};
    request.defaultText = defaultText;

    if (activeScript) {
        const MessageScript::Answer& a = activeScript->take(request);
        using Sort = MessageScript::Answer::Sort;
        if (a.sort == Sort::Text)
            return a.text;
        if (a.sort == Sort::Cancel)
            return std::nullopt;
        // Buttons pressed by answer() or press() do not fit an input box: a script must use type()
        // for a text or cancel().
        scriptFailure("scripted button for the " + describe(request));
    }
    if (!isInteractive()) {
        logUnattended(request, "cancelled");
        return std::nullopt;
    }

    // Declared before the dialog and so destroyed after it: the splash windows return only once
    // the dialog is gone.
    SplashesAside aside;
    QInputDialog dialog(parent);
    const QString caption = QString::fromStdString(request.title);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    // Wide enough for its title, which the window frame (in a larger font, beside its buttons)
    // would otherwise cut short.
    const int width = std::max(300, 2 * dialog.fontMetrics().horizontalAdvance(caption) + 120);
    // A title 200 pixels wide asks for 2 * 200 + 120 = 520; one of 50 asks for 220 and gets the
    // floor of 300. The dialog's own size hint wins where it is wider.
    dialog.resize(std::max(width, dialog.sizeHint().width()), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

// --- MessageScript --------------------------------------------------------------------------

MessageScript::MessageScript() : previous_(activeScript) {
    // previous_ already holds the script that was active until now, so a nested script covers the
    // outer one and hands back to it when it ends.
    activeScript = this;
}

MessageScript::~MessageScript() {
    // Scripts normally end newest first; one that ends out of turn is taken out of the chain.
    if (activeScript == this) {
        activeScript = previous_;
        return;
    }
    for (MessageScript* s = activeScript; s; s = s->previous_)
        if (s->previous_ == this) {
            // With C in front of B in front of A, ending B makes C point to A, so C does not hand
            // back to a script that no longer exists.
            s->previous_ = previous_;
            return;
        }
}

// Queues one answer and returns the script, so that calls can be chained. The fields that a sort
// does not use get filler values, and readers must look at the sort first.
MessageScript& MessageScript::push(Answer::Sort sort, MessageAnswer button, int position,
                                   std::string text) {
    answers_.push_back(Answer{sort, button, position, std::move(text)});
    return *this;
}

MessageScript& MessageScript::answer(MessageAnswer answer) {
    return push(Answer::Sort::Button, answer, 0, {});
}

MessageScript& MessageScript::press(int oneBasedButton) {
    return push(Answer::Sort::Position, MessageAnswer::Ok, oneBasedButton, {});
}

MessageScript& MessageScript::press(const std::string& caption) {
    // An empty caption would make buttonOf() fall back to position 0, which fails the script.
    return push(Answer::Sort::Caption, MessageAnswer::Ok, 0, caption);
}

MessageScript& MessageScript::type(const std::string& text) {
    return push(Answer::Sort::Text, MessageAnswer::Ok, 0, text);
}

MessageScript& MessageScript::cancel() {
    // input() takes this as cancelled, show() as its Cancel button, and custom() refuses it.
    return push(Answer::Sort::Cancel, MessageAnswer::Cancel, 0, {});
}

const MessageRequest& MessageScript::last() const {
    if (asked_.empty())
        scriptFailure("no message was asked");
    return asked_.back();
}

const MessageScript::Answer& MessageScript::take(const MessageRequest& request) {
    // The request is recorded before the check, so last() can show even the message that found no
    // answer.
    asked_.push_back(request);
    if (next_ >= answers_.size())
        scriptFailure("the message script has no answer left for the " + describe(request));
    // Each answer serves once, in the order in which it was queued.
    return answers_[next_++];
}

} // namespace vantrel::ui

/*
 * Turns Qt texts into UTF-8 strings for the message service and reduces its answer to nothing, a
 * bool or a number.
 */
#include "document/DocumentMessages.h"

#include "core/modVantrel.h"
#include "platform/ui/Messages.h"

namespace vantrel::documentMessages {

void tellUser(const QString& text, QWidget* parent) {
    ui::Messages::show(text.toStdString(), ui::MessageButtons::Ok, ui::MessageIcon::None,
                       modVantrel::appTitle, 0, parent);
}

bool askYesNo(const QString& text, QWidget* parent) {
    // Any answer other than Yes counts as false, so a caller can't tell No from another outcome.
    return ui::Messages::show(text.toStdString(), ui::MessageButtons::YesNo,
                              ui::MessageIcon::Question, modVantrel::appTitle, 0,
                              parent) == ui::MessageAnswer::Yes;
}

int askYesNoCancel(const QString& text, const QString& title, QWidget* parent) {
    switch (ui::Messages::show(text.toStdString(), ui::MessageButtons::YesNoCancel,
                               ui::MessageIcon::Question, title.toStdString(), 0, parent)) {
    case ui::MessageAnswer::Yes:
        return 0;
    case ui::MessageAnswer::No:
        return 1;
    // Cancel and any answer besides Yes and No come out as 2.
    default:
        return 2;
    }
}

} // namespace vantrel::documentMessages

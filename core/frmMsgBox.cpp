/*
 * Passes the prompt and captions on to ui::Messages::custom with a question icon and returns its
 * result unchanged.
 */
#include "core/frmMsgBox.h"

#include "platform/ui/Messages.h"

namespace vantrel::frmMsgBox {

int MsgCstm(const std::string& prompt, const std::string& title,
            const std::vector<std::string>& captions, QWidget* parent) {
    return ui::Messages::custom(prompt, title, captions, 1, ui::MessageIcon::Question, parent);
}

} // namespace vantrel::frmMsgBox

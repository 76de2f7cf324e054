#include "core/frmMsgBox.h"

#include "core/Messages.h"

namespace vantrel::frmMsgBox {

int MsgCstm(const std::string& prompt, const std::string& title,
            const std::vector<std::string>& captions, QWidget* parent) {
    return messages::custom(title, prompt, captions, parent) + 1;
}

} // namespace vantrel::frmMsgBox

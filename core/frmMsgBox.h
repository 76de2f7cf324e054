#pragma once
// A message box whose button captions the caller gives.
#include <string>
#include <vector>

class QWidget;

namespace vantrel::frmMsgBox {

// Shows the prompt with one button per caption (at least one) and returns the 1-based index of
// the button pressed (the last button when the window is closed otherwise).
int MsgCstm(const std::string& prompt, const std::string& title,
            const std::vector<std::string>& captions, QWidget* parent = nullptr);

} // namespace vantrel::frmMsgBox

#include "document/DocumentMessages.h"

#include "core/frmMsgBox.h"
#include "core/modVantrel.h"

namespace vantrel::documentMessages {

void tellUser(const QString& text, QWidget* parent) {
    frmMsgBox::MsgCstm(text.toStdString(), modVantrel::appTitle, {"OK"}, parent);
}

} // namespace vantrel::documentMessages

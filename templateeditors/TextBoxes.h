#pragma once
// Text boxes an editor fills from a template.
#include <QLineEdit>
#include <QString>

namespace vantrel::templateeditors {

// Puts a stored value into a box with its beginning in view: a text longer than the box (a key
// description) would otherwise show only its end, the cursor standing after the last letter.
inline void showText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace vantrel::templateeditors

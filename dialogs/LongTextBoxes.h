#pragma once
// A line edit holds 32,767 characters unless told otherwise, and cuts a longer text it is given.
// A header value can be longer, and a value dialog opened on it must give it back whole.
#include <QLineEdit>
#include <QWidget>

#include <limits>

namespace vantrel {

// Every text box of the window, those of its editable combo boxes too, holds any length.
inline void liftTextLimits(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        box->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace vantrel

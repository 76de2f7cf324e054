#pragma once

// The one crossing between the system's texts (UTF-8 std::string) and Qt's strings, for the
// windows' own code: short names, since a window's fill and read-back call them on every control.

#include <QLineEdit>
#include <QString>

#include <string>

namespace vantrel::ui {

inline QString q(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string s(const QString& text) {
    return text.toStdString();
}

inline std::string s(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace vantrel::ui

#pragma once
// The font dialog the template editors' font buttons open. The program installs the system's
// font dialog at start-up; tests install a scripted answer. Without either, and without an
// interactive display, every request counts as cancelled, so no test waits on a window.
#include <QFont>

#include <functional>

class QWidget;

namespace vantrel::templateeditors {

// Offers `font` to the user; true with the chosen font in `font`, false (font unchanged) when
// cancelled.
using FontChooser = std::function<bool(QFont& font, QWidget* parent)>;

// The chooser in use. Never empty: resetting it to nullptr puts the system's dialog back.
FontChooser& fontChooser();
// Every font button asks through this: a face kept as offered keeps the name it was offered
// under, though the system draws it with another face and the dialog shows that one.
bool chooseFont(QFont& font, QWidget* parent);

} // namespace vantrel::templateeditors

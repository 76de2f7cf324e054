#include "templateeditors/FontChooser.h"

#include "platform/ui/Messages.h"

#include <QFontDialog>

namespace vantrel::templateeditors {

namespace {

bool systemFontDialog(QFont& font, QWidget* parent) {
    if (!ui::Messages::isInteractive())
        return false;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

} // namespace

FontChooser& fontChooser() {
    static FontChooser chooser = systemFontDialog;
    return chooser;
}

bool chooseFont(QFont& font, QWidget* parent) {
    FontChooser& chooser = fontChooser();
    if (!chooser)
        chooser = systemFontDialog;
    return chooser(font, parent);
}

} // namespace vantrel::templateeditors

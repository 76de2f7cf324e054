#include "templateeditors/FontChooser.h"

#include "platform/ui/Messages.h"

#include <QFontDialog>
#include <QFontInfo>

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
    const QFont offered = font;
    if (!chooser(font, parent))
        return false;
    // A dialog offers a face the system stands in for (Arial drawn as Liberation Sans) under
    // the stand-in's name; kept as it was, the template keeps the name it had.
    if (font.family() != offered.family() && font.family() == QFontInfo(offered).family())
        font.setFamily(offered.family());
    return true;
}

} // namespace vantrel::templateeditors

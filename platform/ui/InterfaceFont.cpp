/*
 * Takes the application's current font, prefers Liberation Sans where the font database lists it,
 * and sets the result at 8 points.
 */
#include "platform/ui/InterfaceFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace vantrel::ui {

QFont interfaceFont() {
    QFont face = QApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        face.setFamily(QStringLiteral("Liberation Sans"));
    face.setPointSize(8);
    return face;
}

void useInterfaceFont() {
    QApplication::setFont(interfaceFont());
}

} // namespace vantrel::ui

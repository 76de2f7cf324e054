#pragma once
// The face every window of the program is drawn in. The windows' design sizes, in twips, were made
// for an 8 point face of Arial's widths; Liberation Sans has those widths, and the set-up installs
// it. Without it the platform's sans-serif face stands in at the same size.
#include <QFont>

namespace vantrel::ui {

QFont interfaceFont();
// Makes it the application's font (the program and the tests of its windows call it once).
void useInterfaceFont();

} // namespace vantrel::ui

// Stand-in until the page defaults are built: footer, figure number, sheet label and logo are
// not drawn yet.
#include "printing/pageitems/PageItems.h"

namespace vantrel::modPrintLogs {

void printlogs_printfooter(clsPrinterObject&, PrintJob&, const xml::Element&, float, float) {}
void printlogs_printfigure(clsPrinterObject&, PrintJob&, const xml::Element&, const xml::Element&,
                           int, float, float) {}
void printlogs_printsheet(clsPrinterObject&, PrintJob&, const xml::Element&, int, float, float) {}
void printlogs_printlogo(clsPrinterObject&, PrintJob&, const xml::Element&, float, float) {}

} // namespace vantrel::modPrintLogs

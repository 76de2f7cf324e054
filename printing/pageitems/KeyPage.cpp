// Stand-in until the key block is built: the key page shows its sections and column titles.
#include "printing/pageitems/PageItems.h"

namespace vantrel::modPrintLogs {

void printKeyPage(clsPrinterObject&, PrintJob&) {}

} // namespace vantrel::modPrintLogs

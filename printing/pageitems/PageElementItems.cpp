// Stand-in until the page items and legend blocks are built.
#include "printing/pageitems/PageItems.h"

namespace vantrel::modPrintLogs {

void printPageItems(clsPrinterObject&, PrintJob&) {}

} // namespace vantrel::modPrintLogs

// Stand-in until the header fields are built: sections are drawn with their frames and items,
// without their fields.
#include "printing/HeaderFields.h"

namespace vantrel::modPrintLogs {

void printHeaderFields(clsPrinterObject&, PrintJob&, const xml::Element&, float, float, float,
                       float) {}

} // namespace vantrel::modPrintLogs

// Stand-in until the renderer is built: the column's frame and head are drawn by the column
// frames; its contents are not drawn yet.
#include "printing/columns/ColumnRenderers.h"

namespace vantrel::modPrintLogs {

void printWellLog(clsPrinterObject&, PrintJob&, const xml::Element&, std::vector<clsColumn>&, int,
                  float) {}

} // namespace vantrel::modPrintLogs

#pragma once
// The renderers of a log sheet's contents, run by the driver on every log sheet of a real log
// (not a blank form), in this order, after the column heads and frames. Each reads the sheet's
// depth range and column positions from the job (sheetTopDepth, columnTopY, columns).
#include "platform/xml/XmlDocument.h"

#include <vector>

namespace vantrel {
class clsPrinterObject;
struct PrintJob;
struct clsColumn;
} // namespace vantrel

namespace vantrel::modPrintLogs {

// The soil layers: boundaries, descriptions, consistency, material type, graphic log (and first
// the images placed beside the log). `mode` "Normal".
void printDescriptions(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                       std::vector<clsColumn>& columns, int sheet, float logOffset);
// The samples, blow counts, laboratory values, remarks and groundwater marks.
void printSamples(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                  std::vector<clsColumn>& columns, int sheet, float logOffset, int option = 0);
// The well-completion column.
void printWellLog(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                  std::vector<clsColumn>& columns, int sheet, float logOffset);

} // namespace vantrel::modPrintLogs

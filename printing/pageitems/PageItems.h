#pragma once
// What a sheet shows besides its sections and columns: the template's page defaults (footer,
// figure number, sheet label, logo), the page element's own items and legend blocks, and the
// key page's key block.
#include "platform/xml/XmlDocument.h"

namespace vantrel {
class clsPrinterObject;
struct PrintJob;
} // namespace vantrel

namespace vantrel::modPrintLogs {

// The page defaults, each drawn when its element is enabled, at its scaled position.
void printlogs_printfooter(clsPrinterObject& printer, PrintJob& job, const xml::Element& footer,
                           float horizontalScale, float verticalScale);
void printlogs_printfigure(clsPrinterObject& printer, PrintJob& job, const xml::Element& figure,
                           const xml::Element& dataset, int sheet, float horizontalScale,
                           float verticalScale);
void printlogs_printsheet(clsPrinterObject& printer, PrintJob& job, const xml::Element& sheetItem,
                          int sheet, float horizontalScale, float verticalScale);
void printlogs_printlogo(clsPrinterObject& printer, PrintJob& job, const xml::Element& logo,
                         float horizontalScale, float verticalScale);

// The items of the sheet's page element (boxes, lines, texts) and its legend blocks.
void printPageItems(clsPrinterObject& printer, PrintJob& job);

// The key page's key block: the printed columns with their descriptions, and the symbols.
void printKeyPage(clsPrinterObject& printer, PrintJob& job);

} // namespace vantrel::modPrintLogs

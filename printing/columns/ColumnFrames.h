#pragma once
// The head and frame of one printed column on one sheet: its title in the band above the column,
// and its side, top and bottom lines, ticks, grid lines and scale numbers.
#include <optional>
#include <string>

namespace vantrel {
class clsPrinterObject;
struct PrintJob;
struct clsColumn;
} // namespace vantrel

namespace vantrel::modPrintLogs {

// The column's title between sectionTop and columnTop on every sheet, and on log sheets (sheet
// 1 and up) its frame and scale over the sheet's depths: depths for every column, elevations
// from the log's surface elevation for the elevation columns. Sets the job's columnTopY.
void printusingtemplate_column_new(clsPrinterObject& printer, PrintJob& job,
                                   const clsColumn& column, float columnTop, float sectionTop,
                                   float columnLength, int sheet);

// The frame and scale of a column from `top` over `length`: the value fromValue at the top and
// toValue at the foot, a tick at every whole value, a long tick and (with drawLabels) a number
// at every multiple of 5. Nothing at all unless the column draws its left or right line.
void base_drawcolumn_new(clsPrinterObject& printer, PrintJob& job, const clsColumn& column,
                         float top, float length, double fromValue, double toValue,
                         bool drawLabels);

// The scale value at the top of an elevation column: the surface elevation (header field 17 of
// the log, its first non-zero number) in output units less the sheet's top depth, rounded; no
// value when the log has no surface elevation.
std::optional<double> elevationAtTop(const PrintJob& job, float sheetTopDepth);

} // namespace vantrel::modPrintLogs

#pragma once
// The renderers of a log sheet's contents, run by the driver on every log sheet of a real log
// (not a blank form), in this order, after the column heads and frames. Each reads the sheet's
// depth range and column positions from the job (sheetTopDepth, columnTopY, columns).
#include "platform/xml/XmlDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel {
class clsPrinterObject;
struct PrintJob;
struct PrintUnits;
struct WellRows;
struct clsColumn;
} // namespace vantrel

namespace vantrel::modPrintLogs {

// The pictures that begin on the sheet, each in its column at its depth (drawn before the layers,
// whose texts stand over them).
void printusingtemplate_images(clsPrinterObject& printer, PrintJob& job,
                               const xml::Element& dataset, std::vector<clsColumn>& columns,
                               int sheet);
// The soil layers: boundaries, descriptions, consistency, material type, graphic log (and first
// the images placed beside the log). `mode` "Normal".
void printDescriptions(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                       std::vector<clsColumn>& columns, int sheet);
// The depth range of a log sheet in output depth units (PrintJob::sheetTopDepth and
// sheetBottomDepth): sheet 1 from minus the log offset to the first span, every later sheet one
// further span. Every column of a sheet maps its depths through this one range.
struct SheetSpan {
    float top = 0, bottom = 0;
};
SheetSpan sheetSpan(const PrintJob& job, int sheet);
// A "Bottom of Boring" description in the output unit: the input unit word, as a whole word,
// becomes the output unit word, and the number before each output unit word is converted by
// the depth factor and rounded to 2 decimals.
std::string bottomOfBoringText(const std::string& text, const PrintUnits& units);
// Whether the material (or sampler) symbol file defines the id, letter case not counting.
bool isPatternDefined(clsPrinterObject& printer, const std::string& id, bool sampler);

// The samples, blow counts, laboratory values, remarks and groundwater marks.
void printSamples(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                  std::vector<clsColumn>& columns, int sheet, int option = 0);
// A laboratory value as its column prints it: in the unit of the output system's title, by the
// column's englishconvert and metricconvert factors, when the input and output systems differ.
// A value without a figure prints as typed; nothing for one with figures that is no number
// ("98 pcf"), which cannot be given in the output unit.
std::optional<std::string> labValueForOutput(const std::string& value, const clsColumn& column,
                                             const PrintUnits& units);
// One sample's symbol in a Sample Type column, between top and top + length (output depth
// units, on the sheet), in the column's left or right half by `style`, framed.
void printSamplerSymbol(clsPrinterObject& printer, const PrintJob& job, const clsColumn& column,
                        float top, float length, const std::string& type, int sheet,
                        const std::string& style);
// The well-completion column.
void printWellLog(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                  std::vector<clsColumn>& columns, int sheet);
// How high above the ground the well of the log stands, in output depth units: the highest
// stick-up (or top of casing above the surface) of its installed pipes, the well box over them
// and the protector; 0 when nothing of it is above the ground. Sheet 1 of a log printed with a
// well column starts at least this high, so that these parts stand inside the column.
float wellRiseAboveGround(const PrintJob& job, const xml::Element& dataset);
// The well of the log as its column draws it, read once in the job (LogRows.h).
WellRows readWellRows(const PrintJob& job, const xml::Element& dataset);

} // namespace vantrel::modPrintLogs

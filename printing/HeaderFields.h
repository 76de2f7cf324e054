#pragma once
// The header fields of a page section: each `header` of the section's default element, its
// caption and the log's value (blank lines on a blank form), shrunk to fit its box.
#include "platform/xml/XmlDocument.h"

namespace vantrel {
class clsPrinterObject;
struct PrintJob;
} // namespace vantrel

#include <string>
#include <vector>

namespace vantrel::modPrintLogs {

// The value printed for header field `index` (HeaderFieldIndex): the log's text in the output
// units, the automatic total depth and sampler list where the log asks for them.
std::string headerFieldValue(const PrintJob& job, int index);

struct UnitPair {
    std::string in, out; // the input and the output unit word
    double factor;       // output units per input unit
};
// The text split at blanks; a word that is an input unit (or one with a "," after it) becomes
// its output unit, and a number standing before an output unit is converted by its factor and
// rounded to two decimals; the words joined with single blanks.
std::string convertUnitWords(const std::string& text, const std::vector<UnitPair>& units);

// `originX`, `originY`: the section's top-left corner on the output page; `scaleX`, `scaleY`:
// the item scale with which the section's coordinates are placed there.
void printHeaderFields(clsPrinterObject& printer, PrintJob& job, const xml::Element& sectionDefault,
                       float originX, float originY, float scaleX, float scaleY);

} // namespace vantrel::modPrintLogs

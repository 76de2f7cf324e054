#pragma once
// The legend blocks of a page template: symbol legends (material and sampler boxes, groundwater
// marks, arrows, dashed and queried lines, each with its description) and text-box legends
// (numbered or labelled entries). Each call draws every block of the page element whose "type"
// equals the type asked for and returns the lowest page y it reached, from which the caller
// places what follows.
#include "platform/xml/XmlDocument.h"

#include <string>
#include <string_view>

namespace vantrel {
class clsPrinterObject;
struct PrintUnits;
} // namespace vantrel

namespace vantrel::modPrintLogs {

// The symbol legends of `page` of that type. A typed call starts each block at the current
// position at `width`; an untyped call ("") places each block at its own "x1", "y1", "width".
// A block whose "autofill" is "well" lists the backfill materials of `dataset` (the printed
// log) once, in the job's in-memory template; when it then lists nothing (a log without a
// well), it is not drawn at all.
float drawSymbolLegend(clsPrinterObject& printer, const xml::Element& page,
                       std::string_view legendType, float width, const xml::Element& dataset = {});

// The text-box legends of `page` of that type, from the current position, with the unit
// placeholders ("[LENGTH1]", "[L1]", "[LENGTH2]", "[L2]", "[BLOWS]") put as `units` says, and
// each "[feet form|metric form]" as the one of the output system.
// A failing statement ends the call and the error passes to the caller.
float printTextBoxLegend(clsPrinterObject& printer, const xml::Element& page,
                         std::string_view legendType, const PrintUnits& units);

} // namespace vantrel::modPrintLogs

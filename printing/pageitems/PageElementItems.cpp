// The free drawing items of a sheet's page element: round boxes, square boxes, lines and texts
// at fixed inch positions of the output page, drawn in that order whatever their order in the
// template, then its legend blocks without a type (typed ones belong to the key page's block).
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/pageitems/Legends.h"
#include "printing/pageitems/PageItems.h"
#include "printing/surface/clsPrinterObject.h"

namespace vantrel::modPrintLogs {
namespace {

// A coordinate: a plain number of inches. Anything else (missing, empty, "1 in") fails the
// item's step; the job shows that failure once, however many sheets repeat it.
float coordinate(const xml::Element& item, const char* name) {
    const Variant v = modXML::searchForAttribute(item, name, "");
    if (!v.isNumber())
        throw vb::Error(vb::Error::TypeMismatch, "The page item <" + item.tag() +
                                                     "> has no number of inches in " + name +
                                                     " (\"" + v.toString() + "\")");
    return vb::toSingle(v.toDouble());
}

// "true"/"false" in any letter case, or a number (not 0 is true).
bool flag(const xml::Element& item, const char* name) {
    const Variant v = modXML::searchForAttribute(item, name, false);
    if (v.isBool())
        return v.toBool();
    if (v.isNumber())
        return v.toDouble() != 0;
    const std::string t = Strings::lower(Strings::trim(v.toString()));
    if (t == "true" || t == "false")
        return t == "true";
    throw vb::Error(vb::Error::TypeMismatch,
                    "The page item <" + item.tag() + "> has no true or false in " + name);
}

template <class Draw> void eachItem(const xml::Element& page, const char* tag, Draw&& draw) {
    for (xml::Element e = page.firstChild(tag); e; e = e.nextSibling())
        if (e.tag() == tag)
            draw(e);
}

} // namespace

void printPageItems(clsPrinterObject& printer, PrintJob& job) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.printLogs", job.errors);
    const xml::Element& page = job.page;
    if (!page)
        return;
    PdfWriter& pdf = printer.pdf();
    auto box = [&](int line, float radius) {
        return [&, line, radius](const xml::Element& e) {
            steps(line, [&] {
                const float x1 = coordinate(e, "X1"), x2 = coordinate(e, "X2");
                const float y1 = coordinate(e, "Y1"), y2 = coordinate(e, "Y2");
                pdf.DrawRect(x1, y1, x2 - x1, y2 - y1, PathClose, radius, SidesAndCornersAll);
            });
        };
    };
    eachItem(page, "roundbox", box(90, 0.05f));
    eachItem(page, "squarebox", box(91, 0));
    eachItem(page, "line", [&](const xml::Element& e) {
        steps(92, [&] {
            const float x1 = coordinate(e, "X1"), x2 = coordinate(e, "X2");
            const float y1 = coordinate(e, "Y1"), y2 = coordinate(e, "Y2");
            pdf.DrawLine(x1, y1, x2, y2, 0);
        });
    });
    eachItem(page, "text", [&](const xml::Element& e) {
        steps(93, [&] {
            const float x = coordinate(e, "X1"), y = coordinate(e, "Y1");
            const bool centered = flag(e, "centered");
            const Variant size = modXML::searchForAttribute(e, "fontsize", 0.0);
            if (!size.isNumber())
                throw vb::Error(vb::Error::TypeMismatch,
                                "The page item <text> has no number in fontsize");
            const bool bold = flag(e, "fontbold");
            const std::string caption = modXML::searchForAttribute(e, "caption", "").toString();
            pdf.SetFont("arial", vb::toSingle(size.toDouble()), bold ? 1 : 0, 0);
            pdf.DrawText(x, y, caption, centered ? 4 : 1);
        });
    });
    steps(94, [&] { printTextBoxLegend(printer, page, "", job.units); });
    steps(95, [&] { drawSymbolLegend(printer, page, "", 0, job.context.dataset); });
}

} // namespace vantrel::modPrintLogs

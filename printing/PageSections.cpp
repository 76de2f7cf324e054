// The page sections of a sheet: each section the page places and enables is drawn at its placed
// rectangle with its frame, round boxes, lines and header fields, scaled from its default
// rectangle and from the design paper onto the output paper. The last drawn section (the log
// section, as templates put it last) sets the log font size, the columns' top and length and
// the frame line width; the log section sets the log area.
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modXML.h"
#include "printing/HeaderFields.h"
#include "printing/TemplateFile.h"
#include "printing/modPrintLogs.h"
#include "printing/surface/clsPrinterObject.h"

namespace vantrel::modPrintLogs {
namespace {

struct Rect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The scale of a placed extent over the default one; 1 where the placed extent is empty (the
// section keeps its default size) or the default is (the placed extent is taken as it is).
float sectionScale(float placed1, float placed2, float default1, float default2) {
    if (placed2 > placed1 && default2 > default1)
        return (placed2 - placed1) / (default2 - default1);
    return 1;
}

// Where a section lies on the output page, the scale of its items and its frame's line width.
struct PlacedSection {
    Rect out;
    float SX = 1, SY = 1;
    float lineWidth = 0;
};

// The placed rectangle, falling back to the default's, scaled from the default rectangle and
// from the design paper onto the output paper.
PlacedSection placeSection(clsPrinterObject& printer, const PrintJob& job,
                           const xml::Element& sectionDefault, const xml::Element& placed) {
    auto inches = [&](const Variant& v) { return printer.c_prnUnits(v, UnitInches); };
    auto defaultValue = [&](const char* key, const char* fallback) {
        return modXML::searchForAttribute(sectionDefault, key, fallback);
    };
    Rect d{inches(defaultValue("x1", "0")), inches(defaultValue("y1", "0")),
           inches(defaultValue("x2", "0")), inches(defaultValue("y2", "0"))};
    const Variant defaultWidth = defaultValue("width", "0.005 in");
    auto placedValue = [&](const char* key, const Variant& fallback) {
        return modXML::searchForAttribute(placed, key, fallback);
    };
    Rect p{inches(placedValue("x1", defaultValue("x1", "0"))),
           inches(placedValue("y1", defaultValue("y1", "0"))),
           inches(placedValue("x2", defaultValue("x2", "0"))),
           inches(placedValue("y2", defaultValue("y2", "0")))};
    PlacedSection section;
    section.lineWidth = inches(placedValue("width", defaultWidth));
    if (p.x1 == 0 && p.x2 == 0) {
        p.x1 = d.x1;
        p.x2 = d.x2;
    }
    if (p.y1 == 0 && p.y2 == 0) {
        p.y1 = d.y1;
        p.y2 = d.y2;
    }
    const float pX = job.horizontalScale, pY = job.verticalScale;
    const float sx = sectionScale(p.x1, p.x2, d.x1, d.x2);
    const float sy = sectionScale(p.y1, p.y2, d.y1, d.y2);
    // A default of no width or height takes the placed extent as it stands.
    const float widthX = d.x2 > d.x1 ? (d.x2 - d.x1) * sx : std::max(0.0f, p.x2 - p.x1);
    const float heightY = d.y2 > d.y1 ? (d.y2 - d.y1) * sy : std::max(0.0f, p.y2 - p.y1);
    section.out = Rect{p.x1 * pX, p.y1 * pY, (p.x1 + widthX) * pX, (p.y1 + heightY) * pY};
    section.SX = sx * pX;
    section.SY = sy * pY;
    return section;
}

// The log's own font size overrides the one the page gives its log section.
void setLogFontSize(clsPrinterObject& printer, PrintJob& job, const xml::Element& sectionDefault) {
    std::string size = Strings::lower(
        modXML::searchForAttribute(job.context.dataset, "FontSizeOverride", "default").toString());
    if (size == "default") {
        xml::Element placedLog = TemplateFile::placedSection(job.page, "log");
        size = modXML::searchForAttribute(
                   placedLog, "fontsize",
                   modXML::searchForAttribute(sectionDefault, "fontsize", "7 pt"))
                   .toString();
    } else {
        size = modXML::searchForAttribute(job.context.dataset, "FontSizeOverride", "").toString();
    }
    if (vb::isNumeric(size))
        size += " pt";
    job.logFontSize = printer.c_prnUnits(size, UnitPoints);
    printer.logFontSize = job.logFontSize;
}

// The columns again, their titles in the log font size, and the log offset with them.
void rebuildColumns(clsPrinterObject& printer, PrintJob& job) {
    setColumns(printer, job, job.templ->columns(), job.columns, job.horizontalScale);
    job.logOffset = readLogOffset(job, job.columns);
}

void setColumnTopAndLength(clsPrinterObject& printer, PrintJob& job, const xml::Element& placed,
                           const PlacedSection& section) {
    auto inches = [&](const Variant& v) { return printer.c_prnUnits(v, UnitInches); };
    const float pY = job.verticalScale;
    const Rect& out = section.out;
    // A placed column top is a page position on the design paper, so it moves down the page with
    // the sections above it; left at its design inches, a longer output paper would put the
    // column titles over the header block.
    const Variant top = modXML::searchForAttribute(placed, "columntop", Variant());
    job.columnTop = top.isEmpty() ? job.defaultColumnTop + out.y1 : inches(top) * pY;
    if (job.columnTop == 0)
        job.columnTop = out.y1 + job.defaultColumnTop * section.SY;
    const Variant length = modXML::searchForAttribute(placed, "columnlength", Variant());
    job.columnLength = (length.isEmpty() ? job.defaultColumnLength : inches(length)) * pY;
    if (job.columnLength == 0)
        job.columnLength = job.defaultColumnLength * section.SY;
    if (job.columnTop + job.columnLength > out.y2)
        job.columnLength = out.y2 - job.columnTop - 0.2f;
}

// The log section's edges, and where in it the block of columns starts.
void setLogArea(clsPrinterObject& printer, PrintJob& job, const Rect& out) {
    job.logLeft = out.x1;
    job.logRight = out.x2;
    job.logTop = out.y1;
    xml::Element columns = job.templ->columns();
    if (TemplateFile::centerColumns(columns)) {
        float sum = 0;
        for (const clsColumn& c : job.columns)
            sum += c.Width();
        job.columnOffset = (out.x2 - out.x1 - sum) / 2;
    } else {
        job.columnOffset =
            printer.c_prnUnits(modXML::searchForAttribute(columns, "colstart", "0 in"),
                               UnitInches) *
            job.horizontalScale;
    }
}

// The frame, then the round boxes and lines of the section's default element, which keep the
// thin line the frame leaves.
void drawFrameAndItems(clsPrinterObject& printer, const xml::Element& sectionDefault,
                       const PlacedSection& section) {
    const Rect& out = section.out;
    PdfWriter& pdf = printer.pdf();
    pdf.SetLineWidth(section.lineWidth);
    pdf.DrawRect(out.x1, out.y1, out.x2 - out.x1, out.y2 - out.y1, PathClose, 0.05f,
                 SidesAndCornersAll);
    pdf.SetLineWidth(printer.c_prnUnits("0.005 in", UnitInches));
    auto corner = [&](const xml::Element& e, const char* name) {
        return printer.c_prnUnits(Variant(e.attribute(name)), UnitInches);
    };
    const float SX = section.SX, SY = section.SY;
    for (xml::Element box = sectionDefault.firstChild("roundbox"); box; box = box.nextSibling()) {
        if (box.tag() != "roundbox")
            continue;
        const float left = out.x1 + corner(box, "X1") * SX, right = out.x1 + corner(box, "X2") * SX;
        const float upper = out.y1 + corner(box, "Y1") * SY,
                    lower = out.y1 + corner(box, "Y2") * SY;
        pdf.DrawRect(left, upper, right - left, lower - upper, PathClose, 0.05f,
                     SidesAndCornersAll);
    }
    for (xml::Element line = sectionDefault.firstChild("line"); line; line = line.nextSibling()) {
        if (line.tag() != "line")
            continue;
        pdf.DrawLine(out.x1 + corner(line, "X1") * SX, out.y1 + corner(line, "Y1") * SY,
                     out.x1 + corner(line, "X2") * SX, out.y1 + corner(line, "Y2") * SY, 0);
    }
}

void drawSection(clsPrinterObject& printer, PrintJob& job, const xml::Element& sectionDefault,
                 const xml::Element& placed) {
    const PlacedSection section = placeSection(printer, job, sectionDefault, placed);
    setLogFontSize(printer, job, sectionDefault);
    rebuildColumns(printer, job);
    setColumnTopAndLength(printer, job, placed, section);
    if (Strings::lower(sectionDefault.tag()) == "log")
        setLogArea(printer, job, section.out);
    job.frameLineWidth = section.lineWidth;
    drawFrameAndItems(printer, sectionDefault, section);
    printHeaderFields(printer, job, sectionDefault, section.out.x1, section.out.y1, section.SX,
                      section.SY);
}

} // namespace

void printSections(clsPrinterObject& printer, PrintJob& job) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.printLogs", job.errors);
    const xml::Element defaults = job.templ->sectionDefaults();
    if (!defaults)
        throw vb::Error(vb::Error::ObjectNotSet, "The template has no section defaults");
    for (xml::Element section = defaults.child(0); section; section = section.nextSibling()) {
        const xml::Element placed = TemplateFile::placedSection(job.page, section.tag());
        if (!placed || !TemplateFile::placedSectionEnabled(placed))
            continue;
        steps(70, [&] { drawSection(printer, job, section, placed); });
    }
}

} // namespace vantrel::modPrintLogs

/*
 * Turns the template's columns element into the list of column records a log sheet is drawn from.
 * The displayed list decides which columns appear and in what order; the column elements supply
 * their settings and are found by the caption of their kind. Matching records are then filled
 * field by field through a reader. The conversions run as numbered steps that share the job's
 * error list, so a failing one is recorded and the work goes on. Columns have to be built left to
 * right, because a column starts where the one before it ends.
 */
#include "printing/columns/clsColumn.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/surface/clsPrinterObject.h"

#include <optional>

namespace vantrel::modPrintLogs {
namespace {

// The template element readers of a column record: the element's text anywhere below the
// column (its default when missing), turned into the field's form. The column's elements are
// indexed once: a record reads some forty of them, for every column of every sheet.
struct ColumnReader {
    clsPrinterObject& printer;
    general::ErrorSteps& steps;
    const modXML::TagIndex tags;
    // Number of the last step run. Readers raise it before each read, so the order of calls in
    // fillColumn fixes the numbers: columntype is step 1, titlefontsize step 2. A read inserted
    // between others shifts the numbers of those after it.
    int line = 0;

    Variant text(const char* tag, const char* fallback) const {
        return tags.searchForTag(tag, fallback);
    }
    // As in the other readers, the assignment comes last in the step, so a conversion that throws
    // leaves the field at the value it had before.
    void boolean(const char* tag, const char* fallback, bool& field) {
        steps(++line, [&] { field = text(tag, fallback).toBool(); });
    }
    void whole(const char* tag, const char* fallback, short& field) {
        steps(++line, [&] { field = vb::cint(text(tag, fallback).toDouble()); });
    }
    void whole(const char* tag, const char* fallback, int& field) {
        steps(++line, [&] { field = vb::clng(text(tag, fallback).toDouble()); });
    }
    // Takes a Variant default, unlike its siblings, because the title font size falls back on a
    // value known only at run time.
    void number(const char* tag, const Variant& fallback, float& field) {
        steps(++line, [&] { field = vb::toSingle(tags.searchForTag(tag, fallback).toDouble()); });
    }
    // Uses val, which reads the number at the start of the text, so words after the number do not
    // make the read fail.
    void leading(const char* tag, const char* fallback, float& field) {
        steps(++line, [&] { field = static_cast<float>(vb::val(text(tag, fallback).toString())); });
    }
    void length(const char* tag, const char* fallback, float& field) {
        steps(++line, [&] { field = printer.c_prnUnits(text(tag, fallback), UnitInches); });
    }
    // A bare number is taken as points already: "9" gives 9. Text with a unit, such as the default
    // "7 pt", is not numeric and goes through the printer's unit conversion instead.
    void fontSize(const char* tag, const char* fallback, float& field) {
        steps(++line, [&] {
            const Variant v = text(tag, fallback);
            const std::string s = Strings::trim(v.toString());
            field = vb::isNumeric(s) ? static_cast<float>(vb::cdbl(s))
                                     : printer.c_prnUnits(v, UnitPoints);
        });
    }
    void words(const char* tag, std::string& field) {
        steps(++line, [&] { field = text(tag, "").toString(); });
    }
};

// Ties go to the even digit: 0.03125 becomes 0.0312, while 0.03126 becomes 0.0313.
float round4(float value) {
    return static_cast<float>(vb::roundHalfEven(value, 4));
}

// Expects a fresh record in `c`, since failed reads keep its initial values. `before` is the
// column to the left, or null for the first one.
void fillColumn(clsPrinterObject& printer, PrintJob& job, general::ErrorSteps& steps,
                const xml::Element& column, const clsColumn* before, float horizontalScale,
                clsColumn& c) {
    ColumnReader r{printer, steps, modXML::TagIndex(column)};
    r.whole("columntype", "", c.columnType);
    // The job's log font size must be set before the columns are built, as it is the default here.
    r.number("titlefontsize", vb::formatSingle(job.logFontSize), c.titleFontSize);
    r.boolean("titlefontbold", "1", c.titleFontBold);
    r.boolean("printboundary", "0", c.printBoundary);
    r.boolean("sampleboundary", "0", c.sampleBoundary);
    r.boolean("drawgridlines", "0", c.drawGridLines);
    r.whole("justify", "0", c.justify);
    r.boolean("drawleft", "0", c.drawLeft);
    r.boolean("drawleftticksleft", "0", c.drawLeftTicksLeft);
    r.boolean("drawleftticksright", "0", c.drawLeftTicksRight);
    r.boolean("drawleftlabels", "0", c.drawLeftLabels);
    r.boolean("drawright", "0", c.drawRight);
    r.boolean("drawrightticksleft", "0", c.drawRightTicksLeft);
    r.boolean("drawrightticksright", "0", c.drawRightTicksRight);
    r.boolean("drawrightlabels", "0", c.drawRightLabels);
    r.boolean("drawtop", "1", c.drawTop);
    r.boolean("showwater", "0", c.showWater);
    r.boolean("showwatertext", "0", c.showWaterText);
    r.whole("waterside", "0", c.waterSide);
    r.length("watersize", "0.05 in", c.waterSize);
    r.length("wateroffset", "0.15 in", c.waterOffset);
    r.boolean("shrinktext", "False", c.shrinkText);
    r.boolean("autocontinue", "True", c.autoContinue);
    r.boolean("fittooneline", "False", c.fitToOneLine);
    r.length("defaultlinewidthl", "0.005 in", c.defaultLineWidthL);
    r.length("defaultlinewidthr", "0.005 in", c.defaultLineWidthR);
    r.length("defaultlinewidtht", "0.005 in", c.defaultLineWidthT);
    // The left edge is set first because the right edge is measured from it. With a previous right
    // edge of 2, a width of 1.5 in and a scale of 0.5, the column runs from 2 to 2.75.
    steps(++r.line, [&] {
        c.left = before ? before->right : 0;
        c.right = printer.c_prnUnits(r.text("width", "0"), UnitInches) * horizontalScale + c.left;
    });
    r.boolean("rotatetext", "0", c.rotateText);
    r.words("englishtitle", c.englishTitle);
    r.words("englishdescription", c.englishDescription);
    r.leading("englishconvert", "1", c.englishConvert);
    r.words("metrictitle", c.metricTitle);
    r.words("metricdescription", c.metricDescription);
    r.leading("metricconvert", "1", c.metricConvert);
    r.leading("pipewidth", "0.15", c.pipeWidth);
    r.fontSize("defaultfontsize", "7 pt", c.defaultFontSize);
    // Rounding the edges, not the width, lets the next column start from exactly the rounded value
    // this one ends on, leaving no gap between them.
    c.left = round4(c.left);
    c.right = round4(c.right);
}

} // namespace

// When the displayed list is missing or empty, this returns before `columns` is cleared, so the
// caller's earlier contents stay.
void setColumns(clsPrinterObject& printer, PrintJob& job, const xml::Element& columnsElement,
                std::vector<clsColumn>& columns, float horizontalScale) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.setColumns", job.errors);
    std::vector<std::string> names;
    bool listed = steps(1, [&] {
        xml::Element displayed =
            columnsElement ? columnsElement.firstChild("displayed") : xml::Element();
        if (!displayed)
            throw vb::Error(vb::Error::ObjectNotSet, "The template lists no displayed columns");
        // nextSibling also steps onto elements with other tags, hence the test inside the loop.
        for (xml::Element d = displayed.firstChild("displaycolumn"); d; d = d.nextSibling())
            if (d.tag() == "displaycolumn")
                names.push_back(d.content());
        if (names.empty())
            throw vb::Error(vb::Error::SubscriptOutOfRange,
                            "The template lists no displayed columns");
    });
    if (!listed)
        return;
    // The kind captions of the column elements, taken once.
    std::vector<std::pair<xml::Element, std::string>> defined;
    for (xml::Element c = columnsElement.firstChild("column"); c; c = c.nextSibling()) {
        if (c.tag() != "column")
            continue;
        xml::Element type = c.firstChild("columntype");
        if (!type) {
            steps(2, [] {
                throw vb::Error(vb::Error::ObjectNotSet, "A column of the template has no type");
            });
            continue;
        }
        // The element holds a type code, while the displayed list names the caption, so the code
        // is translated here. Lower case on both sides makes the match ignore case.
        defined.emplace_back(
            c, Strings::lower(modVantrel::getColumnType(Variant(type.content())).toString()));
    }
    columns.clear();
    columns.reserve(names.size());
    for (const std::string& name : names) {
        // The last matching column element defines the printed column.
        xml::Element match;
        const std::string wanted = Strings::lower(name);
        for (const auto& [element, caption] : defined)
            if (caption == wanted)
                match = element;
        if (!match) {
            // Left out, so that every record the renderers see is a real column.
            steps(3, [&] {
                throw vb::Error(vb::Error::SubscriptOutOfRange,
                                "No column of the template is of the displayed kind \"" + name +
                                    "\"");
            });
            continue;
        }
        clsColumn c;
        // The pointer to the last record is used only during this call, before push_back changes
        // the vector. A displayed name that was left out takes no width: the next column joins the
        // last one kept.
        fillColumn(printer, job, steps, match, columns.empty() ? nullptr : &columns.back(),
                   horizontalScale, c);
        columns.push_back(std::move(c));
    }
}

} // namespace vantrel::modPrintLogs

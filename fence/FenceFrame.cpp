/*
 * Draws the sheet frame of a fence page from the page template and hands back the log rectangle.
 * Each area under fence/sections goes through the same path: its rectangle is worked out, then its
 * boxes, lines, tables and texts are drawn. The legends of the last area and the logo follow once
 * the areas are done. Two states run through a page: the default rectangle passed from one area to
 * the next, and the writer's current font size and line width, which helpers set and partly put
 * back. The text styles are registered before the first caption is drawn.
 */
#include "fence/FenceFrame.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "printing/PrintJob.h"
#include "printing/TemplateFile.h"
#include "printing/pageitems/Legends.h"
#include "printing/pageitems/PageItems.h"
#include "printing/surface/clsPrinterObject.h"

#include <cmath>

namespace vantrel::fence {

namespace {

constexpr float tableFontSize = 7;

// A bare number counts as inches here, whereas points() takes a bare number as points.
float inches(clsPrinterObject& printer, const Variant& length) {
    return printer.c_prnUnits(length, UnitInches);
}

// A font size in points: a bare number is points, as an area's size has always been read; a
// text item's bare number is read the same way, so that a 9 is not taken for 9 inches.
float points(clsPrinterObject& printer, const Variant& size) {
    if (size.isNumber())
        return static_cast<float>(size.number());
    return printer.c_prnUnits(size, UnitPoints);
}

Variant itemValue(TemplateElement kind, const xml::Element& item, std::string_view key,
                  const Variant& fallback = {}) {
    return TemplateFile::read(kind, item, key, fallback);
}

struct Box {
    float x1, y1, x2, y2;
};
// The corners are kept as read, not sorted: callers take width and height as x2 - x1 and y2 - y1,
// so a template that swaps them yields negative sizes.
Box itemBox(clsPrinterObject& printer, TemplateElement kind, const xml::Element& item) {
    return {
        inches(printer, itemValue(kind, item, "X1")), inches(printer, itemValue(kind, item, "Y1")),
        inches(printer, itemValue(kind, item, "X2")), inches(printer, itemValue(kind, item, "Y2"))};
}

// The walk starts at the first child with the tag, but nextSibling() takes no tag and moves on to
// siblings of other kinds, so each one is tested again. An area without such a child draws
// nothing.
template <typename Draw> void eachChild(const xml::Element& area, std::string_view tag, Draw draw) {
    for (xml::Element item = area.firstChild(tag); item; item = item.nextSibling())
        if (item.tag() == tag)
            draw(item);
}

void drawText(clsPrinterObject& printer, const xml::Element& item, const Variant& areaFontSize,
              const FrameInput& input) {
    PdfWriter& pdf = printer.pdf();
    const Variant x1Text = itemValue(TemplateElement::FenceText, item, "X1");
    const Variant y1Text = itemValue(TemplateElement::FenceText, item, "Y1");
    const float x1 = inches(printer, x1Text);
    const float y1 = inches(printer, y1Text);
    // X2 and Y2 fall back on the item's own X1 and Y1, so a text placed by one point starts as a
    // box without extent; its height is then raised below.
    const float x2 = inches(printer, itemValue(TemplateElement::FenceText, item, "X2", x1Text));
    float y2 = inches(printer, itemValue(TemplateElement::FenceText, item, "Y2", y1Text));
    const Variant centered = itemValue(TemplateElement::FenceText, item, "centered");
    const std::string valign =
        Strings::lower(itemValue(TemplateElement::FenceText, item, "valign").toString());
    const float size =
        points(printer, itemValue(TemplateElement::FenceText, item, "fontsize", areaFontSize));
    // The caption is text: "2.10" stays as written.
    const std::string caption = fillPlaceholders(
        TemplateFile::attributeRule(item, "caption", Variant("")).toString(), input);

    // The vertical flag is added to the horizontal one, so at most one may be added. A "centered"
    // value that is not a boolean counts as left, and an unknown valign leaves the horizontal flag
    // alone.
    int align = centered.isBool() && centered.boolValue() ? AlignCenter : AlignLeft;
    if (valign == "bottom")
        align += AlignBottom;
    else if (valign == "top")
        align += AlignTop;
    else if (valign == "middle")
        align += AlignMiddle;

    // The line height depends on the current font, so the size is set before measuring, and the
    // size found here is put back after the box is drawn.
    const float kept = pdf.GetFontSize();
    pdf.SetFontSize(size);
    const float line = pdf.TextHeight();
    // A box lower than one line is made 1.05 lines high, growing downwards from y1: with y1 = y2 =
    // 2 and a line of 0.1 in, y2 becomes 2.105.
    if (y2 - y1 < line)
        y2 = y1 + 1.05f * line;
    pdf.DrawTaggedBox(x1, y1, x2 - x1, y2 - y1, caption, align, 1, 0, SidesAndCornersAll);
    pdf.SetFontSize(kept);
}

// Items are drawn kind by kind, not in file order: round boxes, square boxes, lines, tables, then
// texts, so that captions lie on top of what was drawn before them. Coordinates are used as page
// inches; the area's rectangle plays no part here.
void drawItems(clsPrinterObject& printer, const xml::Element& area, const Variant& areaFontSize,
               const FrameInput& input) {
    PdfWriter& pdf = printer.pdf();
    eachChild(area, "roundbox", [&](const xml::Element& item) {
        const Box b = itemBox(printer, TemplateElement::FenceRoundBox, item);
        // The heavier rule is for this box; 0.001 is left as the current width afterwards. Square
        // boxes set no width and so take whatever is current.
        pdf.SetLineWidth(0.01f);
        pdf.DrawRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, 2, 0.05f, SidesAndCornersAll);
        pdf.SetLineWidth(0.001f);
    });
    eachChild(area, "squarebox", [&](const xml::Element& item) {
        const Box b = itemBox(printer, TemplateElement::FenceSquareBox, item);
        pdf.DrawRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, 2, 0, SidesAndCornersAll);
    });
    eachChild(area, "line", [&](const xml::Element& item) {
        const Box b = itemBox(printer, TemplateElement::FenceLine, item);
        pdf.SetLineWidth(0.01f);
        pdf.DrawLine(b.x1, b.y1, b.x2, b.y2, 0);
        pdf.SetLineWidth(0.001f);
    });
    eachChild(area, "special", [&](const xml::Element& item) {
        const Box b = itemBox(printer, TemplateElement::FenceSpecial, item);
        const std::string type =
            Strings::lower(itemValue(TemplateElement::FenceSpecial, item, "type").toString());
        // The section table has a fixed number of rows and therefore needs no y2. An unknown type
        // draws nothing.
        if (type == "boreholeinfo")
            drawBoreholeTable(printer, input.logs, b.x1, b.y1, b.x2, b.y2, input.lengthUnit);
        else if (type == "sectioninfo")
            drawSectionTable(printer, input.north, input.east, b.x1, b.y1, b.x2);
    });
    eachChild(area, "text",
              [&](const xml::Element& item) { drawText(printer, item, areaFontSize, input); });
}

// The legend blocks of the frame's last area whose type is empty: text boxes from the current
// position, symbol legends each at its own place.
void drawLegends(clsPrinterObject& printer, const xml::Element& lastArea) {
    modPrintLogs::printTextBoxLegend(printer, lastArea, "", PrintUnits::current());
    modPrintLogs::drawSymbolLegend(printer, lastArea, "", 0);
}

// The table's rows: a title cell as wide as the table, then rows of equal cells.
constexpr float cellInset = 0.02f;
// Holds one writer table open for the object's lifetime: the constructor begins it and the
// destructor ends it, so a table is closed even when a row throws.
class Table {
public:
    Table(PdfWriter& pdf, float x, float y, float width) : pdf_(pdf), width_(width) {
        // The font size is set before BeginTable, hence outside the scope that EndTable gives
        // back: 7 pt stays current after the table. The row height is measured at that size.
        pdf_.SetFontSize(tableFontSize);
        height_ = pdf_.TextHeight();
        pdf_.BeginTable(x, y, 0);
        pdf_.SetColorFill("white");
        pdf_.SetLineWidth(0.01f);
    }
    ~Table() {
        // A destructor is noexcept by default, so an exception leaving it would end the program.
        try {
            pdf_.EndTable();
        } catch (...) {
            // the failure that ended the table early is the one to report
        }
    }
    // A copy would end the same writer table a second time.
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    float rowHeight() const { return height_; }
    // `columns` must be at least 1, since it divides the width. Missing cells are still drawn, but
    // blank, which is how empty rows are made; cells beyond `columns` are ignored. A 5 in table of
    // 5 columns has 1 in cells with text boxes 0.96 in wide.
    void row(const std::vector<std::string>& cells, size_t columns) {
        const float cell = width_ / static_cast<float>(columns);
        pdf_.BeginRow(height_);
        for (size_t c = 0; c < columns; ++c) {
            pdf_.BeginColumn(cell);
            if (c < cells.size())
                // A little in from the cell's rules, so that no letter touches them; the cell
                // itself is filled and framed already.
                pdf_.DrawTextBox(cellInset, 0, cell - 2 * cellInset, height_, cells[c], 9, 1, 0,
                                 SidesAndCornersAll);
            pdf_.EndColumn();
        }
        pdf_.EndRow();
    }

private:
    PdfWriter& pdf_;
    float width_;
    float height_ = 0;
};

} // namespace

std::string fillPlaceholders(std::string caption, const FrameInput& input) {
    // The order matters: "$project" is also the start of "$projectnumber", so replacing it first
    // would leave the project's name followed by "number".
    const std::pair<const char*, const std::string*> fields[] = {
        {"$figurenumber", &input.figureNumber},
        {"$projectnumber", &input.projectNumber},
        {"$title", &input.title},
        {"$project", &input.project},
        {"$date", &input.date},
    };
    for (const auto& [name, value] : fields) {
        const std::string_view key(name);
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder cannot loop forever. A later pass does look into inserted text: a title
        // holding "$date" gets the date filled in.
        for (size_t at = caption.find(key); at != std::string::npos;
             at = caption.find(key, at + value->size()))
            caption.replace(at, key.size(), *value);
    }
    return caption;
}

void setCustomTags(clsPrinterObject& printer, const xml::Element& fontTags) {
    if (!fontTags)
        return;
    eachChild(fontTags, "tag", [&](const xml::Element& tag) {
        const std::string name = TemplateFile::attributeRule(tag, "name", Variant("")).toString();
        // This return leaves the lambda, so the walk goes on with the next tag.
        if (name.empty())
            return;
        const auto text = [&](const char* key) {
            return TemplateFile::attributeRule(tag, key, Variant("")).toString();
        };
        const float size = static_cast<float>(
            vb::val(TemplateFile::attributeRule(tag, "fontsize", Variant("0")).toString()));
        const int style = static_cast<int>(
            vb::val(TemplateFile::attributeRule(tag, "fontstyle", Variant("0")).toString()));
        printer.pdf().SetTag(name, text("fontfamily"), size, style, text("fontcolor"));
    });
}

// `defaults` is both input and output: the caller passes the same array for each area in file
// order, and an area with a known tag overwrites it for those that follow.
AreaRect areaRect(clsPrinterObject& printer, const xml::Element& area,
                  std::array<double, 4>& defaults) {
    const std::string tag = Strings::lower(area.tag());
    if (tag == "titleblock" || tag == "boreholeinfo" || tag == "sectioninfo" || tag == "log")
        defaults = TemplateFile::fenceAreaDefault(tag);
    const auto read = [&](const char* key, double fallback) {
        return inches(printer, itemValue(TemplateElement::FenceArea, area, key, Variant(fallback)));
    };
    const float dx1 = static_cast<float>(defaults[0]), dy1 = static_cast<float>(defaults[1]);
    const float dx2 = static_cast<float>(defaults[2]), dy2 = static_cast<float>(defaults[3]);
    float x1 = read("x1", dx1), y1 = read("y1", dy1), x2 = read("x2", dx2), y2 = read("y2", dy2);
    // A pair that reads 0 and 0 is taken as not given. A single 0 is kept, as a left edge at the
    // page's border is valid.
    if (x1 == 0 && x2 == 0) {
        x1 = dx1;
        x2 = dx2;
    }
    if (y1 == 0 && y2 == 0) {
        y1 = dy1;
        y2 = dy2;
    }
    // With defaults 0.5 to 8, an area read as x1 = 3 and x2 = 2 keeps its left edge and gets the
    // default width of 7.5, so its right edge is 10.5.
    return {x1, y1, x2 > x1 ? x2 : x1 + (dx2 - dx1), y2 > y1 ? y2 : y1 + (dy2 - dy1)};
}

LogArea drawFenceFrame(clsPrinterObject& printer, const FrameInput& input) {
    LogArea logArea;
    if (!input.templateFile)
        return logArea;
    TemplateFile templ;
    if (!templ.load(*input.templateFile))
        return logArea;
    const xml::Element root = templ.root();
    setCustomTags(printer, root.firstChild("fonttags"));

    const xml::Element fence = root.firstChild("fence");
    const xml::Element sections = fence ? fence.firstChild("sections") : xml::Element();
    xml::Element lastArea;
    // An area of another name that comes before any known one gets these zeros as its defaults.
    std::array<double, 4> defaults{0, 0, 0, 0};
    for (xml::Element area = sections ? sections.child(0) : xml::Element(); area;
         area = area.nextSibling()) {
        // Called for each area, not just "log", because it also carries the defaults forward.
        const AreaRect rect = areaRect(printer, area, defaults);
        if (Strings::lower(area.tag()) == "log")
            logArea = {rect.left, rect.top, rect.right, rect.bottom};
        const Variant fontSize = itemValue(TemplateElement::FenceArea, area, "fontsize");
        drawItems(printer, area, fontSize, input);
        lastArea = area;
    }
    if (lastArea)
        drawLegends(printer, lastArea);

    const xml::Element pageDefaults = root.firstChild("pagedefaults");
    const xml::Element logo = pageDefaults ? pageDefaults.firstChild("logo") : xml::Element();
    if (logo) {
        PrintJob job;
        modPrintLogs::printlogs_printlogo(printer, job, logo, 1, 1);
        // Problems met while drawing the logo are gathered in the job and shown once the drawing
        // is done.
        job.errors.showApplicationErrors();
        if (!job.leftOut.empty())
            ui::Messages::show(job.leftOutText(), ui::MessageButtons::Ok, ui::MessageIcon::None,
                               modVantrel::appTitle);
    }
    return logArea;
}

int drawBoreholeTable(clsPrinterObject& printer, const std::vector<FenceLog>& logs, float x1,
                      float y1, float x2, float y2, const std::string& lengthUnit) {
    Table table(printer.pdf(), x1, y1, x2 - x1);
    table.row({"Borehole Information"}, 1);
    const std::string unit = lengthUnit.empty() ? std::string() : " (" + lengthUnit + ")";
    table.row({"Borehole", "North", "East", "Elev." + unit, "Depth" + unit}, 5);
    // The title and caption rows are already drawn and count towards the height used.
    int count = 2;
    for (const FenceLog& log : logs) {
        const std::string plan = Strings::trim(log.onPlan);
        // The numeric test comes first, so that cdbl() is never given a text that is no number.
        if (log.boring.empty() || !vb::isNumeric(plan) || vb::cdbl(plan) <= 0)
            continue;
        table.row({log.boring, log.north, log.east, log.elevation, log.depth}, 5);
        ++count;
    }
    const float h = table.rowHeight();
    // Counts the whole rows that still fit: from y1 = 1 to y2 = 3 with h = 0.125 and 3 logs
    // listed, 5 rows are used and (2 - 0.625) / 0.125 = 11 remain. When the logs already run past
    // y2 the result is negative: they are not cut off, no row is added and 0 is returned.
    const int empty = h > 0 ? static_cast<int>(std::floor((y2 - y1 - count * h) / h)) : 0;
    for (int i = 0; i < empty; ++i)
        table.row({}, 5);
    return std::max(empty, 0);
}

void drawSectionTable(clsPrinterObject& printer, const std::array<std::string, 2>& north,
                      const std::array<std::string, 2>& east, float x1, float y1, float x2) {
    Table table(printer.pdf(), x1, y1, x2 - x1);
    table.row({"Section Line Information"}, 1);
    table.row({"Endpoint", "North", "East"}, 3);
    // Index 0 is the left end point and index 1 the right one.
    table.row({"One", north[0], east[0]}, 3);
    table.row({"Two", north[1], east[1]}, 3);
}

} // namespace vantrel::fence

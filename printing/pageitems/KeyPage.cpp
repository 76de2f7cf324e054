// The key page's key block: the numbered list of the printed columns with a number box over
// each column, then the abbreviations, the material and sampler legends generated from the
// symbols marked for the key (with the other symbols beside the samplers), and the notes.
// The generated legends go into the job's own copy of the template; the file is never written.
#include "core/Variant.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/pageitems/Legends.h"
#include "printing/pageitems/PageItems.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <string>

namespace vantrel::modPrintLogs {

namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.printLogs";

std::string inches(double value) {
    return vb::formatGeneral(value) + " in";
}

// Entries in the first of the two text columns of the column descriptions.
int firstColumnEntries(int count) {
    if (count <= 10)
        return static_cast<int>(vb::roundHalfEven(count / 2.0 + 0.49));
    if (count <= 15)
        return 8;
    if (count <= 19)
        return 9;
    return static_cast<int>(vb::roundHalfEven(std::max((count - 1) / 2.0, 10.0)));
}

// The listed symbols of a symbol file: those whose "onkey" reads as the number 1. A symbol
// without id and description is passed over and the walk goes on to the rest of the file.
int addKeySymbols(xml::Element legend, const std::string& file, const char* tag,
                  const char* symbolType) {
    xml::Document doc;
    if (file.empty() || !doc.load(file))
        return 0;
    int listed = 0;
    for (xml::Element e = doc.nextElement(tag); e; e = doc.nextElement(tag, e)) {
        const std::string id = modXML::searchForTag(e, "id", "").toString();
        const std::string description = modXML::searchForTag(e, "description", "").toString();
        if (id.empty() && description.empty())
            continue;
        const std::string onKey = modXML::searchForTag(e, "onkey", "0").toString();
        if (!vb::isNumeric(onKey) || vb::cdbl(onKey) != 1)
            continue;
        ++listed;
        legend.appendCopy(modXML::newLegendItemNode(symbolType, id, description));
    }
    return listed;
}

struct LegendSize {
    double fontSize, boxHeight, boxWidth;
    int columns;
};

LegendSize materialSize(int n) {
    if (n <= 9)
        return {8, 0.3, 0.3, 3};
    if (n <= 12)
        return {8, 0.25, 0.25, 3};
    if (n <= 21)
        return {7, 0.2, 0.2, 3};
    // Never smaller than 0.2 in: a swatch much smaller than a pattern's tile shows too little of
    // it to tell one material from another, even with the tile made smaller to fit.
    if (n <= 30)
        return {6, 0.2, 0.2, 3};
    return {5, 0.2, 0.2, 4};
}

LegendSize samplerSize(int n) {
    const auto row = [](double font, float height) {
        return LegendSize{font, height, static_cast<double>(height) / 2.5, 3};
    };
    if (n <= 9)
        return row(8, 0.3f);
    if (n <= 12)
        return row(8, 0.25f);
    if (n <= 15)
        return row(7, 0.225f);
    if (n <= 18)
        return row(6, 0.2f);
    return row(5, 0.175f);
}

// A generated legend of the symbols of `file` marked for the key, sized by their number, as
// the last child of the key page element.
void appendGeneratedLegend(xml::Element page, float width, bool samplers) {
    xml::Element legend = modXML::newLegendNode(
        "0 in", "0 in", inches(width), "3", "", samplers ? "0.5 in" : "0.3 in",
        samplers ? "0.15 in" : "0.3 in", "0.15 in",
        samplers ? "TYPICAL SAMPLER GRAPHIC SYMBOLS" : "TYPICAL MATERIAL GRAPHIC SYMBOLS", "true",
        "8", samplers ? "samplers" : "materials");
    const int n = samplers ? addKeySymbols(legend, modVantrel::samplersFile, "sampler", "sampler")
                           : addKeySymbols(legend, modVantrel::materialsFile, "material", "soil");
    const LegendSize size = samplers ? samplerSize(n) : materialSize(n);
    legend.setAttribute("itemfontsize", vb::formatGeneral(size.fontSize));
    legend.setAttribute("boxheight", inches(size.boxHeight));
    legend.setAttribute("boxwidth", inches(size.boxWidth));
    legend.setAttribute("numcols", std::to_string(size.columns));
    page.appendCopy(legend);
}

// One entry of the column descriptions at (x, y), in a text column `width` wide: the column's
// number in a box, the same box over the column itself, then its title and description. Returns
// the y below it.
float printColumnEntry(clsPrinterObject& printer, const PrintJob& job, int i, float x, float y,
                       float width) {
    PdfWriter& pdf = printer.pdf();
    const clsColumn& column = job.columns[static_cast<size_t>(i)];
    const float L = job.logLeft;
    const float top = job.columnTop;
    const bool metric = job.units.metricOutput();
    pdf.SetFont("arial", 8, 1);
    const float numW = pdf.TextLength("16 ");
    const float numH = pdf.TextHeight();
    const std::string label = std::to_string(i + 1);
    pdf.DrawTaggedBox(x, y, numW, numH, label, 36, 0, 0, 15);
    const float left = L + column.left + job.columnOffset;
    pdf.DrawTaggedBox(left + column.Width() / 2 - numW / 2, top, numW, numH, label, 36, 0, 0, 15);
    printer.DrawLine(left, top, L + column.right + job.columnOffset, top,
                     Variant(static_cast<double>(job.frameLineWidth)));
    const std::string& title = column.title(metric);
    const std::string& description = metric ? column.metricDescription : column.englishDescription;
    const std::string entry = title.empty() ? description : title + ": " + description;
    pdf.SetFont("arial", 8, 0);
    pdf.DrawTextBox(x + 1.5f * numW, y, width - 1.5f * numW - 0.02f, 10, entry, AlignTop, 1, 0,
                    255);
    return pdf.GetY() + 0.05f;
}

// The numbered list of the printed columns in two text columns under its heading. Returns the
// lowest y it reached, where the legends begin.
float printColumnDescriptions(clsPrinterObject& printer, const PrintJob& job,
                              general::ErrorSteps& steps) {
    PdfWriter& pdf = printer.pdf();
    const float top = job.columnTop;
    const float x0 = job.logLeft + 0.1f;
    float y0 = top + 0.1f;
    steps(101, [&] { y0 += pdf.TextHeight(); });

    const int count = static_cast<int>(job.columns.size());
    const int r = firstColumnEntries(count);
    steps(102, [&] { pdf.SetColorFill("white"); });
    float y1 = y0 + 0.1f;
    steps(103, [&] {
        pdf.SetFont("arial", 8, 5);
        pdf.DrawText(x0, y0 + 0.1f, "COLUMN DESCRIPTIONS", 1);
        y1 = pdf.GetY() + pdf.TextHeight() / 4;
    });
    const float cw = (job.logRight - job.logLeft) / 2 - 0.15f;
    float keyY = top;
    for (int c = 1; c <= 2; ++c) {
        const int first = (c - 1) * r;
        const int last = c == 2 ? count - 1 : std::min(first + r - 1, count - 1);
        const float x = x0 + (cw + 0.15f) * static_cast<float>(c - 1);
        float y = y1;
        for (int i = first; i <= last; ++i) {
            steps(104, [&] {
                y = printColumnEntry(printer, job, i, x, y, cw);
                keyY = std::max(keyY, y);
            });
        }
        steps(105, [&] { pdf.SetFont("arial", job.logFontSize, 0); });
    }
    return keyY;
}

// The legends below the column descriptions, from `keyY` down: the abbreviations, the materials
// across the whole width, the samplers on the left two thirds with the other symbols on the
// right third, then the notes.
void printKeyLegends(clsPrinterObject& printer, const PrintJob& job, general::ErrorSteps& steps,
                     float keyY) {
    PdfWriter& pdf = printer.pdf();
    xml::Element page = job.page;
    const float L = job.logLeft;
    const float W = job.logRight - job.logLeft;
    steps(106, [&] {
        pdf.SetXY(L + 0.1f, keyY);
        keyY = printTextBoxLegend(printer, page, "abbreviations", job.units);
    });

    steps(107, [&] { appendGeneratedLegend(page, W, false); });
    steps(108, [&] {
        pdf.SetXY(L + 0.1f, keyY + 0.1f);
        keyY = drawSymbolLegend(printer, page, "materials", W - 0.2f, job.context.dataset);
    });

    steps(109, [&] { appendGeneratedLegend(page, W, true); });
    float samplersBottom = keyY, othersBottom = keyY;
    steps(110, [&] {
        pdf.SetXY(L + 0.1f, keyY + 0.1f);
        samplersBottom =
            drawSymbolLegend(printer, page, "samplers", 2 * W / 3 - 0.2f, job.context.dataset);
    });
    steps(111, [&] {
        pdf.SetXY(L + 2 * W / 3, keyY + 0.1f);
        othersBottom = drawSymbolLegend(printer, page, "other", W / 3 - 0.1f, job.context.dataset);
    });
    keyY = std::max(samplersBottom, othersBottom);

    steps(112, [&] {
        pdf.SetXY(L + 0.1f, keyY + 0.1f);
        printTextBoxLegend(printer, page, "notes", job.units);
    });
}

} // namespace

void printKeyPage(clsPrinterObject& printer, PrintJob& job) {
    general::ErrorSteps steps(kSource, job.errors);
    const float keyY = printColumnDescriptions(printer, job, steps);
    printKeyLegends(printer, job, steps, keyY);
}

} // namespace vantrel::modPrintLogs

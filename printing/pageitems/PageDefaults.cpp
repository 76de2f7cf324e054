// The template's page defaults on every sheet: the footer naming the log and its template, the
// figure number, "Sheet n of m" and the logo.
#include "core/Folders.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/pageitems/PageItems.h"
#include "printing/surface/clsPrinterObject.h"

#include <filesystem>

namespace vantrel::modPrintLogs {
namespace {

// The member defaults are the font that itemFont returns unchanged when the attribute cannot be
// split into three parts. A style of 1 is bold and 0 regular, and the number goes to SetFont as it
// is.
struct ItemFont {
    std::string name = "Arial";
    float size = 8;
    int style = 0;
};

// "Name, size, style"; anything with fewer than three parts is Arial 8 regular.
ItemFont itemFont(const xml::Element& item) {
    const std::string text =
        modXML::searchForAttribute(item, "font", "Arial, 8, Regular").toString();
    // The separator is a comma with a blank after it, so the attribute has to be written that way
    // to yield its three parts.
    const std::vector<std::string> parts = Strings::split(text, ", ");
    ItemFont f;
    if (parts.size() < 3)
        return f;
    f.name = parts[0];
    f.size = static_cast<float>(vb::val(parts[1]));
    // The style part only has to contain "bold" in any letter case: "Bold Italic" gives 1, while
    // "Italic" alone gives 0. Parts after the third are ignored.
    f.style = Strings::lower(parts[2]).find("bold") != std::string::npos ? 1 : 0;
    return f;
}

// Drawn only when "enabled" reads as the number 1 ("true" is a Boolean, not the number).
bool enabled(const xml::Element& item) {
    const Variant v = modXML::searchForAttribute(item, "enabled", "1");
    return v.isNumber() && v.toDouble() == 1;
}

// A box exactly as wide as its text may break the last word off by a rounding error; a hair
// more keeps the line whole.
constexpr float fitSlack = 0.01f;

struct Anchor {
    float x, y;
};

// The item's position in inches on the scaled page, with a missing coordinate taken as 0. The
// scales move the position only; fonts and the logo's width keep the size the template gives.
Anchor anchorOf(clsPrinterObject& printer, const xml::Element& item, float xScale, float yScale) {
    return {printer.c_prnUnits(modXML::searchForAttribute(item, "x1", "0 in"), UnitInches) * xScale,
            printer.c_prnUnits(modXML::searchForAttribute(item, "y1", "0 in"), UnitInches) *
                yScale};
}

} // namespace

void printlogs_printfooter(clsPrinterObject& printer, PrintJob& job, const xml::Element& footer,
                           float horizontalScale, float verticalScale) {
    general::ErrorSteps steps("Vantrel.printroutines.printlogs_printfooter", job.errors);
    const Anchor a = anchorOf(printer, footer, horizontalScale, verticalScale);
    if (!enabled(footer))
        return;
    const float angle =
        static_cast<float>(vb::val(modXML::searchForAttribute(footer, "rotate", "90").toString()));
    const ItemFont font = itemFont(footer);
    // A caption "B-1" printed with the template "Std" reads "B-1 [Std.tpl]".
    std::string text = job.context.documentCaption;
    // No template chosen is a normal case: the footer then names the log alone.
    if (!job.context.templateName.empty())
        text += " [" + job.context.templateName + ".tpl]";
    PdfWriter& pdf = printer.pdf();
    // The space puts its origin at the anchor and turns by the angle, which is why the text is
    // drawn at 0, 0. If it cannot be opened nothing more may run, since the text would lose its
    // position and EndSpace would have nothing to close. The later steps are trapped one by one,
    // so a failing font or text still reaches EndSpace and the rotation does not carry over to
    // what is drawn next.
    if (!steps(3, [&] { pdf.BeginSpace(a.x, a.y, 1, 1, angle); }))
        return;
    steps(4, [&] { pdf.SetFont(font.name, font.size, font.style, 0); });
    steps(5, [&] { pdf.DrawText(0, 0, text, 1); });
    steps(6, [&] { pdf.SetFont("arial", 0, 0, 0); });
    steps(7, [&] { pdf.EndSpace(); });
}

// Sheet 0 takes its figure number from the job, later sheets from the Figure element of their
// dataset. Without a number nothing is drawn, not even the label.
void printlogs_printfigure(clsPrinterObject& printer, PrintJob& job, const xml::Element& figure,
                           const xml::Element& dataset, int sheet, float horizontalScale,
                           float verticalScale) {
    Anchor a = anchorOf(printer, figure, horizontalScale, verticalScale);
    const std::string alignment =
        modXML::searchForAttribute(figure, "alignment", "left").toString();
    const std::string label =
        Strings::trim(modXML::searchForAttribute(figure, "label", "Figure").toString());
    const xml::Element fig = dataset ? dataset.firstChild("Figure") : xml::Element();
    const std::string number = fig ? fig.attribute("Number") : std::string();
    if (sheet > 0 && number.empty())
        return;
    if (!enabled(figure))
        return;
    if (sheet == 0 && job.keyFigureNumber.empty())
        return;
    const std::string text = label + " " + (sheet == 0 ? job.keyFigureNumber : number);
    const ItemFont font = itemFont(figure);
    PdfWriter& pdf = printer.pdf();
    pdf.SetFont(font.name, font.size, font.style, 0);
    // The font must be set before this, because the width and height are measured in the font in
    // force.
    const float w = pdf.TextLength(text) + fitSlack;
    const float h = pdf.TextHeight();
    // x1 is the text's middle, right edge or, for any other alignment, left edge. With x1 at 4 and
    // a width of 1, the box starts at 3.5 when centred and at 3 when right-aligned.
    if (alignment == "center")
        a.x -= w / 2;
    else if (alignment == "right")
        a.x -= w;
    printer.drawBox(pdf, a.x, a.y, w, h, text, AlignLeft | AlignTop);
}

void printlogs_printsheet(clsPrinterObject& printer, PrintJob& job, const xml::Element& sheetItem,
                          int sheet, float horizontalScale, float verticalScale) {
    const Anchor a = anchorOf(printer, sheetItem, horizontalScale, verticalScale);
    if (!enabled(sheetItem))
        return;
    const std::string alignment =
        Strings::lower(modXML::searchForAttribute(sheetItem, "alignment", "center").toString());
    const std::string label = modXML::searchForAttribute(sheetItem, "label", "Sheet").toString();
    // Sheet 0 counts as a document of its own and ignores numSheets; sheet 2 of a job with 5
    // sheets reads "Sheet 2 of 5".
    const std::string text =
        sheet == 0 ? label + " 1 of 1"
                   : label + " " + std::to_string(sheet) + " of " + std::to_string(job.numSheets);
    const ItemFont font = itemFont(sheetItem);
    PdfWriter& pdf = printer.pdf();
    pdf.SetFont(font.name, font.size, font.style, 0);
    const float w = pdf.TextLength(text) + fitSlack;
    // The box is shifted so that x1 is its left edge, middle or right edge. An alignment other
    // than these three draws nothing.
    if (alignment == "left")
        printer.drawBox(pdf, a.x, a.y, w, 2, text, AlignLeft);
    else if (alignment == "center")
        printer.drawBox(pdf, a.x - w / 2, a.y, w, 2, text, AlignLeft);
    else if (alignment == "right")
        printer.drawBox(pdf, a.x - w, a.y, w, 2, text, AlignRight);
}

void printlogs_printlogo(clsPrinterObject& printer, PrintJob& job, const xml::Element& logo,
                         float horizontalScale, float verticalScale) {
    general::ErrorSteps steps("Vantrel.printroutines.printlogs_printlogo", job.errors);
    const Anchor a = anchorOf(printer, logo, horizontalScale, verticalScale);
    const float width =
        printer.c_prnUnits(modXML::searchForAttribute(logo, "width", "1 in"), UnitInches);
    if (!enabled(logo))
        return;
    const std::string name = modXML::searchForAttribute(logo, "filename", "").toString();
    // A logo element without a file name is simply left out, before any step runs, so it reports
    // no error.
    if (Strings::trim(name).empty())
        return;
    steps(3, [&] {
        // A bare name is also one of the templates' own pictures.
        const std::optional<PrintContext::Picture> picture =
            job.placeablePicture("logo", name, {folders::templatesFolder()});
        // This return leaves only the step, which then counts as done without a picture.
        if (!picture)
            return;
        // The anchor is the middle of the logo, so the height is worked out from the picture's
        // proportions to find the upper edge. A logo 1 inch wide and half as high starts 0.5 left
        // of the anchor and 0.25 above it.
        const float h = width * static_cast<float>(picture->height / picture->width);
        printer.pdf().DrawImage(picture->file.string(), a.x - width / 2, a.y - h / 2, width, 0, 1,
                                {});
    });
}

} // namespace vantrel::modPrintLogs

// Text-box legends: numbered or labelled entries in columns under a title, with the unit words
// of the output system put into the texts so that one template serves feet and metres.
#include "core/Strings.h"
#include "core/Variant.h"
#include "core/Vb.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/pageitems/Legends.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>

namespace vantrel::modPrintLogs {

namespace {

std::string withUnitWords(std::string text, const PrintUnits& units) {
    text = Strings::replaceAll(text, "[LENGTH1]", units.outUnitLength);
    text = Strings::replaceAll(text, "[L1]", units.outUnitLengthAbbrev);
    text = Strings::replaceAll(text, "[LENGTH2]", units.outUnitSmall);
    text = Strings::replaceAll(text, "[L2]", units.outUnitSmallAbbrev);
    return Strings::replaceAll(text, "[BLOWS]", units.blowIntervalWord);
}

// A font size in points; missing sizes take the log font size, and a text that is not a number
// (such as "8 pt") fails the call.
float fontSizeOf(const xml::Element& block, std::string_view child, float logFontSize) {
    const Variant size = modXML::searchForAttribute(block.firstChild(child), "fontsize",
                                                    Variant(static_cast<double>(logFontSize)));
    return static_cast<float>(vb::cdbl(size.toString()));
}

} // namespace

float printTextBoxLegend(clsPrinterObject& printer, const xml::Element& page,
                         std::string_view legendType, const PrintUnits& units) {
    PdfWriter& pdf = printer.pdf();
    float maxY = pdf.GetY();
    const float logSize = printer.logFontSize;
    const int blocks = page ? page.childCount("textbox") : 0;
    for (int i = 0; i < blocks; ++i) {
        const xml::Element block = page.child("textbox", i);
        if (block.attribute("type") != legendType)
            continue;
        const float x0 = pdf.GetX();
        const float y0 = pdf.GetY();
        const float width =
            printer.c_prnUnits(modXML::searchForAttribute(block, "width", "1 in"), UnitInches);
        const int columns = vb::cint(modXML::searchForAttribute(block, "numcols", "1").toDouble());
        int perColumn = vb::cint(modXML::searchForAttribute(block, "itemspercol", "0").toDouble());
        const std::string title = modXML::searchForAttribute(block, "title", "").toString();
        const float titleSize = fontSizeOf(block, "titlefont", logSize);
        const float boxSize = fontSizeOf(block, "boxfont", logSize);
        const float descriptionSize = fontSizeOf(block, "descriptionfont", logSize);
        const int count = block.childCount("item");
        if (perColumn < 1)
            perColumn = count;
        if (columns > 0)
            perColumn =
                static_cast<int>(vb::roundHalfEven(static_cast<double>(count) / columns + 0.49));

        pdf.SetFont("arial", titleSize, 5, 0);
        pdf.DrawTextBox(x0, y0, width, 10, title, AlignLeft | AlignTop, 1, 0, 255);
        const float top = pdf.GetY() + pdf.TextHeight() / 4;
        // A block without columns shows its title alone.
        if (columns < 1)
            continue;
        const float cw = width / static_cast<float>(columns) - 0.15f;
        const float gap = printer.c_prnUnits(Variant("0.02 in"), UnitInches);
        for (int j = 1; j <= columns; ++j) {
            const int first = (j - 1) * perColumn + 1;
            const int last = j == columns ? count : std::min(first + perColumn - 1, count);
            const float x = x0 + (cw + 0.15f) * static_cast<float>(j - 1);
            float y = top;
            for (int e = first; e <= last; ++e) {
                const xml::Element item = block.child("item", e - 1);
                const std::string boxed = item.attribute("BoxedText");
                const std::string boxSizeText = item.attribute("BoxSizeText");
                std::string label = withUnitWords(item.attribute("Label"), units);
                const std::string description = withUnitWords(item.attribute("Description"), units);
                if (description.empty())
                    continue;
                float bw = 0;
                if (!boxed.empty()) {
                    pdf.SetFont("arial", boxSize, 1, 0);
                    if (!boxSizeText.empty()) {
                        bw = pdf.TextLength(boxSizeText) * 1.1f;
                        const float th = pdf.TextHeight();
                        printer.boxText(std::to_string(e), x, y, x + bw, y + th);
                    } else {
                        // The leading text stands at the row's top, one line high, ahead of
                        // the description.
                        bw = pdf.TextLength(boxed);
                        pdf.DrawTextBox(x, y, bw + 0.02f, pdf.TextHeight(), boxed,
                                        AlignLeft | AlignTop, 1, 0, 255);
                    }
                }
                if (!label.empty())
                    label += ": ";
                pdf.SetFont("arial", descriptionSize, 0, 0);
                pdf.DrawTextBox(x + 1.5f * bw, y, cw - 1.5f * bw - gap, 10, label + description,
                                AlignTop, 1, 0, 255);
                y = pdf.GetY() + 0.01f;
                maxY = std::max(maxY, y);
            }
            pdf.SetFont("arial", logSize, 0, 0);
        }
    }
    return maxY;
}

} // namespace vantrel::modPrintLogs

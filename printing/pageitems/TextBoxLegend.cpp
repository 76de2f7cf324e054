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
#include <optional>
#include <string>

namespace vantrel::modPrintLogs {

namespace {

// Each "[feet form|metric form]" of the text becomes the form of the output system, so that
// an abbreviation whose unit is no unit word ("[No. 200|0.075 mm] sieve") follows the sheet's
// units. A bracket without exactly one bar, or holding another bracket, stays as it stands.
std::string withUnitForms(const std::string& text, bool metric) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('[', at);
        const size_t close = open == std::string::npos ? open : text.find(']', open + 1);
        if (close == std::string::npos)
            break;
        const std::string inside = text.substr(open + 1, close - open - 1);
        const size_t bar = inside.find('|');
        const bool choice = bar != std::string::npos &&
                            inside.find('|', bar + 1) == std::string::npos &&
                            inside.find('[') == std::string::npos;
        out += text.substr(at, open - at);
        if (choice) {
            out += metric ? inside.substr(bar + 1) : inside.substr(0, bar);
            at = close + 1;
        } else {
            out += '[';
            at = open + 1;
        }
    }
    return out + text.substr(std::min(at, text.size()));
}

std::string withUnitWords(std::string text, const PrintUnits& units) {
    text = withUnitForms(text, units.metricOutput());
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

// One text-box legend as its attributes lay it out.
struct TextBoxLayout {
    float width;
    int columns, perColumn, count;
    std::string title;
    float titleSize, boxSize, descriptionSize;
};

TextBoxLayout layoutOf(clsPrinterObject& printer, const xml::Element& block) {
    const float logSize = printer.logFontSize;
    TextBoxLayout l;
    l.width = printer.c_prnUnits(modXML::searchForAttribute(block, "width", "1 in"), UnitInches);
    l.columns = vb::cint(modXML::searchForAttribute(block, "numcols", "1").toDouble());
    l.perColumn = vb::cint(modXML::searchForAttribute(block, "itemspercol", "0").toDouble());
    l.title = modXML::searchForAttribute(block, "title", "").toString();
    l.titleSize = fontSizeOf(block, "titlefont", logSize);
    l.boxSize = fontSizeOf(block, "boxfont", logSize);
    l.descriptionSize = fontSizeOf(block, "descriptionfont", logSize);
    l.count = block.childCount("item");
    if (l.perColumn < 1)
        l.perColumn = l.count;
    if (l.columns > 0)
        l.perColumn =
            static_cast<int>(vb::roundHalfEven(static_cast<double>(l.count) / l.columns + 0.49));
    return l;
}

// A column of entries: its left edge and width, and the room kept free at its right.
struct EntryColumn {
    float x, width, gap;
};

// The entry `number` at the height y of its column: its number in a box or its leading text,
// then its label and description. Returns the y below it; nothing for an entry without a
// description, which is passed over.
std::optional<float> printEntry(clsPrinterObject& printer, const xml::Element& item, int number,
                                const EntryColumn& column, float y, const TextBoxLayout& l,
                                const PrintUnits& units) {
    PdfWriter& pdf = printer.pdf();
    const float x = column.x;
    const std::string boxed = item.attribute("BoxedText");
    const std::string boxSizeText = item.attribute("BoxSizeText");
    std::string label = withUnitWords(item.attribute("Label"), units);
    const std::string description = withUnitWords(item.attribute("Description"), units);
    if (description.empty())
        return std::nullopt;
    float bw = 0;
    if (!boxed.empty()) {
        pdf.SetFont("arial", l.boxSize, 1, 0);
        if (!boxSizeText.empty()) {
            bw = pdf.TextLength(boxSizeText) * 1.1f;
            const float th = pdf.TextHeight();
            printer.boxText(std::to_string(number), x, y, x + bw, y + th);
        } else {
            // The leading text stands at the row's top, one line high, ahead of the description.
            bw = pdf.TextLength(boxed);
            pdf.DrawTextBox(x, y, bw + 0.02f, pdf.TextHeight(), boxed, AlignLeft | AlignTop, 1, 0,
                            255);
        }
    }
    if (!label.empty())
        label += ": ";
    pdf.SetFont("arial", l.descriptionSize, 0, 0);
    pdf.DrawTextBox(x + 1.5f * bw, y, column.width - 1.5f * bw - column.gap, 10,
                    label + description, AlignTop, 1, 0, 255);
    return pdf.GetY() + 0.01f;
}

// One legend from the pen's position: its title, then its entries in its columns. Raises maxY
// to the foot of the lowest entry.
void printTextBox(clsPrinterObject& printer, const xml::Element& block, const PrintUnits& units,
                  float& maxY) {
    PdfWriter& pdf = printer.pdf();
    const float x0 = pdf.GetX();
    const float y0 = pdf.GetY();
    const TextBoxLayout l = layoutOf(printer, block);
    pdf.SetFont("arial", l.titleSize, 5, 0);
    pdf.DrawTextBox(x0, y0, l.width, 10, l.title, AlignLeft | AlignTop, 1, 0, 255);
    const float top = pdf.GetY() + pdf.TextHeight() / 4;
    // A block without columns shows its title alone.
    if (l.columns < 1)
        return;
    const float cw = l.width / static_cast<float>(l.columns) - 0.15f;
    const float gap = printer.c_prnUnits(Variant("0.02 in"), UnitInches);
    for (int j = 1; j <= l.columns; ++j) {
        const int first = (j - 1) * l.perColumn + 1;
        const int last = j == l.columns ? l.count : std::min(first + l.perColumn - 1, l.count);
        const EntryColumn column{x0 + (cw + 0.15f) * static_cast<float>(j - 1), cw, gap};
        float y = top;
        for (int e = first; e <= last; ++e) {
            if (const std::optional<float> below =
                    printEntry(printer, block.child("item", e - 1), e, column, y, l, units)) {
                y = *below;
                maxY = std::max(maxY, y);
            }
        }
        pdf.SetFont("arial", printer.logFontSize, 0, 0);
    }
}

} // namespace

float printTextBoxLegend(clsPrinterObject& printer, const xml::Element& page,
                         std::string_view legendType, const PrintUnits& units) {
    float maxY = printer.pdf().GetY();
    const int blocks = page ? page.childCount("textbox") : 0;
    for (int i = 0; i < blocks; ++i) {
        const xml::Element block = page.child("textbox", i);
        if (block.attribute("type") == legendType)
            printTextBox(printer, block, units, maxY);
    }
    return maxY;
}

} // namespace vantrel::modPrintLogs

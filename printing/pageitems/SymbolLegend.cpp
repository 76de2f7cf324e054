// Symbol legends: rows of a symbol box (or a mark) and its description, in columns under a
// title. Every statement is trapped on its own, so one bad value costs its own statement only.
#include "core/Strings.h"
#include "core/Variant.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "printing/pageitems/Legends.h"
#include "printing/surface/clsPrinterObject.h"
#include "symbols/SymbolFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace vantrel::modPrintLogs {

namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.drawSymbolLegend";

general::ErrorSteps legendSteps(clsPrinterObject& printer) {
    if (general::ErrorList* list = printer.errorList())
        return general::ErrorSteps(kSource, *list);
    return general::ErrorSteps(kSource, general::ErrorSteps::Message);
}

// A font size in points; a text that is not a number (such as "8 pt") fails its statement.
float pointSize(const Variant& size) {
    return static_cast<float>(vb::cdbl(size.toString()));
}

// The well's backfill materials of the printed log as rows of the block, once per job (the
// block belongs to the job's own copy of the template) and each material once. The description
// is the material's own where the material file knows it.
void autofillWell(xml::Element block, const xml::Element& dataset) {
    if (block.attribute("autofilled") == "1")
        return;
    block.setAttribute("autofilled", "1");
    const xml::Element well = modXML::getWellCompletionNode(dataset);
    if (!well)
        return;
    std::set<std::string> listed;
    for (int i = 0; i < block.childCount("item"); ++i)
        listed.insert(Strings::lower(block.child("item", i).attribute("symbol")));
    const auto materials =
        symbols::SymbolCache::entries(modVantrel::materialsFile, symbols::SymbolKind::Material);
    for (int i = 0; i < well.childCount("Backfill"); ++i) {
        const std::string id = Strings::trim(well.child("Backfill", i).attribute("Backfill"));
        if (id.empty() || !listed.insert(Strings::lower(id)).second)
            continue;
        std::string description = id;
        for (const symbols::SymbolEntry& entry : *materials)
            if (Strings::equalsNoCase(entry.id, id) && !entry.description.empty()) {
                description = entry.description;
                break;
            }
        xml::Element item = block.appendChild("item");
        item.setAttribute("symboltype", "soil");
        item.setAttribute("symbol", id);
        item.setAttribute("description", description);
    }
}

// The largest pattern tile of the surface for one swatch, lifted again however the swatch
// ends, so that the log columns drawn later keep their patterns' own tiles.
class TileLimit {
public:
    TileLimit(clsPrinterObject& printer, float limit) : printer_(printer) {
        printer_.patternTileLimit = limit;
    }
    ~TileLimit() { printer_.patternTileLimit = 0; }
    TileLimit(const TileLimit&) = delete;
    TileLimit& operator=(const TileLimit&) = delete;

private:
    clsPrinterObject& printer_;
};

// The height that `text` takes wrapped into `width` in Arial of `size` points, laid out on a
// scratch document made at the first call.
float wrappedHeight(std::unique_ptr<PdfWriter>& scratch, float size, float width,
                    const std::string& text) {
    if (text.empty() || width <= 0)
        return 0;
    if (!scratch)
        scratch = clsPrinterObject::newScratchWriter("arial", size, 0);
    scratch->SetFont("arial", size, 0, 0);
    scratch->DrawTextBox(0, 0, width, 10, text, 9, 1, 0, 255);
    return scratch->GetY();
}

} // namespace

float drawSymbolLegend(clsPrinterObject& printer, const xml::Element& page,
                       std::string_view legendType, float width, const xml::Element& dataset) {
    general::ErrorSteps steps = legendSteps(printer);
    float maxY = 0;
    if (!steps(1, [&] { maxY = printer.pdf().GetY(); }))
        return maxY;
    PdfWriter& pdf = printer.pdf();
    std::unique_ptr<PdfWriter> measure;
    const Variant logSize(static_cast<double>(printer.logFontSize));
    const int blocks = page ? page.childCount("symbollegend") : 0;
    for (int i = 0; i < blocks; ++i) {
        xml::Element block = page.child("symbollegend", i);
        if (block.attribute("type") != legendType)
            continue;

        float x0 = 0, y0 = 0, w = width;
        if (legendType.empty()) {
            steps(2, [&] {
                x0 = printer.c_prnUnits(modXML::searchForAttribute(block, "x1", ""), UnitInches);
            });
            steps(3, [&] {
                y0 = printer.c_prnUnits(modXML::searchForAttribute(block, "y1", ""), UnitInches);
            });
            steps(4, [&] {
                w = printer.c_prnUnits(modXML::searchForAttribute(block, "width", "1 in"),
                                       UnitInches);
            });
        } else {
            x0 = pdf.GetX();
            y0 = pdf.GetY();
        }
        int columns = 1;
        std::string title;
        Variant titleSize = logSize, itemSize = logSize;
        float bh = 0.2f, bw = 0.2f, off = 0.1f;
        steps(5, [&] {
            columns = vb::cint(modXML::searchForAttribute(block, "numcols", "1").toDouble());
        });
        steps(6, [&] { title = modXML::searchForAttribute(block, "title", "").toString(); });
        steps(7, [&] {
            titleSize =
                modXML::searchForAttribute(block.firstChild("titlefont"), "fontsize", logSize);
        });
        steps(8, [&] {
            bh = printer.c_prnUnits(modXML::searchForAttribute(block, "boxheight", "0.2 in"),
                                    UnitInches);
        });
        steps(9, [&] {
            bw = printer.c_prnUnits(modXML::searchForAttribute(block, "boxwidth", "0.2 in"),
                                    UnitInches);
        });
        steps(10, [&] {
            off = printer.c_prnUnits(modXML::searchForAttribute(block, "offsetfrombox", "0.1 in"),
                                     UnitInches);
        });
        steps(11, [&] { itemSize = modXML::searchForAttribute(block, "itemfontsize", logSize); });
        steps(12, [&] {
            if (Strings::equalsNoCase(
                    Strings::trim(modXML::searchForAttribute(block, "autofill", "").toString()),
                    "well"))
                autofillWell(block, dataset);
        });

        const int itemCount = block.childCount("item");
        int counted = itemCount;
        for (int k = 0; k < itemCount; ++k)
            if (block.child("item", k).attribute("symboltype") == "Unused")
                --counted;

        steps(13, [&] { pdf.SetFont("arial", pointSize(titleSize), 5, 0); });
        steps(14, [&] { pdf.DrawText(x0, y0, title, 1); });
        float yr = y0;
        steps(15, [&] { yr = pdf.GetY() + pdf.TextHeight() / 4; });
        steps(16, [&] { pdf.SetFont("arial", pointSize(itemSize), 0, 0); });
        // A block without columns shows its title alone.
        if (columns < 1)
            continue;
        const float cw = w / static_cast<float>(columns);
        const float tw = cw - bw - off;
        const int rowsPerColumn = (counted + columns - 1) / columns;

        int k = 0;
        for (int j = 1; j <= columns; ++j) {
            const float x = x0 + static_cast<float>(j - 1) * cw;
            float y = yr;
            for (int rows = 0; rows < rowsPerColumn && k < itemCount;) {
                const xml::Element item = block.child("item", k++);
                const std::string kind = Strings::lower(item.attribute("symboltype"));
                const std::string symbol = item.attribute("symbol");
                const std::string description = item.attribute("description");
                if (kind == "soil") {
                    // The swatch shows a whole tile of its pattern, as the log column draws it,
                    // made smaller where the box is smaller than the tile.
                    steps(20, [&] {
                        const TileLimit limit(printer, std::min(bw, bh));
                        printer.hatchLayer(x, y, x + bw, y + bh, symbol, 0, -1, false, 16777215);
                    });
                    // The frame alone, and white to fill with afterwards: filled with the fill
                    // colour in force, a swatch of a symbol the file does not know would show the
                    // pattern of the row before it.
                    steps(21, [&] {
                        pdf.DrawRect(x, y, bw, bh, 0, 0, 255);
                        pdf.SetColorFill("white");
                    });
                    // The row grows with a description longer than its box, so that it prints
                    // whole.
                    float rowHeight = bh;
                    steps(30, [&] {
                        rowHeight = std::max(
                            bh, wrappedHeight(measure, pointSize(itemSize), tw, description));
                    });
                    steps(22, [&] {
                        pdf.DrawTextBox(x + bw + 0.05f, y, tw, rowHeight, description, AlignMiddle,
                                        1, 0, 255);
                    });
                    y += rowHeight + bh * 0.1f;
                } else if (kind == "sampler") {
                    steps(23, [&] {
                        printer.hatchLayer(x, y, x + bw, y + bh, symbol, 0, -1, true, 16777215);
                    });
                    steps(24, [&] { pdf.DrawRect(x, y, bw, bh, 0, 0, 255); });
                    steps(25, [&] { pdf.SetFontSize(pointSize(itemSize)); });
                    steps(26, [&] {
                        pdf.DrawTextBox(x + bw + 0.05f, y - 0.1f, tw, bh + 0.2f, description,
                                        AlignMiddle, 1, 0, 255);
                    });
                    y += bh + 0.075f;
                } else if (kind == "other") {
                    float ym = y;
                    steps(27, [&] { ym = y + pdf.TextHeight() / 2; });
                    steps(28, [&] {
                        if (symbol == "Water" || symbol == "Water2")
                            printer.drawwater(x, ym, "", false, symbol == "Water2", 0.15f, true,
                                              0.15f, 0.05f);
                        else if (symbol == "Arrow")
                            printer.drawarrow(x, ym, Variant(true));
                        else if (symbol == "Inferred") {
                            pdf.SetDash("Dash", 1);
                            pdf.DrawLine(x, ym, x + 0.275f, ym, 0);
                            pdf.SetDash("", 0);
                        } else if (symbol == "Queried")
                            printer.drawQueriedLine(x, ym, x + 0.275f, ym);
                    });
                    steps(29, [&] {
                        pdf.DrawTextBox(x + 0.3f, y, cw - 0.25f, 3, description, 9, 1, 0, 255);
                        y = pdf.GetY() + 0.05f;
                    });
                } else {
                    continue; // left out, though counted
                }
                ++rows;
            }
            maxY = std::max(maxY, y);
        }
    }
    if (measure)
        measure->AbortDoc();
    return maxY;
}

} // namespace vantrel::modPrintLogs

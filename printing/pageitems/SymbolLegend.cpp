// Symbol legends: rows of a symbol box (or a mark) and its description, in
// columns under a title. Every statement is trapped on its own, so one bad
// value costs its own statement only.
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

// A font size in points; a text that is not a number (such as "8 pt") fails its
// statement.
float pointSize(const Variant& size) {
    return static_cast<float>(vb::cdbl(size.toString()));
}

// The well's backfill materials of the printed log as rows of the block, once
// per job (the block belongs to the job's own copy of the template) and each
// material once. The description is the material's own where the material file
// knows it.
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

// The largest pattern tile of the surface for one swatch, lifted again however
// the swatch ends, so that the log columns drawn later keep their patterns' own
// tiles.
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

// The height that `text` takes wrapped into `width` in Arial of `size` points,
// laid out on a scratch document made at the first call.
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

// One symbol legend block as the template gives it, with the defaults of a
// block that leaves its attributes out.
struct LegendBlock {
    float x0 = 0, y0 = 0, w = 0;
    int columns = 1;
    std::string title;
    Variant titleSize, itemSize;
    float bh = 0.2f, bw = 0.2f, off = 0.1f;
    int itemCount = 0;          // every item
    int counted = 0;            // the items that take a row, as the rows per column reckon them
    bool wellMaterials = false; // "autofill" "well": the rows are the printed log's backfill
};

// Draws the blocks of one call; each statement runs under the call's error
// steps.
class SymbolLegendDrawer {
public:
    SymbolLegendDrawer(clsPrinterObject& printer, general::ErrorSteps& steps,
                       const xml::Element& dataset)
        : printer_(printer), pdf_(printer.pdf()), steps_(steps), dataset_(dataset),
          logSize_(static_cast<double>(printer.logFontSize)) {}
    SymbolLegendDrawer(const SymbolLegendDrawer&) = delete;
    SymbolLegendDrawer& operator=(const SymbolLegendDrawer&) = delete;

    // The measuring document is never shown.
    void finish() {
        if (measure_)
            measure_->AbortDoc();
    }

    void drawBlock(xml::Element block, std::string_view legendType, float width, float& maxY) {
        LegendBlock legend;
        place(block, legendType, width, legend);
        readAttributes(block, legend);
        countItems(block, legend);
        // The well's legend of a log without a well (or without backfill) would be a title over
        // nothing.
        if (legend.wellMaterials && legend.counted == 0)
            return;
        drawTitle(legend);
        // A block without columns shows its title alone.
        if (legend.columns < 1)
            return;
        drawColumns(block, legend, maxY);
    }

private:
    void place(const xml::Element& block, std::string_view legendType, float width,
               LegendBlock& legend) {
        legend.w = width;
        if (!legendType.empty()) {
            legend.x0 = pdf_.GetX();
            legend.y0 = pdf_.GetY();
            return;
        }
        steps_(2, [&] { legend.x0 = inches(block, "x1", ""); });
        steps_(3, [&] { legend.y0 = inches(block, "y1", ""); });
        steps_(4, [&] { legend.w = inches(block, "width", "1 in"); });
    }

    float inches(const xml::Element& block, const char* name, const char* fallback) {
        return printer_.c_prnUnits(modXML::searchForAttribute(block, name, fallback), UnitInches);
    }

    void readAttributes(xml::Element& block, LegendBlock& legend) {
        legend.titleSize = logSize_;
        legend.itemSize = logSize_;
        steps_(5, [&] {
            legend.columns = vb::cint(modXML::searchForAttribute(block, "numcols", "1").toDouble());
        });
        steps_(6,
               [&] { legend.title = modXML::searchForAttribute(block, "title", "").toString(); });
        steps_(7, [&] {
            legend.titleSize =
                modXML::searchForAttribute(block.firstChild("titlefont"), "fontsize", logSize_);
        });
        steps_(8, [&] { legend.bh = inches(block, "boxheight", "0.2 in"); });
        steps_(9, [&] { legend.bw = inches(block, "boxwidth", "0.2 in"); });
        steps_(10, [&] { legend.off = inches(block, "offsetfrombox", "0.1 in"); });
        steps_(11, [&] {
            legend.itemSize = modXML::searchForAttribute(block, "itemfontsize", logSize_);
        });
        steps_(12, [&] {
            if (Strings::equalsNoCase(
                    Strings::trim(modXML::searchForAttribute(block, "autofill", "").toString()),
                    "well")) {
                legend.wellMaterials = true;
                autofillWell(block, dataset_);
            }
        });
    }

    static void countItems(const xml::Element& block, LegendBlock& legend) {
        legend.itemCount = block.childCount("item");
        legend.counted = legend.itemCount;
        for (int k = 0; k < legend.itemCount; ++k)
            if (block.child("item", k).attribute("symboltype") == "Unused")
                --legend.counted;
    }

    void drawTitle(const LegendBlock& legend) {
        steps_(13, [&] { pdf_.SetFont("arial", pointSize(legend.titleSize), 5, 0); });
        steps_(14, [&] { pdf_.DrawText(legend.x0, legend.y0, legend.title, 1); });
        rowsTop_ = legend.y0;
        steps_(15, [&] { rowsTop_ = pdf_.GetY() + pdf_.TextHeight() / 4; });
        steps_(16, [&] { pdf_.SetFont("arial", pointSize(legend.itemSize), 0, 0); });
    }

    // Rows fill a column down to the rows per column, then go on at the top of
    // the next.
    void drawColumns(const xml::Element& block, const LegendBlock& legend, float& maxY) {
        const float cw = legend.w / static_cast<float>(legend.columns);
        const float tw = cw - legend.bw - legend.off;
        const int rowsPerColumn = (legend.counted + legend.columns - 1) / legend.columns;
        int k = 0;
        for (int j = 1; j <= legend.columns; ++j) {
            const float x = legend.x0 + static_cast<float>(j - 1) * cw;
            float y = rowsTop_;
            for (int rows = 0; rows < rowsPerColumn && k < legend.itemCount;)
                if (drawRow(block.child("item", k++), legend, x, y, cw, tw))
                    ++rows;
            maxY = std::max(maxY, y);
        }
    }

    // One item at x, y, moving y to the next row; false for a kind that is left
    // out, though counted.
    bool drawRow(const xml::Element& item, const LegendBlock& legend, float x, float& y, float cw,
                 float tw) {
        const std::string kind = Strings::lower(item.attribute("symboltype"));
        const std::string symbol = item.attribute("symbol");
        const std::string description = item.attribute("description");
        if (kind == "soil")
            drawSoilRow(legend, symbol, description, x, y, tw);
        else if (kind == "sampler")
            drawSamplerRow(legend, symbol, description, x, y, tw);
        else if (kind == "other")
            drawOtherRow(symbol, description, x, y, cw);
        else
            return false;
        return true;
    }

    void drawSoilRow(const LegendBlock& legend, const std::string& symbol,
                     const std::string& description, float x, float& y, float tw) {
        const float bw = legend.bw, bh = legend.bh;
        // The swatch shows a whole tile of its pattern, as the log column draws it,
        // made smaller where the box is smaller than the tile.
        steps_(20, [&] {
            const TileLimit limit(printer_, std::min(bw, bh));
            printer_.hatchLayer(x, y, x + bw, y + bh, symbol, 0, -1, false, 16777215);
        });
        // The frame alone, and white to fill with afterwards: filled with the fill
        // colour in force, a swatch of a symbol the file does not know would show
        // the pattern of the row before it.
        steps_(21, [&] {
            pdf_.DrawRect(x, y, bw, bh, 0, 0, 255);
            pdf_.SetColorFill("white");
        });
        // The row grows with a description longer than its box, so that it prints
        // whole.
        float rowHeight = bh;
        steps_(30, [&] {
            rowHeight =
                std::max(bh, wrappedHeight(measure_, pointSize(legend.itemSize), tw, description));
        });
        steps_(22, [&] {
            pdf_.DrawTextBox(x + bw + 0.05f, y, tw, rowHeight, description, AlignMiddle, 1, 0, 255);
        });
        y += rowHeight + bh * 0.1f;
    }

    void drawSamplerRow(const LegendBlock& legend, const std::string& symbol,
                        const std::string& description, float x, float& y, float tw) {
        const float bw = legend.bw, bh = legend.bh;
        steps_(23,
               [&] { printer_.hatchLayer(x, y, x + bw, y + bh, symbol, 0, -1, true, 16777215); });
        steps_(24, [&] { pdf_.DrawRect(x, y, bw, bh, 0, 0, 255); });
        steps_(25, [&] { pdf_.SetFontSize(pointSize(legend.itemSize)); });
        steps_(26, [&] {
            pdf_.DrawTextBox(x + bw + 0.05f, y - 0.1f, tw, bh + 0.2f, description, AlignMiddle, 1,
                             0, 255);
        });
        y += bh + 0.075f;
    }

    void drawOtherRow(const std::string& symbol, const std::string& description, float x, float& y,
                      float cw) {
        float ym = y;
        steps_(27, [&] { ym = y + pdf_.TextHeight() / 2; });
        steps_(28, [&] { drawMark(symbol, x, ym); });
        steps_(29, [&] {
            pdf_.DrawTextBox(x + 0.3f, y, cw - 0.25f, 3, description, 9, 1, 0, 255);
            y = pdf_.GetY() + 0.05f;
        });
    }

    void drawMark(const std::string& symbol, float x, float ym) {
        if (symbol == "Water" || symbol == "Water2")
            printer_.drawwater(x, ym, "", false, symbol == "Water2", 0.15f, true, 0.15f, 0.05f);
        else if (symbol == "Arrow")
            printer_.drawarrow(x, ym, Variant(true));
        else if (symbol == "Inferred") {
            pdf_.SetDash("Dash", 1);
            pdf_.DrawLine(x, ym, x + 0.275f, ym, 0);
            pdf_.SetDash("", 0);
        } else if (symbol == "Queried")
            printer_.drawQueriedLine(x, ym, x + 0.275f, ym);
    }

    clsPrinterObject& printer_;
    PdfWriter& pdf_;
    general::ErrorSteps& steps_;
    const xml::Element& dataset_;
    const Variant logSize_;
    std::unique_ptr<PdfWriter> measure_;
    float rowsTop_ = 0;
};

} // namespace

float drawSymbolLegend(clsPrinterObject& printer, const xml::Element& page,
                       std::string_view legendType, float width, const xml::Element& dataset) {
    general::ErrorSteps steps = legendSteps(printer);
    float maxY = 0;
    if (!steps(1, [&] { maxY = printer.pdf().GetY(); }))
        return maxY;
    SymbolLegendDrawer drawer(printer, steps, dataset);
    const int blocks = page ? page.childCount("symbollegend") : 0;
    for (int i = 0; i < blocks; ++i) {
        xml::Element block = page.child("symbollegend", i);
        if (block.attribute("type") == legendType)
            drawer.drawBlock(block, legendType, width, maxY);
    }
    drawer.finish();
    return maxY;
}

} // namespace vantrel::modPrintLogs

// The soil layers of one log sheet: boundaries in every column that asks for them, consistency
// and material type texts, descriptions with the marks of thin layers and minor changes, and the
// graphic log with each layer's symbol between its boundaries.
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modXML.h"
#include "printing/LogRows.h"
#include "printing/PrintJob.h"
#include "printing/SheetRanges.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <span>

namespace vantrel::modPrintLogs {
namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.printDescriptions";
constexpr float kDrawnWhite = 16777215;
// Inches between a boundary and the texts of the layer below it.
constexpr float kTextClear = 0.02f;

using Layer = LayerRow;

bool has(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](std::string_view p) { return Strings::contains(text, p); });
}

float textSize(const Variant& fontSize, const clsColumn& column) {
    if (fontSize.isNumber())
        return static_cast<float>(fontSize.number());
    return column.defaultFontSize;
}

// The symbol of a material in the graphic log: the mark of a visual classification ("SM*")
// names no symbol of its own.
std::string symbolId(const std::string& material) {
    if (!material.empty() && material.back() == '*')
        return material.substr(0, material.size() - 1);
    return material;
}

long colorNumber(const Variant& color) {
    return static_cast<long>(color.isNumber() ? color.number() : vb::cdbl(color.toString()));
}

} // namespace

SheetSpan sheetSpan(const PrintJob& job, int sheet) {
    return {job.sheetTopDepth(sheet), job.sheetBottomDepth(sheet)};
}

std::string bottomOfBoringText(const std::string& text, const PrintUnits& units) {
    std::vector<std::string> words;
    for (const std::string& w : Strings::SplitTbl(text, " "))
        if (!w.empty())
            words.push_back(w == units.unitLength ? units.outUnitLength : w);
    for (size_t k = 1; k < words.size(); ++k)
        if (words[k] == units.outUnitLength && vb::isNumeric(words[k - 1]))
            words[k - 1] =
                vb::formatGeneral(vb::roundHalfEven(vb::cdbl(words[k - 1]) * units.depthFactor, 2));
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return Strings::trim(out);
}

bool isPatternDefined(clsPrinterObject& printer, const std::string& id, bool sampler) {
    return printer.isSymbolDefined(id, sampler);
}

namespace {

// One layer on its way through a sheet: where it lies and what it draws, settled step by step.
struct DrawnLayer {
    size_t index = 0;
    const Layer* layer = nullptr;
    const Layer* next = nullptr;
    float top = 0; // the continued layer's is the sheet's top
    std::string type;
    float nextTop = 0;
    bool isContinued = false;
    float bracketBottom = 0;
    float yTop = 0;
    float textY = 0;
    // The room of the layer's short texts (consistency, material type).
    float roomTop = 0, roomBottom = 0;
    bool noRoom = false;
    bool recognised = false;
    std::string layerColor;
    float belowMarks = 0;
    float lastBlockY = 0;
};

// The soil layers of one sheet, drawn layer by layer. The carried material, the top of its block
// and the foot of the last description pass from each drawn layer to the next.
class SheetLayers {
public:
    SheetLayers(clsPrinterObject& printer, PrintJob& job, std::vector<clsColumn>& columns,
                general::ErrorSteps& steps)
        : printer_(printer), pdf_(printer.pdf()), job_(job), columns_(columns), steps_(steps),
          logFont_(job.logFontSize) {}

    bool startSheet(int sheet);
    void readSoilLayers(const xml::Element& dataset);
    void findContinuedLayer();
    void printLayers();

private:
    float pageY(float d) const {
        return (d - sheetTop_) / (sheetBottom_ - sheetTop_) * (bottomY_ - topY_) + topY_;
    }
    float mappedY(float d) const { return mapRange(d, sheetTop_, sheetBottom_, topY_, bottomY_); }
    void logFont(int line) {
        steps_(line, [&] { pdf_.SetFont("arial", logFont_, 0, 0); });
    }

    bool readPlace(size_t i, DrawnLayer& d) const;
    void placeLayer(DrawnLayer& d);
    void fitShortText(const DrawnLayer& d, const clsColumn& c, const std::string& text, float size);
    void printShortTexts(const DrawnLayer& d, int kind, int line, const std::string& text,
                         bool shown);
    void printConsistency(const DrawnLayer& d) {
        printShortTexts(d, 5, 40, d.layer->consistency, true);
    }
    void printMaterialType(DrawnLayer& d);
    void carryMaterial(DrawnLayer& d);
    void printBoundaries(DrawnLayer& d);
    void drawBoundary(const DrawnLayer& d, const clsColumn& c);
    void printDescriptionColumns(const DrawnLayer& d);
    void printMarkedDescription(const DrawnLayer& d, const clsColumn& c);
    void printNormalDescription(const DrawnLayer& d, const clsColumn& c);
    void printGraphicLog(DrawnLayer& d);
    void hatchCarriedBlock(const DrawnLayer& d, const clsColumn& c);
    void hatchPastSheet(const DrawnLayer& d, const clsColumn& c);
    void hatchThinLayer(DrawnLayer& d, const clsColumn& c);
    void endLayer(const DrawnLayer& d);

    clsPrinterObject& printer_;
    PdfWriter& pdf_;
    PrintJob& job_;
    std::vector<clsColumn>& columns_;
    general::ErrorSteps& steps_;
    const float logFont_;

    float sheetTop_ = 0, sheetBottom_ = 0;
    float topY_ = 0, bottomY_ = 0;
    std::optional<LayerRows> localRows_;
    const LayerRows* rows_ = nullptr;
    std::span<const Layer> layers_;
    // The layers that may have something on the sheet, in document order.
    std::vector<size_t> onSheet_;
    size_t continued_ = 0;
    std::string carried_, carriedColor_;
    float blockTopY_ = 0;
    float previousTextBottom_ = 0;
    std::string material_;
};

// False when the sheet has no depth range: nothing of the layers has a place on it.
bool SheetLayers::startSheet(int sheet) {
    logFont(1);
    const SheetSpan span = sheetSpan(job_, sheet);
    sheetTop_ = span.top;
    sheetBottom_ = span.bottom;
    job_.columnBottomY = job_.columnTopY + job_.columnLength;
    topY_ = job_.columnTopY;
    bottomY_ = job_.columnBottomY;
    if (sheetBottom_ == sheetTop_)
        return false;
    blockTopY_ = pageY(0);
    return true;
}

// The layers of the job's log are read once in the job; a failure to read them is told on every
// sheet.
void SheetLayers::readSoilLayers(const xml::Element& dataset) {
    rows_ = &logrows::layers(job_, dataset, localRows_);
    steps_(7, [&] {
        if (rows_->failure)
            std::rethrow_exception(rows_->failure);
        layers_ = rows_->rows;
    });
}

// The layer that continues from the sheet before: the last one above the sheet whose top is a
// drawn boundary, unless a layer begins exactly at the sheet's top. With it, the layers whose
// top lies on the sheet are all that can draw there.
void SheetLayers::findContinuedLayer() {
    if (layers_.empty())
        return;
    continued_ = rows_->continuedLayer(sheetTop_);
    onSheet_ = rows_->onSheet(sheetTop_, sheetBottom_, continued_);
}

void SheetLayers::printLayers() {
    for (const size_t i : onSheet_) {
        DrawnLayer d;
        if (!readPlace(i, d)) {
            logFont(39);
            continue;
        }
        placeLayer(d);
        printConsistency(d);
        printMaterialType(d);
        carryMaterial(d);
        printBoundaries(d);
        printDescriptionColumns(d);
        printGraphicLog(d);
        endLayer(d);
    }
}

// True when the layer has something on this sheet.
bool SheetLayers::readPlace(size_t i, DrawnLayer& d) const {
    const Layer& layer = layers_[i];
    d.index = i;
    d.layer = &layer;
    d.next = i + 1 < layers_.size() ? &layers_[i + 1] : nullptr;
    d.top = layer.top;
    d.type = layer.type;
    d.nextTop = std::min(d.next ? d.next->top : 0.0f, sheetBottom_);
    if (d.nextTop == 0)
        d.nextTop = sheetBottom_;
    d.isContinued = i == continued_;
    return (Strings::contains(d.type, "Bottom") && d.top == sheetBottom_) ||
           (sheetTop_ <= d.top && d.top < sheetBottom_) || d.isContinued;
}

void SheetLayers::placeLayer(DrawnLayer& d) {
    if (Strings::contains(d.type, "Bottom") || d.index == 0)
        d.type = "Known";
    d.bracketBottom = d.layer->bracketBottom;
    // A thin layer without a bracket bottom below its top keeps its drawing at its top.
    if (Strings::contains(d.type, "Bracket") && !(d.bracketBottom > d.top))
        d.bracketBottom = d.top;
    if (d.isContinued) {
        d.top = sheetTop_;
        if (has(d.type, {"ueried", "nferred"}))
            d.type = "Known";
    }
    d.yTop = pageY(d.top);
    d.textY = d.yTop;
    steps_(37, [&] {
        if (d.yTop <= previousTextBottom_)
            d.textY = previousTextBottom_ + pdf_.TextHeight() / 4;
        d.textY = std::min(d.textY, bottomY_);
    });

    // The room of the short texts: from just below the layer's boundary, clear of that rule, to
    // the next layer's top. A next layer at the same depth (or above it) leaves none; a box of no
    // height would let the text run on down the page over the texts below, so such a text is
    // named instead of drawn.
    // The fitting lets a line's spacing reach a little past its box, and the next boundary lies at
    // the box's foot: the box stops that much above it.
    d.roomTop = d.yTop + kTextClear;
    d.roomBottom = mappedY(d.nextTop) - kTextClear;
    d.noRoom = d.next && d.next->top <= d.layer->top;
}

// A room lower than one line at the smallest size cannot hold the text clear of the rules.
void SheetLayers::fitShortText(const DrawnLayer& d, const clsColumn& c, const std::string& text,
                               float size) {
    if (Strings::trim(text).empty())
        return;
    pdf_.SetFontSize(std::min(size, clsPrinterObject::smallestFontSize));
    const float smallestLine = pdf_.TextHeight();
    pdf_.SetFontSize(size);
    if (d.noRoom || d.roomBottom - d.roomTop < smallestLine) {
        job_.textCut(c, d.layer->top, text);
        return;
    }
    job_.textCut(c, d.layer->top,
                 printer_.fitText(c.left + 0.02f, d.roomTop, c.right - 0.02f, d.roomBottom, text,
                                  "Arial", size, 0, AlignCenter, 0));
}

// The texts of one kind of column at the layer's size; a text not shown leaves the column blank.
void SheetLayers::printShortTexts(const DrawnLayer& d, int kind, int line, const std::string& text,
                                  bool shown) {
    for (const clsColumn& c : columns_) {
        if (c.columnType != kind)
            continue;
        const float size = textSize(d.layer->fontSize, c);
        steps_(line, [&] {
            pdf_.SetFontSize(size);
            if (shown)
                fitShortText(d, c, text, size);
            pdf_.SetFontSize(logFont_);
        });
    }
}

// A layer of a type not recognised keeps the material of the layer before and prints none.
void SheetLayers::printMaterialType(DrawnLayer& d) {
    d.recognised = has(d.type, {"Tick", "None", "Known", "Inferred", "Queried", "Minor", "Arrow",
                                "Thin", "Bracket"});
    std::string printed;
    if (d.recognised) {
        material_ = d.layer->soilType;
        printed = material_;
        if (!printed.empty() && printed.back() == '*')
            printed.pop_back();
    }
    printShortTexts(d, 6, 50, printed,
                    d.recognised && printed != "None" && general::printMaterialType(printed));
}

// A minor change without a material of its own is drawn in the graphic log with the carried
// material, or else with that of the nearest layer above with a drawn boundary.
void SheetLayers::carryMaterial(DrawnLayer& d) {
    steps_(52, [&] { d.layerColor = d.layer->color.toString(); });
    if (!d.recognised || !has(d.type, {"Minor", "None", "Tick"}) || !material_.empty())
        return;
    if (!carried_.empty()) {
        material_ = carried_;
        d.layerColor = carriedColor_;
        return;
    }
    for (size_t k = d.index; k-- > 0;) {
        const std::string t = Strings::lower(
            layers_[k].type.empty() ? std::string("None") : layers_[k].type.substr(0, 4));
        if (t == "know" || t == "quer" || t == "infe" || t == "mino") {
            material_ = layers_[k].soilType;
            carried_ = material_;
            carriedColor_ = d.layerColor;
            break;
        }
    }
}

// A description under a drawn boundary starts a little below it, so that the line never runs
// through the tops of its first line's letters; the question marks of a queried boundary reach
// half their height below it, and the text starts that much lower.
void SheetLayers::printBoundaries(DrawnLayer& d) {
    const bool boundaryDrawn = !has(d.type, {"Tick", "Minor", "Arrow", "Thin", "Bracket"}) &&
                               has(d.type, {"Known", "Bottom", "Inferred", "Queried"});
    d.belowMarks = boundaryDrawn ? kTextClear : 0;
    if (!boundaryDrawn)
        return;
    if (Strings::contains(d.type, "Queried") && !Strings::contains(d.type, "Inferred"))
        steps_(59,
               [&] { d.belowMarks = clsPrinterObject::queriedMarkScale * pdf_.TextHeight() / 2; });
    for (const clsColumn& c : columns_) {
        if (!c.printBoundary)
            continue;
        steps_(60, [&] { drawBoundary(d, c); });
        steps_(61, [&] { pdf_.SetDash("", 0); });
    }
}

// In a description column the boundary drops to the top of a text that had to move down.
void SheetLayers::drawBoundary(const DrawnLayer& d, const clsColumn& c) {
    const float L = c.left, R = c.right;
    const float yTop = d.yTop;
    const float bend = c.columnType == 8 ? d.textY : yTop;
    if (Strings::contains(d.type, "Inferred")) {
        pdf_.SetDash("Dash", 0);
        const double pts[] = {L, yTop, L + 0.1, bend, R - 0.1, bend, R, yTop};
        pdf_.DrawPolyline(pts, 0);
    } else if (Strings::contains(d.type, "Queried")) {
        pdf_.SetDash("Dash", 0);
        pdf_.DrawLine(L, yTop, L + 0.1f, bend, 0);
        pdf_.DrawLine(R - 0.1f, bend, R, yTop, 0);
        pdf_.SetDash("", 0);
        printer_.drawQueriedLine(L + 0.1f, bend, R - 0.1f, bend);
    } else {
        pdf_.DrawLine(L, yTop, L + 0.1f, bend, 0);
        pdf_.DrawLine(L + 0.1f, bend, R - 0.1f, bend, 0);
        pdf_.DrawLine(R - 0.1f, bend, R, yTop, 0);
    }
}

void SheetLayers::printDescriptionColumns(const DrawnLayer& d) {
    const bool marked = has(d.type, {"Tick", "Minor", "Arrow", "Thin", "Bracket"});
    for (const clsColumn& c : columns_) {
        if (c.columnType != 8)
            continue;
        const float size = textSize(d.layer->fontSize, c);
        steps_(70, [&] {
            pdf_.SetFontSize(size);
            if (marked)
                printMarkedDescription(d, c);
            else
                printNormalDescription(d, c);
        });
        steps_(79, [&] { pdf_.SetFontSize(logFont_); });
    }
}

// The text of a thin layer, a minor change or a tick beside its mark: an arrow, a tick or a
// bracket.
void SheetLayers::printMarkedDescription(const DrawnLayer& d, const clsColumn& c) {
    const Layer& layer = *d.layer;
    const float L = c.left;
    const float markY = mappedY(d.top);
    const float bracketY = mappedY(d.bracketBottom);
    float textTop = markY;
    if (has(d.type, {"Thin", "Bracket"}) && !Strings::contains(d.type, "Tick"))
        textTop = (markY + bracketY) / 2 - pdf_.TextHeight() / 2;
    // Beside its mark the text would print over a long description above that runs on past this
    // depth: it starts under that one instead, and, off its layer's extent, has the rest of the
    // depth area as the layers' texts do.
    float textBottom = mappedY(d.nextTop);
    if (textTop <= previousTextBottom_) {
        textTop = previousTextBottom_ + pdf_.TextHeight() / 4;
        textBottom = bottomY_;
    }
    std::string rest = layer.description;
    if (textTop < textBottom) {
        rest = pdf_.DrawTextBox(L + 0.1f, textTop, c.Width() - 0.2f, textBottom - textTop,
                                layer.description, AlignLeft | AlignTop, 1, 0, SidesAndCornersAll);
        // The texts below start under this one.
        if (!Strings::trim(layer.description).empty())
            previousTextBottom_ = std::max(previousTextBottom_, pdf_.GetY());
    }
    job_.textCut(c, layer.top, rest);
    if (has(d.type, {"Minor", "Arrow"}))
        printer_.drawarrow(L, markY, true);
    else if (Strings::contains(d.type, "Tick"))
        printer_.drawarrow(L, markY, false);
    else if (bracketY < markY) {
        const float a = std::max(markY, topY_);
        printer_.drawbracket(L, a, a);
    } else
        printer_.drawbracket(L, std::max(markY, topY_), std::min(bracketY, bottomY_));
}

// The text of a layer from its top (or under the text above) to the foot of the depth area; the
// continued layer's again, marked as continued where the column asks for it.
void SheetLayers::printNormalDescription(const DrawnLayer& d, const clsColumn& c) {
    const float L = c.left;
    std::string text = d.layer->description;
    if (d.isContinued)
        text = Strings::trim(text).empty() || !c.autoContinue ? std::string()
                                                              : Strings::trim(text) + " (cont.)";
    float textTop = std::max(pageY(d.top), d.textY) + (c.printBoundary ? d.belowMarks : 0);
    const bool bottomOfBoring = text.rfind("Bottom of Boring", 0) == 0;
    if (bottomOfBoring) {
        text = bottomOfBoringText(text, job_.units);
        if (d.top == sheetBottom_)
            textTop = bottomY_ - pdf_.TextHeight();
    }
    std::string rest;
    if (textTop < bottomY_)
        rest = pdf_.DrawTextBox(L + 0.1f, textTop, c.Width() - 0.2f, bottomY_ - textTop, text,
                                AlignLeft | AlignTop, 1, 0, SidesAndCornersAll);
    else if (bottomOfBoring) {
        const float h = 1.5f * pdf_.TextHeight();
        rest = pdf_.DrawTextBox(L + 0.1f, bottomY_ - h, c.Width() - 0.2f, h, text,
                                AlignLeft | AlignTop, 1, 0, SidesAndCornersAll);
    } else
        rest = text; // pushed below the sheet's depth area by the texts above
    job_.textCut(c, d.top, rest);
    previousTextBottom_ = pdf_.GetY();
}

void SheetLayers::printGraphicLog(DrawnLayer& d) {
    d.lastBlockY = d.yTop;
    for (const clsColumn& c : columns_) {
        if (c.columnType != 7)
            continue;
        steps_(80, [&] { hatchCarriedBlock(d, c); });
        steps_(81, [&] { hatchPastSheet(d, c); });
        if (Strings::contains(d.type, "Bracket"))
            steps_(82, [&] { hatchThinLayer(d, c); });
    }
}

// The block of the carried material ends at this layer's top.
void SheetLayers::hatchCarriedBlock(const DrawnLayer& d, const clsColumn& c) {
    const float L = c.left, R = c.right;
    const float y1 = std::max(blockTopY_, job_.columnTop);
    if (!carried_.empty() && d.yTop != y1)
        printer_.hatchLayer(L, y1, R, d.yTop, symbolId(carried_), 0, 0, false,
                            colorNumber(Variant(carriedColor_)));
    if (has(d.type, {"Known", "Inferred"}) && c.printBoundary) {
        pdf_.DrawLine(L, y1, R, y1, 0);
        pdf_.DrawLine(L, d.yTop, R, d.yTop, 0);
    }
}

// A layer that runs on past the sheet's bottom is hatched to the foot of the depth area.
void SheetLayers::hatchPastSheet(const DrawnLayer& d, const clsColumn& c) {
    const float L = c.left, R = c.right;
    const bool last = d.index + 1 >= layers_.size();
    const float below =
        !Strings::contains(d.type, "Bracket") && !last ? d.next->top : d.layer->bracketBottom;
    if (below != 0 && below >= sheetBottom_) {
        printer_.hatchLayer(L, d.yTop, R, bottomY_, symbolId(material_), 0, 0, false,
                            colorNumber(Variant(d.layerColor)));
        if (has(d.type, {"Known", "Inferred"}))
            printer_.DrawLine(L, bottomY_, R, bottomY_);
    }
}

// A thin layer between its top and its bracket bottom; below it, the material around it resumes:
// that of the layer before, or, where that layer only carried the one above it on (a minor
// change without a material of its own), the carried one.
void SheetLayers::hatchThinLayer(DrawnLayer& d, const clsColumn& c) {
    const float L = c.left, R = c.right;
    const float y2 = mappedY(std::min(d.bracketBottom, sheetBottom_));
    printer_.hatchLayer(L, d.yTop, R, y2, symbolId(material_), 0, 0, false,
                        colorNumber(Variant(d.layerColor)));
    d.lastBlockY = y2;
    if (!d.next || d.next->top == 0 || !(d.next->top > sheetTop_))
        return;
    const float y3 = pageY(std::min(d.next->top, sheetBottom_));
    const Layer* before = d.index > 0 ? &layers_[d.index - 1] : nullptr;
    if (!before) {
        carried_.clear();
        carriedColor_ = vb::formatGeneral(kDrawnWhite);
    } else if (!before->soilType.empty()) {
        carried_ = before->soilType;
        carriedColor_ = before->color.toString();
    }
    printer_.hatchLayer(L, std::max(y2, topY_), R, y3, symbolId(carried_), 0, 0, false,
                        colorNumber(Variant(carriedColor_)));
    d.lastBlockY = y3;
}

// The next block of the graphic log begins at this layer's top, or below a thin layer's last
// block.
void SheetLayers::endLayer(const DrawnLayer& d) {
    if (!Strings::contains(d.type, "Bracket")) {
        carried_ = material_;
        carriedColor_ = d.layerColor;
        blockTopY_ = d.yTop;
    } else {
        blockTopY_ = d.lastBlockY;
    }
    logFont(90);
}

} // namespace

void printDescriptions(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                       std::vector<clsColumn>& columns, int sheet) {
    general::ErrorSteps steps(kSource, job.errors);
    SheetLayers layers(printer, job, columns, steps);
    if (!layers.startSheet(sheet))
        return;
    layers.readSoilLayers(dataset);
    layers.findContinuedLayer();
    layers.printLayers();
}

} // namespace vantrel::modPrintLogs

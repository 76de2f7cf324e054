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
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

bool isBottomOfBoring(const std::string& text) {
    return text.rfind("Bottom of Boring", 0) == 0;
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
    size_t position = 0; // among the layers drawn on the sheet
    float top = 0;       // the continued layer's is the sheet's top
    std::string type;
    float nextTop = 0;
    bool isContinued = false;
    // A thin layer begun on the sheet before: the part of it below that sheet's bottom.
    bool acrossTop = false;
    float bracketBottom = 0;
    float yTop = 0;
    float textY = 0;
    // The room of the layer's short texts (consistency, material type).
    float roomTop = 0, roomBottom = 0;
    bool noRoom = false;
    bool recognised = false;
    std::string layerColor;
    bool boundaryDrawn = false;
    float belowMarks = 0;
    float lastBlockY = 0;
};

// A thin layer, a minor change or a tick: its text stands beside its mark.
bool isMarked(const DrawnLayer& d) {
    return has(d.type, {"Tick", "Minor", "Arrow", "Thin", "Bracket"});
}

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
    void placeLayers();
    void printLayers();
    void nameUnprintedTexts();

private:
    float pageY(float d) const {
        return (d - sheetTop_) / (sheetBottom_ - sheetTop_) * (bottomY_ - topY_) + topY_;
    }
    float mappedY(float d) const { return mapRange(d, sheetTop_, sheetBottom_, topY_, bottomY_); }
    void logFont(int line) {
        steps_(line, [&] { pdf_.SetFont("arial", logFont_, 0, 0); });
    }

    size_t continuedLayerAt(float depth) const;
    bool thinAcross(size_t i, float depth) const;
    bool readPlace(size_t i, DrawnLayer& d) const;
    void placeLayer(DrawnLayer& d);
    void markBoundary(DrawnLayer& d);
    void pushBelowTextAbove(DrawnLayer& d);
    float lineAt(float size);
    std::string descriptionText(const DrawnLayer& d, const clsColumn& c) const;
    float markedTextTop(const DrawnLayer& d, float line, float end) const;
    float normalTextTop(const DrawnLayer& d, const clsColumn& c, float line) const;
    struct TextRoom;
    std::optional<float> lowestTextAbove(const DrawnLayer& d, const clsColumn& c, TextRoom& room);
    TextRoom& textRoom(const DrawnLayer& d, const clsColumn& c) {
        return textRooms_[static_cast<size_t>(&c - columns_.data())][d.position];
    }
    void findTextRooms();
    bool drawTextBox(const clsColumn& c, float top, float bottom, const std::string& text,
                     std::string& rest);
    PdfWriter& scratch();
    std::string keepContinuedMark(float width, float height, const std::string& text,
                                  std::string& rest);
    void noteRest(const DrawnLayer& d, const clsColumn& c, const std::string& rest);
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

    int sheet_ = 0;
    float sheetTop_ = 0, sheetBottom_ = 0;
    float topY_ = 0, bottomY_ = 0;
    std::optional<LayerRows> localRows_;
    const LayerRows* rows_ = nullptr;
    std::span<const Layer> layers_;
    // The layers that may have something on the sheet, in document order.
    std::vector<size_t> onSheet_;
    size_t continued_ = 0;
    std::vector<DrawnLayer> drawn_;
    // By column (description columns only) and drawn layer: the lowest page y a text of the
    // layer may reach, above the room that the texts of the layers below it need, and where the
    // text of a marked layer stands.
    struct TextRoom {
        float end = 0;
        float markedTop = 0;
    };
    std::vector<std::vector<TextRoom>> textRooms_;
    // Trial layouts when the job has no scratch writer of its own.
    std::unique_ptr<PdfWriter> ownScratch_;
    float textGap_ = 0; // between one layer's text and the next one's
    std::string carried_, carriedColor_;
    float blockTopY_ = 0;
    float previousTextBottom_ = 0;
    std::string material_;
};

// False when the sheet has no depth range: nothing of the layers has a place on it.
bool SheetLayers::startSheet(int sheet) {
    logFont(1);
    sheet_ = sheet;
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

// The layer that goes on across a sheet boundary at the depth: the last one above it whose top
// is a drawn boundary, unless a layer begins exactly there (none: the number of layers).
size_t SheetLayers::continuedLayerAt(float depth) const {
    return rows_ ? rows_->continuedLayer(depth) : layers_.size();
}

// A thin layer whose bracket runs on across a sheet boundary at the depth.
bool SheetLayers::thinAcross(size_t i, float depth) const {
    const Layer& l = layers_[i];
    return i > 0 && Strings::contains(l.type, "Bracket") && l.top < depth &&
           l.bracketBottom > depth;
}

// The layer that continues from the sheet before: the last one above the sheet whose top is a
// drawn boundary, unless a layer begins exactly at the sheet's top. With it and the thin layers
// whose bracket runs on across the sheet's top, the layers whose top lies on the sheet are all
// that can draw there.
void SheetLayers::findContinuedLayer() {
    if (layers_.empty())
        return;
    continued_ = continuedLayerAt(sheetTop_);
    onSheet_ = rows_->onSheet(sheetTop_, sheetBottom_, continued_);
    for (const size_t i : rows_->thinAcross(sheetTop_))
        if (thinAcross(i, sheetTop_))
            onSheet_.push_back(i);
    std::sort(onSheet_.begin(), onSheet_.end());
    onSheet_.erase(std::unique(onSheet_.begin(), onSheet_.end()), onSheet_.end());
}

// Where each layer drawn on the sheet lies, before any is drawn: a text needs to know the room
// that the texts of the layers below it take.
void SheetLayers::placeLayers() {
    for (const size_t i : onSheet_) {
        DrawnLayer d;
        if (!readPlace(i, d))
            continue;
        d.position = drawn_.size();
        placeLayer(d);
        markBoundary(d);
        drawn_.push_back(std::move(d));
    }
    findTextRooms();
}

void SheetLayers::printLayers() {
    for (DrawnLayer& d : drawn_) {
        pushBelowTextAbove(d);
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
    d.acrossTop = thinAcross(i, sheetTop_);
    return (Strings::contains(d.type, "Bottom") && d.top == sheetBottom_) ||
           (sheetTop_ <= d.top && d.top < sheetBottom_) || d.isContinued || d.acrossTop;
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
    if (d.acrossTop)
        d.top = sheetTop_;
    d.yTop = pageY(d.top);
    d.textY = d.yTop;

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

// A text under the text of a layer above that runs on past this layer's top starts below it.
void SheetLayers::pushBelowTextAbove(DrawnLayer& d) {
    steps_(37, [&] {
        if (d.yTop <= previousTextBottom_)
            d.textY = previousTextBottom_ + textGap_;
        d.textY = std::min(d.textY, bottomY_);
    });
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
        noteRest(d, c, text);
        return;
    }
    noteRest(d, c,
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
void SheetLayers::markBoundary(DrawnLayer& d) {
    d.boundaryDrawn = !has(d.type, {"Tick", "Minor", "Arrow", "Thin", "Bracket"}) &&
                      has(d.type, {"Known", "Bottom", "Inferred", "Queried"});
    d.belowMarks = d.boundaryDrawn ? kTextClear : 0;
    if (d.boundaryDrawn && Strings::contains(d.type, "Queried") &&
        !Strings::contains(d.type, "Inferred"))
        steps_(59,
               [&] { d.belowMarks = clsPrinterObject::queriedMarkScale * pdf_.TextHeight() / 2; });
}

void SheetLayers::printBoundaries(DrawnLayer& d) {
    if (!d.boundaryDrawn)
        return;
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
    const bool marked = isMarked(d);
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

// The height of a line of text at the size; the writer is left at the log font.
float SheetLayers::lineAt(float size) {
    pdf_.SetFontSize(size);
    const float line = pdf_.TextHeight();
    pdf_.SetFontSize(logFont_);
    return line;
}

// The text of the layer in the column: that of a layer going on from the sheet before is printed
// again, marked as continued where the column asks for it; a "Bottom of Boring" note in the
// sheet's units.
std::string SheetLayers::descriptionText(const DrawnLayer& d, const clsColumn& c) const {
    std::string text = d.layer->description;
    if (d.isContinued || d.acrossTop)
        text = Strings::trim(text).empty() || !c.autoContinue ? std::string()
                                                              : Strings::trim(text) + " (cont.)";
    if (!isMarked(d) && isBottomOfBoring(text))
        text = bottomOfBoringText(text, job_.units);
    return text;
}

// Beside its mark, a thin layer's in the middle of the part of its bracket on this sheet; where
// the text below needs the room, it rises along its bracket, at most until its middle is at the
// bracket's top. Never across the depth area's frame.
float SheetLayers::markedTextTop(const DrawnLayer& d, float line, float end) const {
    const float markY = mappedY(d.top);
    float top = markY;
    if (has(d.type, {"Thin", "Bracket"}) && !Strings::contains(d.type, "Tick")) {
        const float from = std::max(markY, topY_);
        const float to = std::min(mappedY(d.bracketBottom), bottomY_);
        top = (from + std::max(from, to)) / 2 - line / 2;
        top = std::max(std::min(top, end - line), from - line / 2);
    }
    return std::max(topY_, std::min(top, bottomY_ - line));
}

// Below the layer's boundary (or under the text above it); a "Bottom of Boring" note within the
// depth area, at the sheet's bottom one line above it.
float SheetLayers::normalTextTop(const DrawnLayer& d, const clsColumn& c, float line) const {
    float top = std::max(d.yTop, d.textY) + (c.printBoundary ? d.belowMarks : 0);
    if (isBottomOfBoring(descriptionText(d, c))) {
        if (d.top == sheetBottom_)
            top = bottomY_ - line;
        top = std::min(top, bottomY_ - line);
    }
    return top;
}

// The lowest page y a text above this layer's may reach so that this one still begins within its
// layer, with a line of room before the texts below it: beside its mark, or pushed down at most
// to the layer's bottom. Nothing when the layer prints no text in the column on this sheet, or
// has no room for it in any case.
std::optional<float> SheetLayers::lowestTextAbove(const DrawnLayer& d, const clsColumn& c,
                                                  TextRoom& room) {
    if (Strings::trim(descriptionText(d, c)).empty())
        return std::nullopt;
    const float line = lineAt(textSize(d.layer->fontSize, c));
    const auto fits = [&](float top) { return top + line <= room.end + 1e-4f; };
    if (isMarked(d)) {
        room.markedTop = markedTextTop(d, line, room.end);
        if (!fits(room.markedTop))
            return std::nullopt;
        return room.markedTop - textGap_;
    }
    const float top = normalTextTop(d, c, line);
    if (!fits(top))
        return std::nullopt;
    const float latest = std::max(top, std::min(mappedY(d.nextTop), room.end - line));
    return latest - (c.printBoundary ? d.belowMarks : 0) - textGap_;
}

// For every description column, from the bottom up, the room of each drawn layer's text: it ends
// above the room that the texts of the layers below it need, within the depth area.
void SheetLayers::findTextRooms() {
    steps_(38, [&] { textGap_ = pdf_.TextHeight() / 4; });
    textRooms_.assign(columns_.size(), {});
    for (size_t k = 0; k < columns_.size(); ++k) {
        const clsColumn& c = columns_[k];
        if (c.columnType != 8)
            continue;
        std::vector<TextRoom>& rooms = textRooms_[k];
        rooms.assign(drawn_.size(), {bottomY_, bottomY_});
        float lowest = bottomY_;
        for (size_t p = drawn_.size(); p-- > 0;) {
            rooms[p].end = lowest;
            steps_(38, [&] {
                if (const std::optional<float> y = lowestTextAbove(drawn_[p], c, rooms[p]))
                    lowest = std::min(lowest, *y);
            });
        }
    }
}

// A box lower than one line is left empty: the writer would set the line across what lies below.
bool SheetLayers::drawTextBox(const clsColumn& c, float top, float bottom, const std::string& text,
                              std::string& rest) {
    rest = text;
    if (bottom - top < pdf_.TextHeight() - 1e-4f)
        return false;
    std::string cutRest;
    const std::string shown = keepContinuedMark(c.Width() - 0.2f, bottom - top, text, cutRest);
    rest = pdf_.DrawTextBox(c.left + 0.1f, top, c.Width() - 0.2f, bottom - top, shown,
                            AlignLeft | AlignTop, 1, 0, SidesAndCornersAll);
    if (shown != text)
        rest = cutRest;
    return true;
}

PdfWriter& SheetLayers::scratch() {
    if (job_.scratch)
        return *job_.scratch;
    if (!ownScratch_)
        ownScratch_ = clsPrinterObject::newScratchWriter("arial", logFont_, 0);
    return *ownScratch_;
}

// A text going on from the sheet before keeps its mark when it is cut, or it would read as a
// layer's own text: as many of its words as fit with the mark, found by trial layouts on the
// scratch writer. `rest` gets the words left out. Text that fits whole is returned as it is.
std::string SheetLayers::keepContinuedMark(float width, float height, const std::string& text,
                                           std::string& rest) {
    constexpr std::string_view mark = " (cont.)";
    if (!text.ends_with(mark))
        return text;
    PdfWriter& trial = scratch();
    trial.SetFont("arial", pdf_.GetFontSize(), 0, 0);
    const auto fits = [&](const std::string& t) {
        return trial
            .DrawTextBox(0, 0, width, height, t, AlignLeft | AlignTop, 1, 0, SidesAndCornersAll)
            .empty();
    };
    if (fits(text))
        return text;
    const std::string body = text.substr(0, text.size() - mark.size());
    const auto blank = [](char ch) { return ch == ' ' || ch == '\r' || ch == '\n'; };
    std::vector<size_t> wordEnds;
    for (size_t i = 0; i < body.size(); ++i)
        if (!blank(body[i]) && (i + 1 == body.size() || blank(body[i + 1])))
            wordEnds.push_back(i + 1);
    const auto withWords = [&](size_t n) {
        return n == 0 ? std::string(mark.substr(1))
                      : body.substr(0, wordEnds[n - 1]) + std::string(mark);
    };
    // The most words that fit: the whole text does not, fewer words never need more room.
    size_t lo = 0, hi = wordEnds.size();
    while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        (fits(withWords(mid)) ? lo : hi) = mid;
    }
    rest = Strings::trim(lo == 0 ? body : body.substr(wordEnds[lo - 1]));
    return withWords(lo);
}

// The job names what of the layer's text no sheet prints, at the layer's own depth.
void SheetLayers::noteRest(const DrawnLayer& d, const clsColumn& c, const std::string& rest) {
    std::string left = Strings::trim(rest);
    constexpr std::string_view mark = "(cont.)";
    if ((d.isContinued || d.acrossTop) && left.size() >= mark.size() &&
        left.compare(left.size() - mark.size(), mark.size(), mark) == 0)
        left.erase(left.size() - mark.size());
    const auto column = static_cast<size_t>(&c - columns_.data());
    job_.layerTextShown(d.index, column, job_.placeOf(c, d.layer->top), left);
}

// The text of a thin layer, a minor change or a tick beside its mark: an arrow, a tick or a
// bracket. The text stays at its mark: the texts above leave it room.
void SheetLayers::printMarkedDescription(const DrawnLayer& d, const clsColumn& c) {
    const float L = c.left;
    const float markY = mappedY(d.top);
    const float bracketY = mappedY(d.bracketBottom);
    const std::string text = descriptionText(d, c);
    const TextRoom& room = textRoom(d, c);
    const float textTop = room.markedTop;
    const float ownBottom = std::max(mappedY(d.nextTop), textTop + pdf_.TextHeight());
    const float textBottom = std::min(ownBottom, room.end);
    std::string rest;
    // The texts below start under this one.
    if (drawTextBox(c, textTop, textBottom, text, rest) && !Strings::trim(text).empty())
        previousTextBottom_ = std::max(previousTextBottom_, pdf_.GetY());
    noteRest(d, c, Strings::trim(text).empty() ? d.layer->description : rest);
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

// The text of a layer from its top (or under the text above) down to where the texts of the
// layers below need their room, at most to the foot of the depth area.
void SheetLayers::printNormalDescription(const DrawnLayer& d, const clsColumn& c) {
    const std::string text = descriptionText(d, c);
    const float textTop = normalTextTop(d, c, pdf_.TextHeight());
    const float textBottom = textRoom(d, c).end;
    std::string rest;
    if (drawTextBox(c, textTop, textBottom, text, rest))
        previousTextBottom_ = pdf_.GetY();
    // A column that prints nothing of a layer going on leaves all of its text to the sheet before.
    noteRest(d, c, Strings::trim(text).empty() ? d.layer->description : rest);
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

// What of the layers' texts this sheet left out is named, unless the layer goes on onto the next
// sheet, which prints its texts again.
void SheetLayers::nameUnprintedTexts() {
    const bool nextSheet = sheet_ < job_.lastSheet;
    const size_t goesOn = continuedLayerAt(sheetBottom_);
    job_.nameUnprintedLayerTexts([&](size_t layer) {
        return nextSheet && (layer == goesOn || thinAcross(layer, sheetBottom_));
    });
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
    if (!layers.startSheet(sheet)) {
        job.nameUnprintedLayerTexts({});
        return;
    }
    layers.readSoilLayers(dataset);
    layers.findContinuedLayer();
    layers.placeLayers();
    layers.printLayers();
    layers.nameUnprintedTexts();
}

} // namespace vantrel::modPrintLogs

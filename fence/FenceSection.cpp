#include "fence/FenceSection.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "fence/FenceScale.h"
#include "platform/ui/Messages.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace vantrel::fence {

namespace {

constexpr float columnWidth = 0.15f;
constexpr float textWidth = 0.25f;
constexpr float gap = 0.025f;
constexpr float margin = 0.5f;
constexpr float tickLength = 0.05f;
constexpr long ownColours = 16777215;
constexpr int allSides = SidesAndCornersAll;
constexpr int centredInBox = AlignCenter | AlignMiddle; // 36
constexpr int centredLabel = 12;                        // the writer takes it modulo 8: centred

float placeOffset(int k) {
    return columnWidth / 2 + gap + (static_cast<float>(k) + 0.5f) * (gap + textWidth);
}

// A left place's box lies where the right one's would, mirrored about the log column.
float leftPlaceOffset(int k) {
    return -(placeOffset(k) + textWidth - columnWidth);
}

// How far a log's drawing reaches from its centre line to one side: half its column (which its
// name shares), or the outer edge of its outermost text box on that side.
float reach(const ColumnPlaces& places, bool leftSide) {
    float r = columnWidth / 2;
    for (const float offset : places.offset) {
        if (offset == 0 || (offset < 0) != leftSide)
            continue;
        r = std::max(r, leftSide ? columnWidth / 2 - offset : offset + textWidth - columnWidth / 2);
    }
    return r;
}

// The name box above a log, at the names' font size: what the plot's top must leave free.
constexpr float nameSize = 5;
constexpr float nameClearance = 0.03f;

// The widest a name above its column may be: as wide as the column and the gaps to the nearest
// text places on both sides.
constexpr float widestName = 0.325f;

// The smallest size a side column's text is shrunk to so that it stays in its box.
constexpr float smallestSideText = 2.5f;
constexpr float sideTextPadding = 0.01f;

void tell(const std::string& text, QWidget* parent) {
    ui::Messages::show(text, ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Fence Diagrams", 0,
                       parent);
}

// A number of the log, or the name of the value that is none, kept as the first such value.
double numberOf(const xml::Element& element, std::string_view name, const char* fallback,
                const std::string& what, std::string& unusable) {
    if (const std::optional<double> value = logNumber(element, name, fallback))
        return *value;
    if (unusable.empty())
        unusable = what + " \"" + modXML::attributeText(element, name, "") + "\"";
    return 0;
}

std::string textOf(const xml::Element& element, std::string_view name) {
    const Variant value = modXML::searchForAttribute(element, name, Variant(""));
    if (value.isBool())
        return value.boolValue() ? "true" : "false";
    return value.toString();
}

template <typename Each> void eachData(const xml::Element& dataset, const char* list, Each each) {
    const xml::Element parent = dataset.firstChild(list);
    for (xml::Element d = parent ? parent.firstChild("Data") : xml::Element(); d;
         d = d.nextSibling())
        if (d.tag() == "Data")
            each(d);
}

std::optional<double> coordinate(const std::string& text) {
    if (!vb::isNumeric(text))
        return std::nullopt;
    const double value = vb::cdbl(text);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::string joined(const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    for (const std::string& n : names)
        shown.push_back(n.empty() ? std::string("(no name)") : n);
    return Strings::join(shown, ", ");
}

// One log column on the page: where it stands and how it is drawn.
class LogColumn {
public:
    LogColumn(PdfWriter& pdf, clsPrinterObject& printer, const SectionInput& input,
              const ColumnPlaces& places, float left, float top, float verticalScale)
        : pdf_(pdf), printer_(printer), input_(input), places_(places), left_(left), top_(top),
          vs_(verticalScale) {}

    void draw(const SectionLog& log, float height) {
        if (input_.stick) {
            pdf_.SetLineWidth(0.02f);
            pdf_.DrawLine(left_ + columnWidth / 2, top_, left_ + columnWidth / 2, top_ + height);
        } else {
            pdf_.SetColorFill("white");
            pdf_.DrawRect(left_, top_, columnWidth, height, PathFill, 0, allSides);
            pdf_.SetColorFill("black");
        }
        name(log.name);
        layers(log.layers);
        samples(log.samples);
    }

private:
    float y(double depth) const { return onPage(top_ + depth / vs_); }

    // The log's name above its column, on a white label that keeps it clear of the grid lines.
    // A name wider than the column takes up to the width of the nearest text places, and one
    // wider still is drawn smaller, so that no name is lost.
    void name(const std::string& text) {
        pdf_.SetFontSize(nameSize);
        const float th = pdf_.TextHeight(), wide = pdf_.TextLength(text) + 2 * sideTextPadding;
        if (wide > widestName)
            pdf_.SetFontSize(std::max(smallestSideText, nameSize * widestName / wide));
        const float width = std::clamp(wide, columnWidth, widestName);
        const float x = left_ + (columnWidth - width) / 2, y = top_ - 1.15f * th;
        if (!Strings::trim(text).empty()) {
            const float w = std::min(wide, widestName);
            pdf_.SetColorFill("white");
            pdf_.DrawRect(x + (width - w) / 2, y, w, 1.1f * th, PathFill | PathNoStroke, 0,
                          allSides);
        }
        pdf_.SetColorFill("white");
        pdf_.SetColorLine("white");
        pdf_.DrawTextBox(x, y, width, 1.1f * th, text, AlignCenter, 1, 0, allSides);
        pdf_.SetColorFill("black");
        pdf_.SetColorLine("black");
        pdf_.SetFontSize(nameSize);
    }

    // A text beside the log, centred on its band in its place's box, on a white label that
    // keeps it legible over the grid lines. A text too wide for the box is drawn smaller rather
    // than running into the log column or the next place, and one that would stand on the text
    // above it in the same place (a thin layer, a short sample) moves down below that text.
    void text(float place, double from, double to, const std::string& value) {
        if (place == 0 || Strings::trim(value).empty())
            return;
        const float size = pdf_.GetFontSize();
        const float room = textWidth - 2 * sideTextPadding, wide = pdf_.TextLength(value);
        if (wide > room)
            pdf_.SetFontSize(std::max(smallestSideText, size * room / wide));
        const float x = left_ + place, h = pdf_.TextHeight();
        float centre = onPage(top_ + (from + to) / 2 / vs_);
        float& below = textBottom_[place];
        if (below > 0 && centre - h / 2 < below)
            centre = below + h / 2;
        below = centre + h / 2;
        const float w = pdf_.TextLength(value) + 2 * sideTextPadding;
        pdf_.SetColorFill("white");
        pdf_.DrawRect(x + (textWidth - w) / 2, centre - h / 2, w, h, PathFill | PathNoStroke, 0,
                      allSides);
        pdf_.SetColorFill("black");
        pdf_.DrawTextBox(x, centre - 0.55f * h, textWidth, 1.1f * h, value, centredInBox, 1, 0,
                         allSides);
        if (wide > room)
            pdf_.SetFontSize(size);
    }

    void band(double from, double to, const std::string& soil, const std::string& consistency,
              long color) {
        if (!input_.stick)
            printer_.hatchLayer(left_, y(from), left_ + columnWidth, y(to), soil, 0, 0, false,
                                color);
        pdf_.SetLineWidth(0.01f);
        pdf_.DrawLine(left_, y(from), left_ + columnWidth, y(from));
        pdf_.DrawLine(left_, y(to), left_ + columnWidth, y(to));
        text(places_[SideColumn::MaterialType], from, to, soil);
        text(places_[SideColumn::LayerConsistency], from, to, consistency);
    }

    void layers(const std::vector<SectionLayer>& layers) {
        for (size_t j = 0; j < layers.size(); ++j) {
            const SectionLayer& layer = layers[j];
            const double top = layer.top;
            const double nextTop = j + 1 < layers.size() ? layers[j + 1].top : 0;
            const double bottom = layer.bottom;
            const std::string above = j > 0 ? layers[j - 1].soil : std::string();
            const std::string soil = layer.soil.empty() ? above : layer.soil;
            pdf_.SetLineWidth(0.01f);
            pdf_.SetFontSize(5);
            if (!(nextTop > 0) && !(bottom > 0))
                continue; // the bottom-of-boring entry
            if (bottom > 0) {
                // A thin layer with its own bottom, inside the layer above it, which shows again
                // below it down to the next layer; a thin layer at the end of the log has
                // nothing below it.
                band(top, bottom, soil, layer.consistency, layer.color);
                if (nextTop > bottom)
                    band(bottom, nextTop, input_.stick ? soil : above, layer.consistency,
                         layer.color);
            } else {
                band(top, nextTop, soil, layer.consistency, layer.color);
            }
        }
    }

    void samples(const std::vector<SectionSample>& samples) {
        for (const SectionSample& s : samples) {
            const double top = s.top;
            const double bottom = top + s.length;
            text(places_[SideColumn::SampleId], top, bottom, s.number);
            text(places_[SideColumn::BlowCount], top, bottom, s.blows);
            text(places_[SideColumn::SampleConsistency], top, bottom, s.consistency);
            for (int k = 1; k <= 7; ++k)
                text(places_.lab(k), top, bottom, s.lab[k - 1]);
        }
    }

    PdfWriter& pdf_;
    clsPrinterObject& printer_;
    const SectionInput& input_;
    const ColumnPlaces& places_;
    float left_, top_, vs_;
    std::map<float, float> textBottom_; // of the last text drawn at each place
};

} // namespace

std::array<double, 2> getIntersection(double x1, double y1, double x2, double y2, double px,
                                      double py) {
    if (x2 == x1)
        return {x1, py};
    const double m = (y2 - y1) / (x2 - x1);
    const double xi = (m * m * x1 + m * py + px - m * y1) / (m * m + 1);
    return {xi, (xi - x1) * m + y1};
}

ElevationRange elevationRange(const std::vector<double>& elevations) {
    double low = 0, high = 0;
    for (const double e : elevations) {
        low = std::min(low, e);
        high = std::max(high, e);
    }
    return {std::floor((high + 5) / 5) * 5, std::floor((low - 5) / 5) * 5};
}

ColumnPlaces columnPlaces(const std::array<std::string, 3>& left,
                          const std::array<std::string, 3>& right,
                          const std::vector<std::string>& labTitles) {
    static const std::pair<const char*, SideColumn> named[] = {
        {"USCS Symbol", SideColumn::MaterialType},
        {"Sample ID", SideColumn::SampleId},
        {"Blow Count", SideColumn::BlowCount},
        {"Consistency (sample)", SideColumn::SampleConsistency},
        {"Consistency (layer)", SideColumn::LayerConsistency},
    };
    ColumnPlaces places;
    const auto place = [&](const std::string& choice, float offset) {
        if (choice == "None" || choice == "Groundwater")
            return;
        for (const auto& [caption, kind] : named)
            if (choice == caption) {
                places.offset[static_cast<int>(kind)] = offset;
                return;
            }
        for (size_t k = 0; k < labTitles.size() && k < 7; ++k)
            if (choice == labTitles[k])
                places.offset[static_cast<int>(SideColumn::Lab1) + k] = offset;
    };
    for (int k = 0; k < 3; ++k) {
        place(left[k], leftPlaceOffset(k));
        place(right[k], placeOffset(k));
    }
    return places;
}

namespace {

// A layer of the log, its depths in the page's unit (f); the log's total depth grows with it.
void readLayer(const xml::Element& d, double f, SectionLog& log) {
    SectionLayer layer;
    // The total depth counts a missing Top or Bottom as -1; the bands take it as 0.
    for (const char* name : {"Top", "Bottom"})
        log.depth = std::max(
            log.depth,
            numberOf(d, name, "-1", name == std::string_view("Top") ? "layer top" : "layer bottom",
                     log.unusable) *
                f);
    layer.top = numberOf(d, "Top", "0", "layer top", log.unusable) * f;
    layer.bottom = numberOf(d, "Bottom", "0", "layer bottom", log.unusable) * f;
    layer.soil = textOf(d, "Soil_Type");
    layer.consistency = textOf(d, "Consistency");
    // A colour written as "#rrggbb" (or none) leaves the symbol its own colours.
    const Variant color = modXML::searchForAttribute(d, "ColorOverride", Variant("#"));
    if (color.isNumber() && color.number() >= 0 && color.number() <= ownColours)
        layer.color = static_cast<long>(color.number());
    log.layers.push_back(std::move(layer));
}

// A sample of the log: its top in the page's unit (f), its length from the log's small units.
void readSample(const xml::Element& d, double f, double subUnits, SectionLog& log) {
    SectionSample sample;
    sample.top = numberOf(d, "Top", "0", "sample top", log.unusable) * f;
    sample.length = numberOf(d, "Length", "0", "sample length", log.unusable) / subUnits * f;
    sample.number = textOf(d, "Number");
    sample.blows = textOf(d, "Blows");
    sample.consistency = textOf(d, "Consistency");
    for (int k = 1; k <= 7; ++k)
        sample.lab[k - 1] = textOf(d, "Lab" + std::to_string(k));
    log.samples.push_back(std::move(sample));
}

SectionLog readSectionLog(const xml::Element& dataset, const std::string& name, bool metricPage) {
    SectionLog log;
    log.name = name;
    const xml::Element coords = dataset.firstChild("Coords");
    log.north = coords ? textOf(coords, "X") : std::string();
    log.east = coords ? textOf(coords, "Y") : std::string();
    // A log kept in the other unit than the page's is converted as the print engine converts
    // a log's input units to its output units.
    const modVantrel::UnitState toPage = pageUnits(dataset, metricPage);
    const double f = toPage.depthFactor;
    const double subUnits = toPage.subUnitsPerUnit;

    const std::optional<double> elevation = logElevation(dataset);
    if (!elevation)
        log.unusable = "elevation \"" + elevationValue(dataset) + "\"";
    log.elevation = elevation.value_or(-1) * f;
    eachData(dataset, "Soil_Layers", [&](const xml::Element& d) { readLayer(d, f, log); });
    eachData(dataset, "Samples", [&](const xml::Element& d) { readSample(d, f, subUnits, log); });
    return log;
}

} // namespace

std::vector<SectionLog> readSectionLogs(const xml::Document& document,
                                        const std::vector<FenceLog>& grid, bool metricPage) {
    std::vector<SectionLog> logs;
    const std::vector<xml::Element> datasets = datasetsOf(document);
    for (size_t row = 0; row < grid.size() && row < datasets.size(); ++row) {
        const FenceLog& cells = grid[row];
        if (!vb::isNumeric(cells.onFence) || vb::cdbl(cells.onFence) == 0)
            continue;
        logs.push_back(readSectionLog(datasets[row], cells.boring, metricPage));
    }
    return logs;
}

namespace {

// The section page while it is drawn: each step reads what the steps before it found, and a
// step that finds nothing to draw says why and ends the page with its frame only.
class SectionPage {
public:
    SectionPage(clsPrinterObject& printer, const LogArea& area, const SectionInput& input,
                QWidget* parent)
        : printer_(printer), area_(area), input_(input), parent_(parent),
          places_(columnPlaces(input.left, input.right, input.labTitles)) {}

    bool plotRectangle();
    bool sectionLength();
    bool horizontalScale();
    void placeLogs();
    bool verticalScale();
    void distanceAxis();
    void elevationAxis();
    void border();
    void drawLogs();
    void tellLeftOff() const;

    const SectionDrawn& drawn() const { return drawn_; }

private:
    PdfWriter& pdf() { return printer_.pdf(); }
    float nameRoom();
    void raiseForNames(double verticalScale);

    clsPrinterObject& printer_;
    const LogArea& area_;
    const SectionInput& input_;
    QWidget* parent_;
    const ColumnPlaces places_;
    SectionDrawn drawn_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0; // the plot
    double n0_ = 0, e0_ = 0, n1_ = 0, e1_ = 0, length_ = 0;
    float inset_ = 0, start_ = 0, hs_ = 0, vs_ = 0, nameRoom_ = 0;
    double topE_ = 0, highest_ = -std::numeric_limits<double>::infinity();
    std::vector<const SectionLog*> placed_;
    std::vector<double> stations_;
    std::vector<std::string> unplaced_, unusable_;
};

bool SectionPage::plotRectangle() {
    drawn_.plotLeft = area_.left + margin;
    drawn_.plotTop = area_.top + margin;
    drawn_.width = (area_.right - area_.left) - 2 * margin;
    drawn_.height = (area_.bottom - area_.top) - 2 * margin;
    left_ = drawn_.plotLeft;
    top_ = drawn_.plotTop;
    width_ = drawn_.width;
    height_ = drawn_.height;
    if (!(width_ > 0) || !(height_ > 0)) {
        tell("The page template's fence sheet leaves no room for the section (its log area must "
             "be more than 1 in wide and high), so the fence page shows its frame only.",
             parent_);
        return false;
    }
    return true;
}

bool SectionPage::sectionLength() {
    const std::optional<double> n0 = coordinate(input_.north[0]), e0 = coordinate(input_.east[0]);
    const std::optional<double> n1 = coordinate(input_.north[1]), e1 = coordinate(input_.east[1]);
    if (!n0 || !e0 || !n1 || !e1) {
        tell("The end points of the section line must be numbers (North and East of each), so "
             "the fence page shows its frame only.",
             parent_);
        return false;
    }
    n0_ = *n0;
    e0_ = *e0;
    n1_ = *n1;
    e1_ = *e1;
    length_ = std::hypot(e1_ - e0_, n1_ - n0_);
    drawn_.length = length_;
    if (length_ == 0 || !std::isfinite(length_)) {
        tell(length_ == 0
                 ? "The two end points of the section line are the same point, so there is no "
                   "section to draw: the fence page shows its frame only."
                 : "The end points of the section line lie too far apart to be drawn: the "
                   "fence page shows its frame only.",
             parent_);
        return false;
    }
    return true;
}

// Station 0 lies as far inside the plot's left edge as a log reaches to its left, and the
// automatic scale leaves as much room right of the line's end, so that a log at either end
// shows whole inside the plot.
bool SectionPage::horizontalScale() {
    float before = reach(places_, true), after = reach(places_, false);
    if (!(width_ - before - after > 0))
        before = after = 0;
    inset_ = drawn_.inset = before;
    start_ = left_ + before;
    const float automatic = automaticScale(length_ / (width_ - before - after));
    hs_ = pageScale({input_.horizontalScale, input_.subUnitsPerUnit, automatic, length_, true,
                     "horizontal", input_.keptAutomatic},
                    parent_);
    if (!gridFits(length_, hs_)) {
        tell("The section line is " + vb::formatGeneral(vb::roundHalfEven(length_)) +
                 " long: at 1:" + vb::formatSingle(hs_) +
                 " its distance grid would take more than " + std::to_string(maxGridLines) +
                 " lines, so the fence page shows its frame only. Shorten the section line.",
             parent_);
        return false;
    }
    drawn_.horizontalScale = hs_;
    return true;
}

// Top and bottom of every log; a log whose elevation or depth is no usable number, or without
// numeric coordinates, has no place on the section.
void SectionPage::placeLogs() {
    std::vector<double> elevations;
    for (const SectionLog& log : input_.logs) {
        if (!log.unusable.empty()) {
            unusable_.push_back((log.name.empty() ? std::string("(no name)") : log.name) + " (" +
                                log.unusable + ")");
            continue;
        }
        const std::optional<double> north = coordinate(log.north), east = coordinate(log.east);
        if (!north || !east || !fitsSingle(*north) || !fitsSingle(*east) ||
            !fitsSingle(log.elevation) || !fitsSingle(log.depth)) {
            unplaced_.push_back(log.name);
            continue;
        }
        // The station is signed: a log before the left end point lies left of station 0
        // rather than mirrored into the section.
        const auto foot = getIntersection(n0_, e0_, n1_, e1_, *north, *east);
        const double along = (foot[0] - n0_) * (n1_ - n0_) + (foot[1] - e0_) * (e1_ - e0_);
        const double station = std::copysign(std::hypot(foot[0] - n0_, foot[1] - e0_), along);
        if (!fitsSingle(station / hs_)) {
            unplaced_.push_back(log.name); // so far off the line that no page position holds it
            continue;
        }
        placed_.push_back(&log);
        stations_.push_back(station);
        elevations.push_back(log.elevation);
        elevations.push_back(log.elevation - log.depth);
        highest_ = std::max(highest_, log.elevation);
    }
    drawn_.range = elevationRange(elevations);
    topE_ = drawn_.range.top;
}

// The height a log's name takes above its column, at the names' own size.
float SectionPage::nameRoom() {
    if (pdf().TextHeight() == 0)
        pdf().SetFont("Arial", 8);
    const float fontSize = pdf().GetFontSize();
    pdf().SetFontSize(nameSize);
    const float room = 1.15f * pdf().TextHeight() + nameClearance;
    pdf().SetFontSize(fontSize);
    return room;
}

void SectionPage::raiseForNames(double verticalScale) {
    if (placed_.empty())
        return;
    const double need = highest_ + nameRoom_ * verticalScale;
    if (topE_ < need && std::isfinite(need))
        topE_ = (std::floor(need / 5) + 1) * 5;
}

// The highest log's name stands inside the plot, clear of its top: the range grows by steps of
// 5 until it does (at the automatic scale the scale may grow with it).
bool SectionPage::verticalScale() {
    const double botE = drawn_.range.bottom;
    nameRoom_ = nameRoom();
    const auto automaticVertical = [&] { return automaticScale((topE_ - botE) / height_); };
    for (int round = 0; round < 8; ++round) {
        const double before = topE_;
        raiseForNames(automaticVertical());
        if (topE_ == before)
            break;
    }
    vs_ = pageScale({input_.verticalScale, input_.subUnitsPerUnit, automaticVertical(),
                     topE_ - botE, false, "vertical"},
                    parent_);
    raiseForNames(vs_);
    drawn_.range.top = topE_;
    drawn_.verticalScale = vs_;
    if (!gridFits(topE_ - botE, vs_) || !fitsSingle(topE_)) {
        tell("The elevations of the logs on the fence span " +
                 vb::formatGeneral(vb::roundHalfEven(topE_ - botE)) +
                 ": at 1:" + vb::formatSingle(vs_) + " the section would be more than " +
                 std::to_string(maxGridLines) +
                 " in high, so the fence page shows its frame only. Check the logs' elevations.",
             parent_);
        return false;
    }
    return true;
}

// Distance along the line: a dotted line every inch as far as the plot reaches, and a tick
// where the line ends when that lies inside it.
void SectionPage::distanceAxis() {
    const float bottom = top_ + height_;
    pdf().SetDash("dot", 0);
    pdf().SetFontSize(8);
    pdf().DrawText(left_ + width_ / 2, bottom + margin / 2, "Distance Along Baseline", AlignCenter);
    pdf().SetFontSize(6);
    const double shown = std::min(length_, static_cast<double>(width_ - inset_) * hs_);
    const GridRun distances = gridRun(0, static_cast<float>(shown), hs_);
    // The end of the line gets a tick and its length when the last grid line did not fall on
    // it; a grid label so close that the two would run into one another gives way to it.
    const bool endTick = distances.after - hs_ < length_ && length_ <= shown;
    const float endX = start_ + static_cast<float>(length_ / hs_);
    const std::string endLabel = vb::formatGeneral(vb::roundHalfEven(length_));
    for (const float d : distances.values) {
        const float x = start_ + d / hs_;
        pdf().DrawLine(x, top_, x, bottom);
        const std::string label = vb::formatSingle(d);
        if (endTick && std::fabs(endX - x) <
                           (pdf().TextLength(label) + pdf().TextLength(endLabel)) / 2 + 0.05f)
            continue;
        pdf().DrawText(x, bottom + pdf().TextHeight(), label, centredLabel);
    }
    pdf().SetDash("", 0);
    if (endTick) {
        pdf().DrawLine(endX, bottom - tickLength, endX, bottom);
        pdf().DrawText(endX, bottom + pdf().TextHeight(), endLabel, centredLabel);
    }
}

// Elevation: the turned title and a dotted line every inch down the plot.
void SectionPage::elevationAxis() {
    pdf().SetDash("dot", 0);
    pdf().SetFontSize(8);
    pdf().BeginSpace(area_.left + 0.25f, top_ + height_ / 2, 1, 1, 90);
    pdf().DrawText(0, 0, "Elevation", AlignCenter);
    pdf().EndSpace();
    pdf().SetFontSize(6);
    const float topEf = static_cast<float>(topE_);
    for (const float e : gridRun(topEf, topEf - height_ * vs_, -vs_).values) {
        const float y = top_ + (topEf - e) / vs_;
        pdf().DrawLine(left_, y, left_ + width_, y);
        pdf().DrawText(left_ - tickLength, y + pdf().TextHeight() / 2, vb::formatSingle(e),
                       AlignRight);
    }
}

void SectionPage::border() {
    pdf().SetDash("", 0);
    pdf().DrawRect(left_, top_, width_, height_, 0, 0, allSides);
}

// The logs, clipped to the plot: a scale the user chose, or a log beyond the line's ends, may
// put them partly beyond it.
void SectionPage::drawLogs() {
    {
        const PlotClip clip(pdf(), left_, top_, width_, height_, true);
        for (size_t n = 0; n < placed_.size(); ++n) {
            const SectionLog& log = *placed_[n];
            const float x = start_ + static_cast<float>(stations_[n] / hs_) - columnWidth / 2;
            const float y = onPage(top_ + (topE_ - log.elevation) / vs_);
            LogColumn(pdf(), printer_, input_, places_, x, y, vs_)
                .draw(log, onPage(log.depth / vs_));
        }
    }
    drawn_.stations = stations_;
    drawn_.plotted = true;
}

// One message for every log left off or drawn elsewhere than between the line's ends. A log
// beyond an end of the line is drawn where it falls; one wholly beside the plot is clipped
// away.
void SectionPage::tellLeftOff() const {
    std::vector<std::string> outside, offPlot;
    for (size_t n = 0; n < placed_.size(); ++n) {
        const double x = inset_ + stations_[n] / hs_;
        if (x + columnWidth / 2 < 0 || x - columnWidth / 2 > width_)
            offPlot.push_back(placed_[n]->name);
        else if (stations_[n] < 0 || stations_[n] > length_)
            outside.push_back(placed_[n]->name);
    }
    std::vector<std::string> lines;
    if (!unusable_.empty())
        lines.push_back("Left off the fence, for a value that is no usable number: " +
                        Strings::join(unusable_, ", ") + ".");
    if (!unplaced_.empty())
        lines.push_back(
            "Left off the fence, for want of coordinates and an elevation that can be drawn: " +
            joined(unplaced_) + ".");
    if (!outside.empty())
        lines.push_back(
            "Beyond the ends of the section line, drawn where they fall: " + joined(outside) + ".");
    if (!offPlot.empty())
        lines.push_back("Outside the plot at 1:" +
                        vb::formatGeneral(static_cast<double>(hs_) * input_.subUnitsPerUnit) +
                        ", so not shown: " + joined(offPlot) + ".");
    if (!lines.empty())
        tell(Strings::join(lines, "\n"), parent_);
}

} // namespace

SectionDrawn drawSection(clsPrinterObject& printer, const LogArea& area, const SectionInput& input,
                         QWidget* parent) {
    SectionPage page(printer, area, input, parent);
    if (!page.plotRectangle() || !page.sectionLength() || !page.horizontalScale())
        return page.drawn();
    page.placeLogs();
    if (!page.verticalScale())
        return page.drawn();
    page.distanceAxis();
    page.elevationAxis();
    page.border();
    page.drawLogs();
    page.tellLeftOff();
    return page.drawn();
}

} // namespace vantrel::fence

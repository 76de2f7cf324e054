#pragma once
// The fence section page: a vertical section along the section line, every log ticked "On
// Fence" standing as a narrow column at its station (its distance along the line) and at its
// surface elevation, with its layers, its name above it and up to three text columns on each
// side, in front of a dotted grid of distance and elevation. Nothing here needs a window: the
// fence window hands over what its controls and the document file hold.
//
// Inches from the page's top-left corner, y downwards. Coordinates are (North, East).
#include "fence/FenceFile.h"
#include "fence/FenceFrame.h"
#include "platform/xml/XmlDocument.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vantrel {
class clsPrinterObject;
}

namespace vantrel::fence {

// The foot of the perpendicular from (px, py) onto the line through (x1, y1) and (x2, y2):
// index 0 its x, index 1 its y.
std::array<double, 2> getIntersection(double x1, double y1, double x2, double y2, double px,
                                      double py);

// The multiples of 5 strictly above the highest and strictly below the lowest of the
// elevations, 0 always among them.
struct ElevationRange {
    double top = 5, bottom = -5;
};
ElevationRange elevationRange(const std::vector<double>& elevations);

// The text columns beside the logs, one place for each kind: 0 when the kind is not shown,
// otherwise the offset of its boxes' left edge from the log column's left edge.
enum class SideColumn {
    MaterialType,
    SampleId,
    BlowCount,
    SampleConsistency,
    LayerConsistency,
    Lab1, // Lab1 .. Lab7 follow in order
    Count = Lab1 + 7,
};
struct ColumnPlaces {
    std::array<float, static_cast<int>(SideColumn::Count)> offset{};
    float operator[](SideColumn kind) const { return offset[static_cast<int>(kind)]; }
    float lab(int k) const { return offset[static_cast<int>(SideColumn::Lab1) + k - 1]; }
};
// Place k (0 next to the log, 2 outermost) on the right lies 0.2375, 0.5125 or 0.7875 in from
// the log's left edge; the left places mirror them about the column, their boxes' left edges
// 0.3375, 0.6125 and 0.8875 in to the left, so that no text reaches into the log column. A kind
// chosen at several places keeps the last in the order left 0, right 0, left 1, ...; a laboratory
// choice places every laboratory column of that title.
ColumnPlaces columnPlaces(const std::array<std::string, 3>& left,
                          const std::array<std::string, 3>& right,
                          const std::vector<std::string>& labTitles);

// Depths and elevations of a log are in the page's unit (the length unit of the document
// window's input units): a log kept in the other unit is converted, so one page never mixes
// units.
struct SectionLayer {
    double top = 0, bottom = 0; // a bottom above 0 closes a thin layer
    std::string soil, consistency;
    long color = 16777215; // the symbol's own colours
};
struct SectionSample {
    double top = 0, length = 0; // the length in the page's unit, not in small units
    std::string number, blows, consistency;
    std::array<std::string, 7> lab;
};
struct SectionLog {
    std::string name;
    std::string north, east;          // the stored coordinates' texts
    double elevation = -1, depth = 0; // top elevation and total depth
    std::vector<SectionLayer> layers;
    std::vector<SectionSample> samples;
    // The first of its values that is no usable number, named for the user (elevation
    // "1e999 feet MSL"): such a log has no place on the section.
    std::string unusable;
};

// The logs of the grid rows ticked "On Fence", in grid order, from the document's Datasets (the
// r-th row is the r-th Dataset); the name is the grid's. Numbers are read as the print engine
// reads them, and converted to metres or feet as the page is metric or not.
std::vector<SectionLog> readSectionLogs(const xml::Document& document,
                                        const std::vector<FenceLog>& grid, bool metricPage);

struct SectionInput {
    std::array<std::string, 2> north, east; // left and right end points, as typed
    std::string horizontalScale, verticalScale;
    bool stick = false;
    std::array<std::string, 3> left, right;
    std::vector<std::string> labTitles; // the seven laboratory column titles
    double subUnitsPerUnit = 12;        // of the page's unit, for the scale boxes
    std::vector<SectionLog> logs;
    // The run's answer to the horizontal scale question, shared with the site plan.
    std::optional<bool>* keptAutomatic = nullptr;
};

// What the page was drawn with.
struct SectionDrawn {
    bool plotted = false; // false: the page holds its frame only (the reason was shown)
    float plotLeft = 0, plotTop = 0, width = 0, height = 0;
    float inset = 0; // how far inside the plot's left edge station 0 lies
    double length = 0;
    float horizontalScale = 0, verticalScale = 0;
    ElevationRange range;
    std::vector<double> stations; // of the logs drawn, in their order
};

// Draws the section into the frame's log area (less a margin of 0.5 in) on the open page. A
// plot without room, end points that are no numbers or one point, or a section too long for
// any scale are told in a message and leave the page with its frame; logs without numeric
// coordinates or with a value that is no usable number are left out, logs beyond the end points
// drawn where they fall, and logs that a chosen scale puts outside the plot named, all in one
// message after the page is drawn. Nothing is drawn outside the plot but the axes' labels and
// titles: station 0 lies inside the plot's left edge by as much as a log reaches to its left
// (its half column, or its outermost text box), the automatic scale leaves the same room on the
// right, and the plot's top leaves room for the names of the highest logs.
SectionDrawn drawSection(clsPrinterObject& printer, const LogArea& area, const SectionInput& input,
                         QWidget* parent = nullptr);

} // namespace vantrel::fence

#pragma once
// The site plan page: a plan view, in the North/East coordinates of the fence window's grid,
// of the logs ticked "On Plan" and of the section line, on a dotted East/North grid inside the
// sheet frame's log area. Inches from the page's top-left corner, y downwards; North is up.
//
// Everything here works on plain values (the grid's rows and the window's texts as they stand),
// so that the plan is drawn and checked without the window.
#include "fence/FenceFile.h"
#include "fence/FenceFrame.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vantrel {
class clsPrinterObject;
}

namespace vantrel::fence {

// The angle of the vector (x, y) in radians in [0, 2 pi), pi taken as 3.14159265359. The
// vector along the y axis downwards, and the zero vector, give 3 pi / 2.
double ArcTangent(double y, double x);

// The rectangle the plan draws in: the log area less 0.5 in on every side.
struct PlotRect {
    float left = 0, top = 0, width = 0, height = 0;
    float right() const { return left + width; }
    float bottom() const { return top + height; }
};
PlotRect plotRect(const LogArea& area);

// The East and North covered by the plan, rounded outwards to multiples of 5 (a maximum that is
// a multiple already still gains 5, so each range is at least 5).
struct PlanExtent {
    float minE = 0, maxE = 0, minN = 0, maxN = 0;
    bool operator==(const PlanExtent&) const = default;
};

// What the plan is drawn from: the window's grid rows, the section line's two end points as
// typed, the plan scale box and the document's small units per length unit.
struct SitePlanInput {
    std::vector<FenceLog> logs;
    std::array<std::string, 2> north, east; // end points 1 (left) and 2 (right)
    std::string scaleBox;
    double subUnitsPerUnit = 12;
    // The run's answer to the scale question of the box, shared with the fence page.
    std::optional<bool>* keptAutomatic = nullptr;
};

// The extent of the first log (whatever its name), every later log with a name (drawn on the
// plan or not) and both end points. Without logs, the end points alone.
PlanExtent planExtent(const SitePlanInput& input);

// What the plan needs of the page: the larger of the East range over the plot's width and the
// North range over its height.
double planRatio(const PlanExtent& extent, const PlotRect& plot);

// The page position of a plan point at a scale (plan units per page inch): the extent's
// minimum corner lies on the plot's bottom-left corner.
struct PagePoint {
    double x = 0, y = 0;
};
PagePoint pagePosition(const PlotRect& plot, const PlanExtent& extent, float scale, double east,
                       double north);

// What drawSitePlan did.
struct SitePlanResult {
    bool drawn = false; // false: the log area leaves no room for a plan
    PlotRect plot;
    // Where the extent maps to: the plot less the room the end marks and the names need beyond
    // their points (the grid starts at its bottom-left corner).
    PlotRect inner;
    PlanExtent extent;
    float automaticScale = 0, scale = 0;
    int logsDrawn = 0;
    // The logs on the plan that a chosen scale puts outside the plot, not shown and named in a
    // message after the page is drawn.
    std::vector<std::string> leftOff;
};

// Draws the plan into the log area on the open page: border, dotted grids with their labels and
// the axis titles "East" and "North", the section line with a tick and an arrowhead at each end
// pointing to its left, and each log ticked "On Plan" as a dot with its name in a white label.
// A user's scale not coarser than the automatic one is asked about (messages through the
// message layer, parented to `parent`). A log area without room for a plot draws nothing and
// says so; logs whose coordinates are no numbers are drawn at 0 and named in one message. The
// section line is clipped to the plot, which a chosen scale may not hold; a log it puts outside
// is left off and named in one message.
SitePlanResult drawSitePlan(clsPrinterObject& printer, const LogArea& area,
                            const SitePlanInput& input, QWidget* parent = nullptr);

} // namespace vantrel::fence

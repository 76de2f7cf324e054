#include "fence/SitePlan.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "fence/FenceScale.h"
#include "pdf/PdfWriter.h"
#include "platform/ui/Messages.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <cmath>

namespace vantrel::fence {

namespace {

constexpr double pi = 3.14159265359;
constexpr float margin = 0.5f;
constexpr float dotRadius = 0.05f;
constexpr float tickLength = 0.2f;

// A grid cell or box read as a number: its leading number. `ok` is false for a text that holds
// no number at all (empty, or words), which then reads as 0 like any other; a number beyond
// what the plan can hold reads as 0 too.
double number(const std::string& text, bool* ok = nullptr) {
    double value = 0;
    bool found = true;
    try {
        value = vb::val(text);
    } catch (const vb::Error&) {
        found = false;
    }
    if (!std::isfinite(value) || std::fabs(value) > 3e38) {
        value = 0;
        found = false;
    }
    if (found && value == 0) {
        const auto first =
            std::find_if(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\t'; });
        found = first != text.end() &&
                (std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' ||
                 *first == '+' || *first == '.' || *first == '&');
    }
    if (ok)
        *ok = found;
    return value;
}

float single(const std::string& text) {
    return static_cast<float>(number(text));
}

bool onPlan(const FenceLog& log) {
    return number(log.onPlan) > 0;
}

void widen(PlanExtent& e, float east, float north) {
    e.minE = std::min(e.minE, east);
    e.maxE = std::max(e.maxE, east);
    e.minN = std::min(e.minN, north);
    e.maxN = std::max(e.maxN, north);
}

// The name of the log of a grid row (from 0) for the user.
std::string logName(const FenceLog& log, size_t row) {
    return log.boring.empty() ? "the log of row " + std::to_string(row + 1) : log.boring;
}

// The values that are no numbers where the plan needs one, named for the user.
std::vector<std::string> missingNumbers(const SitePlanInput& input) {
    std::vector<std::string> missing;
    auto check = [&](const std::string& who, const std::string& north, const std::string& east) {
        bool northOk = false, eastOk = false;
        number(north, &northOk);
        number(east, &eastOk);
        if (!northOk && !eastOk)
            missing.push_back(who + " (North and East)");
        else if (!northOk)
            missing.push_back(who + " (North)");
        else if (!eastOk)
            missing.push_back(who + " (East)");
    };
    for (size_t i = 0; i < input.logs.size(); ++i) {
        const FenceLog& log = input.logs[i];
        if (onPlan(log))
            check(logName(log, i), log.north, log.east);
    }
    check("end point 1 of the section line", input.north[0], input.east[0]);
    check("end point 2 of the section line", input.north[1], input.east[1]);
    return missing;
}

constexpr float nameSize = 7;
constexpr float nameOffset = 0.04f;
constexpr float clearance = 0.03f;

// The part of the plot the plan's points map into: the plot less what is drawn beyond a point,
// the end marks in every direction and the names to the right of and below their dots, so that
// at the automatic scale nothing of them reaches the plot's frame. A plot too small for that
// is used whole.
PlotRect innerRect(const PlotRect& plot, PdfWriter& pdf, const SitePlanInput& input) {
    const float font = pdf.GetFontSize();
    pdf.SetFontSize(nameSize);
    float right = 0;
    for (const FenceLog& log : input.logs)
        if (onPlan(log) && !log.boring.empty())
            right = std::max(right, nameOffset + 1.1f * pdf.TextLength(log.boring));
    const float below = nameOffset + 1.1f * pdf.TextHeight();
    pdf.SetFontSize(font);
    const float around = std::max(tickLength, dotRadius) + clearance;
    right = std::max(around, right + clearance);
    const float bottom = std::max(around, below + clearance);
    PlotRect inner{plot.left + around, plot.top + around, plot.width - around - right,
                   plot.height - around - bottom};
    return inner.width > 0 && inner.height > 0 ? inner : plot;
}

void warn(const std::string& text, QWidget* parent) {
    ui::Messages::show(text, ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Fence Diagrams", 0,
                       parent);
}

} // namespace

double ArcTangent(double y, double x) {
    if (x == 0)
        return y > 0 ? pi / 2 : 4.7123889803850005;
    const double t = std::atan(y / x);
    if (x < 0)
        return t + pi;
    if (y < 0)
        return t + 2 * pi;
    return t;
}

PlotRect plotRect(const LogArea& area) {
    return {area.left + margin, area.top + margin, (area.right - area.left) - 2 * margin,
            (area.bottom - area.top) - 2 * margin};
}

PlanExtent planExtent(const SitePlanInput& input) {
    PlanExtent e;
    // The first log counts whatever its name; without logs the section line alone sets it.
    if (!input.logs.empty()) {
        const float east = single(input.logs[0].east), north = single(input.logs[0].north);
        e = {east, east, north, north};
    } else {
        const float east = single(input.east[0]), north = single(input.north[0]);
        e = {east, east, north, north};
    }
    for (size_t i = 1; i < input.logs.size(); ++i)
        if (!input.logs[i].boring.empty())
            widen(e, single(input.logs[i].east), single(input.logs[i].north));
    for (int end = 0; end < 2; ++end)
        widen(e, single(input.east[end]), single(input.north[end]));

    auto down = [](float v) { return std::floor(v / 5) * 5; };
    auto up = [](float v) { return (std::floor(v / 5) + 1) * 5; };
    return {down(e.minE), up(e.maxE), down(e.minN), up(e.maxN)};
}

double planRatio(const PlanExtent& extent, const PlotRect& plot) {
    return std::max((extent.maxE - extent.minE) / plot.width,
                    (extent.maxN - extent.minN) / plot.height);
}

PagePoint pagePosition(const PlotRect& plot, const PlanExtent& extent, float scale, double east,
                       double north) {
    return {plot.left + (east - extent.minE) / scale,
            plot.top + plot.height - (north - extent.minN) / scale};
}

namespace {

void tellMissingNumbers(const SitePlanInput& input, QWidget* parent) {
    const std::vector<std::string> missing = missingNumbers(input);
    if (missing.empty())
        return;
    warn("These values are not numbers and are taken as 0 on the site plan: " +
             Strings::join(missing, ", ") + ".",
         parent);
}

// The part of the plot the plan maps into, its extent and the scale it is drawn at.
void planScale(SitePlanResult& result, PdfWriter& pdf, const SitePlanInput& input,
               QWidget* parent) {
    result.inner = innerRect(result.plot, pdf, input);
    result.extent = planExtent(input);
    const PlanExtent& extent = result.extent;
    result.automaticScale = automaticScale(planRatio(extent, result.inner));
    const double longest = std::max(extent.maxE - extent.minE, extent.maxN - extent.minN);
    result.scale = pageScale({input.scaleBox, input.subUnitsPerUnit, result.automaticScale, longest,
                              true, "plan", input.keptAutomatic},
                             parent);
}

// East grid, one dotted line a page inch, labelled below the plot.
void eastGrid(PdfWriter& pdf, const SitePlanResult& plan) {
    const PlotRect& plot = plan.plot;
    const float scale = plan.scale, minE = plan.extent.minE;
    pdf.SetDash("dot", 0);
    pdf.SetFontSize(8);
    pdf.DrawText(plot.left + plot.width / 2, plot.bottom() + margin / 2, "East", AlignCenter);
    pdf.SetFontSize(6);
    for (float e : gridRun(minE, minE + scale * (plot.right() - plan.inner.left), scale).values) {
        const float x = plan.inner.left + (e - minE) / scale;
        pdf.DrawLine(x, plot.top, x, plot.bottom());
        pdf.DrawText(x, plot.bottom() + pdf.TextHeight(), vb::formatSingle(e), AlignCenter);
    }
}

// North grid, its title turned to read upwards beside the labels.
void northGrid(PdfWriter& pdf, const LogArea& area, const SitePlanResult& plan) {
    const PlotRect& plot = plan.plot;
    const float scale = plan.scale, minN = plan.extent.minN;
    pdf.SetFontSize(8);
    pdf.BeginSpace(area.left + 0.25f, plot.top + plot.height / 2, 1, 1, 90);
    pdf.DrawText(0, 0, "North", AlignCenter);
    pdf.EndSpace();
    pdf.SetFontSize(6);
    for (float n : gridRun(minN, minN + scale * (plan.inner.bottom() - plot.top), scale).values) {
        const float y = plan.inner.bottom() - (n - minN) / scale;
        pdf.DrawLine(plot.left, y, plot.right(), y);
        pdf.DrawText(plot.left - 0.05f, y + pdf.TextHeight() / 2, vb::formatSingle(n), AlignRight);
    }
}

// The section line, with a tick and an arrowhead at each end on its left-hand side (north for a
// line drawn from west to east).
void sectionLine(PdfWriter& pdf, const SitePlanResult& plan, const SitePlanInput& input) {
    const PagePoint p1 = pagePosition(plan.inner, plan.extent, plan.scale, number(input.east[0]),
                                      number(input.north[0]));
    const PagePoint p2 = pagePosition(plan.inner, plan.extent, plan.scale, number(input.east[1]),
                                      number(input.north[1]));
    pdf.DrawLine(onPage(p1.x), onPage(p1.y), onPage(p2.x), onPage(p2.y));
    const double theta = ArcTangent(p2.y - p1.y, p2.x - p1.x);
    const double degrees = theta * 180 / pi;
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // Black before the turned space opens: colours set inside it would end with it, and the
    // first dot is filled with these.
    pdf.SetColorFill("black");
    pdf.SetColorLine("black");
    pdf.BeginSpace(onPage(p1.x), onPage(p1.y), 1, 1, static_cast<float>(-degrees));
    for (const double x : {0.0, length}) {
        const float at = onPage(x);
        pdf.DrawLine(at, 0, at, -tickLength);
        const double head[] = {x, -tickLength, x + 0.05, -0.1, x - 0.05, -0.1};
        pdf.DrawPolyline(head, PathFill);
    }
    pdf.EndSpace();
}

// The logs: a dot each, the name beside it on a white label that keeps it legible over the grid
// lines. Counts those drawn; a log whose point lies outside the plot, which clips it away, is
// named in leftOff instead.
void planLogs(PdfWriter& pdf, SitePlanResult& plan, const SitePlanInput& input) {
    const PlotRect& plot = plan.plot;
    for (size_t row = 0; row < input.logs.size(); ++row) {
        const FenceLog& log = input.logs[row];
        if (!onPlan(log))
            continue;
        const PagePoint p =
            pagePosition(plan.inner, plan.extent, plan.scale, number(log.east), number(log.north));
        if (!(p.x >= plot.left && p.x <= plot.right() && p.y >= plot.top && p.y <= plot.bottom())) {
            plan.leftOff.push_back(logName(log, row));
            continue;
        }
        const float px = onPage(p.x), py = onPage(p.y);
        pdf.DrawCircle(px, py, dotRadius, PathFill);
        pdf.SetColorFill("white");
        pdf.SetColorLine("white");
        pdf.SetFontSize(nameSize);
        if (!log.boring.empty())
            pdf.DrawTextBox(px + 0.04f, py + 0.04f, 1.1f * pdf.TextLength(log.boring),
                            1.1f * pdf.TextHeight(), log.boring, AlignLeft | AlignTop, PathFill, 4,
                            SidesAndCornersAll);
        pdf.SetColorFill("black");
        pdf.SetColorLine("black");
        ++plan.logsDrawn;
    }
}

void tellLeftOff(const SitePlanResult& plan, const SitePlanInput& input, QWidget* parent) {
    if (plan.leftOff.empty())
        return;
    warn("Outside the plot at 1:" +
             vb::formatGeneral(static_cast<double>(plan.scale) * input.subUnitsPerUnit) +
             ", so not shown on the site plan: " + Strings::join(plan.leftOff, ", ") + ".",
         parent);
}

} // namespace

SitePlanResult drawSitePlan(clsPrinterObject& printer, const LogArea& area,
                            const SitePlanInput& input, QWidget* parent) {
    SitePlanResult result;
    result.plot = plotRect(area);
    const PlotRect& plot = result.plot;
    if (!(plot.width > 0) || !(plot.height > 0)) {
        warn("The page template's fence frame has no room for the site plan (its log area is "
             "missing or too small), so the site plan page shows the frame only.",
             parent);
        return result;
    }
    tellMissingNumbers(input, parent);
    PdfWriter& pdf = printer.pdf();
    planScale(result, pdf, input, parent);
    pdf.DrawRect(plot.left, plot.top, plot.width, plot.height, 0, 0, SidesAndCornersAll);
    eastGrid(pdf, result);
    northGrid(pdf, area, result);
    pdf.SetDash("", 0);
    // What follows stands where its coordinates put it, which at a scale the user chose may lie
    // beyond the plot: it is then clipped to the plot, never drawn over the labels or off the
    // page.
    const PlotClip clip(pdf, plot.left, plot.top, plot.width, plot.height,
                        result.scale != result.automaticScale);
    sectionLine(pdf, result, input);
    planLogs(pdf, result, input);
    result.drawn = true;
    tellLeftOff(result, input, parent);
    return result;
}

} // namespace vantrel::fence

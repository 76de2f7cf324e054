#pragma once
// The scales of the two fence pages: the automatic scale that fits a range into the plot, the
// user's own scale from a scale box, and the question asked when the user's scale is no larger
// than the automatic one. A scale is in coordinate (or elevation) units per page inch.
//
// A page's grid is counted here as well, so that no scale, however absurd, makes a page draw
// without end: a grid holds at most maxGridLines lines.
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vantrel {
class PdfWriter;
}

namespace vantrel::fence {

inline constexpr int maxGridLines = 1000;

// A position on a page in inches, for drawing: numbers far off the page all stand for "off the
// page", so that a value that is huge but finite never reaches single precision unbounded.
inline float onPage(double inches) {
    constexpr double far = 1e4;
    return static_cast<float>(inches < -far ? -far : inches > far ? far : inches);
}

// The first of 10, 20, 30, 40, 50, 60, 100, 200, 300 strictly greater than the ratio (range
// over plot size), else 500.
float automaticScale(double ratio);

// The number in a scale box over the small units per length unit (the box holds the N of 1:N
// in small units); nothing for an empty box or one that is not a number.
std::optional<double> userScale(const std::string& box, double subUnitsPerUnit);

// Whether a range drawn at a scale takes no more than maxGridLines grid lines.
bool gridFits(double range, double scale);

struct ScaleRequest {
    std::string box;              // the scale box's text
    double subUnitsPerUnit = 12;  // of the document's input units
    float automatic = 10;         // the automatic scale of the page
    double range = 0;             // the length the grid spans, in the same units
    bool askWhenNotLarger = true; // whether a user scale not above the automatic one is asked
    std::string what;             // "horizontal", "vertical", "plan": named in messages
    // The answer this box's question had earlier in the run (true: the automatic scale was
    // kept), shared by the pages that read the box: the question is asked once a run, and
    // later pages take the same answer. None: every call asks.
    std::optional<bool>* keptAutomatic = nullptr;
};

// The scale to draw at. An empty or non-numeric box gives the automatic scale. A user scale of
// 0 or less, not finite, or so small that the range would take more than maxGridLines lines is
// refused with a message naming it, and the automatic scale is used. A user scale larger than
// the automatic one is taken; one not larger is asked about when the request says so (the first
// button keeps the automatic scale) and taken otherwise.
float pageScale(const ScaleRequest& request, QWidget* parent = nullptr);

// The prompt of the scale question and its two buttons, both ratios in the box's small units.
std::string scaleQuestion(double automatic, double box);
std::vector<std::string> scaleButtons(double automatic, double box);

// The counter values of a grid from `from` towards `to` by `step` (negative: downwards), added
// up in single precision as a counter grows, while it does not pass `to`; `after` is the
// counter once the run has ended. A step of 0, one that no longer moves the counter, or a run
// longer than maxGridLines ends the run.
struct GridRun {
    std::vector<float> values;
    float after = 0;
};
GridRun gridRun(float from, float to, float step);

// While it lives, what is drawn is clipped to the plot rectangle (inches) when `clip` says so:
// a scale the user chose may put the drawing beyond the plot, which is then cut at its edge
// instead of running over the labels or off the page. The writer's colours, line width and
// font are the same after it as before; its current position is left at the origin.
class PlotClip {
public:
    PlotClip(PdfWriter& pdf, float left, float top, float width, float height, bool clip);
    ~PlotClip();
    PlotClip(const PlotClip&) = delete;
    PlotClip& operator=(const PlotClip&) = delete;

private:
    PdfWriter* pdf_ = nullptr;
};

} // namespace vantrel::fence

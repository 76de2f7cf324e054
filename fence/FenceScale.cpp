#include "fence/FenceScale.h"

#include "core/Vb.h"
#include "pdf/PdfWriter.h"
#include "platform/ui/Messages.h"

#include <cmath>

namespace vantrel::fence {

float automaticScale(double ratio) {
    for (const float step : {10.f, 20.f, 30.f, 40.f, 50.f, 60.f, 100.f, 200.f, 300.f})
        if (step > ratio)
            return step;
    return 500;
}

std::optional<double> userScale(const std::string& box, double subUnitsPerUnit) {
    if (!vb::isNumeric(box))
        return std::nullopt;
    return vb::cdbl(box) / subUnitsPerUnit;
}

bool gridFits(double range, double scale) {
    if (!std::isfinite(range) || !std::isfinite(scale) || scale <= 0)
        return false;
    return std::fabs(range) / scale <= maxGridLines;
}

std::string scaleQuestion(double automatic, double box) {
    return "The 'auto' scale has determined that a scale of 1:" + vb::formatGeneral(automatic) +
           " would be appropriate, however you have selected 1:" + vb::formatGeneral(box) +
           " instead.  Which would you like to use?";
}

std::vector<std::string> scaleButtons(double automatic, double box) {
    return {"1:" + vb::formatGeneral(automatic), "1:" + vb::formatGeneral(box)};
}

float pageScale(const ScaleRequest& request, QWidget* parent) {
    const std::optional<double> user = userScale(request.box, request.subUnitsPerUnit);
    if (!user)
        return request.automatic;
    // The automatic scale as the box would hold it: 40 ft an inch is 1:480.
    const double automaticBox = static_cast<double>(request.automatic) * request.subUnitsPerUnit;
    // A scale that places nothing, or one whose grid would not end, is not drawn at.
    if (!std::isfinite(*user) || *user <= 0 || !gridFits(request.range, *user) ||
        !std::isfinite(static_cast<float>(*user))) {
        ui::Messages::show("The " + request.what + " scale 1:" + request.box +
                               " cannot be drawn on this page, so the automatic scale 1:" +
                               vb::formatGeneral(automaticBox) + " is used.",
                           ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Fence Diagrams", 0,
                           parent);
        return request.automatic;
    }
    if (*user > request.automatic || !request.askWhenNotLarger)
        return static_cast<float>(*user);
    if (request.keptAutomatic && *request.keptAutomatic)
        return **request.keptAutomatic ? request.automatic : static_cast<float>(*user);
    const double box = vb::cdbl(request.box);
    const int answer =
        ui::Messages::custom(scaleQuestion(automaticBox, box), {}, scaleButtons(automaticBox, box),
                             1, ui::MessageIcon::Question, parent);
    if (request.keptAutomatic)
        *request.keptAutomatic = answer == 1;
    return answer == 1 ? request.automatic : static_cast<float>(*user);
}

GridRun gridRun(float from, float to, float step) {
    GridRun run;
    float counter = from;
    if (step == 0 || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) {
        run.after = counter;
        return run;
    }
    const auto within = [&](float v) { return step > 0 ? v <= to : v >= to; };
    while (within(counter) && run.values.size() <= static_cast<size_t>(maxGridLines)) {
        run.values.push_back(counter);
        const float next = counter + step;
        if (next == counter) // the step is lost in the counter's precision
            break;
        counter = next;
    }
    run.after = counter;
    return run;
}

// A table that holds no cells is the writer's scope that saves the style with the graphics
// state and gives both back at its end: the clip path set inside it ends with it.
PlotClip::PlotClip(PdfWriter& pdf, float left, float top, float width, float height, bool clip) {
    if (!clip)
        return;
    pdf_ = &pdf;
    pdf.BeginTable(0, 0);
    pdf.DrawRect(left, top, width, height, PathClip | PathNoStroke, 0, SidesAndCornersAll);
}

PlotClip::~PlotClip() {
    if (pdf_)
        pdf_->EndTable();
}

} // namespace vantrel::fence

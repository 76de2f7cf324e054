#include "fence/FenceScale.h"

#include "core/Vb.h"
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

std::string scaleQuestion(float automatic, double user) {
    return "The 'auto' scale has determined that a scale of 1:" + vb::formatSingle(automatic) +
           " would be appropriate, however you have selected 1:" + vb::formatGeneral(user) +
           " instead.  Which would you like to use?";
}

std::vector<std::string> scaleButtons(float automatic, double user) {
    return {"1:" + vb::formatSingle(automatic), "1:" + vb::formatGeneral(user)};
}

float pageScale(const ScaleRequest& request, QWidget* parent) {
    const std::optional<double> user = userScale(request.box, request.subUnitsPerUnit);
    if (!user)
        return request.automatic;
    // A scale that places nothing, or one whose grid would not end, is not drawn at.
    if (!std::isfinite(*user) || *user <= 0 || !gridFits(request.range, *user) ||
        !std::isfinite(static_cast<float>(*user))) {
        ui::Messages::show("The " + request.what + " scale 1:" + request.box +
                               " cannot be drawn on this page, so the automatic scale 1:" +
                               vb::formatSingle(request.automatic) + " is used.",
                           ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Fence Diagrams", 0,
                           parent);
        return request.automatic;
    }
    if (*user > request.automatic || !request.askWhenNotLarger)
        return static_cast<float>(*user);
    const int answer = ui::Messages::custom(scaleQuestion(request.automatic, *user), {},
                                            scaleButtons(request.automatic, *user), 1,
                                            ui::MessageIcon::Question, parent);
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

} // namespace vantrel::fence

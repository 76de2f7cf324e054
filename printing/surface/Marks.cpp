// The small marks of a log sheet: the groundwater level, the leader of a well label, the bracket
// of a thin layer and the arrow of a minor change. Each draws in the line width and line colour
// in force unless it says otherwise.
#include "printing/surface/clsPrinterObject.h"

#include <array>

namespace vantrel {

// The sign is built about its own axis c, which lies `offset` from x on the chosen side. The tip
// of the triangle touches the water level y, and the two extra lines lie below it.
void clsPrinterObject::drawwater(float x, float y, const std::string& label, bool leftSide,
                                 bool filled, float unused, bool lineFromX, float offset,
                                 float size) {
    (void)unused;
    auto s = steps("drawwater");
    const float d = leftSide ? -1.0f : 1.0f;
    // The half width carries the sign of the side, so c + a is the end away from x on both sides
    // and the label can start there.
    const float a = d * size / 2, t = size, spacing = 2 * size / 5;
    const float c = x + d * offset;
    s(2, [&] {
        if (lineFromX)
            pdf().DrawLine(x, y, c + a, y, 0);
        else
            pdf().DrawLine(c - a, y, c + a, y, 0);
    });
    if (!label.empty())
        s(3, [&] { pdf().DrawText(c + a, y, label, leftSide ? 2 : 1); });
    for (int i = 1; i <= 2; ++i)
        s(4, [&] {
            // Half widths of a and two thirds of a: with size 0.3 the lines reach 0.15 and 0.1
            // either side of c, at 0.12 and 0.24 below y.
            const float k = static_cast<float>(4 - i) / 3 * a;
            pdf().DrawLine(c - k, y + i * spacing, c + k, y + i * spacing, 0);
        });
    s(5, [&] {
        pdf().SetColorFill(filled ? "black" : "white");
        const std::array<double, 6> points = {c, y, c + a, y - t, c - a, y - t};
        pdf().DrawPolyline(points, PathClose | PathFill);
    });
}

void clsPrinterObject::drawpointer(float x1, float y1, float x2, float y2, float size) {
    auto s = steps("drawpointer");
    s(1, [&] { pdf().SetColorFill("black"); });
    s(2, [&] {
        // The base lies `size` to the right of the tip wherever x1 is, so the leader below ends at
        // the middle of the base and not at the tip.
        const std::array<double, 8> head = {
            x2, y2, x2 + size, y2 + size / 3, x2 + size, y2 - size / 3, x2, y2};
        pdf().DrawPolyline(head, PathClose | PathFill);
    });
    s(3, [&] { pdf().SetColorFill("white"); });
    s(4, [&] {
        pdf().SetLineWidth(0.005f);
        pdf().DrawLine(x1, y1, x2 + size, y2, 0);
    });
    s(5, [&] { pdf().SetLineWidth(c_prnUnits("0.005 in", UnitInches)); });
}

void clsPrinterObject::drawbracket(float x, float top, float bottom) {
    auto s = steps("drawbracket");
    const float w = 0.1f / 1.5f;
    const float h = bottom - top;
    // The end curves take at most a quarter of the height each, so that m stays positive: 1 inch
    // gives k 0.1 and m 0.4, 0.2 inch gives 0.05 for both.
    float k = 0.1f;
    if (h / 4 < k)
        k = h / 4;
    const float m = h / 2 - k, p = 0.8f;
    struct Segment {
        float x0, y0, cx, cy, x1, y1;
    };
    // Each curve starts where the one before ended, and 2k + 2m is h, so the last one ends at
    // `bottom`. The middle two have their control points 0.2 m from the tip, which makes the
    // halves mirror images.
    const Segment segments[] = {
        {x, top, x + w, top, x + w, top + k},
        {x + w, top + k, x + w, top + k + p * m, x + 1.5f * w, top + k + m},
        {x + 1.5f * w, top + k + m, x + w, top + k + m + (1 - p) * m, x + w, top + k + 2 * m},
        {x + w, top + k + 2 * m, x + w, top + 2 * k + 2 * m, x, top + 2 * k + 2 * m},
    };
    for (const Segment& g : segments)
        s(2, [&] {
            pdf().MoveTo(g.x0, g.y0);
            pdf().DrawCurve(1, g.cx, g.cy, g.cx, g.cy, g.x1, g.y1, 0);
        });
}

void clsPrinterObject::drawarrow(float x, float y, const Variant& withHead) {
    auto s = steps("drawarrow");
    // Only the Boolean true asks for the head; a number, even 1, does not.
    if (withHead.isBool() && withHead.boolValue()) {
        s(1, [&] {
            const std::array<double, 6> run = {x, y, x + 0.06, y, x + 0.06, y + 0.1};
            pdf().DrawPolyline(run, 0);
        });
        s(2, [&] {
            const std::array<double, 6> head = {x + 0.04, y + 0.05, x + 0.06,
                                                y + 0.1,  x + 0.08, y + 0.05};
            pdf().DrawPolyline(head, 0);
        });
    } else {
        s(3, [&] { pdf().DrawLine(x, y, x + 0.06f, y, 0); });
    }
}

} // namespace vantrel

// Paths and shapes: every member writes its whole path and its painting operator in one call.
#include "pdf/PdfWriter.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// Turns shape calls in user units into PDF path operators, scaling by scaleFactor on the way into
// the content that ActiveContent returns. Without active content nothing is written, yet the
// current position, and for whole shapes the last rectangle, still move on. MoveTo, DrawLineTo and
// DrawCurve build a path across several calls, while the other drawing methods start their own.
// The style bits become the closing operator through PaintOperator, and rectangles with rounded
// corners or missing sides go through RoundedRectPath. The current position is kept scaled but not
// flipped, whereas NoteLastRect receives y values subtracted from pageHeight.
constexpr double kDegree = 0.0174532925199433;

// The path of a rectangle with rounded corners, or of some of its sides, in the content being
// recorded. Corners and sides go clockwise from the top-left corner; k places the control points
// of a corner's quarter circle.
class RoundedRectPath {
public:
    // The radius must already be limited to half of each side, because nothing here checks it. The
    // corner flags become 1 or 0 so that they can multiply r: with x 10, w 100 and r 8 the top
    // side ends at 102 when the top-right corner is rounded and at 110 when it is square.
    RoundedRectPath(ContentBuilder& c, float scale, float x, float y, float w, float h, float r,
                    int sides)
        : c_(c), s_(scale), x_(x), y_(y), w_(w), h_(h), r_(r), k_(0.55f * r),
          topLeft_((sides & CornerTopLeft) ? 1.0f : 0.0f),
          topRight_((sides & CornerTopRight) ? 1.0f : 0.0f),
          bottomRight_((sides & CornerBottomRight) ? 1.0f : 0.0f),
          bottomLeft_((sides & CornerBottomLeft) ? 1.0f : 0.0f) {}

    // The closed outline, with the corners that are rounded, as one subpath.
    void outline() {
        c_.line();
        point(x_ + topLeft_ * r_, y_);
        op("m");
        point(x_ + w_ - topRight_ * r_, y_);
        op("l");
        if (topRight_) {
            curveTopRight();
            op("c");
        }
        point(x_ + w_, y_ + h_ - bottomRight_ * r_);
        op("l");
        if (bottomRight_) {
            curveBottomRight();
            op("c");
        }
        point(x_ + bottomLeft_ * r_, y_ + h_);
        op("l");
        if (bottomLeft_) {
            curveBottomLeft();
            op("c");
        }
        point(x_, y_ + topLeft_ * r_);
        op("l");
        if (topLeft_) {
            curveTopLeft();
            op("c");
        }
    }

    // The chosen sides and the rounded corners, each stroked by itself.
    void strokeSides(int sides) {
        c_.line();
        if (sides & SideTop)
            strokeLine(x_ + topLeft_ * r_, y_, x_ + w_ - topRight_ * r_, y_);
        if (topRight_)
            strokeCorner(x_ + w_ - r_, y_, &RoundedRectPath::curveTopRight);
        if (sides & SideRight)
            strokeLine(x_ + w_, y_ + topRight_ * r_, x_ + w_, y_ + h_ - bottomRight_ * r_);
        if (bottomRight_)
            strokeCorner(x_ + w_, y_ + h_ - r_, &RoundedRectPath::curveBottomRight);
        if (sides & SideBottom)
            strokeLine(x_ + w_ - bottomRight_ * r_, y_ + h_, x_ + bottomLeft_ * r_, y_ + h_);
        if (bottomLeft_)
            strokeCorner(x_ + r_, y_ + h_, &RoundedRectPath::curveBottomLeft);
        if (sides & SideLeft)
            strokeLine(x_, y_ + h_ - bottomLeft_ * r_, x_, y_ + topLeft_ * r_);
        if (topLeft_)
            strokeCorner(x_, y_ + r_, &RoundedRectPath::curveTopLeft);
    }

private:
    // The only place where the class applies the scale; all its other arithmetic stays in user
    // units.
    void point(float px, float py) {
        c_.operand(px * s_);
        c_.operand(py * s_);
    }
    void op(const char* name) {
        c_.append(name);
        c_.appendChar('\r');
    }
    void strokeLine(float x1, float y1, float x2, float y2) {
        point(x1, y1);
        op("m");
        point(x2, y2);
        op("l S");
    }
    // The start must be the point where the curve's arc begins, since the curve helpers write only
    // two control points and the end point.
    void strokeCorner(float startX, float startY, void (RoundedRectPath::*curve)()) {
        point(startX, startY);
        op("m");
        (this->*curve)();
        op("c S");
    }
    // With r 10, k is 5.5, so both control points lie 4.5 from the square corner and the arc ends
    // 10 below it. The other three helpers mirror this, going clockwise.
    void curveTopRight() {
        point(x_ + w_ - r_ + k_, y_);
        point(x_ + w_, y_ + r_ - k_);
        point(x_ + w_, y_ + r_);
    }
    void curveBottomRight() {
        point(x_ + w_, y_ + h_ - r_ + k_);
        point(x_ + w_ - r_ + k_, y_ + h_);
        point(x_ + w_ - r_, y_ + h_);
    }
    void curveBottomLeft() {
        point(x_ + r_ - k_, y_ + h_);
        point(x_, y_ + h_ - r_ + k_);
        point(x_, y_ + h_ - r_);
    }
    void curveTopLeft() {
        point(x_, y_ + r_ - k_);
        point(x_ + r_ - k_, y_);
        point(x_ + r_, y_);
    }

    // Held by reference, so the path object must not outlive the content builder.
    ContentBuilder& c_;
    const float s_, x_, y_, w_, h_, r_, k_;
    const float topLeft_, topRight_, bottomRight_, bottomLeft_;
};

} // namespace

// Style 0 gives a plain stroke. The returned views point at string literals and therefore stay
// valid.
std::string_view PdfWriter::PaintOperator(int style) {
    const bool noStroke = style & PathNoStroke, close = style & PathClose, fill = style & PathFill,
               clip = style & PathClip;
    // A clip needs a painting operator right after W; without fill or stroke it is "n".
    if (fill) {
        // Filling closes open subpaths by itself, so the close bit changes nothing here.
        if (noStroke)
            return clip ? "W f*" : "f*";
        // The lower-case b* closes the path before painting, which is why no separate h is needed.
        if (close)
            return clip ? "W b*" : "b*";
        return clip ? "W B*" : "B*";
    }
    if (close) {
        if (noStroke)
            return clip ? "h W n" : "h";
        return clip ? "h W S" : "h S";
    }
    // The empty result leaves the path pending, so that a later DrawLineTo or DrawCurve can extend
    // it.
    if (noStroke)
        return clip ? "W n" : "";
    return clip ? "W S" : "S";
}

// Writes no painting operator: the point opens a subpath for the calls that follow.
void PdfWriter::MoveTo(float x, float y) {
    if (ContentBuilder* c = ActiveContent()) {
        c->line();
        c->operand(x * scaleFactor);
        c->operand(y * scaleFactor);
        c->appendChar('m');
    }
    currentX = x * scaleFactor;
    currentY = y * scaleFactor;
}

// Needs a path that is already open. To chain segments, pass PathNoStroke for all but the last
// one; a style that paints ends the path, and the next segment then needs a new MoveTo.
void PdfWriter::DrawLineTo(float x, float y, int style) {
    if (ContentBuilder* c = ActiveContent()) {
        c->line();
        c->operand(x * scaleFactor);
        c->operand(y * scaleFactor);
        c->appendChar('l');
        c->line(PaintOperator(style));
    }
    currentX = x * scaleFactor;
    currentY = y * scaleFactor;
}

void PdfWriter::DrawLine(float x1, float y1, float x2, float y2, int style) {
    const float s = scaleFactor;
    if (ContentBuilder* c = ActiveContent()) {
        c->line();
        c->operand(x1 * s);
        c->operand(y1 * s);
        c->append("m ");
        c->operand(x2 * s);
        c->operand(y2 * s);
        c->appendChar('l');
        c->line(PaintOperator(style));
    }
    currentX = x2 * s;
    currentY = y2 * s;
    NoteLastRect(x1 * s, pageHeight - y1 * s, x2 * s, pageHeight - y2 * s);
}

void PdfWriter::DrawPolyline(std::span<const double> points, int style) {
    // The even, non-zero count is also what keeps the i + 1 and size() - 2 indexes below within
    // range.
    if (points.empty() || points.size() % 2 != 0)
        throw PdfError("Subscript out of range: a polyline needs pairs of coordinates", 9);
    const float s = scaleFactor;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ContentBuilder* c = ActiveContent();
    if (c)
        c->line();
    for (size_t i = 0; i < points.size(); i += 2) {
        float x = static_cast<float>(points[i] * s);
        float y = static_cast<float>(points[i + 1] * s);
        if (c) {
            c->operand(x);
            c->operand(y);
            c->append(i == 0 ? "m\r" : "l\r");
        }
        float yy = pageHeight - y;
        // The first point seeds the bounding box; starting from the zeros would stretch it to the
        // page edge.
        if (i == 0) {
            x1 = x2 = x;
            y1 = y2 = yy;
        } else {
            x1 = std::min(x1, x);
            x2 = std::max(x2, x);
            y1 = std::min(y1, yy);
            y2 = std::max(y2, yy);
        }
    }
    if (c)
        c->line(PaintOperator(style));
    NoteLastRect(x1, y1, x2, y2);
    // A closed path ends where it began, so the position returns to the first point. Otherwise it
    // is the last pair: six values give index 4.
    size_t last = (style & PathClose) ? 0 : points.size() - 2;
    currentX = static_cast<float>(points[last] * s);
    currentY = static_cast<float>(points[last + 1] * s);
}

void PdfWriter::DrawPolygon(float x, float y, float radius, int sides, int style) {
    if (sides == 0)
        throw PdfError("Division by zero: a polygon needs sides", 11);
    // Sides are a 16-bit count; far more would make the angle step too small to add up to a
    // full turn, and the polygon would never close.
    if (sides < -32768 || sides > 32767)
        throw PdfError("Overflow: too many sides for a polygon", 6);
    const float s = scaleFactor;
    float r = std::fabs(radius);
    // A negative count turns the other way and mirrors the first vertex to the left of the centre:
    // -3 gives a step of -120 and starts at x - r.
    float step = 360.0f / static_cast<float>(sides);
    float d = step < 0 ? -1.0f : 1.0f;
    if (ContentBuilder* c = ActiveContent()) {
        c->line();
        c->operand((x + d * r) * s);
        c->operand(y * s);
        c->appendChar('m');
        // The vertex at angle 0 is already written by the move. Four sides add lines to 90, 180
        // and 270, and the close operator draws the fourth side.
        for (float a = step; std::fabs(a) < 360; a += step) {
            float vx = static_cast<float>(x + d * r * std::cos(a * kDegree));
            float vy = static_cast<float>(y + r * std::sin(a * kDegree));
            c->line();
            c->operand(vx * s);
            c->operand(vy * s);
            c->appendChar('l');
        }
        c->line(PaintOperator(style | PathClose));
    }
    currentX = x * s;
    currentY = y * s;
    NoteLastRect((x - r) * s, pageHeight - (y - r) * s, (x + r) * s, pageHeight - (y + r) * s);
}

void PdfWriter::DrawRect(float x, float y, float w, float h, int style, float r, int sides) {
    const float s = scaleFactor;
    sides &= 255;
    const bool allSides = (sides & SidesAll) == SidesAll;
    if (ContentBuilder* c = ActiveContent()) {
        // The rectangle operator serves only square corners with all sides present; anything else
        // needs an explicit path.
        if (r <= 0 && allSides) {
            c->line();
            c->operand(x * s);
            c->operand(y * s);
            c->operand(w * s);
            c->operand(h * s);
            c->append("re");
            c->line(PaintOperator(style));
        } else {
            // The radius is at most half of each side.
            r = std::min({r, w / 2, h / 2});
            RoundedRectPath path(*c, s, x, y, w, h, r, sides);
            // Some sides only and no painting: nothing to fill, the sides alone are stroked.
            if (!(style == 0 && !allSides))
                path.outline();
            if (allSides) {
                c->line(PaintOperator(style));
            } else {
                // The outline is painted first without its stroke, so that strokeSides can then
                // draw just the chosen sides on top of a fill.
                if (style != 0)
                    c->line(PaintOperator(style | PathNoStroke));
                path.strokeSides(sides);
            }
        }
    }
    currentX = x * s;
    currentY = y * s;
    NoteLastRect(x * s, pageHeight - y * s, (x + w) * s, pageHeight - (y + h) * s);
}

void PdfWriter::DrawCurve(int kind, float p1, float p2, float p3, float p4, float p5, float p6,
                          int style) {
    const float s = scaleFactor;
    ContentBuilder* c = ActiveContent();
    // Kind 1 takes two control points and an end point. Kinds 2 and 3 take two pairs, the second
    // being the end: v uses the current point as first control point, y uses the end point as
    // second. All need an open path; another kind only paints the pending one.
    if (kind >= 1 && kind <= 3) {
        if (c) {
            c->line();
            c->operand(p1 * s);
            c->operand(p2 * s);
            c->operand(p3 * s);
            c->operand(p4 * s);
            if (kind == 1) {
                c->operand(p5 * s);
                c->operand(p6 * s);
            }
            c->appendChar(kind == 1 ? 'c' : kind == 2 ? 'v' : 'y');
        }
        currentX = (kind == 1 ? p5 : p3) * s;
        currentY = (kind == 1 ? p6 : p4) * s;
    }
    if (c)
        c->line(PaintOperator(style));
}

void PdfWriter::DrawEllipse(float x, float y, float rx, float ry, int style) {
    const float s = scaleFactor;
    // About 0.5523, the control distance with which a Bezier curve follows a quarter circle: a
    // radius of 100 puts the control points 55.23 along the tangent.
    const double kappa = (std::sqrt(2.0) - 1) * 4 / 3;
    const float kx = static_cast<float>(kappa * rx), ky = static_cast<float>(kappa * ry);
    if (ContentBuilder* c = ActiveContent()) {
        auto point = [c, s](float px, float py) {
            c->operand(px * s);
            c->operand(py * s);
        };
        // Four quarter curves start at the rightmost point, pass through y - ry first and return
        // to the start.
        c->line();
        point(x + rx, y);
        c->appendChar('m');
        c->line();
        point(x + rx, y - ky);
        point(x + kx, y - ry);
        point(x, y - ry);
        c->appendChar('c');
        c->line();
        point(x - kx, y - ry);
        point(x - rx, y - ky);
        point(x - rx, y);
        c->appendChar('c');
        c->line();
        point(x - rx, y + ky);
        point(x - kx, y + ry);
        point(x, y + ry);
        c->appendChar('c');
        c->line();
        point(x + kx, y + ry);
        point(x + rx, y + ky);
        point(x + rx, y);
        c->appendChar('c');
        c->line(PaintOperator(style));
    }
    currentX = x * s;
    currentY = y * s;
    NoteLastRect((x - rx) * s, pageHeight - (y - ry) * s, (x + rx) * s, pageHeight - (y + ry) * s);
}

void PdfWriter::DrawCircle(float x, float y, float radius, int style) {
    DrawEllipse(x, y, radius, radius, style);
}

void PdfWriter::DrawArc(float x, float y, float radius, float startAngle, float endAngle,
                        float aspect, bool pie, int step, int style) {
    // A step of 0 would never reach the end angle.
    if (step == 0)
        throw PdfError("Invalid procedure call: an arc needs a step other than 0", 5);
    const float s = scaleFactor;
    // A fill needs an enclosed area, so the arc is joined to the centre even when no pie was asked
    // for.
    if (style & PathFill)
        pie = true;
    if (ContentBuilder* c = ActiveContent()) {
        auto point = [c, s](float px, float py, char name) {
            c->line();
            c->operand(px * s);
            c->operand(py * s);
            c->appendChar(name);
        };
        point(x, y, 'm');
        const float fstep = static_cast<float>(step);
        // The sign of the step sets the direction, and the end angle is drawn only if the steps
        // land on it: 0 to 100 by 30 stops at 90.
        for (float a = startAngle; fstep > 0 ? a <= endAngle : a >= endAngle;) {
            float dx = static_cast<float>(radius * std::cos(a * kDegree));
            float dy = static_cast<float>(radius * aspect * std::sin(a * kDegree));
            // Without the pie, a second move replaces the one to the centre, so no spoke is drawn.
            // With it, the first line runs from the centre to the arc.
            if (a == startAngle && !pie)
                point(x + dx, y + dy, 'm');
            point(x + dx, y + dy, 'l');
            // Past 2^24 degrees a single no longer grows by a small step; the arc would never
            // reach its end angle.
            const float next = a + fstep;
            if (next == a)
                break;
            a = next;
        }
        if (pie)
            point(x, y, 'l');
        c->line(PaintOperator(style));
    }
    currentX = x * s;
    currentY = y * s;
    NoteLastRect((x - radius) * s, pageHeight - (y - radius) * s, (x + radius) * s,
                 pageHeight - (y + radius) * s);
}

} // namespace vantrel

/*
 * Reads one page of a PDF into words and painted marks, then checks them against a set of layout
 * rules. The words come from pdftotext and the marks from a mutool trace, which is followed line
 * by line with a stack of clips and at most one open path or text run. Positions are turned from
 * points into inches as they are read, with y running down, and glyph and word sizes stay in
 * points. Marks are kept in the order they were painted, because a line counts as hidden only if a
 * white fill comes after it. Inverted boxes such as {1, 1, 0, 0} stand for "nothing yet".
 * clearLayout joins reading and checking into one gtest result.
 */
#include "support/PdfLayout.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

namespace vantrel::test::layout {

namespace {

constexpr double kPoints = 72.0;

// x' = a x + c y + e, y' = b x + d y + f: a trace's transform to the page in points, y down.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The result is already in inches: under the identity, x = 144 gives 2. Callers must not
    // divide by kPoints again.
    std::pair<double, double> apply(double x, double y) const {
        return {(a * x + c * y + e) / kPoints, (b * x + d * y + f) / kPoints};
    }
};

// The blank put before the name keeps a short name from matching the tail of a longer one, so "x"
// is not found in max="...". A missing or unterminated attribute gives the same empty text as an
// empty one.
std::string attribute(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return {};
    const size_t from = at + key.size();
    const size_t to = line.find('"', from);
    return to == std::string::npos ? std::string() : line.substr(from, to - from);
}

// Reading stops at the first piece that is no number, so "1 0 a 2" gives two values. Callers check
// the count or for emptiness.
std::vector<double> numbers(const std::string& text) {
    std::vector<double> out;
    std::istringstream in(text);
    double v = 0;
    while (in >> v)
        out.push_back(v);
    return out;
}

// Anything but six numbers gives the identity, so an element without a transform is read as being
// in page points already.
Matrix matrixOf(const std::string& line) {
    const std::vector<double> m = numbers(attribute(line, "transform"));
    if (m.size() != 6)
        return {};
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

double number(const std::string& line, const std::string& name, double fallback = 0) {
    const std::vector<double> v = numbers(attribute(line, name));
    return v.empty() ? fallback : v.front();
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A box of no size still has to count as non-empty, or united would drop the point.
Box pointBox(double x, double y) {
    return {x, y, x, y};
}

// A negative amount shrinks the box. Shrinking by more than half a side turns that side inverted:
// x 0-0.3 by -0.2 becomes x 0.2-0.1.
Box grow(const Box& b, double by) {
    return {b.x1 - by, b.y1 - by, b.x2 + by, b.y2 + by};
}

// White in the colour space of the trace: gray 1, rgb 1 1 1 or cmyk 0 0 0 0.
bool isWhite(const std::string& line) {
    const std::vector<double> c = numbers(attribute(line, "color"));
    // A mark without a colour counts as ink, so it is checked and never hides a line.
    if (c.empty())
        return false;
    const std::string space = attribute(line, "colorspace");
    if (space.find("CMYK") != std::string::npos)
        return std::all_of(c.begin(), c.end(), [](double v) { return v <= 0.001; });
    return std::all_of(c.begin(), c.end(), [](double v) { return v >= 0.999; });
}

// One path being read: its straight pieces and the box of all its points, on the page.
struct PathReading {
    // The opening element's name, kept because it decides at the closing line whether the path
    // becomes a clip, a stroke or a fill.
    std::string tag;
    Matrix m;
    bool white = false;
    // In inches. The path's box runs along the middle of the stroke, so a stroke's mark is grown
    // by this much on each side.
    double halfWidth = 0;
    // Starts inverted, so that the first point replaces it instead of being joined to it.
    Box box{1e9, 1e9, -1e9, -1e9};
    std::vector<Segment> segments;
    std::optional<std::pair<double, double>> start, last;

    // Moves and curve ends pass false: they widen the box and set the current point but leave no
    // segment. A segment also needs a point before it.
    void add(double x, double y, bool straight) {
        const auto p = m.apply(x, y);
        box = box.united(pointBox(p.first, p.second));
        if (last && straight)
            segments.push_back({last->first, last->second, p.first, p.second});
        last = p;
    }
    void take(const std::string& line) {
        if (startsWith(line, "<moveto")) {
            last.reset();
            add(number(line, "x"), number(line, "y"), false);
            // Taken from last rather than from the line, since closing segments are built from
            // transformed page positions.
            start = last;
        } else if (startsWith(line, "<lineto")) {
            add(number(line, "x"), number(line, "y"), true);
        } else if (startsWith(line, "<curveto")) {
            // The control points bound the curve; the curve itself is no rule.
            for (const auto& [kx, ky] : {std::pair{"x1", "y1"}, {"x2", "y2"}}) {
                const auto p = m.apply(number(line, kx), number(line, ky));
                box = box.united(pointBox(p.first, p.second));
            }
            // The curve's end becomes the current point, so a lineto after it starts in the right
            // place.
            add(number(line, "x3"), number(line, "y3"), false);
        } else if (startsWith(line, "<closepath") && start && last) {
            segments.push_back({last->first, last->second, start->first, start->second});
            // Closing moves the current point back to the start of the subpath, where a lineto
            // without a new moveto goes on.
            last = start;
        }
    }
};

} // namespace

// Boxes that lie apart give an inverted result: x 0-1 with x 2-3 gives x1 = 2, x2 = 1. Callers
// test it with empty() or compare its width and height with a margin.
Box Box::intersected(const Box& o) const {
    return {std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
}

// The tests for empty keep the placeholder's numbers out of the result: without them {1, 1, 0, 0}
// joined with {3, 3, 4, 4} would reach back to 1, 1.
Box Box::united(const Box& o) const {
    if (o.empty())
        return *this;
    if (empty())
        return o;
    return {std::min(x1, o.x1), std::min(y1, o.y1), std::max(x2, o.x2), std::max(y2, o.y2)};
}

// Both sides of the shared part must exceed the margin, so a larger margin is more lenient. With
// margin 0, boxes that only touch do not overlap, and neither does the flat box of a horizontal or
// vertical line.
bool Box::overlaps(const Box& o, double margin) const {
    const Box c = intersected(o);
    return c.width() > margin && c.height() > margin;
}

// Here the margin widens this box on every side, so a box may stick out by that much and still
// count as contained.
bool Box::contains(const Box& o, double margin) const {
    return o.x1 >= x1 - margin && o.y1 >= y1 - margin && o.x2 <= x2 + margin && o.y2 <= y2 + margin;
}

std::string Box::text() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "x %.3f-%.3f, y %.3f-%.3f in", x1, x2, y1, y2);
    return buffer;
}

// The ends may come in either order. A horizontal or vertical segment gives a box with no height
// or no width.
Box Segment::box() const {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool Segment::crosses(const Box& b) const {
    return clippedTo(b).has_value();
}

std::optional<Segment> Segment::clippedTo(const Box& b) const {
    // Liang-Barsky: the part of the segment inside the box, when it has a positive length.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    // Each pair holds the direction relative to one side and the distance to it. For a line from
    // (0, 1) to (4, 1) and a box x 1-3, y 0-2, the left side gives -1 / -4 = 0.25 and the right
    // side 3 / 4 = 0.75, which leaves x 1-3.
    const std::array<std::pair<double, double>, 4> sides = {
        std::pair{-dx, x1 - b.x1}, {dx, b.x2 - x1}, {-dy, y1 - b.y1}, {dy, b.y2 - y1}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            // The segment runs parallel to this side, so the division below is impossible and only
            // its position counts. Lying exactly on the side counts as outside, which is why
            // callers that want border lines grow the box first.
            if (q <= 0)
                return std::nullopt;
            continue;
        }
        const double t = q / p;
        // A negative p means the line enters across this side, so the latest entry wins; a
        // positive one means it leaves, so the earliest exit wins.
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return std::nullopt;
    }
    return Segment{x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy};
}

Box Word::core() const {
    // A hair: a rule drawn tight along a line of text stays clear of it, one through the letters
    // (their caps, their middle, a descender) does not.
    const double hair = std::min(0.004, 0.05 * std::min(box.width(), box.height()));
    // The hair is at most 0.004 in and shrinks with the word: a side of 0.06 in gives 0.003.
    Box letters = grow(box, -hair);
    // A word set upright with no letter below the baseline ends there: an underline under it
    // strikes nothing. The descent is 0.207 of the 0.925 from ascent to descent.
    const bool upright = !(box.height() > 1.6 * box.width() && text.size() > 2);
    // The cut is measured from the full box, not from the shrunk one: a word 0.185 in high loses
    // 0.041 in at the foot. Turned words keep their full depth, and texts of one or two bytes
    // count as upright because a narrow letter is tall too.
    if (upright && text.find_first_of("gjpqyQ,;()[]{}|$@/_") == std::string::npos)
        letters.y2 = box.y2 - box.height() * 0.207 / 0.925;
    return letters;
}

// Used to compare words with each other, so it is trimmed more than core(): a tenth of the line
// height off each side across the line and a twentieth along it. Boxes of tightly set lines may
// thus overlap by about a fifth of their height. For a turned word the two directions change
// places.
Box Word::body() const {
    const double w = box.width(), h = box.height();
    if (h > 1.6 * w && text.size() > 2)
        return {box.x1 + 0.1 * w, box.y1 + 0.05 * w, box.x2 - 0.1 * w, box.y2 - 0.05 * w};
    return {box.x1 + 0.05 * h, box.y1 + 0.1 * h, box.x2 - 0.05 * h, box.y2 - 0.1 * h};
}

namespace {

// The straight lines drawn, each with the index of the mark that drew it.
std::vector<std::pair<Segment, size_t>> rulesInOrder(const std::vector<Mark>& marks) {
    // The index lets coveredLater tell what was painted after the line.
    std::vector<std::pair<Segment, size_t>> out;
    for (size_t i = 0; i < marks.size(); ++i) {
        const Mark& m = marks[i];
        if (m.white)
            continue;
        if (m.kind == Mark::Kind::Stroke)
            for (const Segment& s : m.segments)
                out.push_back({s, i});
        else if (m.kind == Mark::Kind::Fill && !m.box.empty()) {
            // A bar filled in place of a stroked rule.
            const Box& b = m.box;
            // A bar 3 in long from y 2.00 to 2.01 becomes one segment at y 2.005. The 0.02 limit
            // matches the one in the fill check of layoutFaults, so a bar is judged as a line
            // there and not as a fill as well; change both together.
            if (b.height() < 0.02 && b.width() > 0.05)
                out.push_back({{b.x1, (b.y1 + b.y2) / 2, b.x2, (b.y1 + b.y2) / 2}, i});
            else if (b.width() < 0.02 && b.height() > 0.05)
                out.push_back({{(b.x1 + b.x2) / 2, b.y1, (b.x1 + b.x2) / 2, b.y2}, i});
        }
    }
    return out;
}

// Whether a white fill painted after the mark `drawn` covers all of `piece`: a label set on
// white over a grid line hides the line where the label stands.
bool coveredLater(const std::vector<Mark>& marks, size_t drawn, const Box& piece) {
    // One fill must cover the whole piece; two that cover half each do not count. Fills painted
    // before the line are passed over because the line lies on top of them.
    for (size_t j = drawn + 1; j < marks.size(); ++j)
        if (marks[j].white && marks[j].kind == Mark::Kind::Fill &&
            marks[j].box.contains(piece, 1e-4))
            return true;
    return false;
}

} // namespace

// Lines hidden by a later white fill are still in this list; layoutFaults makes that test for
// itself.
std::vector<Segment> PageLayout::rules() const {
    std::vector<Segment> out;
    for (const auto& [segment, mark] : rulesInOrder(marks))
        out.push_back(segment);
    return out;
}

// Words and marks that only partly lie in the area are left out. With none inside, the inverted
// box comes back, so callers can test for empty.
Box PageLayout::extentWithin(const Box& area) const {
    Box out{1, 1, 0, 0};
    for (const Word& w : words)
        if (area.contains(w.box))
            out = out.united(w.box);
    for (const Mark& m : marks)
        if (!m.white && area.contains(m.box))
            out = out.united(m.box);
    return out;
}

// Finds the frame from the outermost vertical rules of at least the given length, then the height
// from the rules between them. An inverted box means that no such frame or no inner rule was
// found.
Box PageLayout::columnArea(double length) const {
    std::vector<Segment> vertical;
    for (const Segment& s : rules())
        if (std::fabs(s.x1 - s.x2) < 0.005)
            vertical.push_back(s);
    double left = 1e9, right = -1e9;
    for (const Segment& s : vertical)
        if (s.box().height() >= length) {
            left = std::min(left, s.x1);
            right = std::max(right, s.x1);
        }
    if (left > right)
        return {1, 1, 0, 0};
    // The rules between the columns, the frame's own sides aside.
    const auto inner = [&](const Segment& s) { return s.x1 > left + 0.02 && s.x1 < right - 0.02; };
    double top = 1e9, bottom = -1e9;
    for (const Segment& s : vertical)
        if (inner(s) && s.box().height() >= length)
            bottom = std::max(bottom, s.box().y2);
    // A column rule may be drawn in pieces. A long piece fixes its x, and shorter pieces from 0.05
    // in at the same x can raise the top: with length 2, pieces at y 1.0-1.2 and 1.5-6.0 give top
    // 1.0. The bottom comes from the long pieces alone.
    for (const Segment& s : vertical) {
        if (!inner(s) || s.box().height() < 0.05)
            continue;
        const bool onAColumnRule =
            std::any_of(vertical.begin(), vertical.end(), [&](const Segment& o) {
                return inner(o) && o.box().height() >= length && std::fabs(o.x1 - s.x1) < 0.005;
            });
        if (onAColumnRule)
            top = std::min(top, s.box().y1);
    }
    if (top > bottom)
        return {1, 1, 0, 0};
    return {left, top, right, bottom};
}

// A glyph as the trace draws it: its origin on the page and its size in points.
struct GlyphOrigin {
    // x and y are in inches; only size is in points.
    double x = 0, y = 0, size = 0;
};

// The size a word is set at: that of the largest glyph whose origin lies in its box; without
// one, the size its box implies (the letters reach 0.925 of the size from ascent to descent).
double wordSize(const Word& w, const std::vector<GlyphOrigin>& glyphs) {
    // Words and glyphs come from two tools and are matched by position alone. The origin sits at
    // the edge of the word's box, so a little slack keeps rounding from losing it.
    const Box near = grow(w.box, 0.005);
    double size = 0;
    for (const GlyphOrigin& g : glyphs)
        if (near.contains(pointBox(g.x, g.y)))
            size = std::max(size, g.size);
    if (size > 0)
        return size;
    const bool turned = w.box.height() > 1.6 * w.box.width() && w.text.size() > 2;
    // A box 0.1285 in high gives 0.1285 * 72 / 0.925, about 10 pt. The letters of a turned word
    // reach across its width instead.
    return (turned ? w.box.width() : w.box.height()) * kPoints / 0.925;
}

PageLayout readPageLayout(const std::filesystem::path& pdf, int page) {
    PageLayout out;
    out.page = page;
    if (!needTool("pdftotext") || !needTool("mutool"))
        return out; // the test fails, naming the tool
    std::vector<GlyphOrigin> glyphOrigins;
    const std::string html = runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l",
                                      std::to_string(page), pdf.string(), "-"})
                                 .out;
    static const std::regex pageTag("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    static const std::regex word("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                                 "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    std::smatch pm;
    if (std::regex_search(html, pm, pageTag))
        out.pageBox = {0, 0, std::stod(pm[1]) / kPoints, std::stod(pm[2]) / kPoints};
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        // The text is kept as it stands between the tags, with entities such as &amp; not decoded,
        // so words listed in the rules must be written in that form to match.
        out.words.push_back({m[5], Box{std::stod(m[1]) / kPoints, std::stod(m[2]) / kPoints,
                                       std::stod(m[3]) / kPoints, std::stod(m[4]) / kPoints}});
    }

    const std::string trace = runTool({"mutool", "trace", pdf.string(), std::to_string(page)}).out;
    std::istringstream in(trace);
    std::string raw;
    const Box everywhere{-1e9, -1e9, 1e9, 1e9};
    std::vector<Box> clips{everywhere};
    std::optional<PathReading> path;
    std::optional<Mark> glyphs;
    Matrix textMatrix;
    std::array<double, 4> trm{1, 0, 0, 1};
    int skipped = 0; // inside a tile or a mask: the tile's own space, not the page's
    const auto clip = [&] { return clips.back(); };
    // Each entry is already cut by those below it, so the top of the stack is the whole visible
    // region and a pop restores the earlier one.
    const auto pushClip = [&](const Box& b) { clips.push_back(clip().intersected(b)); };
    while (std::getline(in, raw)) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] != '<')
            continue;
        // A tile's drawing is in the tile's own space; the tile covers the clip it is painted
        // into (mutool writes "tile" elements, older ones "begin_tile" and "end_tile").
        const bool tile = startsWith(line, "<begin_tile") || startsWith(line, "<tile");
        if (tile || startsWith(line, "<begin_mask")) {
            // Only the outermost tile leaves a mark; nested ones just add to the depth. The width
            // limit drops a tile painted under no clip at all, whose box would be the endless one
            // at the foot of the stack.
            if (skipped++ == 0 && tile) {
                Mark m;
                m.kind = Mark::Kind::Fill;
                m.box = clip();
                if (!m.box.empty() && m.box.width() < 1e8)
                    out.marks.push_back(m);
            }
            continue;
        }
        if (startsWith(line, "<end_tile") || startsWith(line, "</tile") ||
            startsWith(line, "<end_mask")) {
            // Held at zero, since a negative depth would make the next tile look nested and lose
            // its mark.
            skipped = std::max(0, skipped - 1);
            continue;
        }
        if (skipped > 0)
            continue;
        if (path) {
            if (startsWith(line, "</")) {
                const Box visible = path->box.intersected(clip());
                if (path->tag == "clip_path" || path->tag == "clip_stroke_path") {
                    // Pushed even when the clip leaves nothing visible, because a pop_clip for it
                    // follows and the stack must stay in step.
                    pushClip(path->box);
                } else if (!visible.empty()) {
                    Mark m;
                    m.kind = path->tag == "stroke_path" ? Mark::Kind::Stroke : Mark::Kind::Fill;
                    m.white = path->white;
                    m.box =
                        m.kind == Mark::Kind::Stroke ? grow(path->box, path->halfWidth) : path->box;
                    // Growing by the half width can reach past the clip, so the box is cut again.
                    m.box = m.box.intersected(clip());
                    // A clip grown by a hair keeps the lines that lie on its border.
                    for (const Segment& s : path->segments)
                        if (const auto inside = s.clippedTo(grow(clip(), 1e-4)))
                            m.segments.push_back(*inside);
                    out.marks.push_back(m);
                }
                path.reset();
            } else {
                path->take(line);
            }
            continue;
        }
        if (glyphs) {
            if (startsWith(line, "<span")) {
                const std::vector<double> t = numbers(attribute(line, "trm"));
                if (t.size() == 4)
                    trm = {t[0], t[1], t[2], t[3]};
            } else if (startsWith(line, "<g ")) {
                const double x = number(line, "x"), y = number(line, "y");
                const double adv = number(line, "adv");
                const auto origin = textMatrix.apply(x, y);
                // The size is the font scale times the text's own scale: a trm of 12 under a
                // matrix scaled by 0.5 gives 6 pt.
                glyphOrigins.push_back(
                    {origin.first, origin.second,
                     std::hypot(trm[0], trm[1]) * std::hypot(textMatrix.a, textMatrix.b)});
                // Without outlines, a glyph's box is taken from 0.2 of the size below the baseline
                // to 0.75 above it, as wide as its advance. With trm 10 0 0 10, origin 100, 700
                // and advance 0.5, that is x 100-105 and y 698-707.5 before the text matrix.
                // Taking all four corners keeps turned text right.
                for (const auto& [u, v] :
                     {std::pair{0.0, -0.2}, {adv, -0.2}, {0.0, 0.75}, {adv, 0.75}}) {
                    const auto p =
                        textMatrix.apply(x + u * trm[0] + v * trm[2], y + u * trm[1] + v * trm[3]);
                    glyphs->box = glyphs->box.united(pointBox(p.first, p.second));
                }
            } else if (startsWith(line, "</fill_text") || startsWith(line, "</stroke_text")) {
                // All spans of one text element end up in a single mark.
                glyphs->box = glyphs->box.intersected(clip());
                if (!glyphs->box.empty())
                    out.marks.push_back(*glyphs);
                glyphs.reset();
            }
            continue;
        }
        const std::string tag = line.substr(1, line.find_first_of(" />", 1) - 1);
        // A self-closed element has no closing line, so opening a path or text for it would
        // swallow the elements that follow.
        const bool closed = line.size() >= 2 && line.compare(line.size() - 2, 2, "/>") == 0;
        if (tag == "stroke_path" || tag == "fill_path" || tag == "clip_path" ||
            tag == "clip_stroke_path") {
            PathReading p;
            p.tag = tag;
            p.m = matrixOf(line);
            p.white = isWhite(line);
            const double lw = number(line, "linewidth", 1);
            // A width of 2 under a scale of 0.5 gives 1 pt, so half of it is about 0.007 in. The
            // scale is read from the first axis alone.
            p.halfWidth = std::max(lw, 0.0) * std::hypot(p.m.a, p.m.b) / kPoints / 2;
            if (closed) {
                // An empty clip path repeats the current clip, only so that its pop_clip has an
                // entry to remove.
                if (tag == "clip_path" || tag == "clip_stroke_path")
                    clips.push_back(clip());
            } else {
                path = p;
            }
        } else if (tag == "fill_text" || tag == "stroke_text") {
            if (!closed) {
                glyphs = Mark{Mark::Kind::Glyphs, Box{1, 1, 0, 0}, {}, isWhite(line)};
                textMatrix = matrixOf(line);
            }
        } else if (tag == "clip_text" || tag == "clip_stroke_text") {
            // The letters clip; their outline is not read here.
            clips.push_back(clip());
        } else if (tag == "fill_image" || tag == "fill_image_mask" || tag == "clip_image_mask") {
            const Matrix m = matrixOf(line);
            Box b{1, 1, 0, 0};
            // An image fills the unit square of its matrix. Joining all four corners gives the
            // right box when it is turned or flipped.
            for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
                const auto p = m.apply(u, v);
                b = b.united(pointBox(p.first, p.second));
            }
            if (tag == "clip_image_mask") {
                pushClip(b);
            } else if (!b.intersected(clip()).empty()) {
                Mark mark;
                mark.kind = tag == "fill_image" ? Mark::Kind::Image : Mark::Kind::Fill;
                mark.box = b.intersected(clip());
                out.marks.push_back(mark);
            }
        } else if (tag == "pop_clip") {
            // The endless clip at the bottom stays, as clip() reads the top of the stack without
            // testing for an empty one.
            if (clips.size() > 1)
                clips.pop_back();
        }
    }
    for (Word& w : out.words)
        w.size = wordSize(w, glyphOrigins);
    return out;
}

std::vector<std::string> layoutFaults(const PageLayout& page, const LayoutRules& rules) {
    std::vector<std::string> faults;
    const double tol = rules.tolerance;
    const std::string where = "page " + std::to_string(page.page) + ": ";
    // Exempts a word from the checks for overlap, lines, pictures and fills. Size, bounds and
    // regions are checked for it all the same. When areas are given, a word outside all of them is
    // exempt too.
    const auto allowed = [&](const Word& w) {
        if (!rules.wordAreas.empty() &&
            std::none_of(rules.wordAreas.begin(), rules.wordAreas.end(),
                         [&](const Box& area) { return area.overlaps(w.box); }))
            return true;
        return std::find(rules.wordsAllowedToTouch.begin(), rules.wordsAllowedToTouch.end(),
                         w.text) != rules.wordsAllowedToTouch.end();
    };
    const auto quoted = [](const Word& w) { return "\"" + w.text + "\" (" + w.box.text() + ")"; };

    for (size_t i = 0; i < page.words.size(); ++i)
        for (size_t j = i + 1; j < page.words.size(); ++j) {
            const Word &a = page.words[i], &b = page.words[j];
            if (!allowed(a) && !allowed(b) && a.body().overlaps(b.body(), 0.002))
                faults.push_back(where + "word " + quoted(a) + " overlaps word " + quoted(b));
        }

    for (const Word& w : page.words)
        if (w.size < rules.smallestSize - 0.05) {
            char size[64];
            std::snprintf(size, sizeof size, "%.1f pt, under %.1f pt", w.size, rules.smallestSize);
            faults.push_back(where + "word " + quoted(w) + " is set at " + size);
        }

    const std::vector<std::pair<Segment, size_t>> rulesDrawn = rulesInOrder(page.marks);
    for (const Word& w : page.words) {
        if (allowed(w))
            continue;
        const Box core = w.core();
        for (const auto& [s, drawn] : rulesDrawn)
            if (const auto piece = s.clippedTo(core);
                piece && !coveredLater(page.marks, drawn, piece->box())) {
                faults.push_back(where + "word " + quoted(w) + " is struck by a line " +
                                 s.box().text());
                // One report of each kind per word is enough; a grid through a word would
                // otherwise fill the list.
                break;
            }
        for (const Mark& m : page.marks)
            if (m.kind == Mark::Kind::Image && m.box.overlaps(core, 0.002)) {
                faults.push_back(where + "word " + quoted(w) + " lies on a picture " +
                                 m.box.text());
                break;
            }
        // A fill under or over the letters (a pattern, a symbol, a mark) hides them; a bar
        // filled in place of a rule is a rule, found above.
        for (const Mark& m : page.marks)
            if (m.kind == Mark::Kind::Fill && !m.white && m.box.overlaps(core, 0.002) &&
                m.box.height() >= 0.02 && m.box.width() >= 0.02) {
                faults.push_back(where + "word " + quoted(w) + " lies on a fill " + m.box.text());
                break;
            }
    }

    const Box bounds = rules.bounds.value_or(page.pageBox);
    const std::string boundsName = rules.bounds ? "the bounds " : "the page ";
    for (const Word& w : page.words)
        if (!bounds.contains(w.box, tol))
            faults.push_back(where + "word " + quoted(w) + " runs outside " + boundsName +
                             bounds.text());
    for (const Mark& m : page.marks)
        if (!m.white && !bounds.contains(m.box, tol))
            faults.push_back(where + "a drawing " + m.box.text() + " runs outside " + boundsName +
                             bounds.text());

    for (const Area& region : rules.regions) {
        // A box must reach into the region by more than the tolerance and also stick out by more
        // than it. With 0.01 and a region x 1-4, x 3.5-4.2 is a fault, x 3.5-4.005 fits, and x
        // 3.995-5 counts as a neighbour.
        const Box inside = grow(region.box, -tol);
        const auto runsOut = [&](const Box& b) {
            return b.overlaps(inside, 0) && !region.box.contains(b, tol);
        };
        for (const Word& w : page.words)
            if (runsOut(w.box))
                faults.push_back(where + "word " + quoted(w) + " runs out of " + region.name + " " +
                                 region.box.text());
        for (const Mark& m : page.marks) {
            if (m.white)
                continue;
            if (m.kind == Mark::Kind::Stroke) {
                // A horizontal or vertical line has a flat box, which overlaps nothing, so the
                // second test looks at whether the line itself passes through the region.
                for (const Segment& s : m.segments)
                    if (runsOut(s.box()) ||
                        (s.crosses(inside) && !region.box.contains(s.box(), tol))) {
                        faults.push_back(where + "a line " + s.box().text() + " runs out of " +
                                         region.name + " " + region.box.text());
                        break;
                    }
            } else if (runsOut(m.box)) {
                faults.push_back(where + "a drawing " + m.box.text() + " runs out of " +
                                 region.name + " " + region.box.text());
            }
        }
    }

    // Starting the second index past the first reports each pair once and never compares an item
    // with itself.
    for (size_t i = 0; i < rules.items.size(); ++i)
        for (size_t j = i + 1; j < rules.items.size(); ++j) {
            const Area &a = rules.items[i], &b = rules.items[j];
            if (a.box.overlaps(b.box, tol))
                faults.push_back(where + a.name + " " + a.box.text() + " overlaps " + b.name + " " +
                                 b.box.text());
        }
    return faults;
}

::testing::AssertionResult clearLayout(const std::filesystem::path& pdf, int page,
                                       const LayoutRules& rules) {
    if (!needTool("pdftotext") || !needTool("mutool"))
        return ::testing::AssertionFailure() << "pdftotext and mutool are needed";
    const PageLayout layout = readPageLayout(pdf, page);
    // Without this test a page that could not be read would have no words or marks, and so no
    // faults, and would pass.
    if (layout.pageBox.empty() || layout.pageBox.width() == 0)
        return ::testing::AssertionFailure() << pdf << " has no page " << page;
    const std::vector<std::string> faults = layoutFaults(layout, rules);
    if (faults.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << pdf.filename().string() << ", " << faults.size() << " layout faults:";
    for (const std::string& f : faults)
        r << "\n  " << f;
    return r;
}

} // namespace vantrel::test::layout

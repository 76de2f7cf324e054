#pragma once
// The layout of a printed page read back from the PDF file with outside tools: the words as
// pdftotext -bbox finds them and what mutool trace sees drawn (strokes, fills, images, glyphs,
// each cut by the clip in force). On that, one check that any test rendering a PDF can call:
// no word is smaller than the floor of printed text; no rule, fill, image or other word reaches
// into a word's letters (from their ascent to their descent); nothing is drawn outside the page
// (or the bounds the test names); what is drawn in a named region stays inside it; and named
// item boxes keep apart. Without its tools the check fails: a layout that cannot be read is
// not a clean one.
//
//     EXPECT_TRUE(layout::clearLayout(pdf, page));
//     layout::LayoutRules rules;
//     rules.regions.push_back({"plot area", plotBox});
//     EXPECT_TRUE(layout::clearLayout(pdf, page, rules));
//
// All lengths are inches from the top-left corner of the page, y downwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::test::layout {

struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
    bool empty() const { return x2 < x1 || y2 < y1; }
    // The common part (empty when there is none).
    Box intersected(const Box& o) const;
    Box united(const Box& o) const;
    // Overlapping by more than `margin` in both directions.
    bool overlaps(const Box& o, double margin = 0) const;
    // `o` lies inside this box grown by `margin`.
    bool contains(const Box& o, double margin = 0) const;
    std::string text() const;
};

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Box box() const;
    // The segment meets the inside of the box.
    bool crosses(const Box& b) const;
    // The part inside the box, when it has a length.
    std::optional<Segment> clippedTo(const Box& b) const;
};

struct Word {
    std::string text;
    Box box;         // the letters from their ascent to their descent, as pdftotext gives them
    double size = 0; // points, of the largest glyph drawn in the box; 0 when none is found
    // The letters less a hair on each side, down to the baseline where none descends below it:
    // a rule or fill reaching into it strikes the word, whereas one along its edge (a frame set
    // tight round a line, an underline) does not.
    Box core() const;
    // The box less a tenth above and below: two lines set close stay apart, two texts set on
    // one another do not.
    Box body() const;
};

struct Mark {
    enum class Kind { Stroke, Fill, Image, Glyphs } kind = Kind::Fill;
    Box box;                       // as drawn and clipped
    std::vector<Segment> segments; // the straight pieces of a stroke, clipped boxes aside
    bool white = false;            // painted in white: it covers, it does not show
};

struct PageLayout {
    int page = 1;
    Box pageBox;
    std::vector<Word> words;
    std::vector<Mark> marks;
    // The straight lines drawn: stroked segments and thin filled bars, white ones aside.
    std::vector<Segment> rules() const;
    // Everything drawn that lies within `area` (words, marks), as one box; empty when nothing.
    Box extentWithin(const Box& area) const;
    // The area of a sheet's printed columns, titles included, read from its rules: across the
    // vertical lines at least `length` long, from the top of the column rules (the title band's
    // top) to the foot of the inner ones (the columns' bottom). Empty without such lines.
    Box columnArea(double length = 3.0) const;
};

// Page `page` (from 1) of the file; without pdftotext or mutool the calling test fails and the
// page read is empty.
PageLayout readPageLayout(const std::filesystem::path& pdf, int page);

struct Area {
    std::string name;
    Box box;
};

struct LayoutRules {
    // Where everything must be drawn; the page when not given.
    std::optional<Box> bounds;
    // Regions whose contents must not run out of them (a plot area, the column area): a word or
    // a drawn piece that is partly inside is wholly inside.
    std::vector<Area> regions;
    // Page items (legends, logo, text items, header fields, the column area) that must not
    // overlap one another.
    std::vector<Area> items;
    // Where the words are checked against rules, pictures and one another: words that meet one
    // of these boxes; the whole page when none is given.
    std::vector<Box> wordAreas;
    // Words a test expects to overlap (a mark drawn over its own label), by their text.
    std::vector<std::string> wordsAllowedToTouch;
    // The smallest size a word may be set at, points: below it a word cannot be read.
    double smallestSize = 4.0;
    // How far a piece may stand past a border before it counts.
    double tolerance = 0.01;
};

// Every fault of the page against the rules, one sentence each; none when it is clean.
std::vector<std::string> layoutFaults(const PageLayout& page, const LayoutRules& rules = {});

// For EXPECT_TRUE: the faults of that page of the file, listed when there are any.
::testing::AssertionResult clearLayout(const std::filesystem::path& pdf, int page,
                                       const LayoutRules& rules = {});

} // namespace vantrel::test::layout

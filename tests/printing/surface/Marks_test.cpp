// The groundwater, leader, bracket and arrow marks where their dimensions put them.
#include "printing/PageRecording.h"
#include "printing/surface/SurfaceTest.h"

#include "pdf/PdfWriterTestView.h"

namespace vantrel {
namespace {

using test::expectCleanPdf;
using test::graphicsOf;
using test::near;
using Points = std::vector<std::pair<double, double>>;

// Draws each mark through the printer and compares the paths that reach the page with points that
// follow from its arguments. A PageRecording made just before the call holds what is drawn after
// it, in drawing order, and the tests index its paths by that order. Coordinates are inches, with
// y growing downward. Some tests also check the fill colour or line width that a mark leaves set.
class Marks : public test::SurfaceTest {
protected:
    static void expectPoints(const Points& got, const Points& want) {
        // The count is checked first because the loop reads got by the index of want. A failure
        // here leaves only this helper, not the calling test.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_TRUE(near(got[i].first, want[i].first) && near(got[i].second, want[i].second))
                << i << ": (" << got[i].first << ", " << got[i].second << ") wanted ("
                << want[i].first << ", " << want[i].second << ")";
        }
    }
};

TEST_F(Marks, WaterMarkToTheRightAndMirroredToTheLeft) {
    struct Case {
        bool leftSide;
        Points level, triangle, below1, below2;
    };
    // The tip is 0.15 from x and the triangle 0.05 wide, so its corners are at 1.125 and 1.175,
    // where the level line ends. The second line below is two thirds as wide as the first. The
    // left case mirrors the right one at x = 1, so 1.175 becomes 0.825.
    const Case cases[] = {
        {false,
         {{1, 2}, {1.175, 2}},
         {{1.15, 2}, {1.175, 1.95}, {1.125, 1.95}},
         {{1.125, 2.02}, {1.175, 2.02}},
         {{1.13333, 2.04}, {1.16667, 2.04}}},
        {true,
         {{1, 2}, {0.825, 2}},
         {{0.85, 2}, {0.825, 1.95}, {0.875, 1.95}},
         {{0.875, 2.02}, {0.825, 2.02}},
         {{0.86667, 2.04}, {0.83333, 2.04}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftSide ? "left" : "right");
        test::PageRecording rec(printer.pdf());
        // The sixth argument is read by nothing, whatever its sign.
        printer.drawwater(1, 2, "", c.leftSide, true, c.leftSide ? -3.0f : 0.15f, true, 0.15f,
                          0.05f);
        const auto paths = rec.paths();
        ASSERT_EQ(paths.size(), 4u);
        expectPoints(paths[0], c.level);
        expectPoints(paths[1], c.below1);
        expectPoints(paths[2], c.below2);
        // The triangle is drawn last, though it stands second in Case.
        expectPoints(paths[3], c.triangle);
        EXPECT_EQ(rec.ops("BT").size(), 0u) << "an empty label draws no text";
        EXPECT_EQ(graphicsOf(printer.pdf()).fillColor, "#000000");
    }
    finish();
    expectCleanPdf(path);
}

TEST_F(Marks, WaterMarkLevelLineOnlyUnderTheTriangleAndItsLabel) {
    test::PageRecording rec(printer.pdf());
    printer.drawwater(1, 2, "(ATD)", false, false, 0.15f, false, 0.15f, 0.05f);
    const auto paths = rec.paths();
    ASSERT_GE(paths.size(), 1u);
    // With the fifth argument false the line no longer starts at x = 1 and spans just the
    // triangle.
    expectPoints(paths[0], {{1.125, 2}, {1.175, 2}});
    EXPECT_EQ(rec.ops("BT").size(), 1u);
    EXPECT_EQ(graphicsOf(printer.pdf()).fillColor, "#FFFFFF") << "an open mark is white";
    finish();
    EXPECT_NE(test::pdfText(path).find("(ATD)"), std::string::npos);
}

TEST_F(Marks, PointerHeadAndLeaderAndTheStateItLeaves) {
    test::PageRecording rec(printer.pdf());
    printer.drawpointer(3, 1, 2, 1.5f, 0.1f);
    const auto paths = rec.paths();
    ASSERT_EQ(paths.size(), 2u);
    // The head lies along x although the leader slopes: its base is 0.1 from the tip, with corners
    // 0.1 / 3 above and below. The leader stops at the middle of the base, not at the tip.
    expectPoints(paths[0], {{2, 1.5}, {2.1, 1.53333}, {2.1, 1.46667}, {2, 1.5}});
    expectPoints(paths[1], {{3, 1}, {2.1, 1.5}});
    EXPECT_TRUE(near(printer.pdf().GetLineWidth(), 0.005f));
    EXPECT_EQ(graphicsOf(printer.pdf()).fillColor, "#FFFFFF");
}

TEST_F(Marks, BracketSegments) {
    struct Case {
        float top, bottom;
        Points ends; // the start and end of each of the four curves
        Points controls;
    };
    // The hooks end at x + w, and the point reaches x + 1.5 w, which is x + 0.1.
    const float w = 0.1f / 1.5f;
    // k is the height of a hook and m the rest of the way to the middle, so 0.5 - 0.1 = 0.4 in the
    // first case. The inner curves have their control points 0.8 m and 0.2 m below their starts:
    // 2.1 + 0.32 and 2.5 + 0.08.
    const Case cases[] = {
        // k 0.1, m 0.4: the point at the middle, the hooks back at x
        {2,
         3,
         {{1, 2},
          {1 + w, 2.1},
          {1 + w, 2.1},
          {1 + 1.5 * w, 2.5},
          {1 + 1.5 * w, 2.5},
          {1 + w, 2.9},
          {1 + w, 2.9},
          {1, 3}},
         {{1 + w, 2}, {1 + w, 2.1 + 0.32}, {1 + w, 2.5 + 0.08}, {1 + w, 3}}},
        // a short interval: hooks of a quarter, k = m = 0.05
        {2,
         2.2f,
         {{1, 2},
          {1 + w, 2.05},
          {1 + w, 2.05},
          {1 + 1.5 * w, 2.1},
          {1 + 1.5 * w, 2.1},
          {1 + w, 2.15},
          {1 + w, 2.15},
          {1, 2.2}},
         {{1 + w, 2}, {1 + w, 2.05 + 0.04}, {1 + w, 2.1 + 0.01}, {1 + w, 2.2}}},
        // no height: a stroke out to x + 0.1 and back
        {2,
         2,
         {{1, 2},
          {1 + w, 2},
          {1 + w, 2},
          {1 + 1.5 * w, 2},
          {1 + 1.5 * w, 2},
          {1 + w, 2},
          {1 + w, 2},
          {1, 2}},
         {{1 + w, 2}, {1 + w, 2}, {1 + w, 2}, {1 + w, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        test::PageRecording rec(printer.pdf());
        printer.drawbracket(1, c.top, c.bottom);
        Points ends, controls;
        for (const auto& p : rec.paths()) {
            // Each curve is a path of its own, recorded as start and end; its control points have
            // to be taken from the c operator.
            ASSERT_EQ(p.size(), 2u);
            ends.insert(ends.end(), p.begin(), p.end());
        }
        for (const auto& o : rec.ops("c")) {
            ASSERT_EQ(o.args.size(), 6u);
            EXPECT_TRUE(near(o.args[0], o.args[2]) && near(o.args[1], o.args[3]))
                << "both control points are one";
            controls.push_back({o.args[0], o.args[1]});
        }
        expectPoints(ends, c.ends);
        expectPoints(controls, c.controls);
    }
    finish();
    expectCleanPdf(path);
}

TEST_F(Marks, ArrowHeadOnlyForTheBooleanTrue) {
    {
        test::PageRecording rec(printer.pdf());
        printer.drawarrow(1, 2, true);
        const auto paths = rec.paths();
        ASSERT_EQ(paths.size(), 2u);
        // The stroke goes 0.06 right, then 0.1 down to the tip. The head is an open path whose
        // barbs start 0.05 above the tip and 0.02 to either side.
        expectPoints(paths[0], {{1, 2}, {1.06, 2}, {1.06, 2.1}});
        expectPoints(paths[1], {{1.04, 2.05}, {1.06, 2.1}, {1.08, 2.05}});
        EXPECT_EQ(rec.ops("f*").size() + rec.ops("b*").size() + rec.ops("B*").size(), 0u)
            << "an arrow is stroked, not filled";
    }
    // The number 1 and the text True do not count as true: the stroke stays straight, with neither
    // turn nor head.
    for (const Variant& noHead : {Variant(false), Variant(1.0), Variant("True")}) {
        SCOPED_TRACE(noHead.toString());
        test::PageRecording rec(printer.pdf());
        printer.drawarrow(1, 2, noHead);
        const auto paths = rec.paths();
        ASSERT_EQ(paths.size(), 1u);
        expectPoints(paths[0], {{1, 2}, {1.06, 2}});
    }
}

} // namespace
} // namespace vantrel

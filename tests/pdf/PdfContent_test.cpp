// What the graphics members write into the page content.
#include "PdfTestWriter.h"

namespace vantrel::test {
namespace {

// Compares the operators that each drawing call adds to the page content, character by character,
// and the graphics state the writer keeps beside them. The page fixture hands out only the text
// added since the last look, so the order of calls matters: reading the text or marking the place
// drops what came before. Content and remembered state must stay in step, because later calls,
// saved styles and tables write the state back into the page. Lengths are given in the current
// unit and come out in points, with y counted downwards; the noted rectangle counts y upwards.
TEST(PdfContent, AppendGoesToTheOpenPageOnly) {
    PageWriter p;
    PdfWriterTestView::appendContent(p.writer, "q");
    EXPECT_EQ(p.added(), "\rq");
    p.writer.EndPage();
    PdfWriterTestView::appendContent(p.writer, "Q");
    // Drawing without an open page is dropped silently. The search is for the capital Q, since the
    // small q from the open page is rightly there.
    p.writer.DrawLine(0, 0, 1, 1);
    EXPECT_EQ(documentOf(p.writer).pageContent.text().find("Q"), std::string::npos);
}

TEST(PdfContent, PageBeginsBlack) {
    PageWriter p;
    // The colours are written out at the start of the page so that the content agrees with the
    // black held in the state.
    EXPECT_EQ(std::string(documentOf(p.writer).pageContent.text()), "\r0 0 0 rg\r0 0 0 RG");
    EXPECT_EQ(graphicsOf(p.writer).fillColor, "#000000");
    EXPECT_EQ(graphicsOf(p.writer).textColor, "#000000");
}

TEST(PdfColors, FillLineAndText) {
    PageWriter p;
    auto& w = p.writer;
    // Names are trimmed and matched without regard to case.
    w.SetColorFill(" Black ");
    EXPECT_EQ(p.added(), "\r0 0 0 rg");
    w.SetColorFill("grey");
    // Channels are divided by 255 and rounded to three places: 128 / 255 = 0.502, and below 127 /
    // 255 = 0.498.
    EXPECT_EQ(p.added(), "\r0.502 0.502 0.502 rg");
    w.SetColorLine("#FF7F00");
    EXPECT_EQ(p.added(), "\r1 0.498 0 RG");
    w.SetColorFill("hatch3;#FF0000");
    // A pattern with its own colour needs a colour space that takes the three channels before the
    // name; one without a colour uses the plain /Pattern space, as the line colour below shows.
    // Pattern names are stored and written in capitals.
    EXPECT_EQ(p.added(), "\r/xxCSxx cs 1 0 0 /HATCH3 scn");
    EXPECT_EQ(graphicsOf(w).fillColor, "HATCH3");
    EXPECT_EQ(graphicsOf(w).fillPatternColor, "#FF0000");
    w.SetColorLine("hatch3");
    EXPECT_EQ(p.added(), "\r/Pattern CS /HATCH3 SCN");
    w.SetColorText("red");
    // The text colour is only remembered here; no operator goes into the content.
    EXPECT_EQ(p.added(), "");
    EXPECT_EQ(graphicsOf(w).textColor, "#FF0000");
}

TEST(PdfColors, EmptyMeansNoColourAndMalformedChangesNothing) {
    PageWriter p;
    auto& w = p.writer;
    w.SetColorFill("red");
    p.mark();
    w.SetColorFill("");
    EXPECT_EQ(p.added(), "");
    // No colour is a flag beside the colour, so the red stays stored although nothing will be
    // filled with it.
    EXPECT_TRUE(graphicsOf(w).fillNone);
    EXPECT_EQ(graphicsOf(w).fillColor, "#FF0000");
    w.SetColorFill("@1;2");
    w.SetColorLine("  ");
    EXPECT_EQ(p.added(), "");
    EXPECT_EQ(graphicsOf(w).lineColor, "#000000");
    // A text that starts like a hex colour but has a wrong digit is an error, unlike the texts
    // above, which are ignored. It must throw before anything is written.
    EXPECT_THROW(w.SetColorFill("#12345Z"), PdfError);
    EXPECT_EQ(p.added(), "");
}

// A colour name mistyped with a blank or a delimiter is no pattern name either: written after
// "/", it would break the page's content.
TEST(PdfColors, ATextThatIsNoNameChangesNothing) {
    PageWriter p;
    auto& w = p.writer;
    // Red differs from the black a page starts with, so both a change and a reset of the fill
    // colour would show.
    w.SetColorFill("red");
    p.mark();
    for (const char* text : {"light blue", "a/b", "hatch(3)", "x%y;#FF0000"}) {
        SCOPED_TRACE(text);
        w.SetColorFill(text);
        w.SetColorLine(text);
        EXPECT_EQ(p.added(), "");
        EXPECT_EQ(graphicsOf(w).fillColor, "#FF0000");
        EXPECT_EQ(graphicsOf(w).lineColor, "#000000");
    }
    w.SetColorText("light blue");
    EXPECT_EQ(graphicsOf(w).textColor, "#000000");
    // A filled rectangle after the refused colours puts real painting into the page, so the
    // outside check reads content that uses the colours left in force.
    w.DrawRect(10, 10, 50, 50, 4);
    p.finish();
    expectCleanPdf(p.path());
}

TEST(PdfColors, PlainColourForgetsThePatternColour) {
    // Otherwise a saved style would bring back an old pattern colour with a later pattern.
    PageWriter p;
    auto& w = p.writer;
    w.SetColorFill("hatch3;#FF0000");
    w.SetColorFill("blue");
    EXPECT_EQ(graphicsOf(w).fillPatternColor, "");
    // The same pattern as in the first call, now without a colour: the red from then must not
    // return.
    w.SetColorFill("hatch3");
    EXPECT_EQ(graphicsOf(w).fillPatternColor, "");
}

// A colour set again writes its operator again (a "Q" may have put another back in the
// content), with the fields it set the first time; fill and line keep their own operators.
TEST(PdfColors, AColourSetAgainWritesTheSameAgain) {
    PageWriter p;
    auto& w = p.writer;
    // Red comes twice in a row and the pattern returns after it, so skipping a colour that is
    // already set, or reusing the wrong stored result, would show.
    const std::pair<const char*, const char*> steps[] = {
        {"hatch3;#FF0000", "\r/xxCSxx cs 1 0 0 /HATCH3 scn"},
        {"red", "\r1 0 0 rg"},
        {"red", "\r1 0 0 rg"},
        {"hatch3;#FF0000", "\r/xxCSxx cs 1 0 0 /HATCH3 scn"},
    };
    for (const auto& [color, text] : steps) {
        w.SetColorFill(color);
        EXPECT_EQ(p.added(), text) << color;
    }
    EXPECT_EQ(graphicsOf(w).fillPatternColor, "#FF0000");
    w.SetColorLine("red");
    EXPECT_EQ(p.added(), "\r1 0 0 RG");
    w.SetColorFill("");
    // The colour is the one set before the empty text, yet it must be applied in full, or the
    // no-fill flag would stay on and shapes would lose their fill.
    w.SetColorFill("hatch3;#FF0000");
    EXPECT_FALSE(graphicsOf(w).fillNone);
    EXPECT_EQ(p.added(), "\r/xxCSxx cs 1 0 0 /HATCH3 scn");
    EXPECT_THROW(w.SetColorFill("#12345Z"), PdfError);
    // The second call must fail like the first: a text that was refused must not count as known
    // afterwards.
    EXPECT_THROW(w.SetColorFill("#12345Z"), PdfError);
    EXPECT_EQ(graphicsOf(w).fillColor, "HATCH3");
}

TEST(PdfColors, LockedColoursDoNothing) {
    PageWriter p;
    // With the lock on, the setters return before they write or store anything, so the state still
    // matches the content.
    graphicsOf(p.writer).colorsLocked = true;
    p.writer.SetColorFill("red");
    p.writer.SetColorLine("red");
    p.writer.SetColorText("red");
    EXPECT_EQ(p.added(), "");
    EXPECT_EQ(graphicsOf(p.writer).fillColor, "#000000");
}

TEST(PdfLineStyle, Dashes) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    // Lengths are scaled by 72 here: 0.1 inch gives 7.2 points and 0.05 gives 3.6. Names are
    // matched without regard to case, and a text that gives no usable lengths falls back to the
    // empty array, which is a solid line.
    const std::pair<const char*, const char*> cases[] = {
        {"Dash", "\r[7.2 ] 0 d"},
        {"dot", "\r[3.6 ] 0 d"},
        {"DASHDOT", "\r[7.2 3.6 3.6 3.6 ] 0 d"},
        {"dashdotdot", "\r[7.2 3.6 3.6 3.6 3.6 3.6 ] 0 d"},
        {"0.1;0.05", "\r[ 7.2 3.6 ] 0 d"},
        {"", "\r[ ] 0 d"},
        {"solid", "\r[ ] 0 d"},
        {"0;0", "\r[ ] 0 d"},       // lengths of nothing would be an invalid dash array
        {"0.1;-0.05", "\r[ ] 0 d"}, // so would a negative length: viewers draw no line at all
        {"nonsense", "\r[ ] 0 d"},
    };
    for (const auto& [dash, text] : cases) {
        w.SetDash(dash);
        EXPECT_EQ(p.added(), text) << dash;
    }
    // The phase is a length too, so 1 inch becomes 72. A solid line has nothing to shift, and its
    // phase of 5 is written as 0.
    w.SetDash("Dash", 1);
    EXPECT_EQ(p.added(), "\r[7.2 ] 72 d");
    w.SetDash("solid", 5);
    EXPECT_EQ(p.added(), "\r[ ] 0 d");
    // The same text again, then at another phase and another unit.
    w.SetDash("0.1;0.05");
    w.SetDash("0.1;0.05");
    EXPECT_EQ(p.added(), "\r[ 7.2 3.6 ] 0 d\r[ 7.2 3.6 ] 0 d");
    w.SetDash("0.1;0.05", 1);
    EXPECT_EQ(p.added(), "\r[ 7.2 3.6 ] 72 d");
    // The same text and phase must be converted anew after a change of unit: in points, 0.1 stays
    // 0.1 where it was 7.2 in inches.
    w.SetScale(ScalePoint);
    w.SetDash("0.1;0.05", 1);
    EXPECT_EQ(p.added(), "\r[ 0.1 0.05 ] 1 d");
}

TEST(PdfLineStyle, CapsJoinsAndMiter) {
    PageWriter p;
    auto& w = p.writer;
    // One code carries both settings: the upper part picks the cap and the lower part the join, so
    // 34 = 32 + 2 gives cap 1 and join 1. A miter limit of 0 is left out of the content.
    w.SetLineStyle(64, 0);
    EXPECT_EQ(p.added(), "\r2 J\r0 j");
    w.SetLineStyle(34, 10);
    EXPECT_EQ(p.added(), "\r1 J\r1 j\r10 M");
    w.SetLineStyle(16 + 5, 1);
    EXPECT_EQ(p.added(), "\r0 J\r2 j\r1 M");
    // Values beyond what PDF defines are held at the last one it knows.
    w.SetLineStyle(112 + 7, 0);
    EXPECT_EQ(p.added(), "\r2 J\r2 j");
}

TEST(PdfLineStyle, Width) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    // A negative width is ignored, while 0 is a valid PDF width, the thinnest line the device can
    // draw.
    w.SetLineWidth(-1);
    EXPECT_EQ(p.added(), "");
    w.SetLineWidth(0);
    EXPECT_EQ(p.added(), "\r0 w");
    w.SetLineWidth(0.01f);
    EXPECT_EQ(p.added(), "\r0.72 w");
    EXPECT_FLOAT_EQ(w.GetLineWidth(), 0.01f);
    // The width is stored in points and divided by the scale when read, so a custom scale of 0 has
    // to throw.
    w.SetScale(ScaleCustom, 0);
    EXPECT_THROW(w.GetLineWidth(), PdfError);
}

TEST(PdfLineStyle, AlphaWritesAStateAndRaisesTheVersion) {
    PageWriter p;
    auto& w = p.writer;
    // Percentages are held between 0 and 100, so 150 becomes 1 and -5 becomes 0. Each call gets a
    // numbered state of its own, which the page resources must list.
    w.SetAlpha(150);
    w.SetAlpha(50);
    w.SetAlpha(-5);
    EXPECT_EQ(p.added(), "\r/GSTATE_1 gs\r/GSTATE_2 gs\r/GSTATE_3 gs");
    EXPECT_EQ(documentOf(w).featureLevel, 1);
    std::string file = p.finish();
    // Transparency came with PDF 1.4, so its use raises the version in the header, although the
    // document was begun before the writer could know of it.
    EXPECT_EQ(file.substr(0, 9), "%PDF-1.4\n");
    EXPECT_NE(file.find("<</Type /ExtGState /ca 1 /CA 1 /BM /Normal >>"), std::string::npos);
    EXPECT_NE(file.find("<</Type /ExtGState /ca 0.5 /CA 0.5 /BM /Normal >>"), std::string::npos);
    EXPECT_NE(file.find("<</Type /ExtGState /ca 0 /CA 0 /BM /Normal >>"), std::string::npos);
    EXPECT_NE(file.find("/ExtGState << /GSTATE_1 4 0 R /GSTATE_2 5 0 R /GSTATE_3 6 0 R  >> "),
              std::string::npos);
    expectCleanPdf(p.path());
}

TEST(PdfPaths, PaintOperators) {
    // The style is a set of bits: 1 leaves out the stroke, 2 closes the path, 4 fills and 128
    // clips. So 134 = 128 + 4 + 2 gives "W b*". A clip needs a painting operator after it, hence
    // the "n" in 129 where 1 alone writes nothing. Higher bits such as 256 are dropped.
    const std::pair<int, const char*> cases[] = {
        {0, "S"},      {1, ""},       {2, "h S"},     {3, "h"},
        {4, "B*"},     {5, "f*"},     {6, "b*"},      {7, "f*"},
        {128, "W S"},  {129, "W n"},  {130, "h W S"}, {131, "h W n"},
        {132, "W B*"}, {133, "W f*"}, {134, "W b*"},  {256 + 4, "B*"},
    };
    for (const auto& [style, op] : cases)
        EXPECT_EQ(PdfWriterTestView::paintOperator(style), op) << style;
}

TEST(PdfPaths, LinesMoveThePositionAndNoteTheRectangle) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.SetPaperSize(8);
    w.DrawLine(0, 0, 1, 1, 0);
    EXPECT_EQ(p.added(), "\r0 0 m 72 72 l\rS");
    EXPECT_FLOAT_EQ(w.GetX(), 1);
    EXPECT_FLOAT_EQ(w.GetY(), 1);
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectX1, 0);
    // The rectangle is kept in page coordinates from the bottom: on the 792 point page, y 0
    // becomes 792 and 1 inch becomes 792 - 72 = 720.
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectY1, 792);
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectX2, 72);
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectY2, 720);
    w.DrawLine(0, 0, 1, 0, 1);
    // Style 1 leaves the path unpainted so that further segments can be added before it is stroked
    // or filled.
    EXPECT_EQ(p.added(), "\r0 0 m 72 0 l\r");
    w.MoveTo(0.5f, 0.5f);
    w.DrawLineTo(1, 2, 2);
    EXPECT_EQ(p.added(), "\r36 36 m\r72 144 l\rh S");
    EXPECT_FLOAT_EQ(w.GetY(), 2);
}

TEST(PdfPaths, Polyline) {
    PageWriter p;
    auto& w = p.writer;
    const double pts[] = {0, 0, 1, 0, 1, 1};
    w.DrawPolyline(pts, 6);
    EXPECT_EQ(p.added(), "\r0 0 m\r1 0 l\r1 1 l\r\rb*");
    // A closed path ends where it began, so the position is the first point; the open one below
    // ends at its last point, 1, 1.
    EXPECT_FLOAT_EQ(w.GetX(), 0);
    EXPECT_FLOAT_EQ(w.GetY(), 0);
    w.DrawPolyline(pts, 0);
    p.added();
    EXPECT_FLOAT_EQ(w.GetX(), 1);
    EXPECT_FLOAT_EQ(w.GetY(), 1);
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectY1, 841);
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectY2, 842);
    // Coordinates come in pairs. An odd count or an empty list is refused before the first
    // operator is written, so no half path stays in the page.
    const double odd[] = {0, 0, 1};
    EXPECT_THROW(w.DrawPolyline(odd, 0), PdfError);
    EXPECT_THROW(w.DrawPolyline({}, 0), PdfError);
    EXPECT_EQ(p.added(), "");
}

TEST(PdfPaths, Rectangles) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    // The last argument selects the sides to stroke. Both 255 and 15 cover all four, so the plain
    // "re" operator is enough.
    w.DrawRect(1, 1, 2, 0.5f, 0, 0, 255);
    EXPECT_EQ(p.added(), "\r72 72 144 36 re\rS");
    w.DrawRect(1, 1, 2, 0.5f, 6, 0, 15);
    EXPECT_EQ(p.added(), "\r72 72 144 36 re\rb*");
    // The radius is held at half the side; control points lie 0.55 r from the corners.
    w.DrawRect(0, 0, 1, 1, 0, 2, 255);
    EXPECT_EQ(p.added(), "\r36 0 m\r36 0 l\r55.8 0 72 16.2 72 36 c\r72 36 l\r"
                         "72 55.8 55.8 72 36 72 c\r36 72 l\r16.2 72 0 55.8 0 36 c\r0 36 l\r"
                         "0 16.2 16.2 0 36 0 c\r\rS");
    EXPECT_FLOAT_EQ(w.GetX(), 0);
    // In points the numbers written equal the arguments, which makes the cases below easy to
    // follow.
    w.SetScale(ScalePoint);
    // Style 0 with some sides: only those sides are stroked.
    w.DrawRect(0, 0, 2, 1, 0, 0, 12);
    // 12 = 4 + 8: bit 4 strokes the side at y = 0 and bit 8 the side at y + height.
    EXPECT_EQ(p.added(), "\r0 0 m\r2 0 l S\r2 1 m\r0 1 l S\r");
    // Filled with a border on one side.
    w.DrawRect(0, 0, 2, 1, 4, 0, 8);
    // The fill runs first and without a stroke of its own, then the chosen side is drawn over it;
    // a combined operator would frame all sides.
    EXPECT_EQ(p.added(), "\r0 0 m\r2 0 l\r2 1 l\r0 1 l\r0 0 l\r\rf*\r2 1 m\r0 1 l S\r");
    // A rounded corner is stroked even where its sides are not.
    w.DrawRect(0, 0, 10, 10, 0, 2, 32);
    // Bit 32 is the corner at the right end of y = 0. With radius 2 the curve runs from 8, 0 to
    // 10, 2, and its first control point is at 8 + 0.55 * 2 = 9.1.
    EXPECT_EQ(p.added(), "\r8 0 m\r9.1 0 10 0.9 10 2 c S\r");
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectX2, 10);
    EXPECT_FLOAT_EQ(graphicsOf(w).lastRectY2, 832);
}

TEST(PdfPaths, CurvesEllipsesAndPolygons) {
    PageWriter p;
    auto& w = p.writer;
    w.MoveTo(0, 0);
    // The kind decides how many points count. Kind 1 ends at the third pair, 5, 6; kinds 2 and 3
    // have one control point fewer and end at the second pair.
    w.DrawCurve(1, 1, 2, 3, 4, 5, 6, 1);
    EXPECT_EQ(p.added(), "\r0 0 m\r1 2 3 4 5 6 c\r");
    EXPECT_FLOAT_EQ(w.GetX(), 5);
    w.DrawCurve(2, 1, 2, 3, 4, 0, 0, 1);
    w.DrawCurve(3, 1, 2, 7, 8, 0, 0, 0);
    EXPECT_EQ(p.added(), "\r1 2 3 4 v\r\r1 2 7 8 y\rS");
    EXPECT_FLOAT_EQ(w.GetY(), 8);
    // An unknown kind adds no curve and leaves the position alone, but the paint operator is still
    // written.
    w.DrawCurve(4, 1, 2, 3, 4, 0, 0, 0);
    EXPECT_EQ(p.added(), "\rS");
    EXPECT_FLOAT_EQ(w.GetY(), 8);

    w.DrawCircle(10, 10, 10, 4);
    // Four curves make the circle, with control points at about 0.5523 of the radius: 10 - 5.523 =
    // 4.477.
    EXPECT_EQ(p.added(), "\r20 10 m\r20 4.477 15.523 0 10 0 c\r4.477 0 0 4.477 0 10 c"
                         "\r0 15.523 4.477 20 10 20 c\r15.523 20 20 15.523 20 10 c\rB*");
    w.DrawEllipse(0, 0, 2, 1, 5);
    std::string e = p.added();
    EXPECT_EQ(e.substr(0, 6), "\r2 0 m");
    EXPECT_EQ(e.substr(e.size() - 3), "\rf*");

    w.DrawPolygon(0, 0, 10, 4, 0);
    EXPECT_EQ(p.added(), "\r10 0 m\r0 10 l\r-10 0 l\r0 -10 l\rh S");
    w.DrawPolygon(0, 0, -10, -4, 4);
    // Negative sides turn the figure by half a turn.
    EXPECT_EQ(p.added(), "\r-10 0 m\r0 -10 l\r10 0 l\r0 10 l\rb*");
    EXPECT_THROW(w.DrawPolygon(0, 0, 10, 0, 0), PdfError);
    // So many sides that the angle step no longer adds up to a turn: refused, not drawn forever.
    EXPECT_THROW(w.DrawPolygon(0, 0, 10, 1000000000, 0), PdfError);
    EXPECT_EQ(p.added(), "");
    // A large count whose steps still add up to a full turn is drawn.
    w.DrawPolygon(0, 0, 10, 32767, 0);
    EXPECT_EQ(p.added().substr(0, 8), "\r10 0 m\r");
}

TEST(PdfPaths, Arcs) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.DrawArc(0, 0, 1, 0, 90, 1, false, 45, 0);
    // Steps of 45 degrees from 0 to 90 give three points; the middle one is 72 * cos 45 = 50.912.
    EXPECT_EQ(p.added(), "\r0 0 m\r72 0 m\r72 0 l\r50.912 50.912 l\r0 72 l\rS");
    w.DrawArc(0, 0, 1, 0, 90, 0.5f, false, 90, 4);
    // The factor 0.5 flattens the arc to 36 points in y. Filled, it is joined to its centre even
    // with the flag off.
    EXPECT_EQ(p.added(), "\r0 0 m\r72 0 l\r0 36 l\r0 0 l\rB*");
    // Going from 90 down to 0 needs a negative step. The flag joins the arc to its centre here,
    // although nothing is painted.
    w.DrawArc(0, 0, 1, 90, 0, 1, true, -90, 1);
    EXPECT_EQ(p.added(), "\r0 0 m\r0 72 l\r72 0 l\r0 0 l\r");
    // A step of 0 would never end.
    EXPECT_THROW(w.DrawArc(0, 0, 1, 0, 90, 1, false, 0, 0), PdfError);
    EXPECT_EQ(p.added(), "");
    // Angles so large that a step of one degree no longer changes them: the arc ends.
    w.DrawArc(0, 0, 1, 2e7f, 3e7f, 1, false, 1, 0);
    std::string far = p.added();
    EXPECT_EQ(far.substr(far.size() - 2), "\rS");
}

TEST(PdfSpaces, SpacesAndAxes) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.SetXY(3, 3);
    w.BeginSpace(0, 0, 1, 1, 0);
    // Parts that would change nothing are left out: no shift, a scale of 1 and no turn leave only
    // the "q". The position starts again at 0 inside the new space.
    EXPECT_EQ(p.added(), "\rq");
    EXPECT_FLOAT_EQ(w.GetX(), 0);
    w.BeginSpace(1, 0.5f, 1, 1, 0);
    EXPECT_EQ(p.added(), "\rq\r1 0 0 1 72 36 cm");
    w.BeginSpace(0, 0, 2, 0.5f, 90);
    EXPECT_EQ(p.added(), "\rq\r2 0 0 0.5 0 0 cm\r0 -1 1 0 0 0 cm");
    // Tiny turns are dropped, and whole turns are taken off first: 360.2 degrees counts as 0.2.
    w.AxisRotation(0.4f);
    w.AxisRotation(360.2f);
    EXPECT_EQ(p.added(), "");
    w.AxisScaling(2, 3);
    w.AxisSkewing(45, 0);
    w.AxisTranslation(1, 2);
    EXPECT_EQ(p.added(), "\r2 0 0 3 0 0 cm\r1 1 0 1 0 0 cm\r1 0 0 1 72 144 cm");
    w.EndSpace();
    w.EndSpace();
    w.EndSpace();
    EXPECT_EQ(p.added(), "\rQ\rQ\rQ");
    // A "Q" without its "q" would undo the page's own transform in a reader.
    w.EndSpace();
    EXPECT_EQ(p.added(), "");
}

TEST(PdfSpaces, OpenSpacesAreClosedAtTheEndOfThePage) {
    PageWriter p;
    p.writer.BeginSpace(10, 10);
    p.writer.BeginSpace(10, 10);
    p.writer.EndPage();
    // The missing "Q" operators are added for both spaces, since a page must leave its saved
    // graphics states balanced.
    EXPECT_EQ(p.added(), "\rq\r1 0 0 1 10 10 cm\rq\r1 0 0 1 10 10 cm\rQ\rQ");
}

TEST(PdfTables, RowOfTwoCells) {
    PageWriter p(ScaleInch);
    auto& w = p.writer;
    w.SetLineWidth(0.01f);
    w.SetColorFill("white");
    p.mark();
    w.BeginTable(1, 2, 3);
    w.BeginRow(0.25f);
    w.BeginColumn(1);
    PdfWriterTestView::appendContent(w, "% first");
    w.EndColumn();
    w.BeginColumn(2);
    w.EndColumn();
    w.EndRow();
    EXPECT_FLOAT_EQ(graphicsOf(w).tableX, 1);
    // The row moves the table's y on by its height, 2 + 0.25, and x goes back to the left edge for
    // the next row.
    EXPECT_FLOAT_EQ(graphicsOf(w).tableY, 2.25f);
    EXPECT_FLOAT_EQ(w.GetX(), 1);
    EXPECT_FLOAT_EQ(w.GetY(), 2.25f);
    w.EndTable();
    // After the table the position is at its right edge, 1 + 3, and below its last row.
    EXPECT_FLOAT_EQ(w.GetX(), 4);
    EXPECT_FLOAT_EQ(w.GetY(), 2.25f);
    // The style is written before the table's last "Q" and again after it. The "Q" discards the
    // first copy, so the second one holds for what follows.
    const std::string restore = "\r0 0 0 RG\r1 1 1 rg\r0.72 w";
    // The fill is set in by half the line width on each side: 0.72 / 2 = 0.36, which leaves 72 -
    // 0.72 = 71.28 by 17.28. The frame runs on the cell's edge.
    EXPECT_EQ(p.added(), "\rq"
                         "\rq\r1 0 0 1 72 144 cm\r0.36 0.36 71.28 17.28 re f*\r0 0 72 18 re S"
                         "\r% first\rQ"
                         "\rq\r1 0 0 1 144 144 cm\r0.36 0.36 143.28 17.28 re f*\r0 0 144 18 re S"
                         "\rQ" +
                             restore + "\rQ" + restore);
}

TEST(PdfTables, ColumnsOfRowsAndCellsWithoutFillOrFrame) {
    PageWriter p;
    auto& w = p.writer;
    w.SetColorFill("");
    w.SetLineWidth(0);
    p.mark();
    w.BeginTable(0, 0);
    w.BeginColumn(50);
    w.BeginRow(10);
    w.EndRow();
    w.BeginRow(20);
    w.EndRow();
    w.EndColumn();
    w.BeginColumn(30);
    w.BeginRow(5);
    w.EndRow();
    w.EndColumn();
    w.EndTable();
    std::string c = p.added();
    // With no fill and a line width of 0, a cell must not write a rectangle.
    EXPECT_EQ(c.find("re"), std::string::npos);
    // The first cell is at the table's origin, so it needs no translation.
    EXPECT_EQ(c.find("\rq\rq\rQ"), 0u) << c;
    EXPECT_NE(c.find("1 0 0 1 0 10 cm"), std::string::npos);
    EXPECT_NE(c.find("1 0 0 1 50 0 cm"), std::string::npos);
    // The columns add up to 50 + 30 = 80, and the taller one, 10 + 20, sets the end in y.
    EXPECT_FLOAT_EQ(w.GetX(), 80);
    EXPECT_FLOAT_EQ(w.GetY(), 30);
}

TEST(PdfStyleStack, PopWritesTheSavedStyleBack) {
    PageWriter p;
    auto& w = p.writer;
    PdfWriterTestView::pushStyle(w);
    w.SetColorFill("red");
    w.SetLineWidth(2);
    PdfWriterTestView::popStyle(w);
    // Restoring writes operators instead of relying on "Q", so the content shows both the changes
    // and the old values after them.
    EXPECT_EQ(p.added(), "\r1 0 0 rg\r2 w\r0 0 0 RG\r0 0 0 rg\r0 w");
    EXPECT_EQ(graphicsOf(w).fillColor, "#000000");
    EXPECT_EQ(graphicsOf(w).lineWidth, 0);
    // A pop without a matching push does nothing.
    PdfWriterTestView::popStyle(w);
    EXPECT_EQ(p.added(), "");
}

TEST(PdfStyleStack, RestoresPositionUnitFontAndPatterns) {
    PageWriter p;
    auto& w = p.writer;
    w.SetLineWidth(1);
    w.SetXY(1, 2);
    w.SetFont("Arial", 9, 1);
    w.SetColorFill("hatch3;#FF0000");
    w.SetColorLine("hatch4");
    PdfWriterTestView::pushStyle(w);
    w.SetScale(ScaleInch);
    w.SetXY(5, 5);
    w.SetFont("Courier", 12, 0);
    w.SetColorFill("blue");
    w.SetColorLine("blue");
    p.mark();
    PdfWriterTestView::popStyle(w);
    // Unit and position must come back together; 1, 2 read in the wrong unit would be another
    // place on the page.
    EXPECT_EQ(graphicsOf(w).scaleFactor, 1);
    EXPECT_FLOAT_EQ(w.GetX(), 1);
    EXPECT_FLOAT_EQ(w.GetY(), 2);
    EXPECT_EQ(textOf(w).fontFamily, "Arial");
    EXPECT_EQ(w.GetFontSize(), 9);
    EXPECT_EQ(textOf(w).fontStyle, 1);
    EXPECT_EQ(p.added(), "\r/Pattern CS /HATCH4 SCN\r/xxCSxx cs 1 0 0 /HATCH3 scn\r1 w");
}

TEST(PdfStyleStack, GrowsPastItsFirstSize) {
    PageWriter p;
    auto& w = p.writer;
    for (int i = 0; i < 11; ++i) {
        // A different colour for each level shows if growing the stack loses a level or mixes two
        // up.
        w.SetColorText("#0000" + std::string(1, static_cast<char>('A' + i)) + "0");
        PdfWriterTestView::pushStyle(w);
    }
    EXPECT_EQ(graphicsOf(w).styleDepth, 11);
    for (int i = 10; i >= 0; --i) {
        // Black in between makes a pop that restores nothing fail the comparison.
        w.SetColorText("black");
        PdfWriterTestView::popStyle(w);
        EXPECT_EQ(graphicsOf(w).textColor,
                  "#0000" + std::string(1, static_cast<char>('A' + i)) + "0");
    }
    EXPECT_EQ(graphicsOf(w).styleDepth, 0);
}

TEST(PdfUnits, PaperSizesUnitsAndMargins) {
    PdfWriter w;
    EXPECT_EQ(w.GetPageWidth(false), 596);
    EXPECT_EQ(w.GetPageHeight(false), 842);
    w.SetPaperSize(1);
    EXPECT_EQ(w.GetPageWidth(false), 842);
    EXPECT_EQ(w.GetPageHeight(false), 596);
    w.SetPaperSize(18);
    // Unknown paper codes on either side of the range keep the size that was set before.
    w.SetPaperSize(-9);
    EXPECT_EQ(w.GetPageWidth(false), 842);
    w.SetPaperSize(-8);
    EXPECT_EQ(w.GetPageHeight(false), 3371);
    w.SetPaperSize(17);
    EXPECT_EQ(w.GetPageWidth(false), 756);
    w.SetScale(ScaleInch);
    // Code 255 takes the given size in the current unit and stores points: 8.5 * 72 = 612 and 11 *
    // 72 = 792.
    w.SetPaperSize(255, 8.5f, 11);
    EXPECT_EQ(documentOf(w).pageWidth, 612);
    EXPECT_EQ(documentOf(w).pageHeight, 792);
    EXPECT_FLOAT_EQ(w.GetPageWidth(false), 8.5f);
    w.SetScale(ScalePoint);
    w.SetPaperSize(255, 612, 792);
    w.SetScale(ScaleInch);
    EXPECT_FLOAT_EQ(w.GetPageWidth(false), 8.5f);
    w.SetMargins(0.5f, 0.25f, 1, 0, false);
    // The first two margins come off the width, 8.5 - 0.5 - 0.25 = 7.75, and the other two off the
    // height, 11 - 1 = 10.
    EXPECT_FLOAT_EQ(w.GetPageWidth(true), 7.75f);
    EXPECT_FLOAT_EQ(w.GetPageHeight(true), 10);
    w.SetXY(1, 2);
    w.SetScale(ScalePoint);
    // A change of unit keeps the place on the page: 1 inch reads as 72 points.
    EXPECT_FLOAT_EQ(w.GetX(), 72);
    EXPECT_FLOAT_EQ(w.GetY(), 144);
    w.SetScale(42); // unknown codes change nothing
    EXPECT_EQ(graphicsOf(w).scaleFactor, 1);
    w.SetScale(ScaleMillimetre);
    EXPECT_FLOAT_EQ(graphicsOf(w).scaleFactor, 2.8346455f);
    // A scale of 0 is accepted when set, but each getter tested here must throw because it would
    // divide by it.
    w.SetScale(ScaleCustom, 0);
    EXPECT_THROW(w.GetX(), PdfError);
    EXPECT_THROW(w.GetPageWidth(false), PdfError);
}

} // namespace
} // namespace vantrel::test

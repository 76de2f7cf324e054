#include "fence/SitePlan.h"

#include "fence/FenceScale.h"
#include "fence/frmFence.h"

#include "fence/FenceTestPage.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "printing/PageRecording.h"
#include "printing/surface/clsPrinterObject.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel;
using namespace vantrel::fence;
namespace fs = std::filesystem;

namespace {

constexpr double pi = 3.14159265359;

FenceLog log(const char* name, const char* north, const char* east, const char* plan = "1") {
    return {name, north, east, "100", "20", plan, "0"};
}

SitePlanInput input(std::vector<FenceLog> logs, std::array<std::string, 2> north = {"0", "0"},
                    std::array<std::string, 2> east = {"0", "0"}) {
    SitePlanInput in;
    in.logs = std::move(logs);
    in.north = std::move(north);
    in.east = std::move(east);
    return in;
}

// The frame's default log area: a plot 8.6 in by 5 in from (1.2, 1.25).
const LogArea defaultArea{0.7f, 0.75f, 10.3f, 6.75f};

// The paths drawn since the recording's mark, in page inches: the local spaces (q, cm, Q) are
// applied, so that a turned mark is seen where it lands on the page. Each path keeps the fill
// colour ("r g b") in force where it is painted.
struct Path : std::vector<std::pair<double, double>> {
    std::string fill;
};
std::vector<Path> pagePaths(const test::PageRecording& rec) {
    struct State {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
        std::string fill = "0 0 0";
    };
    std::vector<State> stack{State{}};
    std::vector<Path> paths;
    auto apply = [&](double x, double y) {
        const State& m = stack.back();
        return std::pair{m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f};
    };
    for (const test::PageOp& o : rec.ops()) {
        State& now = stack.back();
        if (o.op == "q") {
            stack.push_back(now);
        } else if (o.op == "Q" && stack.size() > 1) {
            stack.pop_back();
        } else if (o.op == "cm" && o.raw.size() == 6) {
            // The new matrix acts first, then the one in force.
            const State n{o.raw[0], o.raw[1], o.raw[2], o.raw[3], o.args[4], o.args[5]};
            const State m = now;
            now.a = n.a * m.a + n.b * m.c, now.b = n.a * m.b + n.b * m.d;
            now.c = n.c * m.a + n.d * m.c, now.d = n.c * m.b + n.d * m.d;
            now.e = n.e * m.a + n.f * m.c + m.e, now.f = n.e * m.b + n.f * m.d + m.f;
        } else if (o.op == "rg" && o.raw.size() == 3) {
            now.fill = std::to_string(int(o.raw[0])) + " " + std::to_string(int(o.raw[1])) + " " +
                       std::to_string(int(o.raw[2]));
        } else if (o.op == "m" && o.args.size() == 2) {
            paths.push_back({});
            paths.back().push_back(apply(o.args[0], o.args[1]));
        } else if ((o.op == "l" || o.op == "c") && o.args.size() >= 2 && !paths.empty()) {
            paths.back().push_back(apply(o.args[o.args.size() - 2], o.args.back()));
        } else if (!paths.empty() && o.op.find_first_of("fbB") == 0) {
            paths.back().fill = now.fill;
        }
    }
    return paths;
}

bool at(const std::pair<double, double>& p, double x, double y, double tolerance = 2e-3) {
    return test::near(p.first, x, tolerance) && test::near(p.second, y, tolerance);
}

} // namespace

TEST(SitePlan, ArcTangentGivesTheFullCircleAngle) {
    const struct {
        double y, x, angle;
    } cases[] = {
        {1, 1, pi / 4},
        {1, -1, 3 * pi / 4},
        {-1, -1, 5 * pi / 4},
        {-1, 1, 7 * pi / 4},
        {0, 1, 0},
        {0, -1, pi},
        {1, 0, pi / 2},
        {-1, 0, 4.7123889803850005},
        {0, 0, 4.7123889803850005},
        {-3, 4, 2 * pi - std::atan(0.75)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ArcTangent(c.y, c.x), c.angle, 1e-12) << c.y << ", " << c.x;
    EXPECT_EQ(ArcTangent(-1, 0), 4.7123889803850005); // exactly, not 3 * pi / 2
}

TEST(SitePlan, TheExtentAndTheAutomaticScale) {
    const PlotRect plot = plotRect(defaultArea);
    EXPECT_FLOAT_EQ(plot.width, 8.6f);
    EXPECT_FLOAT_EQ(plot.height, 5);
    const struct {
        const char* what;
        SitePlanInput in;
        PlanExtent extent;
        float scale;
    } cases[] = {
        {"the frame's default plot",
         input({log("B-1", "500", "1000"), log("B-2", "560", "1100")}, {"510", "550"},
               {"1010", "1090"}),
         {1000, 1105, 500, 565},
         20},
        {"all at one point",
         input({log("B-1", "100", "100"), log("B-2", "100", "100")}, {"100", "100"},
               {"100", "100"}),
         {100, 105, 100, 105},
         10},
        {"a negative coordinate rounds down",
         input({log("B-1", "20", "-12")}, {"20", "20"}, {"0", "0"}),
         {-15, 5, 20, 25},
         10},
        // Row 1 counts without a name, later rows only with one, on the plan or not; the end
        // points always.
        {"which rows count",
         input({log("", "0", "0", "0"), log("", "5000", "5000"), log("B-3", "40", "400", "0")},
               {"10", "10"}, {"10", "10"}),
         {0, 405, 0, 45},
         50},
        {"no logs: the section line alone",
         input({}, {"100", "200"}, {"-7", "50"}),
         {-10, 55, 100, 205},
         30},
        {"words read as 0",
         input({log("B-1", "north", "")}, {"12", "12"}, {"12", "12"}),
         {0, 15, 0, 15},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanExtent e = planExtent(c.in);
        EXPECT_EQ(e, c.extent) << e.minE << " " << e.maxE << " " << e.minN << " " << e.maxN;
        EXPECT_EQ(automaticScale(planRatio(e, plot)), c.scale);
    }
}

TEST(SitePlan, DrawsTheBorderGridLogsAndSectionLine) {
    test::ScratchDir scratch;
    test::FencePage page(scratch / "plan.pdf");
    test::PageRecording rec(page.printer.pdf());
    SitePlanInput in = input({log("B-1", "500", "1000"), log("B-2", "560", "1100"),
                              log("B-3", "530", "1050", "0"), log("", "540", "1060")},
                             {"510", "550"}, {"1010", "1090"});
    // The frame may leave a white fill (its tables do); the dots are black all the same.
    page.printer.pdf().SetColorFill("white");
    const SitePlanResult r = drawSitePlan(page.printer, defaultArea, in);
    ASSERT_TRUE(r.drawn);
    EXPECT_EQ(r.scale, 20);
    EXPECT_EQ(r.logsDrawn, 3); // the unnamed log too, as a dot alone
    // The extent's corner lies inside the plot by as much as the end marks reach (0.2 in and a
    // little), and the names below and to the right of the dots, so that B-1 at the corner is
    // drawn whole inside the frame.
    const double ix = r.inner.left, iy = r.inner.bottom();
    EXPECT_NEAR(ix, 1.2 + 0.23, 1e-3);
    EXPECT_NEAR(iy, 6.25 - 0.23, 1e-3);
    EXPECT_LT(r.inner.right(), 9.8 - 0.23);

    const std::vector<test::PageOp> rects = rec.ops("re");
    ASSERT_FALSE(rects.empty());
    EXPECT_TRUE(test::near(rects[0].args[0], 1.2) && test::near(rects[0].args[1], 1.25) &&
                test::near(rects[0].args[2], 8.6) && test::near(rects[0].args[3], 5));

    const std::vector<Path> paths = pagePaths(rec);
    int east = 0, north = 0;
    for (const Path& p : paths) {
        if (p.size() != 2)
            continue;
        if (test::near(p[0].second, 1.25) && test::near(p[1].second, 6.25) &&
            test::near(p[0].first, p[1].first)) {
            EXPECT_TRUE(test::near(p[0].first, ix + east++)) << p[0].first;
        }
        if (test::near(p[0].first, 1.2) && test::near(p[1].first, 9.8) &&
            test::near(p[0].second, p[1].second)) {
            EXPECT_TRUE(test::near(p[0].second, iy - north++)) << p[0].second;
        }
    }
    EXPECT_EQ(east, 9);  // 1000 ... 1160
    EXPECT_EQ(north, 5); // 500 ... 580

    // The dots: circles of radius 0.05 at their plan points (the unnamed one too).
    auto dotAt = [&](double x, double y) {
        for (const Path& p : paths) {
            if (p.size() < 5)
                continue;
            double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
            for (const auto& [px, py] : p) {
                x1 = std::min(x1, px), x2 = std::max(x2, px);
                y1 = std::min(y1, py), y2 = std::max(y2, py);
            }
            if (test::near((x1 + x2) / 2, x) && test::near((y1 + y2) / 2, y) &&
                test::near(x2 - x1, 0.1))
                return p.fill == "0 0 0";
        }
        return false;
    };
    EXPECT_TRUE(dotAt(ix, iy));
    EXPECT_TRUE(dotAt(ix + 5, iy - 3));
    EXPECT_TRUE(dotAt(ix + 3, iy - 2));
    EXPECT_FALSE(dotAt(ix + 2.5, iy - 2.5)); // B-3 is not on the plan

    // The section line from 0.5 in right of and above the extent's corner.
    bool line = false;
    for (const Path& p : paths)
        line =
            line || (p.size() == 2 && at(p[0], ix + 0.5, iy - 0.5) && at(p[1], ix + 4.5, iy - 2.5));
    EXPECT_TRUE(line);
    page.printer.endDocument();
}

TEST(SitePlan, TheEndMarksPointToTheLeftOfTheSectionLine) {
    // Page positions: 20 to the inch from the corner of the plot's inner rectangle (the plot
    // less the room of the end marks and names).
    const struct {
        const char* what;
        std::array<std::string, 2> north, east;
        double dx, dy; // from each end point to its tick's tip
    } cases[] = {
        {"west to east", {"530", "530"}, {"1010", "1090"}, 0, -0.2},
        {"east to west", {"530", "530"}, {"1090", "1010"}, 0, 0.2},
        {"south to north", {"510", "550"}, {"1050", "1050"}, -0.2, 0},
        {"north to south", {"550", "510"}, {"1050", "1050"}, 0.2, 0},
        {"one point", {"530", "530"}, {"1050", "1050"}, -0.2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDir scratch;
        test::FencePage page(scratch / "marks.pdf");
        test::PageRecording rec(page.printer.pdf());
        SitePlanInput in = input({log("B-1", "500", "1000", "0"), log("B-2", "560", "1100", "0")},
                                 c.north, c.east);
        const SitePlanResult r = drawSitePlan(page.printer, defaultArea, in);
        ASSERT_TRUE(r.drawn);
        ASSERT_EQ(r.scale, 20);
        const std::vector<Path> paths = pagePaths(rec);
        for (int end = 0; end < 2; ++end) {
            const double x = r.inner.left + (std::stod(c.east[end]) - 1000) / 20;
            const double y = r.inner.bottom() - (std::stod(c.north[end]) - 500) / 20;
            bool tick = false, head = false;
            for (const Path& p : paths) {
                tick = tick || (p.size() == 2 && at(p[0], x, y) && at(p[1], x + c.dx, y + c.dy));
                // The arrowhead starts at the tick's tip and spreads across it.
                head = head || (p.size() == 3 && at(p[0], x + c.dx, y + c.dy) &&
                                at(p[1], x + c.dx / 2 - c.dy / 4, y + c.dy / 2 + c.dx / 4));
            }
            EXPECT_TRUE(tick) << "end " << end + 1;
            EXPECT_TRUE(head) << "end " << end + 1;
        }
        page.printer.endDocument();
    }
}

TEST(SitePlan, WhatCannotBePlacedIsSaidAndTheRestDrawn) {
    test::ScratchDir scratch;
    test::FencePage page(scratch / "said.pdf");
    {
        // No log area: nothing of the plan, and the reason.
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        test::PageRecording rec(page.printer.pdf());
        const SitePlanResult r = drawSitePlan(
            page.printer, LogArea{}, input({log("B-1", "1", "1")}, {"0", "0"}, {"0", "0"}));
        EXPECT_FALSE(r.drawn);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.last().text.find("no room for the site plan"), std::string::npos);
        EXPECT_TRUE(rec.ops("re").empty());
        EXPECT_TRUE(rec.ops("l").empty());
    }
    {
        // Logs on the plan and end points without numbers: one message names them all, and
        // they are drawn at 0.
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        SitePlanInput in = input({log("B-1", "", "20"), log("B-2", "10", "x", "0"), log("", "", ""),
                                  log("B-4", "10", "10")},
                                 {"", "0"}, {"5", "0"});
        const SitePlanResult r = drawSitePlan(page.printer, defaultArea, in);
        EXPECT_TRUE(r.drawn);
        EXPECT_EQ(r.logsDrawn, 3);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text,
                  "These values are not numbers and are taken as 0 on the site plan: B-1 "
                  "(North), the log of row 3 (North and East), end point 1 of the section line "
                  "(North).");
    }
    {
        // A scale that places nothing, or one so fine that the plan would run for miles, is
        // refused and the plan drawn at the automatic one.
        for (const char* box : {"0", "-240", "0.01"}) {
            ui::MessageScript script;
            script.answer(ui::MessageAnswer::Ok);
            SitePlanInput in = input({log("B-1", "10", "10")}, {"0", "0"}, {"0", "0"});
            in.scaleBox = box;
            EXPECT_EQ(drawSitePlan(page.printer, defaultArea, in).scale, 10) << box;
            EXPECT_EQ(script.asked().size(), 1u) << box;
        }
    }
    page.printer.endDocument();
}

// At a scale finer than the plot holds, the logs it puts beyond the plot are clipped away and
// named, as the fence page names its own; at the automatic scale nothing is said.
TEST(SitePlan, LogsAChosenScalePutsOutsideThePlotAreNamed) {
    test::ScratchDir scratch;
    test::FencePage page(scratch / "outside.pdf");
    SitePlanInput in = input({log("B-1", "0", "0"), log("B-2", "50", "100"), log("", "55", "0"),
                              log("B-4", "50", "100", "0")},
                             {"0", "0"}, {"0", "10"});
    in.scaleBox = "60"; // 5 ft an inch, in a document kept in feet
    {
        ui::MessageScript script;
        script.press(2).press(1); // take 1:60, then the message
        const SitePlanResult r = drawSitePlan(page.printer, defaultArea, in);
        ASSERT_TRUE(r.drawn);
        EXPECT_EQ(r.scale, 5);
        EXPECT_EQ(r.logsDrawn, 1);
        EXPECT_EQ(r.leftOff, (std::vector<std::string>{"B-2", "the log of row 3"}));
        ASSERT_EQ(script.asked().size(), 2u);
        EXPECT_EQ(
            script.last().text,
            "Outside the plot at 1:60, so not shown on the site plan: B-2, the log of row 3.");
    }
    page.printer.nextPage();
    {
        ui::MessageScript script;
        script.press(1); // keep the automatic scale
        const SitePlanResult r = drawSitePlan(page.printer, defaultArea, in);
        EXPECT_EQ(r.logsDrawn, 3);
        EXPECT_TRUE(r.leftOff.empty());
        EXPECT_EQ(script.asked().size(), 1u);
    }
    page.printer.endDocument();
    if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
        fs::copy_file(scratch / "outside.pdf", std::string(keep) + "-plan-outside.pdf",
                      fs::copy_options::overwrite_existing);
}

TEST(SitePlan, TheWindowsPlanPageShowsTheLogsTheLineAndTheAxes) {
    test::ScratchDir scratch;
    const fs::path document = scratch / "five.vtl";
    fs::copy_file(test::fixture("five_logs.vtl"), document);
    std::vector<fs::path> opened;
    FenceHost host;
    host.documentFile = [&] { return std::optional<fs::path>(document); };
    host.templateFile = [] { return std::optional<fs::path>(test::fixture("frame.tpl")); };
    host.openFile = [&](const fs::path& file) {
        opened.push_back(file);
        return ui::shell::Success;
    };
    host.labTitles = std::vector<std::string>(7, "n/a  ");
    host.outputFile = scratch / "fencelog.pdf";
    frmFence window(std::move(host));
    ASSERT_TRUE(window.Form_Load());
    window.checkFence->setChecked(false);
    // 240 in feet is 20 an inch, finer than the automatic 40: the user keeps the automatic one.
    window.txtScale->setText("240");
    ui::MessageScript script;
    script.press("1:480");
    window.cmdOK->click();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().buttons, (std::vector<std::string>{"1:480", "1:240"}));
    ASSERT_TRUE(window.lastRun().written);
    ASSERT_EQ(opened.size(), 1u);

    const fs::path pdf = opened[0];
    if (!test::needTool("qpdf") || !test::needTool("pdftotext"))
        return;
    const test::ToolResult check = test::runTool({"qpdf", "--check", pdf.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    const std::string text = test::runTool({"pdftotext", pdf.string(), "-"}).out;
    // The axis titles, the first and last grid labels of each axis at 40 an inch from the
    // extent East 1980 to 2285 and North 985 to 1115, and every log's name.
    for (const char* expected : {"East", "North", "1980", "2300", "985", "1105", "B-1", "B-2",
                                 "B-3", "B-4", "MW-5", "(Site Plan)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(SitePlan, FarCoordinatesStillMakeACleanPage) {
    test::ScratchDir scratch;
    const fs::path file = scratch / "far.pdf";
    {
        test::FencePage page(file);
        SitePlanInput in =
            input({log("B-1", "0", "0"), log("FAR", "1e30", "-1e30"), log("", "3e38", "3e38")},
                  {"0", "1e20"}, {"0", "1e20"});
        const SitePlanResult r = drawSitePlan(page.printer, defaultArea, in);
        EXPECT_TRUE(r.drawn);
        EXPECT_EQ(r.scale, 500);
        page.printer.endDocument();
    }
    if (!test::needTool("qpdf"))
        return;
    const test::ToolResult check = test::runTool({"qpdf", "--check", file.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
}

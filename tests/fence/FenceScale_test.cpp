#include "fence/FenceScale.h"

#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vantrel;
using namespace vantrel::fence;
using ui::MessageRequest;
using ui::MessageScript;

TEST(FenceScale, TheLadderTakesTheFirstStepStrictlyAboveTheRatio) {
    const struct {
        double ratio;
        float scale;
    } cases[] = {{0, 10},    {9.99, 10}, {10, 20},
                 {20, 30},   {34.9, 40}, {59.5, 60},
                 {60, 100},  {250, 300}, {300, 500},
                 {1e9, 500}, {-1, 10},   {std::numeric_limits<double>::quiet_NaN(), 500}};
    for (const auto& c : cases)
        EXPECT_EQ(automaticScale(c.ratio), c.scale) << c.ratio;
}

// A document in feet (12 small units a foot) whose automatic scale is 40.
TEST(FenceScale, TheUsersScaleIsTakenOrAskedAbout) {
    const auto request = [](const char* box) {
        return ScaleRequest{box, 12, 40, 300, true, "horizontal"};
    };
    {
        MessageScript script; // nothing may be asked
        EXPECT_EQ(pageScale(request("600")), 50);
        EXPECT_EQ(pageScale(request("")), 40);
        EXPECT_EQ(pageScale(request("forty")), 40);
        EXPECT_EQ(pageScale(request("480 ft")), 40);
        EXPECT_TRUE(script.asked().empty());
    }
    {
        MessageScript script;
        script.press(2).press(1).press(2);
        EXPECT_EQ(pageScale(request("480")), 40);
        EXPECT_EQ(pageScale(request("240")), 40); // the first button keeps the automatic scale
        EXPECT_EQ(pageScale(request("240")), 20);
        ASSERT_EQ(script.asked().size(), 3u);
        const MessageRequest& equal = script.asked()[0];
        EXPECT_EQ(equal.kind, MessageRequest::Kind::Custom);
        // Both scales as the box holds them, 1:N in small units: the number the user typed.
        EXPECT_EQ(equal.buttons, (std::vector<std::string>{"1:480", "1:480"}));
        EXPECT_EQ(equal.text, "The 'auto' scale has determined that a scale of 1:480 would be "
                              "appropriate, however you have selected 1:480 instead.  Which would "
                              "you like to use?");
        EXPECT_EQ(script.asked()[1].buttons, (std::vector<std::string>{"1:480", "1:240"}));
    }
    {
        // A box that is not whole in the length unit still reads as typed.
        MessageScript script;
        script.press(2);
        EXPECT_NEAR(pageScale({"250", 12, 30, 300, true, "plan"}), 20.8333333, 1e-5);
        EXPECT_EQ(script.last().buttons, (std::vector<std::string>{"1:360", "1:250"}));
    }
    {
        // The vertical scale is taken as typed.
        MessageScript script;
        EXPECT_EQ(pageScale({"120", 12, 30, 110, false, "vertical"}), 10);
        EXPECT_TRUE(script.asked().empty());
    }
}

// Both pages read the plan/horizontal box: the question is asked once a run, and the other
// page takes the answer against its own automatic scale.
TEST(FenceScale, TheQuestionIsAskedOnceARun) {
    for (const int button : {1, 2}) {
        MessageScript script;
        script.press(button);
        std::optional<bool> kept;
        const float plan = pageScale({"240", 12, 30, 300, true, "plan", &kept});
        const float section = pageScale({"240", 12, 40, 300, true, "horizontal", &kept});
        EXPECT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(plan, button == 1 ? 30 : 20);
        EXPECT_EQ(section, button == 1 ? 40 : 20);
    }
    // A scale larger than one page's automatic one asks nothing there, and the other page asks.
    MessageScript script;
    script.press(2);
    std::optional<bool> kept;
    EXPECT_EQ(pageScale({"300", 12, 20, 300, true, "plan", &kept}), 25);
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(pageScale({"300", 12, 40, 300, true, "horizontal", &kept}), 25);
    EXPECT_EQ(script.asked().size(), 1u);
}

TEST(FenceScale, AScaleThatCannotBeDrawnIsRefusedWithAMessage) {
    for (const char* box : {"0", "-480", "0.0001", "1E+40"}) {
        MessageScript script;
        script.press(1);
        EXPECT_EQ(pageScale({box, 12, 40, 300, true, "horizontal"}), 40) << box;
        ASSERT_EQ(script.asked().size(), 1u) << box;
        EXPECT_EQ(script.last().kind, MessageRequest::Kind::Standard);
        EXPECT_NE(script.last().text.find("1:" + std::string(box)), std::string::npos);
        EXPECT_NE(script.last().text.find("automatic scale 1:480"), std::string::npos);
    }
    EXPECT_TRUE(gridFits(300, 0.3));
    EXPECT_FALSE(gridFits(300, 0.29));
    EXPECT_FALSE(gridFits(300, 0));
    EXPECT_FALSE(gridFits(std::numeric_limits<double>::infinity(), 500));
}

TEST(FenceScale, GridRunsAddUpAndAlwaysEnd) {
    const GridRun distance = gridRun(0, 300, 40);
    EXPECT_EQ(distance.values, (std::vector<float>{0, 40, 80, 120, 160, 200, 240, 280}));
    EXPECT_EQ(distance.after, 320);

    const GridRun exact = gridRun(0, 280, 40);
    EXPECT_EQ(exact.values.back(), 280);
    EXPECT_EQ(exact.after - 40, 280); // the last line fell on the end: no end tick

    const GridRun elevation = gridRun(105, 105 - 5 * 30.f, -30);
    EXPECT_EQ(elevation.values, (std::vector<float>{105, 75, 45, 15, -15, -45}));

    EXPECT_EQ(gridRun(0, 0, 10).values, (std::vector<float>{0}));
    EXPECT_TRUE(gridRun(0, 300, 0).values.empty());
    EXPECT_TRUE(gridRun(0, -1, 10).values.empty());
    // A step lost in the counter's precision, or one far too fine, still ends.
    EXPECT_EQ(gridRun(1e12f, 2e12f, 10).values.size(), 1u);
    EXPECT_LE(gridRun(0, 1e9f, 1).values.size(), static_cast<size_t>(maxGridLines) + 1);
}

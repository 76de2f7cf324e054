// What an id draws, as both the screen and the page take it: lookup, layers, colours, figures.
#include "symbols/SymbolPlan.h"
#include "SymbolTestSupport.h"
#include "symbols/HatchType.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {
using namespace symbols;

std::vector<SymbolEntry> library() {
    return SymbolFile::readString(
        "<materials>" + test::entry("material", "GW", {{"solid", "", "255"}}) +
            test::entry("material", "gw", {{"Plus", "RIGHT", "Blue"}}) +
            test::entry("material", "(odd", {{"x", "", "0"}}) +
            test::entry("material", "clay", {{"clay", "", "0"}}) + "</materials>",
        SymbolKind::Material);
}

TEST(SymbolPlanLookup, EveryEntryOfTheIdIsDrawnInOrder) {
    const SymbolPlan plan = planSymbol(library(), "Gw", 0, 0, 10, 4, keepOwnColors, false);
    EXPECT_TRUE(plan.found);
    ASSERT_EQ(plan.layers.size(), 2u);
    EXPECT_EQ(plan.layers[0].code, HatchCode::Solid);
    EXPECT_EQ(plan.layers[0].color, "#FF0000");
    EXPECT_EQ(plan.layers[1].code, HatchCode::Pattern);
    EXPECT_EQ(plan.layers[1].pattern, "plus"); // the type is lower-cased before the lookup
    EXPECT_EQ(plan.layers[1].color, "blue");
    EXPECT_DOUBLE_EQ(plan.layers[1].x1, 5); // location "RIGHT"
    EXPECT_DOUBLE_EQ(plan.layers[1].x2, 10);
}

TEST(SymbolPlanLookup, ParenthesesNoneAndUnknownIds) {
    const auto lib = library();
    EXPECT_TRUE(planSymbol(lib, "(GW)", 0, 0, 1, 1, keepOwnColors, false).found);
    EXPECT_TRUE(planSymbol(lib, "(odd", 0, 0, 1, 1, keepOwnColors, false).found);
    EXPECT_FALSE(planSymbol(lib, "(GW", 0, 0, 1, 1, keepOwnColors, false).found);
    // not trimmed, and a single word is not drawn word by word
    EXPECT_TRUE(planSymbol(lib, " GW", 0, 0, 1, 1, keepOwnColors, false).layers.empty());
    const SymbolPlan none = planSymbol(lib, "NONE", 0, 0, 1, 1, keepOwnColors, false);
    EXPECT_TRUE(none.found);
    EXPECT_TRUE(none.layers.empty());
    EXPECT_TRUE(planSymbol(lib, "clayey", 0, 0, 1, 1, keepOwnColors, false).layers.empty());
    // words of a split id keep their own colours, whatever the override
    const SymbolPlan split = planSymbol(lib, "GW/claye", 0, 0, 1, 1, 0, false);
    EXPECT_FALSE(split.found);
    ASSERT_EQ(split.layers.size(), 2u); // "claye" is not "clay": only a final "ey" or "y" goes
    EXPECT_EQ(split.layers[0].color, "#FF0000");
    const SymbolPlan retried = planSymbol(lib, "GW/clayy", 0, 0, 1, 1, 0, false);
    EXPECT_EQ(retried.layers.size(), 3u);
}

// A call made for one word is not split again, but shortened once; its shortened form is not.
TEST(SymbolPlanLookup, PartCallsAndRetriesAsTheCallerSays) {
    const auto lib = library();
    const SymbolPlan word = planSymbol(lib, "clayey", 0, 0, 1, 1, keepOwnColors, false, true);
    EXPECT_FALSE(word.found);
    EXPECT_EQ(word.layers.size(), 1u);
    EXPECT_TRUE(
        planSymbol(lib, "clayey", 0, 0, 1, 1, keepOwnColors, false, true, true).layers.empty());
    EXPECT_TRUE(planSymbol(lib, "gw clay", 0, 0, 1, 1, keepOwnColors, false, true).layers.empty());
}

TEST(SymbolPlanLookup, OverrideAndBlackAndWhite) {
    const auto lib = library();
    for (const auto& layer : planSymbol(lib, "gw", 0, 0, 1, 1, 65280, false).layers)
        EXPECT_EQ(layer.color, "#00FF00");
    for (const auto& layer : planSymbol(lib, "gw", 0, 0, 1, 1, keepOwnColors, true).layers)
        EXPECT_EQ(layer.color, "black");
}

TEST(HatchTypes, NamesColoursAndFigures) {
    EXPECT_EQ(hatchTypeFromName("xhatch").pattern, "xhatch_thin");
    EXPECT_EQ(hatchTypeFromName("lefthalf").code, HatchCode::LeftHalf);
    EXPECT_EQ(hatchTypeFromName("grid").code, HatchCode::Grid);
    EXPECT_EQ(hatchTypeFromName("sand_pg").code, HatchCode::Pattern);
    EXPECT_EQ(hatchTypeFromName("sand_pg").pattern, "sand_pg");
    EXPECT_EQ(hatchTypeFromName("").code, HatchCode::None);
    EXPECT_EQ(colorNumberText(255), "#FF0000");
    EXPECT_EQ(colorNumberText(65280), "#00FF00");
    EXPECT_EQ(colorNumberText(16711680), "#0000FF");
    EXPECT_EQ(layerColorText(" 255 "), "#FF0000");
    EXPECT_EQ(layerColorText("#00ff00"), "#00ff00");
    // a colour text is a number by the program's own number rules, as the printed log reads it
    EXPECT_EQ(layerColorText("&HFF0000"), "#0000FF");
    EXPECT_EQ(layerColorText("+255"), "#FF0000");
    EXPECT_EQ(layerColorText("&HFF0000&"), "#0000FF"); // the long form of a hexadecimal number
    // the long form reads past 16 bits: "&H00FF00&" is 65280, where "&HFF00" is -256
    EXPECT_EQ(layerColorText("&H00FF00&"), "#00FF00");
    EXPECT_EQ(layerColorText("&HFFFF&"), "#FFFF00");
    EXPECT_EQ(layerColorText("&HFF00"), "&HFF00");
    // corners in any order give the same figure; upper right is the top right corner
    const auto a = layerPolygons(HatchCode::UpperRight, 4, 3, 0, 0);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(a[0].size(), 3u);
    EXPECT_DOUBLE_EQ(a[0][0].x, 0);
    EXPECT_DOUBLE_EQ(a[0][0].y, 0);
    EXPECT_DOUBLE_EQ(a[0][1].x, 4);
    EXPECT_DOUBLE_EQ(a[0][1].y, 0);
    EXPECT_DOUBLE_EQ(a[0][2].x, 4);
    EXPECT_DOUBLE_EQ(a[0][2].y, 3);
    EXPECT_TRUE(layerPolygons(HatchCode::Pattern, 0, 0, 1, 1).empty());
    EXPECT_EQ(layerLines(HatchCode::Diagonals, 0, 0, 1, 1).size(), 2u);
}

} // namespace
} // namespace vantrel

// The drill-bit, surface-elevation and hammer texts: what each shape opens as, and what the
// boxes build.
#include "dialogs/DrillBitString.h"
#include "dialogs/ElevationString.h"
#include "dialogs/HammerString.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(DrillBitString, Shapes) {
    struct Case {
        const char* text;
        bool metric;
        DrillBitFields parsed;
    } cases[] = {
        {"6 inch tricone bit", false, {true, "6", "tricone bit"}},
        {"6 inch tricone bit", true, {}}, // the unit word is the inch system's
        {"15 centimeter rock bit", true, {true, "15", "rock bit"}},
        // A comma after the unit word does not matter; runs of blanks in the type shrink.
        {"6 inch, tricone  bit", false, {true, "6", "tricone bit"}},
        {"-2.5 inch soil bit", false, {true, "-2.5", "soil bit"}},
        {"6 inch", false, {true, "6", ""}},
        // After the abbreviation the size need not be a number; after the word it must be one.
        {"six in rock bit", false, {true, "six", "rock bit"}},
        {"3-7/8 inch rock bit", false, {}},
        {"tricone bit", false, {}},
        {"6", false, {}},
        {"", false, {}},
        {"6  inch rock bit", false, {}}, // two blanks: the second word is empty
    };
    for (const Case& c : cases) {
        const char* word = c.metric ? "centimeter" : "inch";
        const char* abbrev = c.metric ? "cm" : "in";
        EXPECT_EQ(parseDrillBitString(c.text, word, abbrev), c.parsed) << c.text;
    }
}

TEST(DrillBitString, BuildingAndReopening) {
    struct Case {
        DrillBitEntry entry;
        const char* text;
    } cases[] = {
        {{false, "6", "tricone bit", "ignored"}, "6 inch tricone bit"},
        {{false, "6", "", ""}, "6 inch "},
        {{false, " ", "rock bit", ""}, "  inch rock bit"}, // a blank size is a size
        {{false, "", "tricone bit", ""}, "tricone bit"},
        {{false, "", "", ""}, ""},
        {{true, "6", "rock bit", " 4 in  tricone "}, " 4 in  tricone "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildDrillBitString(c.entry, "inch"), c.text);
    // Reopened and rebuilt: single blanks and no comma after the unit word.
    const DrillBitFields f = parseDrillBitString("6 inch,  tricone   bit", "inch", "in");
    EXPECT_EQ(buildDrillBitString({false, f.size, f.type, ""}, "inch"), "6 inch tricone bit");
}

TEST(ElevationString, Shapes) {
    struct Case {
        const char* text;
        const char* unit;
        ElevationFields parsed;
    } cases[] = {
        {"102.5 feet MSL", "feet", {true, "102.5", "MSL"}},
        {"31.2 meters MLLW", "meters", {true, "31.2", "MLLW"}},
        {"102.5 feet MSL", "meters", {true, "", "102.5 feet MSL"}},
        // Unlike the drill bit, a comma after the unit word keeps the text whole.
        {"102.5 feet, MSL", "feet", {true, "", "102.5 feet, MSL"}},
        {"102.5 feet mean  sea level ", "feet", {true, "102.5", "mean  sea level"}},
        {"102.5 feet", "feet", {true, "102.5", ""}},
        {"about 100 ft", "feet", {true, "", "about 100 ft"}},
        {" feet", "feet", {}},
        {"MSL", "feet", {}},
        {"", "feet", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseElevationString(c.text, c.unit), c.parsed) << c.text;
}

TEST(ElevationString, Building) {
    EXPECT_EQ(buildElevationString(" 102.5 ", "MSL", "feet"), "102.5 feet MSL");
    EXPECT_EQ(buildElevationString("102.5", "", "feet"), "102.5 feet");
    EXPECT_EQ(buildElevationString("31", "mean  sea level", "meters"), "31 meters mean  sea level");
    EXPECT_EQ(buildElevationString("  ", " MSL ", "feet"), "MSL");
    EXPECT_EQ(buildElevationString("", "", "feet"), "");
}

TEST(HammerString, Shapes) {
    struct Case {
        const char* text;
        bool metric;
        HammerFields parsed;
    } cases[] = {
        {"140 lb, 30 in drop, rope & cathead", false, {true, "140", "30", "rope & cathead"}},
        {"140 lb, 30 in drop, rope & cathead", true, {}},
        {"63.5 kg, 76 cm drop, auto trip", true, {true, "63.5", "76", "auto trip"}},
        {"140 lb, 30 in drop, ", false, {true, "140", "30", ""}},
        {"140 lb,  in drop, auto trip", false, {true, "140", "", "auto trip"}},
        {"140 lb, 30 in drop, auto   trip, fast", false, {true, "140", "30", "auto trip, fast"}},
        {"heavy lb, 30, in drop, x", false, {true, "heavy", "30,", "x"}},
        {"30 in drop, auto trip", false, {}},
        {"140 lb 30 in", false, {}},
        {"auto trip", false, {}},
        {" lb, 30 in drop, auto trip", false, {}}, // no weight: opens as free text
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const char* weight = c.metric ? "kg" : "lb";
        const char* small = c.metric ? "cm" : "in";
        EXPECT_EQ(parseHammerString(c.text, weight, small), c.parsed) << c.text;
    }
}

TEST(HammerString, BuildingAndReopening) {
    struct Case {
        HammerEntry entry;
        const char* text;
    } cases[] = {
        {{false, "140", "30", "rope & cathead", ""}, "140 lb, 30 in drop, rope & cathead"},
        {{false, "140", "30", "", ""}, "140 lb, 30 in drop, "},
        {{false, "140", "", "auto trip", ""}, "140 lb,  in drop, auto trip"},
        {{false, "", "30", "downhole", ""}, "30 in drop, downhole"},
        {{false, "", "", "downhole", ""}, "downhole"},
        {{false, "", "", "", ""}, ""},
        {{true, "140", "30", "x", " as typed "}, " as typed "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildHammerString(c.entry, "lb", "in"), c.text);
    // Every full text comes back unchanged once reopened.
    for (const char* text : {"140 lb, 30 in drop, rope & cathead", "140 lb,  in drop, auto trip",
                             "140 lb, 30 in drop, "}) {
        const HammerFields f = parseHammerString(text, "lb", "in");
        EXPECT_EQ(buildHammerString({false, f.weight, f.drop, f.type, ""}, "lb", "in"), text);
    }
}

} // namespace
} // namespace vantrel

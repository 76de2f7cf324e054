#include "core/LengthText.h"

#include <gtest/gtest.h>

using vantrel::LengthText::inches;

TEST(LengthText, UnitWordsAndForms) {
    struct Case {
        const char* text;
        double inches;
    } cases[] = {
        {"", 0},
        {"2", 2},
        {"0.5 in", 0.5},
        {"0.5\"", 0.5},
        {"1 inch", 1},
        {"3 inches", 3},
        {"2.54 cm", 1},
        {"25.4 mm", 1},
        {"25.4MM", 1},
        {"72 pt", 1},
        {"7pt", 7 / 72.0},
        {"36 points", 0.5},
        {"1440 twips", 1},
        {"600 pixels", 1},
        {"-1 in", -1},
        {" 0.15 in ", 0.15},
        {"50.8 millimeters", 2},
    };
    for (const auto& c : cases) {
        auto value = inches(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_NEAR(*value, c.inches, 1e-12) << c.text;
    }
    EXPECT_FALSE(inches("3 furlongs").has_value());
    EXPECT_FALSE(inches("abc").has_value());
}

/*
 * Checks reading a length with its unit as inches and writing inches back as text. The first test
 * runs a table of texts through inches; the second formats floats with text and reads the result
 * again, so the two must agree to the precision of a float.
 */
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
        // Stops the test here, because the next line reads the optional and must not do so when it
        // is empty.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_NEAR(*value, c.inches, 1e-12) << c.text;
    }
    // An unknown unit or a missing number gives an empty optional, not 0; the empty text above
    // does count as 0.
    EXPECT_FALSE(inches("3 furlongs").has_value());
    EXPECT_FALSE(inches("abc").has_value());
}

TEST(LengthText, WrittenLengthsReadBack) {
    struct Case {
        float inches;
        const char* text;
    } cases[] = {
        {0.25f, "0.25 in"},
        {-19999990.0f, "-19999990 in"},
        {1.5e-8f, "0.000000015 in"},
        {1e15f, "1000000000000000 in"},
        {-2.5e-5f, "-0.000025 in"},
        {6.75f, "6.75 in"},
        {0, "0 in"},
    };
    for (const auto& c : cases) {
        const std::string text = vantrel::LengthText::text(c.inches);
        EXPECT_EQ(text, c.text);
        auto back = inches(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The text is read as a double, so it is narrowed before comparing: 1.5e-8f and the double
        // 0.000000015 differ in their later digits.
        EXPECT_FLOAT_EQ(static_cast<float>(*back), c.inches) << text;
    }
    // A number of more digits than a number holds is no length.
    EXPECT_FALSE(inches(std::string(400, '9') + " in").has_value());
}

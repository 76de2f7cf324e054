/*
 * Holds the number handling to the rules of Visual Basic: reading numbers from text, testing for
 * them, rounding halves to even, range errors and the written form of numbers. The last test
 * checks that Variant converts between text, numbers and truth values by the same rules.
 */
#include "core/Variant.h"
#include "core/Vb.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include <cmath>

using namespace vantrel;

TEST(Vb, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks are skipped even between digits ("1 2 3" is 123), and an exponent without digits is
    // ignored ("1e" is 1). Hex values of up to four digits are signed 16-bit numbers, so &HFFFF is
    // -1 while &H10000 is 65536.
    const Case cases[] = {
        {"", 0},          {"abc", 0},     {"12", 12},         {"  12.5 ft", 12.5}, {"-3", -3},
        {"+4", 4},        {".5", 0.5},    {"5.", 5},          {"1 2 3", 123},      {"\t7\n", 7},
        {"1e3", 1000},    {"2D2", 200},   {"1e", 1},          {"1e+", 1},          {"3.2.1", 3.2},
        {"&H1F", 31},     {"&HFFFF", -1}, {"&H10000", 65536}, {"&O17", 15},        {"-", 0},
        {"0.0001", 1e-4}, {"1,000", 1},   {"12abc", 12},      {"- 5", -5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vb::val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Vb, NumberTestTakesTheWholeText) {
    struct Case {
        const char* text;
        bool numeric;
    };
    // Stricter than val: blanks may stand around the number but not inside it, nothing may follow
    // it, and a value too large for a double, such as 1e999, is not numeric.
    const Case cases[] = {
        {"12", true},     {" 12 ", true},  {"-0.5", true},   {"+.5", true},   {"5.", true},
        {"1E5", true},    {"1d-2", true},  {"&H1F", true},   {"0", true},     {"", false},
        {" ", false},     {".", false},    {"-", false},     {"12ft", false}, {"1 2", false},
        {"1e", false},    {"abc", false},  {"1e999", false}, {"&H", false},   {"true", false},
        {"1,000", false}, {"&HZZ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::isNumeric(c.text), c.numeric) << '"' << c.text << '"';
    EXPECT_THROW(vb::cdbl("x"), vb::Error);
    EXPECT_DOUBLE_EQ(vb::cdbl(" 2.5 "), 2.5);
}

TEST(Vb, RoundsHalfToEven) {
    EXPECT_EQ(vb::roundHalfEven(2.5), 2);
    EXPECT_EQ(vb::roundHalfEven(3.5), 4);
    EXPECT_EQ(vb::roundHalfEven(-2.5), -2);
    // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 goes to 12 and 37.5 to 38.
    EXPECT_DOUBLE_EQ(vb::roundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(vb::roundHalfEven(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(vb::roundHalfEven(1.23456, 3), 1.235);
    EXPECT_EQ(vb::cint(2.5), 2);
    EXPECT_EQ(vb::cint(-3.5), -4);
    EXPECT_EQ(vb::clng(1e6 + 0.5), 1000000);
    // The tie rounds to the even 32768, one above the 16-bit maximum of 32767.
    EXPECT_THROW(vb::cint(32767.5), vb::Error);
    EXPECT_THROW(vb::cint(NAN), vb::Error);
    try {
        vb::cint(40000);
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::Error::Overflow);
    }
    EXPECT_THROW(vb::toSingle(1e39), vb::Error);
    // intOf goes down to the next whole number, fix cuts towards zero; they differ for negative
    // values.
    EXPECT_EQ(vb::intOf(-2.5), -3);
    EXPECT_EQ(vb::fix(-2.5), -2);
}

TEST(Vb, GeneralNumberFormat) {
    struct Case {
        double value;
        const char* text;
    };
    // Fifteen significant digits are written, which hides the error in 0.1 + 0.2. 1e15 would need
    // sixteen digits and so takes an exponent.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {5.5, "5.5"},
        // A single-precision value shows through in double precision.
        {static_cast<double>(100.1f) - 102.5, "-2.40000152587891"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::formatGeneral(c.value), c.text) << c.value;
    // The largest numbers are written so that they read back.
    for (double v :
         {DBL_MAX, -DBL_MAX, std::nextafter(1.797693134862315e308, 0.0), 1.7976931348623150e308}) {
        const std::string text = vb::formatGeneral(v);
        EXPECT_TRUE(vb::isNumeric(text)) << text;
        EXPECT_NO_THROW(vb::val(text)) << text;
        EXPECT_NEAR(vb::cdbl(text) / v, 1.0, 1e-14) << text;
    }
    // Rounded to fifteen digits this would end in 232, which is above DBL_MAX and would overflow
    // when read back, so the last digit is lowered.
    EXPECT_EQ(vb::formatGeneral(DBL_MAX), "1.79769313486231E+308");
    EXPECT_EQ(vb::formatGeneral(1.7976931348623e308), "1.7976931348623E+308");
    EXPECT_EQ(vb::formatSingle(FLT_MAX), "3.402823E+38");
    EXPECT_EQ(vb::formatSingle(0.1f), "0.1");
    EXPECT_EQ(vb::formatSingle(static_cast<float>(1.0 / 3)), "0.3333333");
    // Singles get seven digits; eight before the point therefore force an exponent.
    EXPECT_EQ(vb::formatSingle(12345678.0f), "1.234568E+07");
}

TEST(Variant, ConvertsLikeTheSystem) {
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant(5.5).toString(), "5.5");
    EXPECT_EQ(Variant().toString(), "");
    // True is -1 as a number, as in Visual Basic.
    EXPECT_DOUBLE_EQ(Variant(true).toDouble(), -1);
    EXPECT_DOUBLE_EQ(Variant("7").toDouble(), 7);
    // Unlike val, which gives 0 for an empty text, the conversion of a Variant fails.
    EXPECT_THROW(Variant("").toDouble(), vb::Error);
    EXPECT_THROW(Variant("abc").toDouble(), vb::Error);
    EXPECT_TRUE(Variant("TRUE").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_TRUE(Variant(2.0).toBool());
    EXPECT_FALSE(Variant("5") == Variant(5.0)); // a text is not a number
}

// Number format, text primitives and colour texts of the PDF writer.
#include "pdf/ContentBuilder.h"
#include "pdf/PdfColor.h"
#include "pdf/PdfNumber.h"
#include "pdf/PdfWriter.h"
#include "pdf/PdfWriterTestView.h"
#include "pdf/SplitReplace.h"
#include "pdf/XrefTable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <locale>
#include <string>

namespace vantrel {
namespace {

// A value and the exact text it must give.
struct NumberCase {
    float value;
    const char* text;
};

TEST(PdfNumber, RoundsToThreeDecimalsAndSevenDigits) {
    // Ties round away from zero, as 0.0625 shows, and a small negative must not become "-0". Seven
    // digits leave fewer decimals to larger numbers: 12345.678 has five before the point and keeps
    // two.
    const NumberCase cases[] = {
        {72, "72"},
        {36, "36"},
        {7.2f, "7.2"},
        {-18, "-18"},
        {0.0625f, "0.063"},
        {-0.0625f, "-0.063"},
        {0.0004f, "0"},
        {-0.0004f, "0"},
        {12345.678f, "12345.68"},
        {0.5f, "0.5"},
        {1, "1"},
        {0, "0"},
        {596, "596"},
        {0.502f, "0.502"},
        {999999.9f, "999999.9"},
        {9999999.7f, "10000000"},
        {123456.7f, "123456.7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfNumber::format(c.value), c.text) << c.value;
}

TEST(PdfNumber, NeverWritesAnExponent) {
    // PDF has no exponent notation, so large and tiny values have to be written out in full.
    EXPECT_EQ(PdfNumber::format(1e7f), "10000000");
    EXPECT_EQ(PdfNumber::format(-3e9f), "-3000000000");
    EXPECT_EQ(PdfNumber::format(1e-9f), "0");
    // Past what a 64-bit integer holds a reader refuses the number; it is held at the limit.
    EXPECT_EQ(PdfNumber::format(1e30f), "1000000000000000000");
    EXPECT_EQ(PdfNumber::format(-3.4e38f), "-1000000000000000000");
}

// The number format as its rule reads, by the C library: the writer's rounding, then seven
// significant digits in fixed notation, no trailing zeros, no negative zero, held at 1e18.
std::string referenceNumber(float value) {
    // NaN has no PDF form and is written as zero.
    if (std::isnan(value))
        return "0";
    // The rounding is the writer's own, so this reference checks the digits written, not round3
    // itself; the table of cases above covers that.
    const double d = std::fabs(value) >= 1e18 ? std::copysign(1e18, static_cast<double>(value))
                                              : static_cast<double>(PdfNumber::round3(value));
    const double big = std::fabs(d);
    // Decimals are what seven digits leave after the integer part, at most three: from 1e4 two,
    // from 1e5 one, from 1e6 none.
    const int decimals = big >= 1e6 ? 0 : big >= 1e5 ? 1 : big >= 1e4 ? 2 : 3;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
    std::string s = buf;
    // Without decimals the zeros belong to the integer: stripping them would turn "10000000" into
    // "1".
    if (decimals > 0) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Thousandths and half-thousandths (where the rounding decides) up to past the fast range of
// page geometry, both signs, and a stride through all floats; compared through the buffer the
// content streams are written with.
TEST(PdfNumber, WritesWhatTheReferenceFormatterWrites) {
    int mismatches = 0;
    ContentBuilder content;
    // The buffer is emptied first, so its text is one number. Every mismatch is counted, but just
    // the first ten are printed, with nine digits, enough to identify a float.
    auto check = [&](float v) {
        content.reset();
        content.number(v);
        const std::string expected = referenceNumber(v);
        if (content.text() != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::setprecision(9) << v << ": " << content.text() << " instead of "
                          << expected;
    };
    // All of them below 100, where most of a page's numbers are; a stride above.
    for (int k = 0; k <= 8300000; k += k < 100000 ? 1 : 13) {
        // For k = 62 this gives 0.062, the half step 0.0625 and the float just below it, which lie
        // on either side of the rounding decision.
        for (float v :
             {k / 1000.0f, (k + 0.5f) / 1000.0f, std::nextafter((k + 0.5f) / 1000.0f, 0.0f)}) {
            check(v);
            check(-v);
        }
    }
    // 0x7F800000 is the bit pattern of infinity, so the stride covers finite values from zero up;
    // the sign is added by the second check.
    for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 9973) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        check(v);
        check(-v);
    }
    // Edges the strides may step over: values without a finite form, both sides of 8192 and the
    // smallest float.
    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN(), 8191.9995f, 8192.0f, -8192.0f,
                    std::numeric_limits<float>::denorm_min()})
        check(v);
    EXPECT_EQ(mismatches, 0);
}

// A locale whose decimal point is a comma, for the C++ side of the library.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(PdfNumber, IgnoresTheLocale) {
    // A locale with a replaced facet has no name, so making it global leaves the C locale as it
    // was; that one is set separately below. The locale owns the facet and deletes it.
    std::locale savedGlobal =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the text the pointer refers to.
    std::string saved = old ? old : "C";
    const bool commaC =
        std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    if (commaC) {
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    }
    EXPECT_EQ(PdfNumber::format(7.25f), "7.25");
    EXPECT_EQ(PdfNumber::format(12345.678f), "12345.68");
    EXPECT_EQ(PdfNumber::leadingValue("2.5"), 2.5);
    // Both locales have to be restored before the skip below, which returns from the test. The
    // reference formatter uses snprintf, so a comma left behind would break other tests.
    std::setlocale(LC_ALL, saved.c_str());
    std::locale::global(savedGlobal);
    if (!commaC)
        GTEST_SKIP() << "no de_DE.UTF-8 or fr_FR.UTF-8 locale (scripts/setup makes de_DE.UTF-8): "
                        "only the C++ locale was checked";
}

TEST(PdfWriterCoord, ScalesByTheUnitFactor) {
    PdfWriter w;
    // An inch is 72 points, so 0.1 gives 7.2 once rounding has removed the float's error.
    w.SetScale(ScaleInch);
    EXPECT_EQ(test::PdfWriterTestView::formatCoord(w, 1), "72");
    EXPECT_EQ(test::PdfWriterTestView::formatCoord(w, 0.5f), "36");
    EXPECT_EQ(test::PdfWriterTestView::formatCoord(w, 0.1f), "7.2");
    EXPECT_EQ(test::PdfWriterTestView::formatCoord(w, -0.25f), "-18");
}

TEST(PdfWriterText, EscapeString) {
    EXPECT_EQ(test::PdfWriterTestView::escapeString("a(b)\\c"), "a\\(b\\)\\\\c");
    // A raw carriage return inside a PDF string would be read as a line feed, so both are written
    // as escapes.
    EXPECT_EQ(test::PdfWriterTestView::escapeString("line\r\n"), "line\\r\\n");
    EXPECT_EQ(test::PdfWriterTestView::escapeString("\xE9t\xE9"), "\xE9t\xE9");
}

TEST(PdfWriterText, SplitText) {
    using V = std::vector<std::string>;
    // There is one part more than there are separators, so a trailing separator or an empty text
    // yields an empty part.
    EXPECT_EQ(SplitText("a|b|", "|"), (V{"a", "b", ""}));
    EXPECT_EQ(SplitText("a||b", "|"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitText("abc", "|"), (V{"abc"}));
    EXPECT_EQ(SplitText("", "|"), (V{""}));
    EXPECT_EQ(SplitText("abc", ""), (V{"abc"}));
    // Overlapping occurrences of a longer separator give empty parts, never a crash.
    EXPECT_EQ(SplitText("xaaay", "aa"), (V{"x", "", "y"}));
}

TEST(PdfWriterText, ReplaceText) {
    // Replacement runs from the left without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(ReplaceText("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceText("1,5;2,5", ",", "."), "1.5;2.5");
    EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
    // A start of 3 passes over the first dash but keeps the text before it. In the next case the
    // count of 1 leaves the second dash alone.
    EXPECT_EQ(ReplaceText("a-a-a", "-", "+", 3), "a-a+a");
    EXPECT_EQ(ReplaceText("a-a-a", "-", "=>", 1, 1), "a=>a-a");
}

TEST(PdfWriterText, UnicodeBecomesWinAnsiInOnePlace) {
    // The literals are split because "d" is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(test::PdfWriterTestView::toWinAnsi("S\xC3\xBC"
                                                 "d \xE2\x82\xAC"),
              "S\xFC"
              "d \x80");
    // A character outside the code page becomes a question mark.
    EXPECT_EQ(test::PdfWriterTestView::toWinAnsi("\xE2\x88\x9E"), "?");
}

// `color` is either a hex colour or a pattern name in capitals; `patternColor` is the colour given
// after the pattern's name, if there is one.
struct ColorCase {
    const char* text;
    const char* color;
    const char* patternColor;
};

TEST(PdfColorParse, Forms) {
    // "%" is a share of black: 50 leaves half of 255, 127.5, rounded to 128 or 80 in hex. After
    // "@" three parts are RGB up to 255 and four are CMYK in percent; a decimal comma counts as a
    // point.
    const ColorCase cases[] = {
        {"black", "#000000", ""},
        {" Black ", "#000000", ""},
        {"grey", "#808080", ""},
        {"GRAY", "#808080", ""},
        {"#ff7f00xyz", "#ff7f00", ""},
        {"%50", "#808080", ""},
        {"%0", "#FFFFFF", ""},
        {"%100", "#000000", ""},
        {"%250", "#000000", ""}, // beyond black stays black
        {"@255;127.5;0", "#FF8000", ""},
        {"@0;100;100;0", "#FF0000", ""},
        {"@127,5;0;0", "#800000", ""},
        {"@128;128;128", "#808080", ""},
        {"hatch3;#FF0000", "HATCH3", "#FF0000"},
        {"hatch3; red ", "HATCH3", "#FF0000"},
        {"hatch3", "HATCH3", ""},
    };
    for (const auto& c : cases) {
        ParsedColor p = PdfColor::parse(c.text);
        EXPECT_TRUE(p.valid) << c.text;
        EXPECT_EQ(p.color, c.color) << c.text;
        EXPECT_EQ(p.patternColor, c.patternColor) << c.text;
    }
}

TEST(PdfColorParse, MalformedTextsNameNothing) {
    // Two components fit neither RGB nor CMYK.
    EXPECT_FALSE(PdfColor::parse("@1;2").valid);
    EXPECT_FALSE(PdfColor::parse("   ").valid);
    EXPECT_TRUE(PdfColor::parse("").color.empty());
}

TEST(PdfColorParse, ComponentsOfAHexColour) {
    // 7F is 127, and 127 / 255 = 0.498 at three decimals.
    EXPECT_EQ(PdfColor::hexToRgb("#FF7F00"), "1 0.498 0");
    EXPECT_EQ(PdfColor::hexToRgb("#808080"), "0.502 0.502 0.502");
    EXPECT_THROW(PdfColor::hexToRgb("#GG0000"), PdfError);
    EXPECT_THROW(PdfColor::hexToRgb("#FF"), PdfError);
}

TEST(XrefTable, GrowthStepAndNumbering) {
    EXPECT_EQ(grownUpperBound(1, 4), 14);
    EXPECT_EQ(grownUpperBound(5, 60), 60 + 10 + 60);
    XrefTable t;
    // Numbers 1 to 3 are set aside, so the first object that asks for a new number with 0 gets 4.
    t.reset(3, 1);
    EXPECT_EQ(t.begin(0, 100), 4);
    EXPECT_EQ(t.begin(0, 200), 5);
    for (int i = 0; i < 35; ++i)
        t.begin(0, 300 + i);
    EXPECT_EQ(t.lastObject(), 40);
    // A number other than 0 fills in that reserved object and leaves the last number unchanged.
    EXPECT_EQ(t.begin(2, 999), 2);
    EXPECT_EQ(t.lastObject(), 40);
    EXPECT_EQ(t.offset(2), 999u);
    std::string s = t.section();
    // The count is 41 because the free entry for object 0 comes before the 40 objects. The two
    // header lines take 10 bytes and that entry 20.
    EXPECT_EQ(s.substr(0, 30), "xref\n0 41\n0000000000 65535 f\r\n");
    EXPECT_NE(s.find("0000000999 00000 n\r\n"), std::string::npos);
    // Every entry has to be exactly 20 bytes, since readers find one by multiplying its number.
    EXPECT_EQ(s.size(), 30u + 40u * 20u);
}

} // namespace
} // namespace vantrel

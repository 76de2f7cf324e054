/*
 * Pins down the text helpers (searching, splitting, trimming, replacing, sorting rows) and the
 * two-value maximum and minimum. The cases lean on the edges: empty texts, neighbouring
 * separators, numbers that sort differently as text, and zeros of different sign.
 */
#include "core/Math.h"
#include "core/Strings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel;

TEST(Strings, ContainsSplitAndParse) {
    EXPECT_TRUE(Strings::contains("12 feet ATD", "ATD"));
    EXPECT_FALSE(Strings::contains("12 feet atd", "ATD"));
    EXPECT_TRUE(Strings::contains("x", ""));
    // An empty search text is found in any text that has characters, but not in an empty one.
    EXPECT_FALSE(Strings::contains("", ""));

    using L = std::vector<std::string>;
    // SplitTbl takes each character of the second text as a separator and drops empty pieces.
    // split below takes the whole text as one separator and keeps them, so two blanks in a row
    // give an empty piece and "\r\n" cuts once.
    EXPECT_EQ(Strings::SplitTbl("a, b,,c ", ", "), (L{"a", "b", "c"}));
    EXPECT_EQ(Strings::SplitTbl(",,,", ","), L{});
    EXPECT_EQ(Strings::SplitTbl("", ","), L{});
    EXPECT_EQ(Strings::split("a  b", " "), (L{"a", "", "b"}));
    EXPECT_EQ(Strings::split("", " "), L{});
    EXPECT_EQ(Strings::split("x\r\ny", "\r\n"), (L{"x", "y"}));

    EXPECT_EQ(Strings::ParseFileName("/home/u/logs/b1.vtl"),
              (std::array<std::string, 2>{"/home/u/logs/", "b1.vtl"}));
    EXPECT_EQ(Strings::ParseFileName("C:\\logs\\b1.vtl"),
              (std::array<std::string, 2>{"C:\\logs\\", "b1.vtl"}));
    EXPECT_EQ(Strings::ParseFileName("b1.vtl"), (std::array<std::string, 2>{"", "b1.vtl"}));

    EXPECT_EQ(Strings::trim("  a b  "), "a b");
    EXPECT_EQ(Strings::trim("\ta\t"), "\ta\t"); // blanks only
    EXPECT_EQ(Strings::trim("   "), "");
    EXPECT_EQ(Strings::trimmedView(" x "), "x");
    EXPECT_EQ(Strings::trimmedView(""), "");
    EXPECT_EQ(Strings::removeBlanks("Times New Roman"), "TimesNewRoman");
    // Inserted text is not searched again, or replacing "a" by "aa" would have no end.
    EXPECT_EQ(Strings::replaceAll("aaa", "a", "aa"), "aaaaaa");
}

TEST(Strings, SortArray2DByKeyColumn) {
    std::vector<std::vector<Variant>> rows = {{5.0, "e"}, {1.0, "a"},  {3.0, "c"}, {2.0, "b"},
                                              {4.0, "d"}, {10.0, "j"}, {0.5, "z"}};
    Strings::sortArray2D(rows, 0);
    std::string order;
    for (const auto& r : rows)
        order += r[1].text();
    // Sorted as text, "10" would come before "2" and the order would be "zajbcde".
    EXPECT_EQ(order, "zabcdej"); // numbers by value, not as text
    std::vector<std::vector<std::string>> empty;
    // A table without rows has no key column to read and must pass through unharmed.
    Strings::sortArray2D(empty, 0);
    std::vector<std::vector<std::string>> texts = {{"b"}, {"a"}};
    Strings::sortArray2D(texts, 0);
    EXPECT_EQ(texts[0][0], "a");
}

TEST(Math, MaximumAndMinimum) {
    EXPECT_EQ(Math::maximum(1, 2), 2);
    EXPECT_EQ(Math::maximum(2, 1), 2);
    EXPECT_EQ(Math::minimum(-1, 2), -1);
    // Equal values give a: the sign of zero shows which one.
    EXPECT_TRUE(std::signbit(Math::maximum(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(Math::minimum(-0.0, 0.0)));
}

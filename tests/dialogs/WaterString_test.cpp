// The groundwater text: every option built and read back, in feet and in meters, and the texts
// that read back as something else.
#include "dialogs/WaterString.h"

#include "core/Strings.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

WaterEntry entry(int option) {
    WaterEntry e;
    e.option = option;
    return e;
}

struct RoundTrip {
    const char* what;
    WaterEntry given;
    std::string text; // "U" stands for the unit word
    WaterEntry read;
};

std::string withUnit(const std::string& text, const std::string& unit) {
    return Strings::replaceAll(text, " U ", " " + unit + " ");
}

std::vector<RoundTrip> roundTrips() {
    std::vector<RoundTrip> cases;
    auto add = [&](const char* what, WaterEntry given, std::string text, WaterEntry read) {
        cases.push_back({what, std::move(given), std::move(text), std::move(read)});
    };
    WaterEntry e, r;

    e = entry(0), e.txtATD = " 5 ", e.txtWait = "12", e.txtTime = "24 hours";
    r = entry(0), r.txtATD = "5", r.txtWait = "12", r.txtTime = "24 hours";
    add("ATD and wait time", e, "5 U ATD, 12 U after 24 hours", r);

    e = entry(5), e.txtATD = "5", e.txtWait = "12", e.txtDate2 = "June 3, 2008";
    r = entry(5), r.txtATD = "5", r.txtWait = "12", r.txtDate2 = "June 3, 2008";
    add("ATD and a date of several words", e, "5 U ATD, 12 U on June 3, 2008", r);

    e = entry(6), e.txtATD = "5", e.txtWait = "8";
    r = entry(6), r.txtATD = "5", r.txtWait = "8";
    add("ATD and well level", e, "5 U ATD, 8 U static well level", r);

    e = entry(4), e.txtDateLevel = "12", e.txtDate = "June  3, 2008";
    r = entry(4), r.txtDateLevel = "12", r.txtDate = "June  3, 2008";
    add("specific date", e, "12 U measured on June  3, 2008", r);

    add("not encountered", entry(1), "Not Encountered ATD", entry(1));
    add("not measured", entry(2), "Not Measured", entry(2));

    e = entry(3), e.txtOther = "  seepage near the top ";
    r = entry(3), r.txtOther = "seepage near the top";
    add("free text, trimmed", e, "seepage near the top", r);

    e = entry(0), e.txtWait = "12", e.txtTime = "2 hours and 30 minutes";
    r = entry(0), r.txtWait = "12", r.txtTime = "2 hours and 30 minutes";
    add("wait time without ATD", e, "12 U after 2 hours and 30 minutes", r);

    r = entry(0), r.txtATD = "5", r.txtTime = " ";
    for (int option : {0, 5, 6}) {
        e = entry(option), e.txtATD = "5";
        add("ATD alone", e, "5 U ATD", r);
    }

    // The parser knows no "on" text without an ATD depth: it comes back as free text.
    e = entry(5), e.txtWait = "12", e.txtDate2 = "June 3, 2008";
    r = entry(3), r.txtOther = "12 U on June 3, 2008";
    add("date without ATD", e, "12 U on June 3, 2008", r);

    e = entry(6), e.txtWait = "8";
    r = entry(6), r.txtWait = "8";
    add("well level without ATD", e, "8 U static well level", r);

    r = entry(0), r.txtTime = " ";
    for (const char* level : {"12", ""}) {
        e = entry(4), e.txtDateLevel = level, e.txtDate = level[0] ? "" : "June 3";
        add("specific date missing a field", e, "", r);
    }

    // Fields of another option keep their texts: option 0 with nothing of its own gives them.
    e = entry(0), e.txtDateLevel = "12", e.txtDate = "June 3", e.txtOther = "unused";
    r = entry(4), r.txtDateLevel = "12", r.txtDate = "June 3";
    add("option 0 falling back to the date fields", e, "12 U measured on June 3", r);
    return cases;
}

TEST(WaterString, EveryOptionBuildsAndReadsBackInFeetAndMeters) {
    for (const std::string unit : {"feet", "meters"})
        for (const RoundTrip& c : roundTrips()) {
            const std::string text = withUnit(c.text, unit);
            EXPECT_EQ(buildWaterString(c.given, unit), text) << c.what << ", " << unit;
            WaterEntry expected = c.read;
            expected.txtOther = withUnit(expected.txtOther, unit);
            EXPECT_EQ(readWaterString(text, unit), expected) << c.what << ", " << unit;
        }
}

TEST(WaterString, TextsThatOpenAsFreeTextOrAsSomethingElse) {
    struct Case {
        const char* text;
        const char* unit;
        int option;
    } cases[] = {
        // Built under feet, read under meters: as the fields would rebuild it under meters, the
        // text would change its unit or drop its ATD depth, so it stays as it is.
        {"5 feet ATD, 12 feet after 24 hours", "meters", 3},
        {"5 feet ATD, 12 feet on June 3, 2008", "meters", 3},
        {"5 feet ATD", "meters", 3},
        {"5 feet ATD, 8 feet static well level", "meters", 3},
        {"12 feet measured on June 3, 2008", "meters", 3},
        // Typed texts whose words the fields could not all hold.
        {"12.5 feet ATD 3/12/2024", "feet", 3},
        {"5 ft ATD, 12 feet after 24 hours", "feet", 3},
        {"Groundwater was at 12 feet after 2 days", "feet", 3},
        {"Pump test: static well level at 8 feet", "feet", 3},
        {"5 feet ATD, 8 feet static well level, rising", "feet", 3},
        {"12 feet measured on x measured on y", "feet", 3},
        {"feet static well level", "feet", 3},
        // Case and blanks count.
        {"not measured", "feet", 3},
        {"not encountered atd", "feet", 3},
        {"5  feet ATD", "feet", 3},
        {"5 feet atd", "feet", 3},
        {"5  feet ATD, 12 feet on May 1", "feet", 3},
        // Extra blanks inside a field are no reason: the fields rebuild the same words.
        {"5 feet ATD, 12 feet after  24 hours", "feet", 0},
        {"12 feet measured on May 1, re-measured on May 3", "feet", 4},
    };
    for (const Case& c : cases) {
        const WaterEntry e = readWaterString(c.text, c.unit);
        EXPECT_EQ(e.option, c.option) << c.text;
        if (c.option == 3) {
            EXPECT_EQ(e, (WaterEntry{3, "", "", "", "", "", "", c.text}))
                << "free text comes back as it came: " << c.text;
        }
    }
    EXPECT_EQ(readWaterString("12 feet measured on May 1, re-measured on May 3", "feet").txtDate,
              "May 1, re-measured on May 3");
    EXPECT_EQ(readWaterString("5 feet ATD, 12 feet after  24 hours", "feet").txtTime, " 24 hours");
}

TEST(WaterString, ParserResults) {
    EXPECT_EQ(parsewaterstring("", "feet"), (ParsedWater{0, "", "", "", ""}));
    EXPECT_EQ(parsewaterstring("dry", "feet"), ParsedWater{});
    EXPECT_EQ(parsewaterstring("5 feet ATD, 12 feet after 24 hours later", "feet"),
              (ParsedWater{0, "5", "12", "24", "hours later"}));
    EXPECT_EQ(parsewaterstring("12 feet after", "feet"), (ParsedWater{0, "", "12", "", ""}));
    EXPECT_EQ(parsewaterstring("5 feet ATD, 12 feet on May 1", "feet"),
              (ParsedWater{5, "5", "12", "May", "1"}));
    EXPECT_EQ(parsewaterstring("5 feet ATD, 8 feet static well level, rising", "feet"),
              (ParsedWater{6, "5", "8", "", ""}));
}

} // namespace
} // namespace vantrel

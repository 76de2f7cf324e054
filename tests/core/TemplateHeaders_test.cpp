/*
 * Checks reading and rewriting the header items of a page template, and turning template names
 * into file paths. The header tests work on kTemplate, written to a file before each test. A field
 * number picks the item with that ScreenCaptionIndex, fields 1 and 4 from sectiondefaults/top and
 * higher ones from sectiondefaults/headers; the getters return its label, position and font, and
 * changeHeader writes them back.
 */
#include "core/TemplateHeaders.h"
#include "core/TemplatePaths.h"

#include "CoreTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
namespace general = vantrel::general;
namespace templates = vantrel::templates;
namespace t = vantrel::test;
using vantrel::Variant;

namespace {

// Holds several traps for the lookup. The index 1e999 overflows a double and stands before items 5
// and 16, so it must be passed over without ending the search; " 16 " has blanks around the
// number; and the headers element at the root repeats index 5 with a label that must not be found.
const char* kTemplate = R"(<PageTemplate Template="true" Version="3">
  <sectiondefaults>
    <top>
      <header ScreenCaptionIndex="4" englishlabel="Log of Boring" metriclabel="Log of Bore"
              screenlabel="Boring" XCoord="0.1 in" YCoord="0.05 in" width="7.3" FontName="Times"
              FontSize="12" FontBold="True" centered="Center"/>
      <header ScreenCaptionIndex="1" englishlabel="Project"/>
    </top>
    <headers>
      <header ScreenCaptionIndex="1e999" englishlabel="too large for a number"/>
      <header ScreenCaptionIndex="5" englishlabel="Date(s) Drilled" metriclabel="Dates"/>
      <header ScreenCaptionIndex=" 16 " englishlabel="Total Depth"/>
    </headers>
  </sectiondefaults>
  <headers><header ScreenCaptionIndex="5" englishlabel="not this one"/></headers>
</PageTemplate>)";

class TemplateHeadersTest : public t::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        file = home / "t.tpl";
        // Written anew for each test, so the rewriting done by changeHeader in one test does not
        // reach the next.
        t::writeFile(file, kTemplate);
    }
    fs::path file;
};

} // namespace

TEST_F(TemplateHeadersTest, ReadsTheItemOfAField) {
    EXPECT_EQ(general::getPrintedHeader(4, file),
              (std::array<std::string, 2>{"Log of Boring", "Log of Bore"}));
    // fields above 4 come from sectiondefaults/headers, not from a root-level headers
    EXPECT_EQ(general::getPrintedHeader(5, file)[0], "Date(s) Drilled");
    EXPECT_EQ(general::getPrintedHeader(16, file)[0], "Total Depth");
    // A field without an item and a file that does not exist give the same answer: two empty texts
    // and no exception.
    EXPECT_EQ(general::getPrintedHeader(9, file), (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(general::getPrintedHeader(4, home / "missing.tpl"),
              (std::array<std::string, 2>{"", ""}));

    auto coords = general::getHeaderCoords(4, file);
    // The order is x, y, width, alignment. Positions keep their unit as text, the width reads as a
    // number, and the alignment comes back in lower case ("Center" gives "center").
    EXPECT_EQ(coords[0].toString(), "0.1 in");
    EXPECT_EQ(coords[2].toDouble(), 7.3);
    EXPECT_EQ(coords[3].toString(), "center");
    coords = general::getHeaderCoords(1, file);
    // Item 1 has nothing but a label, so these are the defaults: zeros and "left" here, Arial 8
    // without bold for the font below.
    EXPECT_EQ(coords[0].toString(), "0");
    EXPECT_EQ(coords[1].toString(), "0");
    EXPECT_EQ(coords[2].toString(), "0");
    EXPECT_EQ(coords[3].toString(), "left");

    auto font = general::getHeaderFont(4, file);
    EXPECT_EQ(font[0].toString(), "Times");
    EXPECT_EQ(font[1].toDouble(), 12);
    EXPECT_EQ(font[2].toString(), "True");
    font = general::getHeaderFont(1, file);
    EXPECT_EQ(font[0].toString(), "Arial");
    EXPECT_EQ(font[1].toDouble(), 8);
    EXPECT_FALSE(font[2].toBool());
}

TEST_F(TemplateHeadersTest, ChangeHeaderRoundTrips) {
    general::changeHeader(5, "Drilled", "Date Drilled", "Date Drilled (m)", file,
                          general::HeaderFont{"Courier", 9.5, true}, "0.2 in", "0.4 in", "3.50",
                          "right");
    EXPECT_EQ(general::getPrintedHeader(5, file),
              (std::array<std::string, 2>{"Date Drilled", "Date Drilled (m)"}));
    const auto coords = general::getHeaderCoords(5, file);
    EXPECT_EQ(coords[0].toString(), "0.2 in");
    EXPECT_EQ(coords[1].toString(), "0.4 in");
    EXPECT_EQ(coords[3].toString(), "right");
    const auto font = general::getHeaderFont(5, file);
    EXPECT_EQ(font[0].toString(), "Courier");
    EXPECT_EQ(font[1].toDouble(), 9.5);
    EXPECT_TRUE(font[2].toBool());

    // Loads the saved file directly, because the getters used above do not return screenlabel and
    // the exact attribute texts matter here.
    vantrel::xml::Document doc;
    ASSERT_TRUE(doc.load(file));
    const vantrel::xml::Element item = general::findHeaderItem(doc.root(), 5);
    EXPECT_EQ(item.attribute("width"), "3.5"); // read as a number, written back as text
    EXPECT_EQ(item.attribute("FontBold"), "True");
    EXPECT_EQ(item.attribute("screenlabel"), "Drilled");
    EXPECT_TRUE(reports.empty());
}

TEST_F(TemplateHeadersTest, MissingItemOrUnreadableFileChangesNothing) {
    general::changeHeader(9, "x", "x", "x", file, {}, "0", "0", "0", "left");
    // Compared byte for byte: with no item 9 nothing is added, and the file is not even written
    // again in another layout.
    EXPECT_EQ(t::readFile(file), kTemplate);

    const fs::path broken = home / "broken.tpl";
    // The elements are not closed, so the text does not parse, and changeHeader must leave it as
    // it is rather than replace it.
    t::writeFile(broken, "<PageTemplate><sectiondefaults>");
    general::changeHeader(4, "x", "x", "x", broken, {}, "0", "0", "0", "left");
    EXPECT_EQ(t::readFile(broken), "<PageTemplate><sectiondefaults>");
}

TEST(TemplatePaths, OnlyPlainNamesBecomePaths) {
    // Dots inside a name are fine one at a time ("Soil.v2"), but not doubled, leading or trailing.
    // Path separators, control characters and a leading blank are refused as well.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {{"Boring Log", true}, {"Soil.v2", true},  {"Log (metric)", true}, {"../x", false},
                 {"..", false},        {".", false},       {"a/b", false},         {"a\\b", false},
                 {"", false},          {"x\x01y", false},  {"tab\tname", false},   {" lead", false},
                 {"trail.", false},    {".hidden", false}, {"a..b", false}};
    for (const auto& c : cases)
        EXPECT_EQ(templates::isValidName(c.name), c.valid) << c.name;
    EXPECT_FALSE(templates::isValidName(std::string(201, 'a')));

    t::ScratchDir dir;
    fs::create_directories(dir / "templates");
    // Soil.tpl was not created: pathIn adds the extension and answers for a file that does not
    // exist yet.
    EXPECT_EQ(templates::pathIn(dir / "templates", "Soil"), dir / "templates" / "Soil.tpl");
    EXPECT_FALSE(templates::pathIn(dir / "templates", "../x"));
    // a link that leads out of the folder is refused
    t::writeFile(dir / "outside.tpl", "<t/>");
    fs::create_symlink(dir / "outside.tpl", dir / "templates" / "link.tpl");
    // "link" is a plain name, so the refusal has to come from where the link points.
    EXPECT_FALSE(templates::pathIn(dir / "templates", "link"));
    // Just the last extension is taken off, so a dot within the name survives.
    EXPECT_EQ(templates::nameOf("/x/Soil.v2.tpl"), "Soil.v2");
}

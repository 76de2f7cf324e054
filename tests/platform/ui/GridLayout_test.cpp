/*
 * Loads a grid description from XML and checks both outcomes: a filled layout, or no layout and an
 * error text. The good case comes from a fixture file, the broken ones are parsed from strings,
 * and a missing file goes through load as well.
 */
#include "platform/ui/GridLayout.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using vantrel::ui::CellAlign;
using vantrel::ui::CellKind;
using vantrel::ui::GridLayout;

TEST(GridLayout, ReadsRowsColumnsKindsAndItems) {
    std::string error;
    auto layout = GridLayout::load(vantrel::test::fixture("backfill.grid.xml"), &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->rows, 6);
    EXPECT_EQ(layout->cols, 5);
    // Asserted, not just expected, because the lines below index into the vector.
    ASSERT_EQ(layout->columns.size(), 5u);
    const auto& list = layout->columns[2];
    EXPECT_EQ(list.caption, "Backfill");
    EXPECT_EQ(list.kind, CellKind::PickList);
    EXPECT_EQ(list.listEditable, false);
    EXPECT_EQ(list.items, (std::vector<std::string>{"Sand", "Bentonite", "Grout"}));
    EXPECT_EQ(layout->columns[3].kind, CellKind::CheckBox);
    EXPECT_EQ(layout->columns[4].locked, true);
    EXPECT_EQ(layout->columns[1].align, CellAlign::Right);
    // Row settings and cells are lists of what was given, not one entry for each place: the 6 by 5
    // grid has 1 and 2 of them. A position in these lists is therefore not a row number.
    ASSERT_EQ(layout->rowSettings.size(), 1u);
    EXPECT_EQ(layout->rowSettings[0].height, 0);
    ASSERT_EQ(layout->cells.size(), 2u);
    EXPECT_EQ(layout->cells[1].text, "1");
}

// A broken layout is refused whole with a reason that names what is wrong.
TEST(GridLayout, RefusesBrokenLayouts) {
    // Indexes count from 0, so column 2 of 2 and row 3 of 3 are each one past the end. "2x" is
    // refused, not read as 2, and a misspelt element is an error, not skipped.
    struct Case {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"<grid rows='3' cols='2'><column index='2'/></grid>", "index"},
        {"<grid rows='3' cols='2'><cell row='3' col='1'>x</cell></grid>", "row"},
        {"<grid rows='-1' cols='2'/>", "rows"},
        {"<grid rows='9999999' cols='2'/>", "rows"},
        {"<grid rows='3' cols='2x'/>", "cols"},
        {"<grid rows='3' cols='2'><column index='1' kind='slider'/></grid>", "slider"},
        {"<grid rows='3' cols='2'><column index='1' align='middle'/></grid>", "middle"},
        {"<grid rows='3' cols='2'><column index='1' width='wide'/></grid>", "width"},
        {"<grid rows='3' cols='2'><column/></grid>", "index"},
        {"<grid rows='3' cols='2'><colum index='1'/></grid>", "colum"},
        {"<layout rows='3'/>", "<grid>"},
        {"<grid rows='3'", "layout"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so an earlier message cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(GridLayout::parse(c.xml, &error)) << c.xml;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.xml << " gave: " << error;
    }
}

TEST(GridLayout, MissingFileIsAnError) {
    vantrel::test::ScratchDir dir;
    std::string error;
    EXPECT_FALSE(GridLayout::load(dir / "none.grid.xml", &error));
    EXPECT_NE(error.find("none.grid.xml"), std::string::npos) << error;
}

/*
 * Runs old-format templates through the upgrade to version 3.0 and checks the converted file, the
 * dated backup and the original after a failure. The direct tests write an old document into the
 * test's templates folder, call upgrade with a stock template and a fixed day, then load the same
 * path again, because the result replaces the old file. One test calls convert on two documents in
 * memory to try column widths. The last two go through filltemplates, which finds the stock
 * template itself.
 */
#include "mainwindow/TemplateUpgrade.h"

#include "TemplateTestEnv.h"
#include "mainwindow/TemplateLibrary.h"
#include "printing/TemplateFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace lib = vantrel::TemplateLibrary;
namespace up = vantrel::TemplateUpgrade;
namespace xml = vantrel::xml;
namespace t = vantrel::test;
using vantrel::TemplateFile;
using Strings = std::vector<std::string>;

namespace {

// Each oddity here feeds an expectation: Range2 is absent, Logo has no attributes, one Enabled is
// in capitals, the columns stand out of XCoord order, the lab column is disabled and one Type has
// no counterpart in the new format.
const char* kOld = R"(<Template Version="2" Template="true">
  <Global><Page Range1="40"/><Logo/></Global>
  <Print>
    <Column Type="materialdescription" Enabled="yes" XCoord="1.5"/>
    <Column Type="depth" Enabled="YES" XCoord="0.5"/>
    <Column Type="graphiclog" Enabled="yes" XCoord="1.0"/>
    <Column Type="lab" Lab="yes" ID="2" Caption="Moisture" Width="0.5" TextFontSize="7"
            Rotation="90" Enabled="no" Description="Water content" ScreenLabel="MC"/>
    <Column Type="unknownkind" Enabled="yes" XCoord="2"/>
  </Print>
</Template>
)";

// A fixed day makes the backup folder's name predictable: backup2010-12-23.
const QDate kDay(2010, 12, 23);

class TemplateUpgradeTest : public t::TemplateTest {
protected:
    // Lies outside the templates folder, so a test can overwrite or leave out the local template
    // and still have one to convert with.
    fs::path stock() const { return dir / "shipped" / "Boring Log.tpl"; }
};

// Searches in file order and returns the first column whose type maps to the kind, or an empty
// element when none does.
xml::Element columnOfKind(const xml::Document& doc, int kind) {
    const xml::Element columns = doc.root().firstChild("columns");
    for (int i = 0; i < columns.childCount("column"); ++i)
        if (TemplateFile::columnType(columns.child("column", i)) == kind)
            return columns.child("column", i);
    return {};
}

std::string childText(const xml::Element& column, const char* tag) {
    return column.firstChild(tag).content();
}

} // namespace

TEST_F(TemplateUpgradeTest, ConvertsAnOldTemplateKeepingAVerifiedBackup) {
    t::writeFile(tpl("Old"), kOld);
    const up::Outcome outcome = up::upgrade(tpl("Old"), stock(), kDay);
    ASSERT_TRUE(outcome.upgraded) << outcome.problem;
    EXPECT_EQ(outcome.backup, templates() / "backup2010-12-23" / "Old.tpl");
    // Compares bytes, not parsed content: the backup must be the old file exactly, since the
    // converted document now stands under the old name.
    EXPECT_EQ(t::readFile(outcome.backup), kOld);

    TemplateFile f;
    ASSERT_TRUE(f.load(tpl("Old")));
    EXPECT_EQ(f.root().attribute("Template"), "false");
    EXPECT_EQ(f.root().attribute("Version"), "3.0");
    const xml::Element log = f.sectionDefault("log");
    EXPECT_EQ(log.attribute("range1"), "40");
    // Range1 was carried over from the Page element, while Range2 was not given there, so 35 is
    // the default.
    EXPECT_EQ(log.attribute("range2"), "35");
    const xml::Element logo = f.pageDefault("logo");
    EXPECT_EQ(logo.attribute("filename"), "");
    EXPECT_EQ(logo.attribute("x1"), "0");
    EXPECT_EQ(logo.attribute("y1"), "0");
    EXPECT_EQ(logo.attribute("width"), "1");

    // The disabled lab column is still converted; it is only left out of the printed ones. Its
    // single Caption fills both the English and the metric title, bare numbers gain units (0.5
    // becomes 0.5 in, 7 becomes 7 pt) and Rotation 90 becomes the flag 1.
    const xml::Element moisture = columnOfKind(f.document(), 12);
    EXPECT_EQ(childText(moisture, "englishtitle"), "Moisture");
    EXPECT_EQ(childText(moisture, "metrictitle"), "Moisture");
    EXPECT_EQ(childText(moisture, "width"), "0.5 in");
    EXPECT_EQ(childText(moisture, "defaultfontsize"), "7 pt");
    EXPECT_EQ(childText(moisture, "rotatetext"), "1");
    EXPECT_EQ(childText(moisture, "englishdescription"), "Water content");
    EXPECT_EQ(childText(moisture, "screentitle"), "MC");
    // sorted by XCoord; the disabled laboratory column and the unknown kind are not printed
    EXPECT_EQ(f.displayedColumns(),
              (Strings{"Depth", "Material Graphic Symbol", "Material Description"}));

    // the description column takes up the rest of the log section's 7.5 in
    double total = 0;
    for (const xml::Element& column : f.printedColumns())
        total += TemplateFile::lengthInches(childText(column, "width"));
    EXPECT_NEAR(total, 7.5, 1e-5);
    // With 7.5 in to fill, 6.75 in here means that the other two printed columns take 0.75 in
    // together.
    EXPECT_EQ(childText(columnOfKind(f.document(), 8), "width"), "6.75 in");
}

TEST_F(TemplateUpgradeTest, BalancesOnlyWhenTheWidthsDiffer) {
    // Converts into a log section running from 0.5 in to x2 with columns of 0.504 in and 1 in, and
    // returns the width of the second, the column that absorbs the difference.
    const auto convert =
        [](const char* x2) {
            xml::Document fresh;
            EXPECT_TRUE(fresh.loadString(std::string(R"(<t Version="3"><sectiondefaults>
          <log x1="0.5 in" x2=")") + x2 + R"("/></sectiondefaults><columns>
          <column><columntype>1</columntype><width>0.504 in</width></column>
          <column><columntype>8</columntype><width>1 in</width></column>
          <displayed/></columns></t>)"));
            xml::Document old;
            EXPECT_TRUE(old.loadString(R"(<T><Print><Column Type="depth" Enabled="yes"/>
          <Column Type="MaterialDescription" Enabled="yes" XCoord="1"/></Print></T>)"));
            up::convert(old, fresh);
            return childText(columnOfKind(fresh, 8), "width");
        };
    EXPECT_EQ(convert("2 in"), "1 in"); // 0.50 + 1.00 rounded fill 1.5 exactly
    // The section is 2.3 - 0.5 = 1.8 in wide; less the first column's rounded 0.50 in, 1.3 in
    // remain. The next case works the same way: 1.2 - 0.50 = 0.7 in.
    EXPECT_EQ(convert("2.3 in"), "1.3 in");
    EXPECT_EQ(convert("1.7 in"), "0.7 in"); // narrows when too wide
    // Far out of the usual sizes the width is still a length the reader takes.
    EXPECT_NEAR(TemplateFile::lengthInches(convert("-20000000 in")), -2e7, 10);
    // The section exceeds the columns by only a hundred-millionth of an inch. The width must stay
    // near 1 in and its text must not slip into exponent form.
    EXPECT_NEAR(TemplateFile::lengthInches(convert("2.00000001 in")), 1, 1e-6);
    EXPECT_EQ(convert("2.00000001 in").find('E'), std::string::npos);
}

TEST_F(TemplateUpgradeTest, MissingOldElementsGiveTheDefaults) {
    t::writeFile(tpl("Bare"), R"(<Template Version="1"/>)");
    // With no Global and no Print element there is nothing to carry over, yet the upgrade
    // succeeds: the ranges fall back to 30 and 35 and no column is printed.
    ASSERT_TRUE(up::upgrade(tpl("Bare"), stock(), kDay).upgraded);
    TemplateFile f;
    ASSERT_TRUE(f.load(tpl("Bare")));
    EXPECT_EQ(f.sectionDefault("log").attribute("range1"), "30");
    EXPECT_EQ(f.sectionDefault("log").attribute("range2"), "35");
    EXPECT_TRUE(f.displayedColumns().empty());
}

TEST_F(TemplateUpgradeTest, OneBackupFolderPerDay) {
    t::writeFile(tpl("A"), kOld);
    t::writeFile(tpl("B"), kOld);
    ASSERT_TRUE(up::upgrade(tpl("A"), stock(), kDay).upgraded);
    ASSERT_TRUE(up::upgrade(tpl("B"), stock(), kDay).upgraded);
    EXPECT_TRUE(fs::exists(templates() / "backup2010-12-23" / "A.tpl"));
    EXPECT_TRUE(fs::exists(templates() / "backup2010-12-23" / "B.tpl"));
    // The first upgrade replaced this file, so the old content is put back before it can be
    // converted again on the next day.
    t::writeFile(tpl("A"), kOld);
    ASSERT_TRUE(up::upgrade(tpl("A"), stock(), kDay.addDays(1)).upgraded);
    EXPECT_TRUE(fs::exists(templates() / "backup2010-12-24" / "A.tpl"));
}

TEST_F(TemplateUpgradeTest, AnEarlierBackupOfTheDayIsNeverReplaced) {
    const fs::path folder = templates() / "backup2010-12-23";
    t::writeFile(tpl("A"), kOld);
    ASSERT_TRUE(up::upgrade(tpl("A"), stock(), kDay).upgraded);

    // another old file under the same name on the same day keeps the first one's backup
    std::string other = kOld;
    // The text replaced is 11 characters long, quotes included, so only the number changes.
    other.replace(other.find("Range1=\"40\""), 11, "Range1=\"45\"");
    t::writeFile(tpl("A"), other);
    const up::Outcome second = up::upgrade(tpl("A"), stock(), kDay);
    ASSERT_TRUE(second.upgraded) << second.problem;
    EXPECT_EQ(t::readFile(folder / "A.tpl"), kOld);
    EXPECT_EQ(second.backup, folder / "A (2).tpl");
    EXPECT_EQ(t::readFile(second.backup), other);

    // the same bytes once more need no further copy
    t::writeFile(tpl("A"), other);
    // The search has to go past A.tpl, whose bytes differ, to the numbered copy that matches.
    EXPECT_EQ(up::makeVerifiedBackup(tpl("A"), folder), folder / "A (2).tpl");
    EXPECT_FALSE(fs::exists(folder / "A (3).tpl"));
}

TEST_F(TemplateUpgradeTest, AnyFailureLeavesTheOriginal) {
    t::writeFile(tpl("Old"), kOld);
    // the backup folder cannot be made: a file stands in its place
    t::writeFile(templates() / "backup2010-12-23", "not a folder");
    up::Outcome outcome = up::upgrade(tpl("Old"), stock(), kDay);
    EXPECT_FALSE(outcome.upgraded);
    EXPECT_FALSE(outcome.problem.empty());
    EXPECT_EQ(t::readFile(tpl("Old")), kOld);

    // no stock template
    outcome = up::upgrade(tpl("Old"), dir / "nowhere.tpl", kDay.addDays(1));
    // The next day's folder name is not blocked by the file made above, so this failure comes from
    // the missing stock template.
    EXPECT_FALSE(outcome.upgraded);
    EXPECT_EQ(t::readFile(tpl("Old")), kOld);

    // the stock template is itself the outdated file
    outcome = up::upgrade(tpl("Old"), tpl("Old"), kDay.addDays(1));
    EXPECT_FALSE(outcome.upgraded);
    EXPECT_EQ(t::readFile(tpl("Old")), kOld);
}

TEST_F(TemplateUpgradeTest, FillConvertsWithTheShippedStockWhenTheLocalOneIsOld) {
    // the user imported an old file over the stock template: the shipped copy serves instead
    t::writeFile(tpl("Boring Log"), kOld);
    lib::filltemplates(&tree, kDay);
    // The converted file carries Template false, so it is listed under User Defined and the
    // built-in group stays empty.
    EXPECT_EQ(treeNodes(), (Strings{"Built-In", "User Defined", "User Defined/Boring Log"}));
    EXPECT_EQ(t::readFile(templates() / "backup2010-12-23" / "Boring Log.tpl"), kOld);
    EXPECT_EQ(rootAttribute("Boring Log", "Version"), "3.0");
    EXPECT_EQ(rootAttribute("Boring Log", "Template"), "false");
    EXPECT_EQ(tree.currentItem(), nullptr); // no built-in template to select
}

TEST_F(TemplateUpgradeTest, AUserCopyUnderTheStockNameIsNoStock) {
    // The copy is already version 3.0, so it needs no upgrade; its Template value of false is what
    // marks it as the user's.
    addStock("Boring Log", "false");
    {
        xml::Document doc;
        ASSERT_TRUE(doc.load(tpl("Boring Log")));
        doc.root().setAttribute("Description", "the user's own");
        ASSERT_TRUE(doc.save(tpl("Boring Log")));
    }
    t::writeFile(tpl("Old"), kOld);
    lib::filltemplates(&tree, kDay);
    EXPECT_EQ(rootAttribute("Old", "Version"), "3.0");
    // The description works as a tracer: had the user's copy served as stock, its text would have
    // come along into the converted file.
    EXPECT_NE(rootAttribute("Old", "Description"), "the user's own");
}

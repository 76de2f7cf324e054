/*
 * Checks the template commands by what they leave behind: files on disk, tree nodes, the
 * selection, global settings and the messages shown. The fixture writes three stock templates and
 * fills the tree from them, so a test begins with "Boring Log" selected. Message boxes take their
 * answers from a script, which has to be queued before the command that asks. The counts of
 * questions and of answers left over then show that a command asked neither too often nor too
 * seldom.
 */
#include "mainwindow/TemplateCommands.h"

#include "TemplateTestEnv.h"
#include "mainwindow/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <deque>

namespace fs = std::filesystem;
namespace cmd = vantrel::TemplateCommands;
namespace lib = vantrel::TemplateLibrary;
namespace ui = vantrel::ui;
namespace xml = vantrel::xml;
namespace t = vantrel::test;
using Strings = std::vector<std::string>;

namespace {

class TemplateCommandsTest : public t::TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        addStock("Boring Log");
        addStock("Mine", "false");
        // Only the lower-case spelling "true" puts a template under Built-In, so this one is
        // listed under User Defined although its attribute reads as true.
        addStock("Shouting", "TRUE");
        // Comes after the files are written, because the nodes are made from what lies in the
        // folder at this moment.
        lib::filltemplates(&tree);
    }
    // Answers the name question from a list; records how often it was asked.
    cmd::NameQuestion names(std::deque<std::optional<QString>> answers) {
        // The lambda is mutable because it takes answers off its own copy of the list. The list
        // needs one entry for each question expected, since front() on an empty deque is
        // undefined.
        return [this, answers]() mutable {
            ++asked;
            auto answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
    // Runs on over all commands of one test and is not reset between them.
    int asked = 0;
};

} // namespace

TEST_F(TemplateCommandsTest, CopyAsksUntilTheNameIsFree) {
    ASSERT_EQ(selected(), "Boring Log");
    // "Boring Log" is taken, so the command asks a second time and goes on with "My Log".
    EXPECT_TRUE(cmd::templateCopy(&tree, names({QString("Boring Log"), QString("My Log")})));
    EXPECT_EQ(asked, 2);
    // The source is a built-in template, yet its copy is marked as a user one.
    EXPECT_EQ(rootAttribute("My Log", "Template"), "false");
    EXPECT_EQ(selected(), "My Log");
    // By name "My Log" would come before "Shouting"; standing last shows that the new node was
    // appended and the tree not filled again.
    EXPECT_EQ(treeNodes().back(), "User Defined/My Log");
    EXPECT_TRUE(reports.empty());
}

TEST_F(TemplateCommandsTest, CopyCancelledOrOutsideTheFolderChangesNothing) {
    const auto before = treeNodes();
    // No value stands for a cancelled question; the null string on the next call ends the command
    // in the same way.
    EXPECT_FALSE(cmd::templateCopy(&tree, names({std::nullopt})));
    EXPECT_FALSE(cmd::templateCopy(&tree, names({QString()})));
    // "../x" is refused with a message and asked again
    script->answer(ui::MessageAnswer::Ok);
    EXPECT_FALSE(cmd::templateCopy(&tree, names({QString("../x"), QString()})));
    // One question for each of the first two calls and two for the third, 1 + 1 + 2.
    EXPECT_EQ(asked, 4);
    EXPECT_FALSE(fs::exists(dir / "x.tpl"));
    EXPECT_EQ(treeNodes(), before);
    // Still the three stock files, so a refused copy leaves no partial file either.
    EXPECT_EQ(std::distance(fs::directory_iterator(templates()), fs::directory_iterator()), 3);
    // on a group node there is nothing to copy
    tree.setCurrentItem(lib::nodeAt(&tree, 1));
    EXPECT_FALSE(cmd::templateCopy(&tree, names({QString("Group")})));
    EXPECT_FALSE(fs::exists(tpl("Built-In")));
}

TEST_F(TemplateCommandsTest, DeleteRefusesBuiltInAndRemovesUserTemplates) {
    // Delete refuses this template although the tree lists it under User Defined: its check
    // accepts "TRUE", while the grouping does not.
    ASSERT_TRUE(lib::selectTemplate(&tree, "Shouting"));
    script->answer(ui::MessageAnswer::Ok);
    cmd::mnuTemplateDelete_Click(&tree);
    EXPECT_EQ(script->last().text, "You can not delete the predefined templates.");
    EXPECT_TRUE(fs::exists(tpl("Shouting")));

    ASSERT_TRUE(lib::selectTemplate(&tree, "Mine"));
    script->answer(ui::MessageAnswer::No);
    cmd::mnuTemplateDelete_Click(&tree);
    EXPECT_EQ(script->last().text, "This will PERMANENTLY delete the 'Mine' template.  Do you "
                                   "really want to delete this file?");
    EXPECT_TRUE(fs::exists(tpl("Mine")));

    script->answer(ui::MessageAnswer::Yes);
    cmd::mnuTemplateDelete_Click(&tree);
    EXPECT_FALSE(fs::exists(tpl("Mine")));
    EXPECT_EQ(treeNodes(), (Strings{"Built-In", "User Defined", "Built-In/Boring Log",
                                    "User Defined/Shouting"}));
    // The removed node was the current one, and the selection ends on a group. That makes the next
    // delete a test of a group node without selecting one first.
    EXPECT_EQ(selected(), "Built-In");

    // a group node is never deleted
    cmd::mnuTemplateDelete_Click(&tree);
    // Two groups and two templates are left.
    EXPECT_EQ(lib::nodeCount(&tree), 4);
    EXPECT_EQ(script->pending(), 0u);
}

TEST_F(TemplateCommandsTest, SetAllRewritesTheTemplateOfEveryLog) {
    const fs::path logs = dir / "logs.vtl";
    t::writeFile(logs, R"(<Document>
  <Dataset Label="B-1"><Template Name="A" Extra="1"/><Header/></Dataset>
  <Dataset Label="B-2"><Template Name="B"/></Dataset>
  <Dataset Label="B-3"><Template Name="C" Extra="3"><x/></Template></Dataset>
</Document>)");
    // The first answer is for the question, the second for the notice that the work is done.
    script->answer(ui::MessageAnswer::Yes).answer(ui::MessageAnswer::Ok);
    cmd::mnuUseTemplate_Click(&tree, QString::fromStdString(logs.string()));
    EXPECT_EQ(script->asked()[0].text, "Set all logs in current file to the Boring Log template?");
    EXPECT_EQ(script->asked()[1].text,
              "All logs in current file have been set to the Boring Log template.");
    xml::Document doc;
    ASSERT_TRUE(doc.load(logs));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.root().child("Dataset", i).firstChild("Template").attribute("Name"),
                  "Boring Log");
    // Only the Name is replaced; other attributes and child elements of the Template element
    // survive.
    EXPECT_EQ(doc.root().child("Dataset", 0).firstChild("Template").attribute("Extra"), "1");
    EXPECT_TRUE(doc.root().child("Dataset", 2).firstChild("Template").firstChild("x"));

    // No changes nothing; a window never saved names no file
    const std::string saved = t::readFile(logs);
    script->answer(ui::MessageAnswer::No);
    cmd::mnuUseTemplate_Click(&tree, QString::fromStdString(logs.string()));
    EXPECT_EQ(t::readFile(logs), saved);
    script->answer(ui::MessageAnswer::Ok);
    // A bare window title without a folder is taken as a document that was never saved.
    cmd::mnuUseTemplate_Click(&tree, "Document 1");
    EXPECT_EQ(script->last().text, "Please save the log file first.");

    // ... not even when a file of that name lies in the working folder
    const fs::path before = fs::current_path();
    // From here on the relative name "Document 2" leads to a real file, so a check that merely
    // looked for the file would let the command through.
    fs::current_path(logs.parent_path());
    fs::copy_file(logs, "Document 2");
    script->answer(ui::MessageAnswer::Ok);
    cmd::mnuUseTemplate_Click(&tree, "Document 2");
    EXPECT_EQ(script->last().text, "Please save the log file first.");
    EXPECT_EQ(t::readFile("Document 2"), saved);
    // The working folder belongs to the whole process and would otherwise carry over into later
    // tests. The relative read above has to come before this.
    fs::current_path(before);
    EXPECT_TRUE(reports.empty());

    // A read-only log file is told in the words a save uses before any question, and kept
    fs::permissions(logs, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A single answer is enough, because the refusal takes the place of both the question and the
    // closing notice.
    script->answer(ui::MessageAnswer::Ok);
    cmd::mnuUseTemplate_Click(&tree, QString::fromStdString(logs.string()));
    EXPECT_EQ(script->last().text,
              "The log file could not be saved: " + logs.string() + " is read-only.");
    EXPECT_EQ(t::readFile(logs), saved);
    EXPECT_TRUE(reports.empty());
    fs::permissions(logs, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(TemplateCommandsTest, MouseUpSwitchesEditingAndAsksForThePopup) {
    const auto both = Qt::ControlModifier | Qt::ShiftModifier;
    script->answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    EXPECT_TRUE(cmd::tvtemplates_MouseUp(&tree, Qt::RightButton, both));
    EXPECT_TRUE(vantrel::modVantrel::templateEditing);
    EXPECT_EQ(script->last().text, "Template editing enabled");
    // The same click again switches editing back off, so the global flag ends as false.
    EXPECT_TRUE(cmd::tvtemplates_MouseUp(&tree, Qt::RightButton, both));
    EXPECT_FALSE(vantrel::modVantrel::templateEditing);
    EXPECT_EQ(script->last().text, "Template Editing Disabled");
    // an ordinary right click only asks for the pop-up; a left click for nothing
    EXPECT_TRUE(cmd::tvtemplates_MouseUp(&tree, Qt::RightButton, Qt::NoModifier));
    EXPECT_FALSE(cmd::tvtemplates_MouseUp(&tree, Qt::LeftButton, both));
    // Still the two messages from the switching clicks; the plain right click and the left click
    // showed none.
    EXPECT_EQ(script->asked().size(), 2u);
    EXPECT_FALSE(vantrel::modVantrel::templateEditing);
}

TEST_F(TemplateCommandsTest, ClickAppliesTemplatesButNotGroups) {
    // Cleared first, so that "DD" can only have come from the click.
    vantrel::modVantrel::labTitles[2] = "";
    cmd::tvtemplates_Click(&tree);
    EXPECT_EQ(vantrel::modVantrel::labTitles[2], "DD");
    tree.setCurrentItem(lib::nodeAt(&tree, 1));
    vantrel::modVantrel::labTitles[2] = "kept";
    cmd::tvtemplates_Click(&tree);
    EXPECT_EQ(vantrel::modVantrel::labTitles[2], "kept");
    EXPECT_TRUE(reports.empty());
}

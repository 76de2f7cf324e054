/*
 * Checks how template files turn into tree nodes and when the library rewrites, backs up or copies
 * those files. Filling the tree sorts each file into a group by its version and its Template
 * attribute and converts outdated ones on the way; clicking a template repairs it if needed and
 * then applies it; importing copies a file in and fills the tree again. The tests damage or age a
 * stock template, run one of these steps, and compare file contents, node lists and messages.
 * Message and file dialogs are answered from scripts that must be queued beforehand, and the error
 * report list is expected to stay empty.
 */
#include "mainwindow/TemplateLibrary.h"

#include "TemplateTestEnv.h"
#include "core/TemplateHeaders.h"
#include "core/TemplatePaths.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/TemplateUpgrade.h"

#include <QTreeWidget>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace lib = vantrel::TemplateLibrary;
namespace ui = vantrel::ui;
namespace t = vantrel::test;
using Strings = std::vector<std::string>;

namespace {

class TemplateLibraryTest : public t::TemplateTest {};

// Passed in as the current day, so that the backup folder is "backup2010-12-23" whenever the test
// runs.
const QDate kDay(2010, 12, 23);

} // namespace

TEST_F(TemplateLibraryTest, EmptyFolderGivesTwoExpandedGroups) {
    lib::filltemplates(&tree, kDay);
    EXPECT_EQ(treeNodes(), (Strings{"Built-In", "User Defined"}));
    EXPECT_TRUE(lib::groupNode(&tree, lib::builtInKey)->isExpanded());
    EXPECT_TRUE(lib::groupNode(&tree, lib::userKey)->isExpanded());
    // With no template to choose, the selection is not put on a group instead.
    EXPECT_EQ(tree.currentItem(), nullptr);
}

TEST_F(TemplateLibraryTest, VersionsAndLockDecideTheGroup) {
    // The version is judged by its leading number against 3: "3.5b" passes as 3.5, while an empty
    // text and "abc" count as too old.
    const struct {
        const char* version;
        bool current;
    } versions[] = {{"3", true},    {"3.0", true}, {"4", true},   {"3.5b", true},
                    {"2.9", false}, {"", false},   {"abc", false}};
    for (const auto& c : versions) {
        // Writes the same file anew for each row, so one name serves for all versions.
        addStock("v", "true", c.version);
        EXPECT_EQ(lib::isCurrentTemplate(tpl("v"), 3), c.current) << c.version;
        EXPECT_EQ(lib::checkTemplate(tpl("v")), c.current) << c.version;
    }
    // Unlike the version, the lock is compared exactly: "True" and "TRUE" do not count as
    // built-in.
    addStock("v", "True");
    EXPECT_FALSE(lib::checkTemplate(tpl("v")));
    addStock("v", "TRUE");
    EXPECT_FALSE(lib::checkTemplate(tpl("v")));
    // Locking replaces the "TRUE" in the file with a spelling that the check accepts.
    lib::changeTemplateLock(tpl("v"), true);
    EXPECT_TRUE(lib::checkTemplate(tpl("v")));
    lib::changeTemplateLock(tpl("v"), false);
    EXPECT_FALSE(lib::checkTemplate(tpl("v")));
    EXPECT_EQ(rootAttribute("v", "Template"), "false");
    // A file that is not there is simply not current, and no error is reported for it.
    EXPECT_FALSE(lib::isCurrentTemplate(tpl("missing"), 3));
    // front() is evaluated only when the check fails, that is when the list has an entry.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(TemplateLibraryTest, FillListsBuiltInAndUserTemplatesInOrder) {
    addStock("Boring Log");
    addStock("Soil", "true", "4");
    addStock("Mine", "false");
    addStock("Capital", "True");
    // Below version 3, so filling the tree converts it. It ends under User Defined although it is
    // marked "true" here.
    addStock("Older", "true", "2");
    // Only the last extension is cut off, so the node keeps the name "x.y".
    addStock("x.y", "true");
    // The extension in other letters is a template file too, and its name finds the file.
    addStock("Upper");
    fs::rename(tpl("Upper"), tpl("Upper").replace_extension(".TPL"));
    // A folder whose name ends in .tpl must not become a node.
    fs::create_directories(templates() / "folder.tpl");

    lib::filltemplates(&tree, kDay);
    // The groups come first, then the templates in one run by name across both groups. A node's
    // position therefore follows the file name and not its group.
    EXPECT_EQ(treeNodes(),
              (Strings{"Built-In", "User Defined", "Built-In/Boring Log", "User Defined/Capital",
                       "User Defined/Mine", "User Defined/Older", "Built-In/Soil", "Built-In/Upper",
                       "Built-In/x.y"}));
    EXPECT_EQ(vantrel::templates::pathIn(templates(), "Upper"),
              tpl("Upper").replace_extension(".TPL"));
    // For a name without a file the path with the ordinary .tpl ending comes back, which a new
    // file can use.
    EXPECT_EQ(vantrel::templates::pathIn(templates(), "New"), tpl("New"));
    EXPECT_EQ(selected(), "Boring Log");
    for (int i = 1; i <= lib::nodeCount(&tree); ++i)
        EXPECT_TRUE(lib::nodeAt(&tree, i)->isExpanded() ||
                    lib::nodeAt(&tree, i)->childCount() == 0);
    // the outdated template was converted into a user template, its old file kept
    EXPECT_EQ(rootAttribute("Older", "Template"), "false");
    EXPECT_EQ(rootAttribute("Older", "Version"), "3.0");
    EXPECT_TRUE(fs::exists(templates() / "backup2010-12-23" / "Older.tpl"));
    // Positions count from 1 and the two groups take the first two, so the first template is at 3.
    EXPECT_EQ(lib::nodePosition(&tree, tree.currentItem()), 3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TemplateLibraryTest, ShippedTemplatesAreCurrentBuiltInTemplates) {
    for (const char* name : {"Boring Log", "Boring Log Metric", "Boring Log with Well"})
        fs::copy_file(fs::path(VANTREL_SOURCE_DIR) / "templates" / (std::string(name) + ".tpl"),
                      tpl(name));
    lib::filltemplates(&tree, kDay);
    EXPECT_EQ(treeNodes(),
              (Strings{"Built-In", "User Defined", "Built-In/Boring Log",
                       "Built-In/Boring Log Metric", "Built-In/Boring Log with Well"}));
    // A backup folder would mean that one of the shipped files had been converted, and so was out
    // of date.
    EXPECT_FALSE(fs::exists(templates() / "backup2010-12-23"));
}

TEST_F(TemplateLibraryTest, UnreadableTemplateIsListedAndKept) {
    // Its version 2 would call for a conversion, but the elements are never closed, so the file
    // cannot be parsed and has to stay as it is.
    const std::string broken = "<PageTemplate Version=\"2\"><key>";
    t::writeFile(tpl("Broken"), broken);
    addStock("Boring Log");
    script->answer(ui::MessageAnswer::Ok);
    lib::filltemplates(&tree, kDay);
    EXPECT_EQ(treeNodes(),
              (Strings{"Built-In", "User Defined", "Built-In/Boring Log", "User Defined/Broken"}));
    EXPECT_EQ(t::readFile(tpl("Broken")), broken);
    // One fill gives one message for the file, although its version and its group are both in
    // question.
    ASSERT_EQ(script->asked().size(), 1u);
    EXPECT_NE(script->last().text.find("Broken.tpl could not be read"), std::string::npos);
    EXPECT_NE(script->last().text.find("in Vantrel.frmMain.filltemplates at line"),
              std::string::npos);
    EXPECT_EQ(script->last().title, "Application Error");
}

// A template the user made read-only is written by no command, even by root: each one tells the
// user in the words a save uses, naming the file, every time and with no error report, and
// leaves the file as it was, with no backup made for a write that cannot happen.
TEST_F(TemplateLibraryTest, ReadOnlyTemplateIsToldByEveryCommandAndLeftAsItIs) {
    const fs::path file = tpl("Mine");
    // Each row prepares the file so that its command has something to write. The repair row needs
    // a damaged file of a current version: the fill then leaves it alone and the click is what
    // tries to write. The upgrade row needs version 2, so that the fill itself tries.
    const struct {
        const char* command;
        const char* version;
        bool damaged;
        std::function<void()> run;
    } cases[] = {
        {"lock", "3.0", false, [&] { lib::changeTemplateLock(file, false); }},
        {"repair", "3.0", true,
         [&] {
             lib::filltemplates(&tree, kDay);
             lib::clickedTemplate(&tree);
         }},
        {"upgrade", "2", false, [&] { lib::filltemplates(&tree, kDay); }},
        {"header", "3.0", false,
         [&] {
             vantrel::general::changeHeader(5, "x", "x", "x", file, {}, "0", "0", "0", "left");
         }},
    };
    // The path appears twice because the message about the template encloses the reason given by
    // the failed save.
    const std::string told = "The template " + file.string() +
                             " could not be saved: " + file.string() + " is read-only.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Starts each row with an empty folder, so that the entry count at its end cannot include
        // anything from an earlier row.
        fs::remove_all(templates());
        fs::create_directories(templates());
        addStock("Mine", "true", c.version);
        if (c.damaged) {
            vantrel::xml::Document doc;
            // The damage has to be done before the file is made read-only, as the save in this
            // block would be refused afterwards.
            ASSERT_TRUE(doc.load(file));
            doc.root().firstChild("fonttags").detach();
            ASSERT_TRUE(doc.save(file));
        }
        ::chmod(file.c_str(), 0444);
        const std::string before = t::readFile(file);
        // A new script for each row makes the number of questions start from zero.
        script = std::make_unique<ui::MessageScript>();
        script->answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
        c.run();
        c.run(); // told again, not passed over as an answered error report
        ASSERT_EQ(script->asked().size(), 2u);
        // Root can open a file of mode 0444 for writing, so this result cannot rest on a failed
        // open; the mode itself has to be looked at.
        EXPECT_EQ(script->last().text, told);
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_EQ(t::readFile(file), before);
        // The template is the only entry, so no backup folder was made.
        EXPECT_EQ(std::distance(fs::directory_iterator(templates()), fs::directory_iterator()), 1);
        ::chmod(file.c_str(), 0644);
    }
}

TEST_F(TemplateLibraryTest, PickRepairsOnceWithABackupAndApplies) {
    addStock("Boring Log");
    {
        vantrel::xml::Document doc;
        ASSERT_TRUE(doc.load(tpl("Boring Log")));
        // Two faults for one repair: a tag in the wrong case and a missing element.
        doc.root().firstChild("key").setTag("Key");
        doc.root().firstChild("fonttags").detach();
        ASSERT_TRUE(doc.save(tpl("Boring Log")));
    }
    const std::string before = t::readFile(tpl("Boring Log"));
    lib::filltemplates(&tree, kDay);
    ASSERT_EQ(selected(), "Boring Log");
    // Cleared so that the title found after the click must come from the template.
    vantrel::modVantrel::labTitles[1] = "";
    lib::clickedTemplate(&tree);

    vantrel::xml::Document doc;
    ASSERT_TRUE(doc.load(tpl("Boring Log")));
    EXPECT_TRUE(doc.root().firstChild("key"));
    EXPECT_FALSE(doc.root().findDescendant("Key"));
    // The missing element is added at the end, behind the children already there.
    EXPECT_EQ(doc.root().child(doc.root().childCount() - 1).tag(), "fonttags");
    // A click is given no day, unlike the fill above, so the folder carries today's date.
    const fs::path backup = lib::folders().templates /
                            ("backup" + QDate::currentDate().toString("yyyy-MM-dd").toStdString()) /
                            "Boring Log.tpl";
    EXPECT_EQ(t::readFile(backup), before);
    EXPECT_EQ(vantrel::modVantrel::labTitles[1], "MC %"); // applied

    const std::string repaired = t::readFile(tpl("Boring Log"));
    lib::clickedTemplate(&tree);
    // Equal bytes show that a sound file goes through the click unchanged.
    EXPECT_EQ(t::readFile(tpl("Boring Log")), repaired); // nothing more to repair, not rewritten
    if (t::needTool("xmllint")) {
        EXPECT_EQ(t::runTool({"xmllint", "--noout", tpl("Boring Log").string()}).exitCode, 0);
    }

    // a group node applies nothing and moves the selection to the first template
    tree.setCurrentItem(lib::groupNode(&tree, lib::userKey));
    vantrel::modVantrel::labTitles[1] = "unchanged";
    // On a group node the click changes neither the titles nor the selection.
    lib::clickedTemplate(&tree);
    EXPECT_EQ(vantrel::modVantrel::labTitles[1], "unchanged");
    EXPECT_EQ(selected(), "User Defined");
    EXPECT_TRUE(reports.empty());
}

// An import brings the file in as it is: a current built-in template stays built-in, a user
// template stays a user one, and importing over the stock template keeps it stock.
TEST_F(TemplateLibraryTest, ImportKeepsTheFileAsItIsAndAsksBeforeOverwriting) {
    addStock("Boring Log");
    t::ScratchDir elsewhere;
    {
        vantrel::xml::Document doc;
        ASSERT_TRUE(doc.load(tpl("Boring Log")));
        // Marks the outside copies, so that it can be told later whether the stock file was
        // replaced.
        doc.root().setAttribute("Description", "imported");
        ASSERT_TRUE(doc.save(elsewhere / "Boring Log.tpl"));
        ASSERT_TRUE(doc.save(elsewhere / "Field.tpl"));
        doc.root().setAttribute("Template", "false");
        ASSERT_TRUE(doc.save(elsewhere / "Mine.tpl"));
    }
    lib::filltemplates(&tree);
    // Neither this name nor the next one is taken, so no question comes up.
    lib::importTemplate(&tree, elsewhere / "Field.tpl");
    lib::importTemplate(&tree, elsewhere / "Mine.tpl");
    EXPECT_TRUE(script->asked().empty());
    EXPECT_EQ(t::readFile(tpl("Field")), t::readFile(elsewhere / "Field.tpl"));
    EXPECT_EQ(t::readFile(tpl("Mine")), t::readFile(elsewhere / "Mine.tpl"));
    EXPECT_EQ(treeNodes(), (Strings{"Built-In", "User Defined", "Built-In/Boring Log",
                                    "Built-In/Field", "User Defined/Mine"}));
    EXPECT_EQ(selected(), "Boring Log");

    const std::string stock = t::readFile(tpl("Boring Log"));
    // Declining takes two answers, one for the question and one for the notice that follows.
    script->answer(ui::MessageAnswer::No).answer(ui::MessageAnswer::Ok);
    lib::importTemplate(&tree, elsewhere / "Boring Log.tpl");
    ASSERT_EQ(script->asked().size(), 2u);
    EXPECT_EQ(script->asked()[0].text, "Overwrite existing template?");
    EXPECT_EQ(script->asked()[1].text, "Import Cancelled");
    EXPECT_EQ(t::readFile(tpl("Boring Log")), stock);
    EXPECT_EQ(lib::nodeCount(&tree), 5); // rebuilt all the same

    script->answer(ui::MessageAnswer::Yes);
    lib::importTemplate(&tree, elsewhere / "Boring Log.tpl");
    EXPECT_EQ(rootAttribute("Boring Log", "Description"), "imported");
    // The imported file still says "true", so it stays under Built-In, and overwriting adds no
    // second node.
    EXPECT_EQ(treeNodes(), (Strings{"Built-In", "User Defined", "Built-In/Boring Log",
                                    "Built-In/Field", "User Defined/Mine"}));

    // a file that is not a .tpl is refused; cancelling the dialog does nothing
    t::writeFile(elsewhere / "notes.txt", "<t/>");
    script->answer(ui::MessageAnswer::Ok);
    lib::importTemplate(&tree, elsewhere / "notes.txt");
    EXPECT_FALSE(fs::exists(templates() / "notes.txt"));
    // An empty path stands for a cancelled dialog; no answer is queued, as no message is expected.
    lib::importTemplate(&tree, {});

    // a file that does not read is copied as it is, and the rebuild says so
    t::writeFile(elsewhere / "Raw.tpl", "<PageTemplate");
    // This answer is for the message from filling the tree; the copying itself raises none, though
    // the file is cut off in its first tag.
    script->answer(ui::MessageAnswer::Ok);
    lib::importTemplate(&tree, elsewhere / "Raw.tpl");
    EXPECT_EQ(t::readFile(tpl("Raw")), "<PageTemplate");
    EXPECT_EQ(script->last().title, "Application Error");
    EXPECT_EQ(treeNodes().back(), "User Defined/Raw");
    EXPECT_TRUE(reports.empty());
}

TEST_F(TemplateLibraryTest, ImportCommandAsksThroughTheFileDialog) {
    addStock("Boring Log");
    t::ScratchDir elsewhere;
    {
        vantrel::xml::Document doc;
        ASSERT_TRUE(doc.load(tpl("Boring Log")));
        ASSERT_TRUE(doc.save(elsewhere / "Field.tpl"));
    }
    lib::filltemplates(&tree);
    // Selects a node that a refill would not: filling puts the selection on the first template, so
    // finding "User Defined" still selected shows that no refill took place.
    tree.setCurrentItem(lib::nodeAt(&tree, 2));

    // cancelled: nothing copied and the tree not rebuilt, so the selection stays
    {
        // Each dialog script lives in its own block, so the cancelled request is not counted with
        // the next one.
        vantrel::CommonDialogScript dialogs;
        dialogs.cancel();
        lib::mnuTemplateImport_Click(&tree);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, vantrel::CommonDialogRequest::Kind::Open);
        EXPECT_EQ(dialogs.asked()[0].title, "Pick Template to Import");
        EXPECT_EQ(dialogs.asked()[0].filter, "Template Files (*.tpl)|*.tpl");
    }
    EXPECT_FALSE(fs::exists(tpl("Field")));
    EXPECT_EQ(selected(), "User Defined");

    {
        vantrel::CommonDialogScript dialogs;
        dialogs.choose(QString::fromStdString((elsewhere / "Field.tpl").string()));
        lib::mnuTemplateImport_Click(&tree);
    }
    // The file kept its built-in mark on the way in, which is why its node stands under Built-In.
    EXPECT_EQ(rootAttribute("Field", "Template"), "true");
    EXPECT_EQ(treeNodes(),
              (Strings{"Built-In", "User Defined", "Built-In/Boring Log", "Built-In/Field"}));
    EXPECT_TRUE(script->asked().empty());
    EXPECT_TRUE(reports.empty());
}

/*
 * Exercises the recent-files list, which lives in two places: the "mru"/"file" entries of the
 * settings and the items of a menu, here a fake one. newMRU puts a path into the settings and
 * refills the menu, fillMRU rebuilds the menu from the settings, and saveMRU goes the other way
 * and writes menu captions into the settings. Settings entries count from 0 and menu keys from 1,
 * so mnuFileMRU1 shows entry 0.
 */
#include "CoreTestEnv.h"
#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/modXML.h"

#include <map>

#include <sys/stat.h>

using namespace vantrel;
using vantrel::test::CoreTest;

namespace {

// A menu as a list of (key, caption, parent key), in order.
struct FakeMenu : FormUtils::MruMenu {
    struct Item {
        std::string key, caption, parent;
    };
    // The stale item has a number above the limit of 4 used below. A refill that removed just
    // items 1 to 4 would leave it behind, and recent() would then return five items instead of
    // four.
    std::vector<Item> items{{"mnuFileTOP", "&File", ""}, {"mnuFileMRU7", "stale", "mnuFileTOP"}};

    void removeItem(const std::string& key) override {
        std::erase_if(items, [&](const Item& i) { return i.key == key; });
    }
    void appendItem(const std::string& parent, const std::string& caption,
                    const std::string& key) override {
        items.push_back({key, caption, parent});
    }
    // Leaves the output text untouched and returns false when the key is absent, so a caller can
    // tell a missing item from one with an empty caption.
    bool caption(const std::string& key, std::string& caption) const override {
        for (const Item& i : items)
            if (i.key == key) {
                caption = i.caption;
                return true;
            }
        return false;
    }
    // Returns the recent-file items in menu order as "key=caption", so one comparison covers
    // numbering, text and order. rfind with position 0 can match at the start of the key alone,
    // which makes it a prefix test.
    std::vector<std::string> recent() const {
        std::vector<std::string> out;
        for (const Item& i : items)
            if (i.key.rfind("mnuFileMRU", 0) == 0)
                out.push_back(i.key + "=" + i.caption);
        return out;
    }
};

std::vector<std::string> stored() {
    return modXML::getSettingXML("mru", "file", "");
}

} // namespace

TEST(RecentFileList, NewPathGoesOnTopWithoutDuplicates) {
    using L = std::vector<std::string>;
    EXPECT_EQ(FormUtils::withRecentFile({"/a.vtl", "/b.vtl"}, " /c.vtl "),
              (L{"/c.vtl", "/a.vtl", "/b.vtl"}));
    // The match ignores case and outer blanks: "/B.vtl " is taken out as the same file, and the
    // new spelling "/b.VTL" is the one kept.
    EXPECT_EQ(FormUtils::withRecentFile({"/a.vtl", "/B.vtl "}, "/b.VTL"), (L{"/b.VTL", "/a.vtl"}));
    // A blank path adds nothing and leaves the list as it was.
    EXPECT_EQ(FormUtils::withRecentFile({"/a.vtl"}, "   "), (L{"/a.vtl"}));
    EXPECT_EQ(FormUtils::withRecentFile({""}, "/a.vtl"), (L{"/a.vtl"}));
}

class RecentFiles : public CoreTest {};

TEST_F(RecentFiles, MenuShowsTheNewestFourAndTheFileKeepsTheRest) {
    FakeMenu menu;
    for (const char* path : {"/p/1.vtl", "/p/2.vtl", "/p/3.vtl", "/p/4.vtl", "/p/5.vtl"})
        FormUtils::newMRU(menu, path, 4);
    // The limit of 4 applies to the menu; the fifth path stays in the settings.
    EXPECT_EQ(stored(), (std::vector<std::string>{"/p/5.vtl", "/p/4.vtl", "/p/3.vtl", "/p/2.vtl",
                                                  "/p/1.vtl"}));
    ASSERT_EQ(menu.recent().size(), 4u);
    EXPECT_EQ(menu.recent()[0], "mnuFileMRU1=/p/5.vtl");
    EXPECT_EQ(menu.recent()[3], "mnuFileMRU4=/p/2.vtl");
    for (const auto& item : menu.items) {
        if (item.key != "mnuFileTOP") {
            EXPECT_EQ(item.parent, "mnuFileTOP");
        }
    }

    // Opening a listed file again moves it up; the list keeps its length.
    FormUtils::newMRU(menu, "/P/3.VTL", 4);
    EXPECT_EQ(stored(), (std::vector<std::string>{"/P/3.VTL", "/p/5.vtl", "/p/4.vtl", "/p/2.vtl",
                                                  "/p/1.vtl"}));
    EXPECT_EQ(menu.recent()[0], "mnuFileMRU1=/P/3.VTL");
}

TEST_F(RecentFiles, SaveWritesTheMenuCaptionsAndLeavesLaterEntries) {
    for (int i = 0; i < 5; ++i)
        modXML::saveSettingXML("mru", "file", i, "/old" + std::to_string(i) + ".vtl");
    FakeMenu menu;
    menu.items = {{"mnuFileTOP", "&File", ""},
                  {"mnuFileMRU1", " /new1.vtl ", "mnuFileTOP"},
                  {"mnuFileMRU2", "", "mnuFileTOP"},
                  {"mnuFileMRU3", "/new3.vtl", "mnuFileTOP"}};
    FormUtils::saveMRU(menu, 4);
    // Entry 1 keeps its old value because its caption is empty, entry 3 because the menu has no
    // item 4, and entry 4 because it lies past the limit.
    EXPECT_EQ(stored(), (std::vector<std::string>{"/new1.vtl", "/old1.vtl", "/new3.vtl",
                                                  "/old3.vtl", "/old4.vtl"}));
}

TEST_F(RecentFiles, FillSkipsEmptyEntriesAndRemovesOldItems) {
    modXML::saveSettingXML("mru", "file", 0, "/a.vtl");
    modXML::saveSettingXML("mru", "file", 1, "");
    modXML::saveSettingXML("mru", "file", 2, "/c.vtl");
    FakeMenu menu;
    FormUtils::fillMRU(menu, 4);
    // The item number follows the position of the entry, not a running count: entry 1 is empty, so
    // there is no mnuFileMRU2 and entry 2 becomes mnuFileMRU3.
    EXPECT_EQ(menu.recent(),
              (std::vector<std::string>{"mnuFileMRU1=/a.vtl", "mnuFileMRU3=/c.vtl"}));
    // A smaller limit must still clear mnuFileMRU3 left by the fill before.
    FormUtils::fillMRU(menu, 1);
    EXPECT_EQ(menu.recent(), (std::vector<std::string>{"mnuFileMRU1=/a.vtl"}));
}

TEST_F(RecentFiles, MovingAPathPastAnEmptyEntryLeavesNoSecondCopy) {
    modXML::saveSettingXML("mru", "file", 0, "/a.vtl");
    modXML::saveSettingXML("mru", "file", 1, "");
    modXML::saveSettingXML("mru", "file", 2, "/b.vtl");
    FakeMenu menu;
    FormUtils::newMRU(menu, "/b.vtl", 4);
    // Dropping the empty entry shortens the list from three to two. The third slot is blanked, or
    // the old "/b.vtl" at index 2 would stay as a second copy.
    EXPECT_EQ(stored(), (std::vector<std::string>{"/b.vtl", "/a.vtl", ""}));
    EXPECT_EQ(menu.recent(),
              (std::vector<std::string>{"mnuFileMRU1=/b.vtl", "mnuFileMRU2=/a.vtl"}));
}

// Settings made read-only stay as they are at every close, with no error report: Log.txt says
// once why the list was not kept.
TEST_F(RecentFiles, ReadOnlySettingsAreLeftWithOneNoteInTheLog) {
    modXML::saveSettingXML("mru", "file", 0, "/a.vtl");
    const std::filesystem::path settings = modVantrel::settingsFile;
    ::chmod(settings.c_str(), 0444);
    const std::string before = test::readFile(settings);
    FakeMenu menu;
    menu.items = {{"mnuFileTOP", "&File", ""},
                  {"mnuFileMRU1", "/new1.vtl", "mnuFileTOP"},
                  {"mnuFileMRU2", "/new2.vtl", "mnuFileTOP"}};
    FormUtils::saveMRU(menu, 4);
    FormUtils::saveMRU(menu, 4);
    EXPECT_EQ(test::readFile(settings), before);
    EXPECT_TRUE(reports.empty());
    const std::string log = test::readFile(folders::errorLogFile());
    const std::string note = "The settings were not saved: " + settings.string() + " is read-only";
    ASSERT_NE(log.find(note), std::string::npos) << log;
    // Equal first and last positions mean that two saves left one note. The assertion before is
    // needed, since both searches would also agree if the note were absent.
    EXPECT_EQ(log.find(note), log.rfind(note));
    ::chmod(settings.c_str(), 0644);
}

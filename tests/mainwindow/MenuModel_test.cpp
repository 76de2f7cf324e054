/*
 * Checks the menu model, the tables that fill the main and grid menus, and the code that rebuilds
 * the Window menu. Menus are compared as text by flattening the item tree recursively, so a change
 * in order, nesting, caption or help shows up in a single string comparison. The Window menu tests
 * share a helper that builds the main menu, runs the rebuild on a given list of windows and
 * returns the resulting lines, which the tests then address by position.
 */
#include "mainwindow/CommandDispatch.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuModel.h"
#include "mainwindow/WindowMenu.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vantrel {
namespace {

// The menu bar as an outline: one line per item, indented by depth, "key|caption|help|enabled".
QString outline(const MenuModel& menu, int parent = 0, int depth = 0) {
    QString text;
    // Parent 0 stands for the menu bar itself, so the default call starts at the top-level menus
    // and the recursion passes each item's index down as the next parent.
    for (int index : menu.children(parent)) {
        const MenuItem* item = menu.item(index);
        // The enabled state adds text only when it is off, so an enabled item without help ends in
        // a bare "|", as in "mnuFileTOP|&File|".
        text += QString(depth * 2, QLatin1Char(' ')) + item->key + QLatin1Char('|') +
                item->caption + QLatin1Char('|') + item->helpText +
                (item->enabled ? QString() : QStringLiteral("|disabled")) + QLatin1Char('\n');
        text += outline(menu, index, depth + 1);
    }
    return text;
}

TEST(MainMenus, MenuBarFollowsTheTable) {
    MenuModel menu;
    menus::buildMainMenu(menu);
    // The gap before a shortcut such as Ctrl+N must be a real tab character: a raw string does not
    // translate \t, and an editor that turns tabs into spaces breaks the comparison.
    const char* expected = R"(mnuFileTOP|&File|
  mnuFileNew|&New Log	Ctrl+N|Begin a new log
  mnuFileOpen|&Open Log	Ctrl+O|Open an existing log
  mnuFileMerge|Merge File|Merge a file with the open file.
  |-|
  mnuFileSave|&Save	Ctrl+S|Save log
  mnuFileSaveAs|Save &As|Save log as new file
  |-|
  mnuFilePrintPreview|Print Preview|
  |-|
  mnuFilePrintCurrentLog|Print|
  mnuFilePrintCurrentLogToPDF|Print to PDF|
  mnuFilePrintAllLogs|Print All in File|
  mnuFilePrintBlankLog|Print Blank Log|
  |-|
  mnuFilePrintFenceLog|Print Fence Log|
  |-|
  mnuFileExit|E&xit|
  mnuFileMRU|-Recent Files||disabled
mnuToolsTOP|&Tools|
  mnuToolsManageMaterials|Manage Materials|
  mnuToolsManageSamplers|Manage Samplers|
  |-|
  mnuLogTOP|Log Utilities|
    mnuLogNewIdentical|New Log (identical to current)|
    mnuLogNewBasedOn|New Log (based on current)|
    mnuLogNewBlank|New Log (blank)|
    |-|
    mnuLogDelete|Delete Current Log|
    mnuLogSetOrder|Set Log Order|
  |-|
  mnuTemplateTOP|Template Utilities|
    mnuTemplateCustomizePage|Customize Page Options|
    mnuTemplateCustomizeColumns|Customize Columns|
    |-|
    mnuTemplateCopyCurrent|Copy Current|
    mnuTemplateDeleteCurrent|Delete Current|
    mnuTemplateSetAllToCurrent|Set All to Current|
    |-|
    mnuTemplateImportNew|Import New Template|
  mnuToolsSpellCheck|Spell Check|
mnuWindowTOP|&Window|
  mnuWin(0)|<WindowMenu>|
mnuHelpTOP|&Help|
  mnuHelpIndex|Index|
  mnuHelpViewGuide|View Guide|
  |-|
  mnuHelpCheckForUpdates|Check for Updates|
  |-|
  mnuHelpAbout|&About...|
  |-|
  mnuShowDirectory|&Show Installation Directory|
)";
    EXPECT_EQ(outline(menu).toStdString(), expected);
    // Indexes start at 1, and on a freshly filled model with nothing removed they run without gaps
    // up to count().
    for (int index = 1; index <= menu.count(); ++index) {
        EXPECT_EQ(menu.itemData(index), 0);
        EXPECT_EQ(menu.item(index)->icon, -1);
        EXPECT_FALSE(menu.item(index)->checked);
    }
}

TEST(MainMenus, GridMenuHasTheTwoRowCommands) {
    MenuModel menu;
    menus::buildGridMenu(menu);
    EXPECT_EQ(outline(menu).toStdString(), "mnuGridInsertRow|Insert Row|\n"
                                           "mnuGridDeleteRow|Delete Row|\n");
}

TEST(MenuModel, IndexesSurviveRemovalAndUnknownItemsReadEmpty) {
    MenuModel menu;
    int top = menu.addItem("&File", {}, 0, 0, -1, false, true, "top");
    // The item data is 7 rather than 0, so the later read of 0 proves that the removed item is no
    // longer consulted.
    int a = menu.addItem("a", {}, 7, top, -1, false, true, "a");
    int b = menu.addItem("b", {}, 0, top, -1, false, true, "b");
    int sub = menu.addItem("c", {}, 0, a, -1, false, true, "c");
    menu.removeItem(a);
    EXPECT_FALSE(menu.contains(sub)); // removed with its parent
    EXPECT_EQ(menu.indexForKey("b"), b);
    EXPECT_EQ(menu.children(top), std::vector<int>{b});
    EXPECT_EQ(menu.indexForKey("a"), 0);
    EXPECT_EQ(menu.key(a), QString());
    EXPECT_EQ(menu.itemData(a), 0);
    int again = menu.addItem("d", {}, 0, top, -1, false, true, "d");
    // sub was the highest index handed out before the removal, so a larger one shows that neither
    // a's index nor sub's was given out again.
    EXPECT_GT(again, sub); // never reused
    menu.clearSubItems(top);
    EXPECT_TRUE(menu.children(top).empty());
    EXPECT_TRUE(menu.contains(top));
}

TEST(MenuModel, CaptionSplitsAtTheTab) {
    EXPECT_EQ(captionText("&New Log\tCtrl+N"), "&New Log");
    EXPECT_EQ(captionShortcut("&New Log\tCtrl+N"), "Ctrl+N");
    EXPECT_EQ(captionShortcut("Print"), "");
}

// --- the Window menu -------------------------------------------------------------------------

struct WindowLine {
    QString caption;
    int data;
    bool enabled;
    bool checked;
};

// Returns the Window menu's lines after a rebuild. Pass a model in keep to rebuild the same menu
// over several calls; without it each call works on a fresh one.
std::vector<WindowLine> windowMenu(const std::vector<windowmenu::WindowEntry>& windows,
                                   MenuModel* keep = nullptr) {
    MenuModel local;
    MenuModel& menu = keep ? *keep : local;
    // A kept model is filled only on its first call, since filling it again would add a second set
    // of main menus.
    if (menu.count() == 0)
        menus::buildMainMenu(menu);
    // The table's <WindowMenu> placeholder is among the children replaced here, which is why it is
    // absent from the lists expected below.
    windowmenu::build(menu, menus::windowTop, windows);
    std::vector<WindowLine> lines;
    for (int index : menu.children(menu.indexForKey(menus::windowTop))) {
        const MenuItem* item = menu.item(index);
        lines.push_back({item->caption, item->itemData, item->enabled, item->checked});
    }
    return lines;
}

QStringList captions(const std::vector<WindowLine>& lines) {
    QStringList list;
    for (const WindowLine& line : lines)
        list << line.caption;
    return list;
}

// These take positions 0 to 4. Next and Previous follow at 5 and 6, and with windows open a
// separator sits at 7 and the first window at 8; the tests below rely on these positions.
const QStringList fixedPart = {"&Tile", "&Cascade", "Ma&ximise All", "Mi&nimise All", "-"};

TEST(WindowMenu, NoWindowGivesTheCommandsWithNextAndPreviousDisabled) {
    auto lines = windowMenu({});
    EXPECT_EQ(captions(lines), (fixedPart + QStringList{"Ne&xt\tCtrl+F6", "Pre&vious"}));
    std::vector<int> ids;
    for (const auto& line : lines)
        ids.push_back(line.data);
    // The commands carry negative ids and the separator -1, while a window line carries the id
    // from its entry.
    EXPECT_EQ(ids, (std::vector<int>{-8001, -8002, -8003, -8004, -1, -8005, -8006}));
    EXPECT_FALSE(lines[5].enabled);
    EXPECT_FALSE(lines[6].enabled);
}

TEST(WindowMenu, OneWindowIsListedCheckedAndNextStaysDisabled) {
    auto lines = windowMenu({{3, "Document 1"}});
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7].caption, "-");
    EXPECT_EQ(lines[8].caption, "&1) Document 1");
    EXPECT_EQ(lines[8].data, 3);
    // The entry names no active window explicitly, yet the only window listed is expected to be
    // checked.
    EXPECT_TRUE(lines[8].checked);
    EXPECT_FALSE(lines[5].enabled);
}

TEST(WindowMenu, ActiveWindowFirstHiddenAndForeignWindowsLeftOut) {
    std::vector<windowmenu::WindowEntry> windows = {
        {0, "frame", true, false, false}, // the frame itself
        {1, "A", true, true, false},      {2, "hidden", false, true, false},
        {3, "B", true, true, false},      {4, "dialog", true, false, false},
        {5, "C", true, true, true}, // active, opened last
    };
    auto lines = windowMenu(windows);
    // mid(7) drops the seven fixed lines. C moves to the front because it is active, while A and B
    // keep their given order and the numbering follows the displayed order.
    EXPECT_EQ(captions(lines).mid(7), (QStringList{"-", "&1) C", "&2) A", "&3) B"}));
    // The data stays the window's own id, 5, although the line is numbered 1.
    EXPECT_EQ(lines[8].data, 5);
    EXPECT_TRUE(lines[8].checked);
    EXPECT_FALSE(lines[9].checked);
    EXPECT_TRUE(lines[5].enabled);
    EXPECT_TRUE(lines[6].enabled);
}

TEST(WindowMenu, CaptionsLongerThan32AreCut) {
    QString exact(32, QLatin1Char('x'));
    // 40 characters, cut to the first 32 plus "...". The limit applies to the window's caption
    // alone, not to the "&2) " prefix, and a caption of exactly 32 stays whole.
    QString longer = QString(32, QLatin1Char('y')) + "12345678";
    auto lines = windowMenu({{0, exact}, {1, longer}});
    EXPECT_EQ(lines[8].caption, "&1) " + exact);
    EXPECT_EQ(lines[9].caption, "&2) " + QString(32, QLatin1Char('y')) + "...");
}

TEST(WindowMenu, MoreThanTenWindowsEndInMoreWindows) {
    // 11 is the smallest count past the limit of ten, and 15 shows that the menu grows no further.
    for (int count : {11, 15}) {
        std::vector<windowmenu::WindowEntry> windows;
        for (int i = 0; i < count; ++i)
            windows.push_back({i, QStringLiteral("W%1").arg(i)});
        auto lines = windowMenu(windows);
        // Seven fixed lines, a separator, ten windows and the closing command make 19. The tenth
        // window is therefore at position 17, and it is W9 because the names count from 0.
        ASSERT_EQ(lines.size(), 7u + 1u + 10u + 1u) << count;
        EXPECT_EQ(lines[17].caption, "&10) W9");
        EXPECT_EQ(lines.back().caption, "&More Windows...");
        EXPECT_EQ(lines.back().data, -8007);
    }
}

TEST(WindowMenu, RebuildReplacesTheLastListAndUnknownKeyDoesNothing) {
    MenuModel menu;
    windowMenu({{0, "A"}, {1, "B"}}, &menu);
    auto lines = windowMenu({{0, "A"}}, &menu);
    // 7 + 1 + 1 lines: had the earlier two-window list been left in place, there would be more
    // than nine.
    EXPECT_EQ(lines.size(), 9u);
    int before = menu.count();
    windowmenu::build(menu, "noSuchKey", {{0, "A"}});
    EXPECT_EQ(menu.count(), before);
}

} // namespace
} // namespace vantrel

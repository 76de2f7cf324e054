/*
 * Builds the two fixed menus into a MenuModel: the menu bar from a flat table whose levels are
 * turned into parent indexes in one pass, and the grid pop-up from two direct calls. The table is
 * read top to bottom and parents are remembered as they are added, so a row has to stand after the
 * item it belongs to.
 */
#include "mainwindow/MainMenus.h"

namespace vantrel::menus {

namespace {

// One row of a menu table. The level says where the item hangs: 0 at the top, 1 under the last
// level-0 item, 2 under the last level-1 item that opened a sub-menu.
struct Row {
    int level;
    // Names the item for lookups and becomes its action's object name; separators leave it empty.
    const char* key;
    // A lone "-" is a plain separator; "-" followed by text, as in "-Recent Files", is shown by
    // MenuView as a captioned section.
    const char* caption;
    // Empty for none; kept apart here and joined to the caption when the item is added.
    const char* shortcut;
    // Shown as the action's status tip.
    const char* help;
    bool enabled;
};

constexpr Row menuBar[] = {
    {0, "mnuFileTOP", "&File", "", "", true},
    {1, "mnuFileNew", "&New Log", "Ctrl+N", "Begin a new log", true},
    {1, "mnuFileOpen", "&Open Log", "Ctrl+O", "Open an existing log", true},
    {1, "mnuFileMerge", "Merge File", "", "Merge a file with the open file.", true},
    {1, "", "-", "", "", true},
    {1, "mnuFileSave", "&Save", "Ctrl+S", "Save log", true},
    {1, "mnuFileSaveAs", "Save &As", "", "Save log as new file", true},
    {1, "", "-", "", "", true},
    {1, "mnuFilePrintPreview", "Print Preview", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuFilePrintCurrentLog", "Print", "", "", true},
    {1, "mnuFilePrintCurrentLogToPDF", "Print to PDF", "", "", true},
    {1, "mnuFilePrintAllLogs", "Print All in File", "", "", true},
    {1, "mnuFilePrintBlankLog", "Print Blank Log", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuFilePrintFenceLog", "Print Fence Log", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuFileExit", "E&xit", "", "", true},
    {1, "mnuFileMRU", "-Recent Files", "", "", false},
    {0, "mnuToolsTOP", "&Tools", "", "", true},
    {1, "mnuToolsManageMaterials", "Manage Materials", "", "", true},
    {1, "mnuToolsManageSamplers", "Manage Samplers", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuLogTOP", "Log Utilities", "", "", true},
    {2, "mnuLogNewIdentical", "New Log (identical to current)", "", "", true},
    {2, "mnuLogNewBasedOn", "New Log (based on current)", "", "", true},
    {2, "mnuLogNewBlank", "New Log (blank)", "", "", true},
    {2, "", "-", "", "", true},
    {2, "mnuLogDelete", "Delete Current Log", "", "", true},
    {2, "mnuLogSetOrder", "Set Log Order", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuTemplateTOP", "Template Utilities", "", "", true},
    {2, "mnuTemplateCustomizePage", "Customize Page Options", "", "", true},
    {2, "mnuTemplateCustomizeColumns", "Customize Columns", "", "", true},
    {2, "", "-", "", "", true},
    {2, "mnuTemplateCopyCurrent", "Copy Current", "", "", true},
    {2, "mnuTemplateDeleteCurrent", "Delete Current", "", "", true},
    {2, "mnuTemplateSetAllToCurrent", "Set All to Current", "", "", true},
    {2, "", "-", "", "", true},
    {2, "mnuTemplateImportNew", "Import New Template", "", "", true},
    {1, "mnuToolsSpellCheck", "Spell Check", "", "", true},
    {0, "mnuWindowTOP", "&Window", "", "", true},
    {1, "mnuWin(0)", "<WindowMenu>", "", "", true},
    {0, "mnuHelpTOP", "&Help", "", "", true},
    {1, "mnuHelpIndex", "Index", "", "", true},
    {1, "mnuHelpViewGuide", "View Guide", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuHelpCheckForUpdates", "Check for Updates", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuHelpAbout", "&About...", "", "", true},
    {1, "", "-", "", "", true},
    {1, "mnuShowDirectory", "&Show Installation Directory", "", "", true},
};

// The sub-menus inside Tools: their items hang one level deeper.
bool opensSubMenu(const char* key) {
    // A sub-menu's key has to be listed here: without "mnuTemplateTOP" its level-2 rows would hang
    // under the sub-menu remembered last, Log Utilities.
    return QLatin1String(key) == QLatin1String("mnuLogTOP") ||
           QLatin1String(key) == QLatin1String("mnuTemplateTOP");
}

} // namespace

void buildMainMenu(MenuModel& menu) {
    // parents[0] stays 0, the parent of top-level items. In an empty model "mnuToolsTOP" gets
    // index 20 and "mnuLogTOP" 24, so "mnuLogNewIdentical" is added with parent 24, while
    // "mnuToolsSpellCheck", back at level 1, goes under 20.
    int parents[3] = {0, 0, 0};
    for (const Row& row : menuBar) {
        QString caption = QString::fromLatin1(row.caption);
        if (*row.shortcut)
            caption += QLatin1Char('\t') + QString::fromLatin1(row.shortcut);
        int index = menu.addItem(caption, QString::fromLatin1(row.help), 0, parents[row.level], -1,
                                 false, row.enabled, QString::fromLatin1(row.key));
        if (row.level == 0)
            parents[1] = index;
        else if (row.level == 1 && opensSubMenu(row.key))
            parents[2] = index;
    }
}

// Both rows hang from parent 0, so MenuView::popup shows them when asked for the sub-items of 0.
void buildGridMenu(MenuModel& menu) {
    menu.addItem(QStringLiteral("Insert Row"), QString(), 0, 0, -1, false, true,
                 QStringLiteral("mnuGridInsertRow"));
    menu.addItem(QStringLiteral("Delete Row"), QString(), 0, 0, -1, false, true,
                 QStringLiteral("mnuGridDeleteRow"));
}

} // namespace vantrel::menus

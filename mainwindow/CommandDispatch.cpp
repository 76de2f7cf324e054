/*
 * Turns the key text of a clicked menu item, toolbar button or grid pop-up item into a call on a
 * FrameCommands object. Menu and toolbar keys are looked up in two constant tables that share one
 * search function, while prefixed menu keys and the grid keys are compared directly in code. The
 * result says only that the key was recognised: a command that was cancelled or failed still
 * counts as handled.
 */
#include "mainwindow/CommandDispatch.h"

#include <functional>
#include <vector>

namespace vantrel::dispatch {

namespace {

using Action = std::function<void(FrameCommands&)>;

struct Route {
    const char* key;
    Action action;
};

// The one route that makes two calls, in this order. The menu and the toolbar table both name it,
// so the two ways to a new document cannot drift apart.
void newDocument(FrameCommands& c) {
    c.LoadNewDoc();
    c.tvtemplates_Click();
}

const std::vector<Route>& menuRoutes() {
    // Built on the first call and kept for the rest of the run. Actions return nothing, so the
    // bool results of fileSave and templateCopy are dropped here.
    static const std::vector<Route> routes = {
        {"mnuFileNew", newDocument},
        {"mnuFileOpen", [](FrameCommands& c) { c.openFile(); }},
        {"mnuFileMerge", [](FrameCommands& c) { c.mnuFileMerge_Click(); }},
        {"mnuFileSave", [](FrameCommands& c) { c.fileSave(); }},
        {"mnuFileSaveAs", [](FrameCommands& c) { c.mnuFileSaveAs_Click(); }},
        {"mnuFilePrintPreview", [](FrameCommands& c) { c.mnuFilePrintPreview_Click(); }},
        {"mnuFilePrintCurrentLog", [](FrameCommands& c) { c.filePrintCurrent(false); }},
        {"mnuFilePrintCurrentLogToPDF", [](FrameCommands& c) { c.filePrintCurrent(true); }},
        {"mnuFilePrintAllLogs", [](FrameCommands& c) { c.mnuFilePrintAll_Click(); }},
        {"mnuFilePrintBlankLog", [](FrameCommands& c) { c.mnuBlankLogs_Click(); }},
        {"mnuFilePrintFenceLog", [](FrameCommands& c) { c.mnuFilePrintFenceLog_Click(); }},
        {"mnuFileExit", [](FrameCommands& c) { c.mnuFileExit_Click(); }},
        {"mnuToolsManageMaterials", [](FrameCommands& c) { c.manageSymbols(0); }},
        {"mnuToolsManageSamplers", [](FrameCommands& c) { c.manageSymbols(1); }},
        {"mnuLogNewIdentical", [](FrameCommands& c) { c.mnuRecordUseExistAll_Click(); }},
        {"mnuLogNewBasedOn", [](FrameCommands& c) { c.mnuRecordUseExist_Click(); }},
        {"mnuLogNewBlank", [](FrameCommands& c) { c.mnuRecordNew_Click(); }},
        {"mnuLogDelete", [](FrameCommands& c) { c.mnu_trashlog_Click(); }},
        {"mnuLogSetOrder", [](FrameCommands& c) { c.mnuOrderLogs_Click(); }},
        {"mnuTemplateCustomizePage", [](FrameCommands& c) { c.customizePage(); }},
        {"mnuTemplateCustomizeColumns", [](FrameCommands& c) { c.customizeColumns(); }},
        {"mnuTemplateCopyCurrent", [](FrameCommands& c) { c.templateCopy(); }},
        {"mnuTemplateDeleteCurrent", [](FrameCommands& c) { c.mnuTemplateDelete_Click(); }},
        {"mnuTemplateSetAllToCurrent", [](FrameCommands& c) { c.mnuUseTemplate_Click(); }},
        {"mnuTemplateImportNew", [](FrameCommands& c) { c.mnuTemplateImport_Click(); }},
        {"mnuToolsSpellCheck", [](FrameCommands& c) { c.checkSpelling(); }},
        {"mnuHelpIndex", [](FrameCommands& c) { c.helpIndex(); }},
        {"mnuHelpViewGuide", [](FrameCommands& c) { c.viewGuide(); }},
        {"mnuHelpCheckForUpdates", [](FrameCommands& c) { c.checkForUpdates(); }},
        {"mnuHelpAbout", [](FrameCommands& c) { c.showAbout(); }},
        {"mnuShowDirectory", [](FrameCommands& c) { c.showDirectory(); }},
    };
    return routes;
}

// Keys here must be in lower case, because toolbarButton lowers the incoming key before an exact
// comparison; an entry written "Save" would never match. The empty action of "help" still makes
// the search report the key as known.
const std::vector<Route>& toolbarRoutes() {
    static const std::vector<Route> routes = {
        {"new", newDocument},
        {"open", [](FrameCommands& c) { c.openFile(); }},
        {"save", [](FrameCommands& c) { c.fileSave(); }},
        {"save as", [](FrameCommands& c) { c.mnuFileSaveAs_Click(); }},
        {"cut", [](FrameCommands& c) { c.editCut(); }},
        {"copy", [](FrameCommands& c) { c.editCopy(); }},
        {"paste", [](FrameCommands& c) { c.editPaste(); }},
        {"spell check", [](FrameCommands& c) { c.checkSpelling(); }},
        {"print", [](FrameCommands& c) { c.filePrintCurrent(false); }},
        {"preview", [](FrameCommands& c) { c.mnuFilePrintPreview_Click(); }},
        {"save pdf", [](FrameCommands& c) { c.filePrintCurrent(true); }},
        {"print fence", [](FrameCommands& c) { c.mnuFilePrintFenceLog_Click(); }},
        {"help", [](FrameCommands&) {}},
    };
    return routes;
}

// Searches from the top and stops at the first match, so a second entry with the same key would
// never run. True is returned only after the action has come back.
bool route(const std::vector<Route>& routes, FrameCommands& commands, const QString& key) {
    for (const Route& r : routes) {
        // Whole strings are compared, letter case included: "save as" passes over the entry "save"
        // and matches its own.
        if (key == QLatin1String(r.key)) {
            r.action(commands);
            return true;
        }
    }
    return false;
}

} // namespace

bool menuItem(FrameCommands& commands, const QString& key, const QString& caption, int itemData) {
    // No fixed key begins with either prefix, so testing the prefixes after the table keeps the
    // routing order of the menu table.
    if (route(menuRoutes(), commands, key))
        return true;
    // The prefix is ten characters long. A key such as "mnuFileMRU3" matches whatever follows it,
    // and the ending is ignored because the caption alone tells which file to open. A shorter key
    // is compared whole and cannot match.
    if (key.left(10) == QLatin1String("mnuFileMRU")) {
        commands.mnuMRU(caption);
        return true;
    }
    // Six characters are compared, so "mnuWin" alone matches too. The item data is handed on
    // unchecked.
    if (key.left(6) == QLatin1String("mnuWin")) {
        commands.mnuWin_Click(itemData);
        return true;
    }
    return false;
}

bool toolbarButton(FrameCommands& commands, const QString& key) {
    return route(toolbarRoutes(), commands, key.toLower());
}

// Grid keys are compared exactly as they arrive, without the lowering that toolbar keys get.
bool gridItem(FrameCommands& commands, const QString& key) {
    if (key == QLatin1String("mnuGridInsertRow")) {
        commands.mnuInsert_Click();
        return true;
    }
    if (key == QLatin1String("mnuGridDeleteRow")) {
        commands.mnuDelete_Click();
        return true;
    }
    return false;
}

} // namespace vantrel::dispatch

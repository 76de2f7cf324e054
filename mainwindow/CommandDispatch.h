#pragma once
// Routing of the main window's commands. Every menu item and toolbar button arrives as its key
// text; these functions find the command for it and call it on the frame's command set, so the
// routing is one table that can be checked without any window.
#include <QString>

namespace vantrel {

// The commands of the frame window that a menu or toolbar key can reach.
class FrameCommands {
public:
    virtual ~FrameCommands() = default;

    // File
    virtual void LoadNewDoc() = 0;
    virtual void tvtemplates_Click() = 0;
    virtual void openFile() = 0;
    virtual void mnuFileMerge_Click() = 0;
    // False when the log was not saved (cancelled, failed or not possible).
    virtual bool fileSave() = 0;
    virtual void mnuFileSaveAs_Click() = 0;
    virtual void mnuFilePrintPreview_Click() = 0;
    virtual void filePrintCurrent(bool toPdf) = 0;
    virtual void mnuFilePrintAll_Click() = 0;
    virtual void mnuBlankLogs_Click() = 0;
    virtual void mnuFilePrintFenceLog_Click() = 0;
    virtual void mnuFileExit_Click() = 0;
    virtual void mnuMRU(const QString& path) = 0;
    // Tools
    virtual void manageSymbols(int mode) = 0; // 0 materials, 1 samplers
    virtual void checkSpelling() = 0;
    // Log Utilities
    virtual void mnuRecordUseExistAll_Click() = 0;
    virtual void mnuRecordUseExist_Click() = 0;
    virtual void mnuRecordNew_Click() = 0;
    virtual void mnu_trashlog_Click() = 0;
    virtual void mnuOrderLogs_Click() = 0;
    // Template Utilities
    virtual void customizePage() = 0;
    virtual void customizeColumns() = 0;
    virtual bool templateCopy() = 0;
    virtual void mnuTemplateDelete_Click() = 0;
    virtual void mnuUseTemplate_Click() = 0;
    virtual void mnuTemplateImport_Click() = 0;
    // Window
    virtual void mnuWin_Click(int command) = 0;
    // Help
    virtual void helpIndex() = 0;
    virtual void viewGuide() = 0;
    virtual void checkForUpdates() = 0;
    virtual void showAbout() = 0;
    virtual void showDirectory() = 0;
    // Grid pop-up
    virtual void mnuInsert_Click() = 0;
    virtual void mnuDelete_Click() = 0;
    // Edit toolbar
    virtual void editCut() = 0;
    virtual void editCopy() = 0;
    virtual void editPaste() = 0;
};

namespace dispatch {

// A click on an item of the menu bar, with the item's key, caption and item data. Keys are
// compared exactly, except the recent files ("mnuFileMRU...", opened by their caption) and the
// Window menu ("mnuWin...", acted on by their item data). False when no command has the key
// (a top-level item, a separator, the placeholder).
bool menuItem(FrameCommands& commands, const QString& key, const QString& caption, int itemData);

// A click on a toolbar button, keyed by its caption in any letter case. The Help button is
// recognised and does nothing. False for an unknown key.
bool toolbarButton(FrameCommands& commands, const QString& key);

// A click on the grid pop-up. False for an unknown key.
bool gridItem(FrameCommands& commands, const QString& key);

} // namespace dispatch
} // namespace vantrel

/*
 * Lets a test compare the commands a key leads to with an expected list of strings. Each override
 * appends its own name to one shared list, with the argument's value where it takes one, and does
 * not call the base version, so no real command runs. The two tables further down pair a key with
 * the exact contents that list should have after one dispatch, so the strings in the overrides and
 * in the tables must match letter for letter. Nothing here empties the list, so a test that sends
 * several rows through one recorder has to clear it between them.
 */
#pragma once
// A command set that records each command it is asked for instead of running it. Over
// FrameCommands it is a plain fake; over frmMain it is the real window with its commands
// recorded, so that a click on a real menu item or toolbar button can be followed to its command.
#include "mainwindow/CommandDispatch.h"

#include <QStringList>

#include <vector>

namespace vantrel::test {

// Base must declare each of these commands as virtual with the same signature, because override
// turns a mismatch into a compile error. The inherited constructors let the recorder be built with
// the same arguments as Base. A command that Base calls from its own constructor is not recorded,
// since virtual calls do not reach a derived class until it is being constructed itself.
template <class Base> class Recording : public Base {
public:
    using Base::Base;
    // Kept in the order of the calls, so a key that runs two commands is checked for their order
    // as well.
    QStringList calls;

    void LoadNewDoc() override { calls << "LoadNewDoc"; }
    void tvtemplates_Click() override { calls << "tvtemplates_Click"; }
    void openFile() override { calls << "openFile"; }
    void mnuFileMerge_Click() override { calls << "mnuFileMerge_Click"; }
    // Reports false because nothing was saved, so a caller that goes on only after a true result
    // stops here.
    bool fileSave() override {
        calls << "fileSave";
        return false;
    }
    void mnuFileSaveAs_Click() override { calls << "mnuFileSaveAs_Click"; }
    void mnuFilePrintPreview_Click() override { calls << "mnuFilePrintPreview_Click"; }
    void filePrintCurrent(bool toPdf) override {
        // The flag is written as a number: true gives "filePrintCurrent(1)", false gives
        // "filePrintCurrent(0)".
        calls << QStringLiteral("filePrintCurrent(%1)").arg(toPdf);
    }
    void mnuFilePrintAll_Click() override { calls << "mnuFilePrintAll_Click"; }
    void mnuBlankLogs_Click() override { calls << "mnuBlankLogs_Click"; }
    void mnuFilePrintFenceLog_Click() override { calls << "mnuFilePrintFenceLog_Click"; }
    void mnuFileExit_Click() override { calls << "mnuFileExit_Click"; }
    void mnuMRU(const QString& path) override { calls << "mnuMRU(" + path + ")"; }
    void manageSymbols(int mode) override {
        calls << QStringLiteral("manageSymbols(%1)").arg(mode);
    }
    void checkSpelling() override { calls << "checkSpelling"; }
    void mnuRecordUseExistAll_Click() override { calls << "mnuRecordUseExistAll_Click"; }
    void mnuRecordUseExist_Click() override { calls << "mnuRecordUseExist_Click"; }
    void mnuRecordNew_Click() override { calls << "mnuRecordNew_Click"; }
    void mnu_trashlog_Click() override { calls << "mnu_trashlog_Click"; }
    void mnuOrderLogs_Click() override { calls << "mnuOrderLogs_Click"; }
    void customizePage() override { calls << "customizePage"; }
    void customizeColumns() override { calls << "customizeColumns"; }
    bool templateCopy() override {
        calls << "templateCopy";
        return false;
    }
    void mnuTemplateDelete_Click() override { calls << "mnuTemplateDelete_Click"; }
    void mnuUseTemplate_Click() override { calls << "mnuUseTemplate_Click"; }
    void mnuTemplateImport_Click() override { calls << "mnuTemplateImport_Click"; }
    void mnuWin_Click(int command) override {
        calls << QStringLiteral("mnuWin_Click(%1)").arg(command);
    }
    void helpIndex() override { calls << "helpIndex"; }
    void viewGuide() override { calls << "viewGuide"; }
    void checkForUpdates() override { calls << "checkForUpdates"; }
    void showAbout() override { calls << "showAbout"; }
    void showDirectory() override { calls << "showDirectory"; }
    void mnuInsert_Click() override { calls << "mnuInsert_Click"; }
    void mnuDelete_Click() override { calls << "mnuDelete_Click"; }
    void editCut() override { calls << "editCut"; }
    void editCopy() override { calls << "editCopy"; }
    void editPaste() override { calls << "editPaste"; }
};

using RecordingCommands = Recording<FrameCommands>;

// What each key of the menu bar and of the toolbars runs. The recent-file and Window rows stand
// for their prefixes; the menu rows are dispatched with the caption "caption" and item data 42.
struct KeyCase {
    const char* key;
    // Compared as a whole and in order; an empty list means that the key runs none of the recorded
    // commands.
    QStringList calls;
};

// The arguments show where a handler takes its value from. Both Window rows expect 42, the item
// data, so the 9 in "mnuWin(9)" is not what gets passed on, while the recent-file row expects the
// caption and not the 2 of its key. For "mnuFileNew" the document is loaded before the template is
// applied, and swapping the two strings would fail the comparison.
inline const std::vector<KeyCase> menuKeyCases = {
    {"mnuFileNew", {"LoadNewDoc", "tvtemplates_Click"}},
    {"mnuFileOpen", {"openFile"}},
    {"mnuFileMerge", {"mnuFileMerge_Click"}},
    {"mnuFileSave", {"fileSave"}},
    {"mnuFileSaveAs", {"mnuFileSaveAs_Click"}},
    {"mnuFilePrintPreview", {"mnuFilePrintPreview_Click"}},
    {"mnuFilePrintCurrentLog", {"filePrintCurrent(0)"}},
    {"mnuFilePrintCurrentLogToPDF", {"filePrintCurrent(1)"}},
    {"mnuFilePrintAllLogs", {"mnuFilePrintAll_Click"}},
    {"mnuFilePrintBlankLog", {"mnuBlankLogs_Click"}},
    {"mnuFilePrintFenceLog", {"mnuFilePrintFenceLog_Click"}},
    {"mnuFileExit", {"mnuFileExit_Click"}},
    {"mnuFileMRU2", {"mnuMRU(caption)"}},
    {"mnuToolsManageMaterials", {"manageSymbols(0)"}},
    {"mnuToolsManageSamplers", {"manageSymbols(1)"}},
    {"mnuLogNewIdentical", {"mnuRecordUseExistAll_Click"}},
    {"mnuLogNewBasedOn", {"mnuRecordUseExist_Click"}},
    {"mnuLogNewBlank", {"mnuRecordNew_Click"}},
    {"mnuLogDelete", {"mnu_trashlog_Click"}},
    {"mnuLogSetOrder", {"mnuOrderLogs_Click"}},
    {"mnuTemplateCustomizePage", {"customizePage"}},
    {"mnuTemplateCustomizeColumns", {"customizeColumns"}},
    {"mnuTemplateCopyCurrent", {"templateCopy"}},
    {"mnuTemplateDeleteCurrent", {"mnuTemplateDelete_Click"}},
    {"mnuTemplateSetAllToCurrent", {"mnuUseTemplate_Click"}},
    {"mnuTemplateImportNew", {"mnuTemplateImport_Click"}},
    {"mnuToolsSpellCheck", {"checkSpelling"}},
    {"mnuWin(9)", {"mnuWin_Click(42)"}},
    {"mnuWinAnything", {"mnuWin_Click(42)"}},
    {"mnuHelpIndex", {"helpIndex"}},
    {"mnuHelpViewGuide", {"viewGuide"}},
    {"mnuHelpCheckForUpdates", {"checkForUpdates"}},
    {"mnuHelpAbout", {"showAbout"}},
    {"mnuShowDirectory", {"showDirectory"}},
};

// These keys have their own spelling, spaces included, but where a menu row exists for the same
// action both expect the same string, as "Save PDF" and "mnuFilePrintCurrentLogToPDF" do with
// "filePrintCurrent(1)".
inline const std::vector<KeyCase> toolbarKeyCases = {
    {"New", {"LoadNewDoc", "tvtemplates_Click"}},
    {"Open", {"openFile"}},
    {"Save", {"fileSave"}},
    {"Save As", {"mnuFileSaveAs_Click"}},
    {"Cut", {"editCut"}},
    {"Copy", {"editCopy"}},
    {"Paste", {"editPaste"}},
    {"Spell Check", {"checkSpelling"}},
    {"Print", {"filePrintCurrent(0)"}},
    {"Preview", {"mnuFilePrintPreview_Click"}},
    {"Save PDF", {"filePrintCurrent(1)"}},
    {"Print Fence", {"mnuFilePrintFenceLog_Click"}},
    {"Help", {}},
};

} // namespace vantrel::test

#pragma once
// The "Log Utilities" commands of the frame: a new log in the current window (blank, based on
// the current log, or identical to it) and the removal of the current log from its file.
//
// A new log lives only in the window, as a node "New" after the file's logs, until it is saved;
// the save then appends it to the file.
#include <QString>

namespace vantrel {

class frmDocument;
class frmMain;

class LogListCommands {
public:
    explicit LogListCommands(frmMain& frame) : frame_(frame) {}

    void mnuRecordNew_Click();
    void mnuRecordUseExist_Click();
    void mnuRecordUseExistAll_Click();
    void mnu_trashlog_Click();

    static constexpr const char* newLogLabel = "New";

private:
    // Both copying commands: the copy keeps the header and, unless keepRecords, nothing else.
    void copyCurrentLog(const char* source, bool keepRecords);
    // The current document window; says so when there is none.
    frmDocument* documentForCommand();
    // Appends the node of a new log, selects it and makes it the window's log.
    void appendNewLogNode(frmDocument* document);
    // The label of the log the window shows, as the log list names it.
    QString currentLogLabel(const frmDocument* document) const;

    frmMain& frame_;
};

} // namespace vantrel

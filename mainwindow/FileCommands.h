#pragma once
// The frame's commands that put a document file's log into a document window and write it back:
// open, recent file, re-reading the selected log, save, save as and merge.
//
// They act on the current document window (modVantrel::currentDocument). A window is marked
// clean only when what it shows has been written or replaced: a save that is cancelled or fails,
// and an open or merge given up half-way, leave the window's edits and its unsaved mark alone.
#include <QString>

#include <optional>

namespace vantrel::xml {
class Document;
}

namespace vantrel {

class CommonDialog;
class frmDocument;
class frmMain;

class FileCommands {
public:
    explicit FileCommands(frmMain& frame) : frame_(frame) {}

    void openFile();
    void mnuMRU(const QString& path);
    // False when the log could not be read whole (see modVantrel::file_open).
    bool updateloglist();
    // True only when the log was written to its file.
    bool fileSave();
    void mnuFileSaveAs_Click();
    void mnuFileMerge_Click();

    // The texts the commands use.
    static constexpr const char* filter = "Vantrel Files (*.vtl)|*.vtl";
    static QString saveChangesQuestion(const QString& caption);

private:
    enum class Settled { Go, Stop };
    // The questions of the open commands about the current window's unsaved changes: a save, a
    // new window, or the edits given up once the file replaces them.
    Settled settleBeforeOpening(const char* source);
    // The window in front of the document area, made current; nullptr when there is none.
    frmDocument* activeDocument();
    // Reads the first log of a file into the active window (a new one when there is none);
    // false, with the window left as it was, when the file cannot be opened.
    bool openIntoActiveWindow(const QString& path, const char* source);
    // After a write: the window shows its log as read back from the file, selected in the list;
    // false when it could not be read back whole.
    bool showWrittenLog(frmDocument* document, const QString& path);
    // The steps of Save As: the new name asked for beside the old file (empty when cancelled);
    // whether a file of that name may be replaced (the user is told when not); the new file
    // written whole and renamed over the name (false, told and the window left on the old file
    // when it fails); the window then showing its log as read back from the new file.
    QString askSaveAsPath(const QString& oldPath);
    bool mayReplace(const QString& newPath);
    bool writeSaveAs(frmDocument* document, const QString& oldPath, const QString& newPath,
                     int index);
    void saveAsFailed(frmDocument* document, int index, const QString& newPath,
                      const QString& temporary, QString why);
    void showSavedAsLog(frmDocument* document, const QString& newPath);
    // The steps of Merge: the window to merge from, asked about its unsaved changes (nullptr
    // when the command stops); a file read for the merge (false, and the user told, when it
    // cannot be); the file to merge chosen and read; the merged file named and written (nothing
    // when cancelled or, the user told, when it fails); the window replaced by one on it.
    frmDocument* documentToMerge();
    bool readMergeInput(const QString& path, xml::Document& document);
    bool readFileToMerge(CommonDialog& dialog, const QString& folder, xml::Document& second);
    std::optional<QString> writeMerged(CommonDialog& dialog, const QString& folder,
                                       const xml::Document& merged);
    void showMerged(frmDocument* document, const QString& mergedPath);
    void tell(const QString& text);

    frmMain& frame_;
};

} // namespace vantrel

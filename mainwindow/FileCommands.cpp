#include "mainwindow/FileCommands.h"

#include "core/FormUtils.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/LogData.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/RecentFileMenu.h"
#include "mainwindow/frmMain.h"
#include "platform/fs/AtomicFile.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include <filesystem>
#include <stdexcept>

namespace vantrel {

namespace {

constexpr int recentLimit = 4;

int tagNumber(const frmDocument* document) {
    return static_cast<int>(vb::val(document->tag.toStdString()));
}

QComboBox* designationField(const frmDocument* document) {
    return document->inputvalue[hfLogOfBoring];
}

void clearMark(frmDocument* document) {
    document->unsavedChanges = false;
    document->modified(false);
}

} // namespace

QString FileCommands::saveChangesQuestion(const QString& caption) {
    return QStringLiteral("Save changed data (%1)?").arg(caption);
}

void FileCommands::tell(const QString& text) {
    ui::Messages::show(text.toStdString(), ui::MessageButtons::Ok, ui::MessageIcon::None,
                       modVantrel::appTitle, 0, &frame_);
}

frmDocument* FileCommands::activeDocument() {
    frmDocument* document = nullptr;
    if (QMdiSubWindow* window = frame_.mdiArea->currentSubWindow())
        document = qobject_cast<frmDocument*>(window->widget());
    if (document) {
        modVantrel::currentDocument = document;
        modVantrel::documentForm = document;
    }
    return document;
}

FileCommands::Settled FileCommands::settleBeforeOpening(const char* source) {
    frmDocument* document = modVantrel::currentDocument;
    if (!document || !document->unsavedChanges)
        return Settled::Go;
    const ui::MessageAnswer answer = ui::Messages::show(
        saveChangesQuestion(document->caption()).toStdString(), ui::MessageButtons::YesNoCancel,
        ui::MessageIcon::None, "Unsaved Data", 0, &frame_);
    if (answer == ui::MessageAnswer::Yes)
        return frame_.fileSave() ? Settled::Go : Settled::Stop;
    if (answer != ui::MessageAnswer::No)
        return Settled::Stop;
    // The edits keep their mark until the file has actually replaced them, so a dialog that is
    // cancelled later leaves them as they were.
    if (ui::Messages::show("Open file in new window?", ui::MessageButtons::YesNo,
                           ui::MessageIcon::None, modVantrel::appTitle, 0,
                           &frame_) == ui::MessageAnswer::Yes)
        general::trap(source, 25, [&] { frame_.LoadNewDoc(); });
    return Settled::Go;
}

bool FileCommands::openIntoActiveWindow(const QString& path, const char* source) {
    // A file that cannot be opened changes nothing: the window keeps its log and its caption,
    // so a later save cannot put that log into the wrong file.
    xml::Document probe;
    QString problem;
    if (!fileops::loadDocument(path, probe, &problem)) {
        tell(QStringLiteral("The file %1 could not be opened.\n%2").arg(path, problem));
        return false;
    }
    general::ErrorSteps steps(source);
    steps(51, [&] {
        if (!frame_.mdiArea->currentSubWindow())
            frame_.LoadNewDoc();
    });
    frmDocument* document = activeDocument();
    if (!document)
        return false;
    bool read = false;
    steps(52, [&] {
        document->setCaption(path);
        read = modVantrel::file_open(path, 0);
        if (read)
            document->tag = QStringLiteral("1");
    });
    if (!read)
        return false;
    steps(70, [&] {
        frame_.selectingLog = true;
        if (frame_.tvLogs->topLevelItemCount() > 0)
            frame_.tvLogs->setCurrentItem(frame_.tvLogs->topLevelItem(0));
        frame_.selectingLog = false;
    });
    steps(80, [&] { frame_.tvtemplates_Click(); });
    steps(90, [&] { clearMark(document); });
    return true;
}

// --- open and recent files -------------------------------------------------------------------

void FileCommands::openFile() {
    const char* source = "Vantrel.frmMain.mnuFileOpen_Click";
    general::ErrorSteps steps(source);
    steps(10, [&] {
        if (!frame_.mdiArea->currentSubWindow())
            frame_.LoadNewDoc();
    });
    Settled settled = Settled::Go;
    steps(20, [&] { settled = settleBeforeOpening(source); });
    if (settled == Settled::Stop)
        return;

    QString path;
    if (!modVantrel::commandLine.empty()) {
        path = QString::fromStdString(modVantrel::commandLine);
        if (path.startsWith(QLatin1Char('"')))
            path = path.mid(1, path.size() - 2);
        modVantrel::commandLine.clear();
        path = fileops::absolutePath(path);
    } else {
        CommonDialog dialog;
        dialog.DialogTitle = QStringLiteral("Open");
        dialog.Filter = QString::fromLatin1(filter);
        dialog.InitDir = QString::fromStdString(modVantrel::lastPath);
        if (!steps(30, [&] { dialog.ShowOpen(&frame_); }))
            return;
        path = dialog.FileName;
    }
    if (path.isEmpty())
        return;
    steps(40, [&] { modVantrel::lastPath = fileops::folderOf(path); });
    bool opened = false;
    steps(50, [&] { opened = openIntoActiveWindow(path, source); });
    if (opened)
        steps(100, [&] {
            RecentFileMenu recent(frame_.m_cMenu);
            FormUtils::newMRU(recent, path.toStdString(), recentLimit);
        });
}

void FileCommands::mnuMRU(const QString& path) {
    const char* source = "Vantrel.frmMain.mnuMRU_Click";
    general::ErrorSteps steps(source);
    bool exists = false;
    steps(10, [&] { exists = QFileInfo(path).isFile(); });
    if (!exists) {
        tell(QStringLiteral("File Not Found"));
        return;
    }
    // The recent file replaces the window's log: its unsaved edits are asked about first.
    Settled settled = Settled::Go;
    steps(15, [&] { settled = settleBeforeOpening(source); });
    if (settled == Settled::Stop)
        return;
    steps(20, [&] {
        if (!frame_.mdiArea->currentSubWindow())
            frame_.LoadNewDoc();
    });
    general::trap(
        source, 30, [&] { openIntoActiveWindow(path, source); }, general::ErrorSteps::Skip);
}

bool FileCommands::updateloglist() {
    general::ErrorSteps steps("Vantrel.frmMain.updateloglist", general::ErrorSteps::Skip);
    frmDocument* document = modVantrel::currentDocument;
    if (!document)
        return false;
    int index = 1;
    QString file;
    steps(10, [&] { file = document->caption(); });
    steps(20, [&] { document->cleardata(); });
    steps(30, [&] {
        if (QTreeWidgetItem* node = frame_.tvLogs->currentItem())
            index = frame_.tvLogs->indexOfTopLevelItem(node) + 1;
    });
    bool read = false;
    steps(40, [&] { read = modVantrel::file_open(file, index - 1); });
    if (read)
        steps(50, [&] { document->tag = QString::number(index); });
    steps(60, [&] { document->setFocus(); });
    return read;
}

// --- save and save as ------------------------------------------------------------------------

bool FileCommands::showWrittenLog(frmDocument* document, const QString& path) {
    general::ErrorSteps steps("Vantrel.frmMain.mnuFileSave_Click");
    // The list follows the file as written, with the written log selected, so that the log read
    // back is the one just written (also when it went past the file's last log).
    steps(65, [&] { frame_.fillrecords(path); });
    bool read = false;
    steps(70, [&] {
        read = updateloglist();
        if (read)
            clearMark(document);
    });
    if (!read)
        return false;
    steps(80, [&] {
        const int index = tagNumber(document);
        const int count = frame_.tvLogs->topLevelItemCount();
        frame_.selectingLog = true;
        if (count >= index && index >= 1)
            frame_.tvLogs->setCurrentItem(frame_.tvLogs->topLevelItem(index - 1));
        else if (count > 0)
            frame_.tvLogs->setCurrentItem(frame_.tvLogs->topLevelItem(0));
        frame_.selectingLog = false;
        clearMark(document);
    });
    return true;
}

bool FileCommands::fileSave() {
    general::ErrorSteps steps("Vantrel.frmMain.mnuFileSave_Click");
    frmDocument* document = modVantrel::currentDocument;
    if (!document)
        return false;
    // Leaving the field in edit commits what is being typed anywhere in the window.
    steps(10, [&] { designationField(document)->setFocus(); });
    steps(20, [&] {
        QComboBox* field = designationField(document);
        if (!field->currentText().isEmpty())
            return;
        std::optional<std::string> answer = ui::Messages::input(
            "Please enter a designation for this log.", modVantrel::appTitle, "Log", &frame_);
        field->setEditText(QString::fromStdString(answer.value_or(std::string())));
    });

    // The window saves into the file its caption names; a window never saved has no file yet,
    // and its caption is never taken for one.
    const bool untitled = fileops::isUntitled(document->caption());
    QString path;
    std::optional<int> index;
    if (untitled) {
        CommonDialog dialog;
        dialog.DialogTitle = QStringLiteral("Save");
        dialog.Filter = QString::fromLatin1(filter);
        dialog.DefaultExt = QStringLiteral("vtl");
        dialog.InitDir = QString::fromStdString(modVantrel::lastPath);
        steps(30, [&] { dialog.ShowSave(&frame_); });
        if (dialog.FileName.isEmpty())
            return false;
        path = dialog.FileName;
    } else {
        path = document->caption();
        index = tagNumber(document) - 1;
    }
    bool written = false;
    steps(40, [&] { modVantrel::savexml(path, index, false, &written); });
    // A file that may not be written offers Save As: the log saved under another name counts
    // as saved, so that a window closed with Yes goes.
    if (!written)
        return document->caption() != path && !fileops::isUntitled(document->caption()) &&
               !document->unsavedChanges;
    if (untitled)
        steps(45, [&] { document->setCaption(path); });

    steps(60, [&] { clearMark(document); });
    const bool shown = showWrittenLog(document, path);
    steps(90, [&] {
        RecentFileMenu recent(frame_.m_cMenu);
        FormUtils::newMRU(recent, path.toStdString(), recentLimit);
        if (shown)
            clearMark(document);
    });
    return true;
}

namespace {

constexpr const char* saveAsSource = "Vantrel.frmMain.mnuFileSaveAs_Click";

// The old file's logs copied beside the new name; false and why when the copy fails. An old
// file that cannot be read throws: the new file then holds this log only.
bool copyLogsOfOldFile(const QString& oldPath, const QString& temporary, QString& problem) {
    xml::Document old;
    QString unreadable;
    if (!fileops::loadDocument(oldPath, old, &unreadable))
        throw std::runtime_error(
            QStringLiteral("The logs of %1 could not be copied: %2 The new file holds this "
                           "log only.")
                .arg(oldPath, unreadable)
                .toStdString());
    return fileops::copyFile(oldPath, temporary, &problem);
}

// The log written into the copy as its log `index` (1-based), and the copy renamed over the
// new name; false and why when either fails.
bool writeLogOver(const QString& temporary, const QString& newPath, int index, QString& failure) {
    bool written = false;
    modVantrel::savexml(temporary, index - 1, false, &written, &failure);
    if (!written)
        return false;
    std::string why;
    if (!files::moveOver(temporary.toStdString(), newPath.toStdString(), why)) {
        failure = QString::fromStdString(why);
        return false;
    }
    return true;
}

} // namespace

QString FileCommands::askSaveAsPath(const QString& oldPath) {
    general::ErrorSteps steps(saveAsSource);
    CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Save As");
    dialog.Filter = QString::fromLatin1(filter);
    dialog.DefaultExt = QStringLiteral("vtl");
    dialog.InitDir = QString::fromStdString(fileops::folderOf(oldPath));
    steps(40, [&] { dialog.ShowSave(&frame_); });
    return dialog.FileName;
}

bool FileCommands::mayReplace(const QString& newPath) {
    // A read-only file, or a link that another user planted in a shared folder, is left as it
    // is; the user hears why and may choose another name.
    const std::string refusal = files::replaceRefusal(newPath.toStdString());
    if (refusal.empty())
        return true;
    tell(QStringLiteral("The log could not be saved to %1: %2.")
             .arg(newPath, QString::fromStdString(refusal)));
    return false;
}

bool FileCommands::writeSaveAs(frmDocument* document, const QString& oldPath,
                               const QString& newPath, int index) {
    // The new file is made complete beside its name, the old file's logs with this log in its
    // place, and only then renamed over the name: the old file is only ever read, and a failure
    // leaves the window on the old file with its edits still marked. Every failure to write is
    // told plainly, whatever error reports were answered before.
    general::ErrorSteps steps(saveAsSource);
    const QString temporary = fileops::temporaryBeside(newPath);
    bool copied = true;
    QString copyProblem;
    steps(70, [&] { copied = copyLogsOfOldFile(oldPath, temporary, copyProblem); });
    if (!copied) {
        saveAsFailed(document, index, newPath, temporary, copyProblem);
        return false;
    }
    bool written = false;
    QString failure;
    steps(80, [&] { written = writeLogOver(temporary, newPath, index, failure); });
    if (!written) {
        saveAsFailed(document, index, newPath, temporary, failure);
        return false;
    }
    return true;
}

void FileCommands::saveAsFailed(frmDocument* document, int index, const QString& newPath,
                                const QString& temporary, QString why) {
    QFile::remove(temporary);
    document->tag = QString::number(index);
    // The reason may name the temporary file; the user chose the new name.
    why.replace(temporary, newPath);
    if (why.isEmpty())
        why = QStringLiteral("the log could not be written");
    const QString text = QStringLiteral("The log could not be saved to %1: %2").arg(newPath, why);
    general::logError({0, text.toStdString()}, saveAsSource, 80);
    tell(text);
}

void FileCommands::showSavedAsLog(frmDocument* document, const QString& newPath) {
    general::ErrorSteps steps(saveAsSource);
    steps(95, [&] { frame_.fillrecords(newPath); });
    if (frame_.tvLogs->topLevelItemCount() < 1)
        return;
    int selected = 1;
    steps(100, [&] {
        if (!frame_.tvLogs->currentItem())
            frame_.tvLogs->setCurrentItem(frame_.tvLogs->topLevelItem(0));
        selected = frame_.tvLogs->indexOfTopLevelItem(frame_.tvLogs->currentItem()) + 1;
    });
    bool read = false;
    steps(101, [&] {
        document->cleardata();
        read = modVantrel::file_open(document->caption(), selected - 1);
        if (read)
            document->tag = QString::number(selected);
    });
    steps(102, [&] {
        frame_.selectingLog = true;
        const int count = frame_.tvLogs->topLevelItemCount();
        frame_.tvLogs->setCurrentItem(
            frame_.tvLogs->topLevelItem(count >= selected ? selected - 1 : 0));
        frame_.selectingLog = false;
    });
    if (read)
        steps(103, [&] {
            document->setFocus();
            clearMark(document);
            frame_.tvtemplates_Click();
            clearMark(document);
        });
}

void FileCommands::mnuFileSaveAs_Click() {
    general::ErrorSteps steps(saveAsSource);
    frmDocument* document = modVantrel::currentDocument;
    if (!document)
        return;
    if (fileops::isUntitled(document->caption())) {
        frame_.fileSave();
        return;
    }
    const QString oldPath = document->caption();
    const int index = tagNumber(document);
    const QString newPath = askSaveAsPath(oldPath);
    if (newPath.isEmpty())
        return;
    if (fileops::sameFile(newPath, oldPath)) {
        frame_.fileSave();
        return;
    }
    if (!mayReplace(newPath) || !writeSaveAs(document, oldPath, newPath, index))
        return;
    steps(85, [&] { document->setCaption(newPath); });
    steps(90, [&] { clearMark(document); });
    showSavedAsLog(document, newPath);
    steps(110, [&] {
        RecentFileMenu recent(frame_.m_cMenu);
        FormUtils::newMRU(recent, newPath.toStdString(), recentLimit);
    });
}

// --- merge -----------------------------------------------------------------------------------

void FileCommands::mnuFileMerge_Click() {
    // Every way out before the merged file is written leaves both files and the window as they
    // were; the window's edits lose their mark only when the window is closed for the merged file.
    frmDocument* document = documentToMerge();
    if (!document)
        return;
    const QString firstPath = document->caption();
    if (fileops::isUntitled(firstPath)) {
        tell(QStringLiteral("This log is not in a file yet. Save it before merging."));
        return;
    }
    xml::Document first;
    if (!readMergeInput(firstPath, first))
        return;
    const QString folder = modVantrel::lastPath.empty()
                               ? QString::fromStdString(fileops::folderOf(firstPath))
                               : QString::fromStdString(modVantrel::lastPath);
    // One dialog serves both questions, as the second keeps what the first was given.
    CommonDialog dialog;
    xml::Document second;
    if (!readFileToMerge(dialog, folder, second))
        return;
    fileops::appendLogs(first, second);
    const std::optional<QString> mergedPath = writeMerged(dialog, folder, first);
    if (mergedPath)
        showMerged(document, *mergedPath);
}

frmDocument* FileCommands::documentToMerge() {
    if (!frame_.mdiArea->currentSubWindow())
        frame_.LoadNewDoc();
    frmDocument* document = activeDocument();
    if (!document || !document->unsavedChanges)
        return document;
    const ui::MessageAnswer answer = ui::Messages::show(
        (saveChangesQuestion(document->caption()) + "  Unsaved changes will be lost.")
            .toStdString(),
        ui::MessageButtons::YesNoCancel, ui::MessageIcon::None, "Unsaved Data", 0, &frame_);
    if (answer == ui::MessageAnswer::Cancel)
        return nullptr;
    if (answer == ui::MessageAnswer::Yes && !frame_.fileSave())
        return nullptr;
    return document;
}

bool FileCommands::readMergeInput(const QString& path, xml::Document& document) {
    QString problem;
    if (fileops::loadDocument(path, document, &problem))
        return true;
    tell(QStringLiteral("The file %1 could not be read.\n%2").arg(path, problem));
    return false;
}

bool FileCommands::readFileToMerge(CommonDialog& dialog, const QString& folder,
                                   xml::Document& second) {
    dialog.DialogTitle = QStringLiteral("Select file to merge.");
    dialog.Filter = QString::fromLatin1(filter);
    dialog.InitDir = folder;
    dialog.FileName.clear();
    if (!dialog.ShowOpen(&frame_))
        return false;
    return readMergeInput(dialog.FileName, second);
}

std::optional<QString> FileCommands::writeMerged(CommonDialog& dialog, const QString& folder,
                                                 const xml::Document& merged) {
    dialog.DialogTitle = QStringLiteral("Enter filename for merged file");
    dialog.DefaultExt = QStringLiteral("vtl");
    dialog.InitDir = folder;
    dialog.FileName = fileops::mergedFileName(fileops::mergedFileNumber(folder));
    if (!dialog.ShowSave(&frame_))
        return std::nullopt;
    const QString mergedPath = dialog.FileName;
    std::string error;
    if (!merged.save(mergedPath.toStdString(), &error)) {
        tell(QStringLiteral("The merged file %1 could not be written: %2")
                 .arg(mergedPath, QString::fromStdString(error)));
        return std::nullopt;
    }
    return mergedPath;
}

void FileCommands::showMerged(frmDocument* document, const QString& mergedPath) {
    general::ErrorSteps steps("Vantrel.frmMain.mnuFileMerge_Click", general::ErrorSteps::Skip);
    steps(100, [&] {
        clearMark(document);
        if (QMdiSubWindow* window = frame_.mdiArea->currentSubWindow())
            window->close();
    });
    steps(110, [&] {
        frame_.LoadNewDoc();
        frmDocument* merged = modVantrel::currentDocument;
        merged->setCaption(mergedPath);
        if (modVantrel::file_open(mergedPath))
            clearMark(merged);
    });
}

} // namespace vantrel

/*
 * Adds a log to the current document window or takes one away, keeping three things in step: the
 * frame's log list, the window's data and the window's tag, which holds the 1-based place of the
 * log shown. The adding commands settle unsaved edits first, then change the window and append a
 * node while frame_.selectingLog is raised. Deletion asks first, then clears an untitled window or
 * has the log removed from its file. Work runs in numbered steps, and local flags carry a step's
 * answer to the code after it.
 */
#include "mainwindow/LogListCommands.h"

#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/LogData.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QTreeWidget>

namespace vantrel {

namespace {

ui::MessageAnswer ask(const QString& text, ui::MessageButtons buttons, const char* title,
                      QWidget* parent) {
    return ui::Messages::show(text.toStdString(), buttons, ui::MessageIcon::None, title, 0, parent);
}

} // namespace

frmDocument* LogListCommands::documentForCommand() {
    if (!modVantrel::currentDocument)
        ask(QStringLiteral("There is no open log."), ui::MessageButtons::Ok, modVantrel::appTitle,
            &frame_);
    return modVantrel::currentDocument;
}

// Giving the list as the item's parent puts the node last, so the item count is also its 1-based
// place: with three logs listed, the new one is fourth and the tag becomes "4". Callers raise
// selectingLog first, because setCurrentItem changes the list's selection.
void LogListCommands::appendNewLogNode(frmDocument* document) {
    QTreeWidget* list = frame_.tvLogs;
    auto* node = new QTreeWidgetItem(list, {QString::fromLatin1(newLogLabel)});
    list->setCurrentItem(node);
    document->tag = QString::number(list->topLevelItemCount());
}

QString LogListCommands::currentLogLabel(const frmDocument* document) const {
    // The log that goes is the one at the window's tag; the list normally has it selected.
    QTreeWidget* list = frame_.tvLogs;
    const int tag = static_cast<int>(vb::val(document->tag.toStdString()));
    // The tag counts from 1 and the list from 0, so tag "3" names item 2. A tag out of range, such
    // as 0, falls back to the selected node, and without one to an empty label.
    if (tag >= 1 && tag <= list->topLevelItemCount())
        return list->topLevelItem(tag - 1)->text(0);
    if (QTreeWidgetItem* node = list->currentItem())
        return node->text(0);
    return {};
}

void LogListCommands::mnuRecordNew_Click() {
    general::ErrorSteps steps("Vantrel.frmMain.mnuRecordNew_Click");
    frmDocument* document = documentForCommand();
    if (!document)
        return;
    // The blank log replaces the window's log: its unsaved edits are asked about first.
    if (document->unsavedChanges) {
        bool go = true;
        steps(5, [&] {
            const ui::MessageAnswer answer =
                ask(FileCommands::saveChangesQuestion(document->caption()),
                    ui::MessageButtons::YesNoCancel, "Unsaved Data", &frame_);
            // Cancel and a save that returned false both leave the window as it is; No goes on and
            // gives the edits up.
            if (answer == ui::MessageAnswer::Cancel)
                go = false;
            else if (answer == ui::MessageAnswer::Yes)
                go = frame_.fileSave();
        });
        if (!go)
            return;
    }
    steps(10, [&] { frame_.selectingLog = true; });
    steps(20, [&] { document->cleardata(); });
    steps(30, [&] { appendNewLogNode(document); });
    steps(50, [&] { frame_.selectingLog = false; });
    // Lowered here too, outside the steps, so that it does not hang on the last step having run.
    frame_.selectingLog = false;
}

// Unlike the blank log, a copy cannot go ahead by giving the edits up: go turns true through a
// successful save alone, and No leads to the message and a stop.
void LogListCommands::copyCurrentLog(const char* source, bool keepRecords) {
    general::ErrorSteps steps(source);
    frmDocument* document = documentForCommand();
    if (!document)
        return;
    if (document->unsavedChanges) {
        bool go = false;
        steps(10, [&] {
            if (ask(FileCommands::saveChangesQuestion(document->caption()),
                    ui::MessageButtons::YesNo, "Unsaved Data", &frame_) == ui::MessageAnswer::Yes) {
                go = frame_.fileSave();
                return;
            }
            ask(QStringLiteral("You must save the data before copying the log."),
                ui::MessageButtons::Ok, modVantrel::appTitle, &frame_);
        });
        if (!go)
            return;
    }
    steps(20, [&] { frame_.selectingLog = true; });
    // What stays in the window becomes the new log's data, so nothing has to be transferred;
    // keepRecords skips the clearing and keeps all of it.
    if (!keepRecords)
        steps(30, [&] { document->cleardata(true); });
    steps(40, [&] {
        appendNewLogNode(document);
        document->inputvalue[hfLogOfBoring]->setEditText(QString::fromLatin1(newLogLabel));
    });
    // Set after the label field was changed: the copy is in no file yet, so the window has to
    // count as unsaved.
    steps(50, [&] {
        document->unsavedChanges = true;
        document->modified(true);
    });
    steps(60, [&] { frame_.selectingLog = false; });
    frame_.selectingLog = false;
}

void LogListCommands::mnuRecordUseExist_Click() {
    copyCurrentLog("Vantrel.frmMain.mnuRecordUseExist_Click", false);
}

void LogListCommands::mnuRecordUseExistAll_Click() {
    copyCurrentLog("Vantrel.frmMain.mnuRecordUseExistAll_Click", true);
}

void LogListCommands::mnu_trashlog_Click() {
    general::ErrorSteps steps("Vantrel.frmMain.mnu_trashlog_Click");
    frmDocument* document = documentForCommand();
    if (!document)
        return;
    bool yes = false;
    steps(10, [&] {
        yes = ask(QStringLiteral("Delete Current Log (%1)?").arg(currentLogLabel(document)),
                  ui::MessageButtons::YesNo, "Log Delete", &frame_) == ui::MessageAnswer::Yes;
    });
    if (!yes)
        return;
    const QString path = document->caption();
    if (fileops::isUntitled(path)) {
        // The log is in no file yet: it goes from the window alone, and no file is written.
        steps(20, [&] { document->cleardata(); });
        steps(30, [&] { frame_.fillrecords(path); });
    } else {
        // A file that cannot be read keeps its logs, and the window keeps the log it shows.
        xml::Document probe;
        QString problem;
        if (!fileops::loadDocument(path, probe, &problem)) {
            ask(QStringLiteral("The log cannot be deleted: the file %1 could not be read.\n%2")
                    .arg(path, problem),
                ui::MessageButtons::Ok, modVantrel::appTitle, &frame_);
            return;
        }
        // The removal reopens the file's first log into the window; until it has written the
        // file, the window keeps its log, so a failed removal loses nothing.
        bool removed = false;
        // The tag counts from 1 and trashlog_xml takes the place from 0: tag "3" becomes 2.
        steps(30, [&] {
            removed = modVantrel::trashlog_xml(
                path, static_cast<int>(vb::val(document->tag.toStdString())) - 1);
        });
        if (!removed)
            return;
    }
    // Both branches end here: the window is put on the first log and counts as unchanged, since
    // the log its edits belonged to is gone.
    steps(40, [&] { document->tag = QStringLiteral("1"); });
    steps(50, [&] {
        document->modified(false);
        document->unsavedChanges = false;
    });
}

} // namespace vantrel

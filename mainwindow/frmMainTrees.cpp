/*
 * Fills the log list from the Dataset elements of a saved document file and answers mouse releases
 * on the log list and the template tree. A left click on a log runs in a fixed order: unsaved
 * edits are offered for saving, the window is cleared, the log is read, and then the document's
 * tag is updated. The tag holds the shown log's number counted from 1, while list items and
 * file_open count from 0. While selectingLog is set, the mouse handler ignores the log list.
 */
#include "mainwindow/frmMain.h"

#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/TemplateCommands.h"
#include "mainwindow/TemplateLibrary.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"

#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <filesystem>

namespace vantrel {

// --- log list --------------------------------------------------------------------------------

void frmMain::fillrecords(const QString& path) {
    general::ErrorSteps steps("Vantrel.frmMain.fillrecords");
    int tag = 0;
    steps(10, [&] {
        if (modVantrel::currentDocument)
            tag = static_cast<int>(vb::val(modVantrel::currentDocument->tag.toStdString()));
    });
    // Clearing comes before the path is tested, so an untitled or missing file leaves an empty
    // list rather than the logs of the window shown before.
    steps(20, [&] { tvLogs->clear(); });
    // A never-saved window's "Document n" names no file, even when the working folder has one.
    if (path.isEmpty() || fileops::isUntitled(path) || !QFileInfo(path).isFile())
        return;
    xml::Document document;
    steps(40, [&] { document.load(std::filesystem::path(path.toStdString())); });
    // Stays 0 unless step 50 sets it, and then no item is added.
    int count = 0;
    steps(50, [&] { count = document.root().childCount("Dataset"); });
    QString label;
    for (int i = 0; i < count; ++i) {
        steps(60, [&] {
            label = QString::fromStdString(document.root().child("Dataset", i).attribute("Label"));
            new QTreeWidgetItem(tvLogs, {label});
        });
    }
    // When the list holds fewer items than the file has Dataset elements, a single item is added
    // with the last label read.
    steps(70, [&] {
        if (tvLogs->topLevelItemCount() < count)
            new QTreeWidgetItem(tvLogs, {label});
    });
    // Tag 3 selects item 2. If the list has only two items, the selection is cleared instead.
    steps(80, [&] {
        // A tag below 1 (an empty tag) names no node.
        if (tag >= 1 && tvLogs->topLevelItemCount() >= tag)
            tvLogs->setCurrentItem(tvLogs->topLevelItem(tag - 1));
        else
            tvLogs->setCurrentItem(nullptr);
    });
}

void frmMain::clearLogs() {
    tvLogs->clear();
}

int frmMain::logNodeCount() const {
    return tvLogs->topLevelItemCount();
}

// Positions count from 0 and one out of range is ignored. Only the selection moves here; reading
// the chosen log is the work of tvLogs_MouseUp.
void frmMain::selectLogNode(int position) {
    if (position >= 0 && position < tvLogs->topLevelItemCount())
        tvLogs->setCurrentItem(tvLogs->topLevelItem(position));
}

// Both buttons lead to the question about unsaved edits, but only a button other than the right
// one goes on to read a log. The right button opens the log menu, even with no document open, as
// long as the list has items.
void frmMain::tvLogs_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
    general::ErrorSteps steps("Vantrel.frmMain.tvLogs_MouseUp");
    frmDocument* document = modVantrel::currentDocument;
    const bool right = button == Qt::RightButton;
    if (document && tvLogs->topLevelItemCount() > 0 && !selectingLog) {
        int idx = 1;
        steps(20, [&] {
            // With nothing selected the first log is taken. The third item has index 2 and so
            // gives idx 3, the form in which the tag is kept.
            if (!tvLogs->currentItem())
                tvLogs->setCurrentItem(tvLogs->topLevelItem(0));
            idx = tvLogs->indexOfTopLevelItem(tvLogs->currentItem()) + 1;
        });
        const bool go = saveBeforeOtherLog(steps, *document);
        // A window never saved has no file to read a log from: it keeps the log it shows.
        if (go && !right && fileops::isUntitled(document->caption()))
            reselectShownLog(steps, *document);
        else if (go && !right)
            showLogOfNode(steps, *document, idx);
    }
    steps(120, [&] {
        if (right && tvLogs->topLevelItemCount() > 0)
            menuView_->popup(m_cMenu.indexForKey(menus::logTop),
                             tvLogs->viewport()->mapToGlobal(pos), this);
    });
}

// Returns false only when the user answered Yes and fileSave reported failure. The answer No
// returns true, and showLogOfNode then discards the edits.
bool frmMain::saveBeforeOtherLog(general::ErrorSteps& steps, frmDocument& document) {
    bool go = true;
    steps(40, [&] {
        if (!document.unsavedChanges)
            return;
        ui::MessageAnswer answer = ui::Messages::show(
            ("Save changed data (" + document.caption() + ")?").toStdString(),
            ui::MessageButtons::YesNo, ui::MessageIcon::None, "Unsaved Data", 0, this);
        // A save that did not happen keeps the window as it is, edits and all.
        if (answer == ui::MessageAnswer::Yes)
            go = fileSave();
    });
    return go;
}

// Undoes the click in the list by selecting the item named by the tag again. A tag outside the
// list leaves the selection where the click put it.
void frmMain::reselectShownLog(general::ErrorSteps& steps, frmDocument& document) {
    steps(50, [&] {
        const int tag = static_cast<int>(vb::val(document.tag.toStdString()));
        selectingLog = true;
        if (tag >= 1 && tag <= tvLogs->topLevelItemCount())
            tvLogs->setCurrentItem(tvLogs->topLevelItem(tag - 1));
        selectingLog = false;
    });
}

// Clicking the third log gives idx 3: file_open is asked for log 2, the tag becomes "3", and
// fillrecords later turns that back into item 2.
void frmMain::showLogOfNode(general::ErrorSteps& steps, frmDocument& document, int idx) {
    const QString path = document.caption();
    // What follows the reading marks the window as holding the file's log: only a log read
    // whole may be marked clean and tagged.
    bool read = false;
    steps(60, [&] {
        document.cleardata();
        read = modVantrel::file_open(path, idx - 1);
    });
    if (read)
        steps(70, [&] { document.tag = QString::number(idx); });
    // The count is taken after the reading, in case the list was refilled meanwhile. An idx beyond
    // the end, such as 4 in a list of three, falls back to the first item.
    steps(80, [&] {
        selectingLog = true;
        int count = tvLogs->topLevelItemCount();
        if (count > 0)
            tvLogs->setCurrentItem(tvLogs->topLevelItem(count >= idx ? idx - 1 : 0));
        selectingLog = false;
    });
    // The document gets the focus even when the reading failed; only the steps after it depend on
    // read.
    steps(90, [&] { document.setFocus(); });
    if (!read)
        return;
    steps(100, [&] {
        document.unsavedChanges = false;
        document.modified(false);
    });
    // Applying the template comes after the reading and may touch the document, so the changed
    // state is cleared a second time. Otherwise a log just opened could ask to be saved.
    steps(110, [&] {
        tvtemplates_Click();
        document.unsavedChanges = false;
        document.modified(false);
    });
}

// --- template tree ---------------------------------------------------------------------------

// The link counts nodes from 0, the template library from 1.
int frmMain::templateNodeCount() const {
    return TemplateLibrary::nodeCount(tvTemplates);
}

// Position 0 asks the library for node 1. A position without a node gives an empty string.
QString frmMain::templateNodeText(int position) const {
    QTreeWidgetItem* node = TemplateLibrary::nodeAt(tvTemplates, position + 1);
    return node ? node->text(0) : QString();
}

void frmMain::selectTemplateNode(int position) {
    if (QTreeWidgetItem* node = TemplateLibrary::nodeAt(tvTemplates, position + 1))
        tvTemplates->setCurrentItem(node);
}

std::optional<QString> frmMain::selectedTemplateName() const {
    return TemplateLibrary::selectedName(tvTemplates);
}

// No selection and an empty name look the same here; selectedTemplateName keeps them apart.
QString frmMain::selectedTemplateText() const {
    return selectedTemplateName().value_or(QString());
}

// Called from code as well as by the user: showLogOfNode and LoadNewDoc run it to bring the
// selected template to a document just filled.
void frmMain::tvtemplates_Click() {
    general::trap("Vantrel.frmMain.tvtemplates_Click", 10,
                  [&] { TemplateCommands::tvtemplates_Click(tvTemplates); });
}

void frmMain::tvtemplates_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                  const QPoint& pos) {
    general::ErrorSteps steps("Vantrel.frmMain.tvtemplates_MouseUp");
    // Starts false, so the menu opens only when the template commands ask for it.
    bool offerCommands = false;
    // The template commands repair the template and hold the template editing switch.
    steps(10, [&] {
        offerCommands = TemplateCommands::tvtemplates_MouseUp(tvTemplates, button, modifiers);
    });
    if (offerCommands) {
        steps(30, [&] {
            menuView_->popup(m_cMenu.indexForKey(menus::templateTop),
                             tvTemplates->viewport()->mapToGlobal(pos), this);
        });
    }
}

} // namespace vantrel

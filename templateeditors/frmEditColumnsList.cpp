/*
 * Answers the user's actions in the column editor: choosing, adding, removing and reordering
 * columns, saving, and moving the focus between fields. Choosing a column first saves the one on
 * show and then reads the new one, with shownIndex remembering whose values the controls hold. The
 * displayed list is different: its changes stay in the window until cmdUpdate_Click writes them.
 */
#include "templateeditors/frmEditColumns.h"

#include "core/general.h"
#include "platform/ui/QtText.h"
#include "templateeditors/frmEditColumnsShared.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

namespace vantrel::templateeditors {

using editColumns::columnsOf;
using editColumns::sourceOf;
using ui::s;

void frmEditColumns::listAvailable_Click() {
    general::ErrorSteps steps(sourceOf("listAvailable_Click"));
    const int row = listAvailable->currentRow();
    if (row < 0)
        return;
    // Saving has to come first because fillfields overwrites the controls. With row 2 on show and
    // row 5 chosen, 2 is saved, 5 is read and shownIndex becomes 5. At -1 nothing has been shown
    // yet, so nothing is saved.
    if (shownIndex >= 0 && shownIndex < listAvailable->count())
        steps(10, [&] { saveFields(listAvailable->item(shownIndex)->text()); });
    steps(20, [&] { fillfields(listAvailable->item(row)->text()); });
    shownIndex = row;
}

void frmEditColumns::listDisplayed_Click() {
    general::trap(sourceOf("listDisplayed_Click"), 10, [&] {
        const QListWidgetItem* item = listDisplayed->currentItem();
        if (!item)
            return;
        // An entry that is no caption of the template selects nothing.
        const auto found = listAvailable->findItems(item->text(), Qt::MatchExactly);
        if (!found.isEmpty())
            listAvailable->setCurrentItem(found.first());
    });
}

void frmEditColumns::cmdAdd_Click() {
    general::trap(sourceOf("cmdAdd_Click"), 10, [&] {
        if (const QListWidgetItem* item = listAvailable->currentItem()) {
            // Blocked so that restoring the selection is not taken for the user choosing a
            // displayed column. A caption may be added more than once.
            const QSignalBlocker keep(listDisplayed);
            const int selected = listDisplayed->currentRow();
            listDisplayed->addItem(item->text());
            listDisplayed->setCurrentRow(selected);
        }
    });
}

void frmEditColumns::cmdRemove_Click() {
    general::trap(sourceOf("cmdRemove_Click"), 10, [&] {
        const int row = listDisplayed->currentRow();
        // takeItem hands the item over to the caller, so it has to be deleted here.
        if (row >= 0)
            delete listDisplayed->takeItem(row);
    });
}

void frmEditColumns::selectDisplayedAt(int index) {
    listDisplayed->setCurrentRow(index);
}

void frmEditColumns::cmdMoveUp_Click() {
    general::trap(sourceOf("cmdMoveUp_Click"), 10, [&] {
        const int row = listDisplayed->currentRow();
        if (row <= 0)
            return;
        QListWidgetItem* item = listDisplayed->takeItem(row);
        listDisplayed->insertItem(row - 1, item);
        selectDisplayedAt(row - 1);
    });
}

void frmEditColumns::cmdMoveDown_Click() {
    general::trap(sourceOf("cmdMoveDown_Click"), 10, [&] {
        const int row = listDisplayed->currentRow();
        if (row < 0 || row >= listDisplayed->count() - 1)
            return;
        // Taking the item out moves the following ones up, so row + 1 lies just behind the former
        // neighbour: from A, B, C with A chosen, B, C remain and inserting at 1 gives B, A, C.
        QListWidgetItem* item = listDisplayed->takeItem(row);
        listDisplayed->insertItem(row + 1, item);
        selectDisplayedAt(row + 1);
    });
}

void frmEditColumns::cmdUpdate_Click() {
    general::ErrorSteps steps(sourceOf("cmdUpdate_Click"));
    if (shownIndex >= 0 && shownIndex < listAvailable->count())
        steps(10, [&] { saveFields(listAvailable->item(shownIndex)->text()); });
    steps(20, [&] {
        xml::Document doc;
        // Read after saveFields has written, so that the column just saved is part of this
        // document and is not overwritten by an older state.
        loadTemplate(doc, templatePath);
        xml::Element columns = columnsOf(doc);
        if (!columns)
            columns = doc.root().appendChild("columns");
        if (xml::Element old = columns.firstChild("displayed"))
            old.detach();
        xml::Element displayed = columns.appendChild("displayed");
        for (int i = 0; i < listDisplayed->count(); ++i)
            displayed.appendChild("displaycolumn", s(listDisplayed->item(i)->text()));
        doc.root().appendMove(columns);
        writer_.save(doc);
    });
    // Reading again brings the total width up to date with the saved width and the present
    // displayed list.
    steps(30, [&] {
        if (const QListWidgetItem* item = listAvailable->currentItem())
            fillfields(item->text());
    });
}

void frmEditColumns::cmdClose_Click() {
    cmdUpdate_Click();
    accept();
}

void frmEditColumns::cmdLineWidth_Click() {
    general::ErrorSteps steps(sourceOf("cmdLineWidth_Click"));
    // Each call loads and saves the file by itself, so a width already written stays if a later
    // one fails.
    steps(10, [&] { setInAllColumns("defaultlinewidthl", s(txtDefaultLinewidthL->text())); });
    steps(20, [&] { setInAllColumns("defaultlinewidthr", s(txtDefaultLinewidthR->text())); });
    steps(30, [&] { setInAllColumns("defaultlinewidtht", s(txtDefaultLineWidthT->text())); });
}

void frmEditColumns::checkCenterColumns_Click() {
    txtColStart->setEnabled(!checkCenterColumns->isChecked());
}

void frmEditColumns::comboConversions_Click(int index) {
    const QString item = comboConversions[index]->currentText();
    if (!item.isEmpty()) {
        const QStringList pieces = item.split(' ');
        // Takes the fourth piece between single spaces: "w x y z" gives z. A shorter text leaves
        // the box unchanged.
        if (pieces.size() >= 4)
            txtConvert[index]->setText(pieces[3]);
    }
    txtConvert[index]->raise();
}

bool frmEditColumns::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i) {
            if (watched == comboConversions[i])
                comboConversions[i]->raise();
        }
        auto pair = [&](QLineEdit* english, QLineEdit* metric) {
            QLineEdit* box = watched == english ? english : watched == metric ? metric : nullptr;
            if (!box)
                return;
            QLineEdit* other = box == english ? metric : english;
            // An empty field takes over its partner's text on receiving the focus, and the
            // selection then lets typing replace it.
            if (box->text().isEmpty())
                box->setText(other->text());
            box->setSelection(0, 1000);
        };
        pair(txtTitle[0], txtTitle[1]);
        pair(txtDescription[0], txtDescription[1]);
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i)
            if (watched == comboConversions[i])
                txtConvert[i]->raise();
    }
    // Passing the event on keeps the normal focus handling of the controls.
    return QDialog::eventFilter(watched, event);
}

} // namespace vantrel::templateeditors

/*
 * Edits a list of texts and remembers one of them as picked. returnitems fills the list, runs the
 * dialog and reads the outcome with result. Each item carries a number that stays with it while
 * rows move; picked_ holds such a number and is turned into a row at the end, when the order is
 * final. Adding, clicking an item and OK all change the pick, and OK lets the text in the box
 * decide.
 */
#include "dialogs/frmEditList.h"

#include "core/FormUtils.h"
#include "core/general.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vantrel {

namespace {
// Item data role for the id, in the range Qt leaves to applications, so it does not collide with
// the text or other standard roles.
constexpr int idRole = Qt::UserRole + 1;
}

frmEditList::frmEditList(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Edit List");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    DragList = new QListWidget(this);
    DragList->setObjectName("DragList");
    DragList->setDragDropMode(QAbstractItemView::InternalMove);
    DragList->setDefaultDropAction(Qt::MoveAction);
    DragList->setSelectionMode(QAbstractItemView::SingleSelection);
    txtItem = new QLineEdit(this);
    txtItem->setObjectName("txtItem");
    cmdAdd = new QPushButton("Add Another", this);
    cmdAdd->setObjectName("cmdAdd");
    Command1 = new QPushButton("Delete Selected", this);
    Command1->setObjectName("Command1");
    cmdDone = new QPushButton("OK", this);
    cmdDone->setObjectName("cmdDone");
    // Without autoDefault these two do not become the default button while focused, so Enter stays
    // with OK.
    for (QPushButton* b : {cmdAdd, Command1})
        b->setAutoDefault(false);
    cmdDone->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(DragList, 0, 0, 3, 1);
    grid->addWidget(cmdAdd, 0, 1);
    grid->addWidget(Command1, 1, 1);
    grid->setRowStretch(2, 1);
    grid->addWidget(txtItem, 3, 0);
    grid->addWidget(cmdDone, 3, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    DragList->setFixedSize(240, 160);
    setTabOrder(txtItem, cmdAdd);
    setTabOrder(cmdAdd, Command1);
    setTabOrder(Command1, cmdDone);
    setTabOrder(cmdDone, DragList);
    txtItem->setFocus();

    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        general::trap("Vantrel.frmEditList.cmdAdd_Click", 10, [this] { cmdAdd_Click(); });
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        general::trap("Vantrel.frmEditList.Command1_Click", 10, [this] { Command1_Click(); });
    });
    // itemClicked comes from the mouse; moving through the list with the arrow keys changes
    // neither the box nor the pick.
    connect(DragList, &QListWidget::itemClicked, this, [this] {
        general::trap("Vantrel.frmEditList.DragList_Click", 10, [this] { DragList_Click(); });
    });
    connect(cmdDone, &QPushButton::clicked, this, [this] {
        general::trap("Vantrel.frmEditList.cmdDone_Click", 10, [this] { cmdDone_Click(); });
    });
}

// Constructing the item with the list as parent puts it at the end and gives the list ownership.
// Ids are not reused: after 0, 1 and 2, deleting 1 still makes the next item 3.
QListWidgetItem* frmEditList::append(const QString& text) {
    auto* item = new QListWidgetItem(text, DragList);
    item->setData(idRole, nextId_++);
    return item;
}

// Rows shift with each drag or deletion, so the id is searched for anew; -1 means the item is
// gone.
int frmEditList::rowOf(int id) const {
    for (int row = 0; row < DragList->count(); ++row)
        if (DragList->item(row)->data(idRole).toInt() == id)
            return row;
    return -1;
}

// In a new editor, " a ", "" and "b" become the items "a" with id 0 and "b" with id 1, and id 0 is
// picked.
void frmEditList::fill(const std::vector<QString>& items) {
    DragList->clear();
    for (const QString& item : items) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            append(trimmed);
    }
    // Nothing picked yet: OK chooses the first item.
    picked_ = DragList->count() > 0 ? DragList->item(0)->data(idRole).toInt() : -1;
}

std::vector<QString> frmEditList::result() const {
    std::vector<QString> out;
    for (int row = 0; row < DragList->count(); ++row)
        out.push_back(DragList->item(row)->text());
    // A picked item that was deleted since leaves nothing chosen.
    const int row = picked_ < 0 ? -1 : rowOf(picked_);
    // With items A, B, C and B dragged to the top and picked, the result is B, A, C, "0"; with
    // nothing picked the last entry is "3".
    out.push_back(QString::number(row < 0 ? DragList->count() : row));
    return out;
}

void frmEditList::cmdAdd_Click() {
    const QString entry = txtItem->text().trimmed();
    if (entry.isEmpty())
        return;
    // The new item becomes the pick at once, even if an equal one is already listed.
    picked_ = append(entry)->data(idRole).toInt();
    txtItem->clear();
    txtItem->setFocus();
}

void frmEditList::Command1_Click() {
    const int row = DragList->currentRow();
    // Qt tracks the current row and the selection separately, so a current row that is not
    // selected is left alone.
    if (row < 0 || !DragList->currentItem() || !DragList->currentItem()->isSelected())
        return;
    // takeItem hands ownership back to the caller, hence the delete. picked_ may keep the deleted
    // id, which result then fails to find.
    delete DragList->takeItem(row);
}

void frmEditList::DragList_Click() {
    QListWidgetItem* item = DragList->currentItem();
    if (!item)
        return;
    txtItem->setText(item->text());
    picked_ = item->data(idRole).toInt();
}

// Text in the box overrides an earlier pick. With A and B listed and "C" typed, C is appended and
// the result ends in "2"; with an empty box the earlier pick stands.
void frmEditList::cmdDone_Click() {
    const QString entry = txtItem->text().trimmed();
    bool known = false;
    // Every equal item is met in turn: with duplicates the last one is chosen.
    for (int row = 0; row < DragList->count(); ++row)
        if (DragList->item(row)->text().trimmed() == entry) {
            picked_ = DragList->item(row)->data(idRole).toInt();
            known = true;
        }
    if (!known && !entry.isEmpty())
        picked_ = append(entry)->data(idRole).toInt();
    accept();
}

std::vector<QString> frmEditList::returnitems(const std::vector<QString>& items) {
    general::ErrorSteps steps("Vantrel.frmEditList.returnitems");
    frmEditList editor(QApplication::activeWindow());
    steps(10, [&] { editor.fill(items); });
    steps(20, [&] { FormUtils::CenterForm(&editor, 0); });
    // An accepted empty list still yields one entry, "0", so it differs from the empty vector
    // returned here.
    if (editor.exec() != QDialog::Accepted)
        return {};
    std::vector<QString> out;
    steps(30, [&] { out = editor.result(); });
    return out;
}

} // namespace vantrel

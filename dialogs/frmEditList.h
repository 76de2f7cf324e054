#pragma once
// The choice-list editor "Edit List": the user adds, deletes, reorders (by dragging) and picks
// the items of a pick list. The item picked is remembered as an item, not as a position, so that
// deleting or dragging other items never makes another one the chosen item.
#include <QDialog>
#include <QString>

#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vantrel {

class frmEditList : public QDialog {
    Q_OBJECT
public:
    explicit frmEditList(QWidget* parent = nullptr);

    // Opens the editor modally on the items (each trimmed, blank ones left out). After OK: the
    // items in their new order, then the position of the item picked as a number (the item
    // count when none is picked). Closed otherwise: nothing, and the caller's list stays.
    static std::vector<QString> returnitems(const std::vector<QString>& items);

    // The editor's own steps, for returnitems and for tests that drive a shown editor.
    void fill(const std::vector<QString>& items);
    std::vector<QString> result() const;

    void cmdAdd_Click();
    void Command1_Click();
    void DragList_Click();
    void cmdDone_Click();

    QListWidget* DragList;
    QLineEdit* txtItem;
    QPushButton* cmdAdd;
    QPushButton* Command1;
    QPushButton* cmdDone;

private:
    QListWidgetItem* append(const QString& text);
    int rowOf(int id) const;

    int nextId_ = 0;
    int picked_ = -1; // the id of the item picked; -1 for none
};

} // namespace vantrel

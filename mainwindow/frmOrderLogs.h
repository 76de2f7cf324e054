#pragma once
// The "Log Order" dialog: the logs of a document file in a list whose entries are dragged into
// a new order. Every completed drag rewrites the file at once (there is no undo); "Set Order"
// or the close box ends the dialog.
#include <QDialog>
#include <QString>

#include <vector>

class QListWidget;
class QPushButton;

namespace vantrel {

class frmOrderLogs : public QDialog {
    Q_OBJECT
public:
    explicit frmOrderLogs(QWidget* parent = nullptr);

    // Fills the list from the file and shows the dialog modally; "File not found" (and no
    // dialog) for a path that names no file.
    void setOrder(const QString& path);
    // Fills the list without showing the dialog; false after "File not found".
    bool fill(const QString& path);

    // The end of a drag from one list position to another (both 0-based).
    void ccrpDL_ItemDragEnd(int from, int to);
    void Command1_Click();

    // For each present position, the position the log had when the dialog opened.
    const std::vector<int>& order() const { return order_; }

    QListWidget* ccrpDL;
    QPushButton* Command1;

private:
    QString path_;
    std::vector<int> order_;
    std::vector<QString> labels_; // in the order the dialog opened with
};

} // namespace vantrel

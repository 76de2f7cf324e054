/*
 * Lists the labels of a document's Dataset elements and lets the user drag them into another
 * order. fill() loads the file into the list, labels_ and order_, and setOrder() runs the dialog
 * only when that succeeded. A completed drag goes to ccrpDL_ItemDragEnd(), which writes the file
 * first and records the move in order_ afterwards. File, order_ and visible list have to stay in
 * step, because the next drag is passed to the file as plain list positions.
 */
#include "mainwindow/frmOrderLogs.h"

#include "core/general.h"
#include "core/modVantrel.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/LogOrder.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantrel {

frmOrderLogs::frmOrderLogs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOrderLogs"));
    setWindowTitle(QStringLiteral("Log Order"));
    ccrpDL = new QListWidget(this);
    ccrpDL->setObjectName(QStringLiteral("ccrpDL"));
    ccrpDL->setDragDropMode(QAbstractItemView::InternalMove);
    ccrpDL->setDefaultDropAction(Qt::MoveAction);
    Command1 = new QPushButton(QStringLiteral("Set Order"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ccrpDL);
    layout->addWidget(Command1);
    resize(260, 320);
    connect(Command1, &QPushButton::clicked, this, &frmOrderLogs::Command1_Click);
    // A drop inside the list moves one row: that is the end of a drag.
    connect(ccrpDL->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                // Qt reports the destination as the row the entry is put in front of, counted
                // while the entry still stands in its old place. Dragging row 0 below row 2
                // reports 3, which becomes 2; dragging row 2 to the top reports 0 and stays 0.
                ccrpDL_ItemDragEnd(start, row > start ? row - 1 : row);
            });
}

bool frmOrderLogs::fill(const QString& path) {
    bool found = false;
    general::trap("Vantrel.frmOrderLogs.setOrder", 10, [&] {
        path_ = path;
        ccrpDL->clear();
        order_.clear();
        labels_.clear();
        if (path.isEmpty() || fileops::isUntitled(path) || !QFileInfo(path).isFile()) {
            ui::Messages::show("File not found", ui::MessageButtons::Ok, ui::MessageIcon::None, {},
                               0, this);
            // This return leaves only the lambda; found is still false, so setOrder() opens no
            // dialog.
            return;
        }
        xml::Document document;
        QString problem;
        if (!fileops::loadDocument(path, document, &problem)) {
            ui::Messages::show(problem.toStdString(), ui::MessageButtons::Ok, ui::MessageIcon::None,
                               {}, 0, this);
            return;
        }
        int position = 0;
        for (xml::Element child = document.root().firstChild("Dataset"); child;
             child = child.nextSibling())
            if (child.tag() == "Dataset") {
                labels_.push_back(QString::fromStdString(child.attribute("Label")));
                ccrpDL->addItem(labels_.back());
                // Only Dataset elements are counted, so the number is at once the row in the list
                // and the index into labels_.
                order_.push_back(position++);
            }
        found = true;
    });
    return found;
}

void frmOrderLogs::setOrder(const QString& path) {
    if (fill(path))
        exec();
}

void frmOrderLogs::ccrpDL_ItemDragEnd(int from, int to) {
    general::trap("Vantrel.frmOrderLogs.ccrpDL_ItemDragEnd", 10, [&] {
        QString problem;
        if (!logorder::moveDatasetInFile(path_, from, to, &problem)) {
            ui::Messages::show("The new order could not be saved: " + problem.toStdString(),
                               ui::MessageButtons::Ok, ui::MessageIcon::Warning, {}, 0, this);
            // The list goes back to the order the file holds.
            const QSignalBlocker quiet(ccrpDL->model());
            ccrpDL->clear();
            // The failed move never reached order_, so it still describes the file: {2, 0, 1} puts
            // back labels_[2], labels_[0] and labels_[1].
            for (int first : order_)
                ccrpDL->addItem(labels_[static_cast<size_t>(first)]);
            return;
        }
        logorder::moveInOrder(order_, from, to);
    });
}

void frmOrderLogs::Command1_Click() {
    general::trap("Vantrel.frmOrderLogs.Command1_Click", 10, [&] { accept(); });
}

} // namespace vantrel

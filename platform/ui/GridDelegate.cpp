/*
 * Edits and draws a grid's cells for Qt's item view. A pick-list column is edited in a combo box:
 * createEditor() fills it, setEditorData() selects the cell's value, and setModelData() writes the
 * choice back; other columns keep the stock editor. Painting draws the stock cell first and lays
 * the cell's image over it. Model indexes count from 0 and the grid's own rows and columns are
 * asked for one higher, hence each + 1 in the calls to the grid.
 */
#include "platform/ui/GridDelegate.h"

#include "platform/ui/Grid.h"

#include <QComboBox>
#include <QPainter>

namespace vantrel::ui {

GridDelegate::GridDelegate(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const int col = index.column() + 1;
    if (grid_->columnKind(col) != CellKind::PickList)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    const auto& info = grid_->column(col);
    combo->setEditable(info.listEditable);
    for (const std::string& item : info.items)
        combo->addItem(QString::fromStdString(item));
    // A choice from the list ends the edit at once, as a click on a list item does.
    connect(combo, &QComboBox::activated, this, [this, combo]() {
        // The commit comes before the close, while the editor still holds the choice. The
        // activated signal comes from the user's choices and not from setCurrentIndex(), so
        // filling the editor does not end the edit.
        emit const_cast<GridDelegate*>(this)->commitData(combo);
        emit const_cast<GridDelegate*>(this)->closeEditor(combo);
    });
    openList_ = combo;
    return combo;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // findText() compares the whole text, case included. A value not on the list becomes typed
        // text in an editable combo and index -1 in a closed one, which setModelData() takes as
        // nothing chosen.
        const int found = combo->findText(text);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(-1);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A closed list shows no choice for a value it does not offer; writing its empty text
        // would erase the value the cell held.
        if (!combo->isEditable() && combo->currentIndex() < 0)
            return;
        // An unchanged text is not written, so opening and leaving a cell makes no change to the
        // model.
        if (combo->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell keeps an alignment of its own only where it differs from its column's.
    if (!index.data(Qt::TextAlignmentRole).isValid())
        if (const std::optional<Qt::Alignment> align =
                grid_->columnDisplayAlignment(index.column() + 1))
            option->displayAlignment = *align;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QString key = index.data(ImageKeyRole).toString();
    if (key.isEmpty())
        return;
    const QImage image = grid_->image(key.toStdString());
    if (image.isNull())
        return;
    const QRect room = option.rect.adjusted(1, 1, -1, -1);
    if (room.width() <= 0 || room.height() <= 0)
        return;
    // A cell of 42 x 22 leaves a room of 40 x 20; a 16 x 16 image grows to 20 x 20 and starts 10
    // pixels in when centred, 20 when right-aligned.
    const QSize size = image.size().scaled(room.size(), Qt::KeepAspectRatio);
    const CellAlign align = grid_->cellAlignment(index.row() + 1, index.column() + 1);
    int x = room.left();
    if (align == CellAlign::Center)
        x += (room.width() - size.width()) / 2;
    else if (align == CellAlign::Right)
        x += room.width() - size.width();
    const int y = room.top() + (room.height() - size.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRect(QPoint(x, y), size), image);
    painter->restore();
}

} // namespace vantrel::ui

#pragma once
// Paints and edits the cells of a Grid: pick-list cells get a drop-down editor, picture cells
// show their key's image from the grid's image list. Internal to the grid layer.
#include <QComboBox>
#include <QPointer>
#include <QStyledItemDelegate>

namespace vantrel::ui {

class Grid;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The item role that holds a cell's image key.
    static constexpr int ImageKeyRole = Qt::UserRole + 1;

    explicit GridDelegate(Grid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

public:
    // The drop-down editor opened last, while it is open.
    QComboBox* openList() const { return openList_; }

private:
    Grid* grid_;
    mutable QPointer<QComboBox> openList_;
};

} // namespace vantrel::ui

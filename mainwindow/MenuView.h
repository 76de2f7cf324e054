#pragma once
// Shows a MenuModel as Qt menus: the top-level items on a QMenuBar with their drop-downs, or the
// sub-items of one item as a pop-up. A menu item's key is its QAction's objectName (a sub-menu's
// key is the objectName of the QMenu and of its menu action).
#include "mainwindow/MenuModel.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vantrel {

class MenuView : public QObject {
    Q_OBJECT
public:
    explicit MenuView(MenuModel& model, QObject* parent = nullptr);

    MenuModel& model() const { return model_; }

    // Puts the top-level items of the model on the bar (replacing what it held) with their
    // drop-downs filled.
    void attach(QMenuBar* bar);
    // Fills the drop-down of the item again from the model, after the model changed under it.
    void refill(int index);
    // The drop-down of an item of the bar, or null.
    QMenu* menuFor(int index) const;

    // Replaces the content of `menu` by the sub-items of the model's item `parent` (0: the
    // top-level items). Items with sub-items become sub-menus.
    void fill(QMenu* menu, int parent);

    // A new pop-up menu of the sub-items of `parent`, owned by `owner`, deleted when it closes;
    // shown at the global position without waiting for a choice.
    QMenu* popup(int parent, const QPoint& globalPos, QWidget* owner);

    // The action that shows the item with the key in the menus built so far, or null.
    QAction* actionForKey(const QString& key) const;
    // The model index an action of these menus stands for, or 0.
    static int indexOf(const QAction* action);

signals:
    // An item was chosen.
    void clicked(int index);
    // The drop-down of the item is about to open; the model may still be changed for it (and the
    // menu refilled).
    void aboutToOpen(int index);

private:
    QMenu* subMenu(int index, QWidget* parent);

    MenuModel& model_;
    QMenuBar* bar_ = nullptr;
    std::map<int, QPointer<QMenu>> menus_;
};

} // namespace vantrel

/*
 * Turns the model's item tree into QMenus and reports choices back by index. attach builds the
 * bar's menus through subMenu, which calls fill, which calls subMenu again for nested items; popup
 * fills a free-standing menu. Actions carry their model index as a property. The menus are a
 * snapshot, so a change in the model shows after the next refill or attach.
 */
#include "mainwindow/MenuView.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace vantrel {

namespace {
constexpr const char* indexProperty = "vantrelMenuIndex";
}

MenuView::MenuView(MenuModel& model, QObject* parent) : QObject(parent), model_(model) {}

int MenuView::indexOf(const QAction* action) {
    return action ? action->property(indexProperty).toInt() : 0;
}

void MenuView::attach(QMenuBar* bar) {
    bar_ = bar;
    bar->clear();
    menus_.clear();
    for (int index : model_.children(0)) {
        QMenu* menu = subMenu(index, bar);
        bar->addMenu(menu);
    }
}

void MenuView::refill(int index) {
    if (QMenu* menu = menuFor(index))
        fill(menu, index);
}

QMenu* MenuView::menuFor(int index) const {
    auto found = menus_.find(index);
    return found == menus_.end() ? nullptr : found->second.data();
}

QMenu* MenuView::subMenu(int index, QWidget* parent) {
    const MenuItem* entry = model_.item(index);
    auto* menu = new QMenu(captionText(entry->caption), parent);
    menu->setObjectName(entry->key);
    menu->menuAction()->setProperty(indexProperty, index);
    menu->menuAction()->setObjectName(entry->key);
    menu->menuAction()->setEnabled(entry->enabled);
    connect(menu, &QMenu::aboutToShow, this, [this, index] { emit aboutToOpen(index); });
    // Nested menus are recorded here too, so menuFor and refill work below the bar's own items; a
    // deleted menu reads as null through its QPointer.
    menus_[index] = menu;
    fill(menu, index);
    return menu;
}

void MenuView::fill(QMenu* menu, int parent) {
    // QMenu::clear does not delete sub-menus, so they are taken out first. deleteLater keeps them
    // alive for now, as a refill may run inside a signal of these menus.
    for (QMenu* old : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        menu->removeAction(old->menuAction());
        old->deleteLater();
    }
    menu->clear();
    for (int index : model_.children(parent)) {
        const MenuItem* entry = model_.item(index);
        // Tested before the "-" prefix below, which a plain separator also has.
        if (isSeparatorCaption(entry->caption)) {
            menu->addSeparator()->setProperty(indexProperty, index);
            continue;
        }
        if (entry->caption.startsWith(QLatin1Char('-'))) {
            // A captioned separator marks a place in the menu, such as the recent files.
            QAction* section = menu->addSection(entry->caption.mid(1));
            section->setObjectName(entry->key);
            section->setProperty(indexProperty, index);
            section->setEnabled(entry->enabled);
            continue;
        }
        // An item that has no sub-items at this moment becomes an ordinary action.
        if (!model_.children(index).empty()) {
            menu->addMenu(subMenu(index, menu));
            continue;
        }
        QAction* action = menu->addAction(captionText(entry->caption));
        action->setObjectName(entry->key);
        action->setProperty(indexProperty, index);
        action->setStatusTip(entry->helpText);
        action->setEnabled(entry->enabled);
        // An unchecked item is not checkable at all. Choosing a checked one toggles the action and
        // not the model.
        action->setCheckable(entry->checked);
        action->setChecked(entry->checked);
        QString shortcut = captionShortcut(entry->caption);
        if (!shortcut.isEmpty())
            action->setShortcut(QKeySequence(shortcut));
        connect(action, &QAction::triggered, this, [this, index] { emit clicked(index); });
    }
}

QMenu* MenuView::popup(int parent, const QPoint& globalPos, QWidget* owner) {
    auto* menu = new QMenu(owner);
    // popup returns while the menu is still open, and the menu is deleted on closing, so a caller
    // must not hold on to the plain pointer.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(model_.key(parent));
    fill(menu, parent);
    menu->popup(globalPos);
    return menu;
}

QAction* MenuView::actionForKey(const QString& key) const {
    if (!bar_)
        return nullptr;
    // The search covers the bar and the menus below it; a pop-up owned elsewhere is not found. The
    // index test passes over actions not made from the model.
    for (QAction* action : bar_->findChildren<QAction*>()) {
        if (action->objectName() == key && indexOf(action) != 0)
            return action;
    }
    return nullptr;
}

} // namespace vantrel

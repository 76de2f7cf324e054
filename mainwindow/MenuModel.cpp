/*
 * Keeps menu items in a map by index, with a separate list of their order of addition, and derives
 * the tree from the parent index stored in the items. The two containers must hold the same
 * indexes: addItem and removeItem change both, and the searches use items_.at, which throws on an
 * index missing from the map.
 */
#include "mainwindow/MenuModel.h"

#include <algorithm>

namespace vantrel {

int MenuModel::addItem(const QString& caption, const QString& helpText, int itemData, int parent,
                       int icon, bool checked, bool enabled, const QString& key) {
    int index = nextIndex_++;
    MenuItem& entry = items_[index];
    entry.caption = caption;
    entry.helpText = helpText;
    entry.itemData = itemData;
    // An unknown parent turns into 0, so the item lands at the top level rather than out of reach.
    entry.parent = contains(parent) ? parent : 0;
    entry.icon = icon;
    entry.checked = checked;
    entry.enabled = enabled;
    entry.key = key;
    order_.push_back(index);
    return index;
}

// Several items can share a key, as separators do with the empty one; the earliest added wins.
int MenuModel::indexForKey(const QString& key) const {
    for (int index : order_) {
        if (items_.at(index).key == key)
            return index;
    }
    return 0;
}

bool MenuModel::contains(int index) const {
    return items_.count(index) != 0;
}

const MenuItem* MenuModel::item(int index) const {
    auto found = items_.find(index);
    return found == items_.end() ? nullptr : &found->second;
}

QString MenuModel::key(int index) const {
    const MenuItem* entry = item(index);
    return entry ? entry->key : QString();
}

QString MenuModel::caption(int index) const {
    const MenuItem* entry = item(index);
    return entry ? entry->caption : QString();
}

int MenuModel::itemData(int index) const {
    const MenuItem* entry = item(index);
    return entry ? entry->itemData : 0;
}

std::vector<int> MenuModel::children(int parent) const {
    std::vector<int> result;
    for (int index : order_) {
        if (items_.at(index).parent == parent)
            result.push_back(index);
    }
    return result;
}

void MenuModel::removeItem(int index) {
    if (!contains(index))
        return;
    // children returns its own vector, so the recursion can erase from order_ during this loop.
    for (int child : children(index))
        removeItem(child);
    items_.erase(index);
    order_.erase(std::remove(order_.begin(), order_.end(), index), order_.end());
}

// With 0 this removes the top-level items and all below them; nextIndex_ is not reset.
void MenuModel::clearSubItems(int index) {
    for (int child : children(index))
        removeItem(child);
}

bool isSeparatorCaption(const QString& caption) {
    return caption == QLatin1String("-");
}

// Without a tab this is the whole caption, and captionShortcut is empty.
QString captionText(const QString& caption) {
    return caption.section(QLatin1Char('\t'), 0, 0);
}

QString captionShortcut(const QString& caption) {
    return caption.section(QLatin1Char('\t'), 1);
}

} // namespace vantrel

#pragma once
// The menu objects of the main window: the menu bar with its drop-down menus, and the row pop-up
// of the document window's grids. A model holds the items in one list; an item is known by the
// index it got when it was added (0 stands for no item and is the parent of the top-level items)
// and by its key text. The model knows nothing of widgets: MenuView shows it as QMenus.
#include <QString>
#include <map>
#include <vector>

namespace vantrel {

struct MenuItem {
    QString caption; // "&" marks the mnemonic, a tab precedes the shortcut; "-" is a separator
    QString helpText;
    int itemData = 0;
    int parent = 0;
    int icon = -1;
    bool checked = false;
    bool enabled = true;
    QString key;
};

class MenuModel {
public:
    // Appends the item after the parent's existing sub-items and returns its index (from 1).
    // Indexes are never reused, so an index held by a caller stays meaningful after removals.
    int addItem(const QString& caption, const QString& helpText, int itemData, int parent, int icon,
                bool checked, bool enabled, const QString& key);

    // The index of the first item with the key, or 0 when there is none.
    int indexForKey(const QString& key) const;
    bool contains(int index) const;
    const MenuItem* item(int index) const; // null when there is no such item

    // The item's fields; empty texts and 0 for an unknown index.
    QString key(int index) const;
    QString caption(int index) const;
    int itemData(int index) const;

    // The sub-items of an item (0: the top-level items), in order.
    std::vector<int> children(int parent) const;

    // Removes the item with everything below it.
    void removeItem(int index);
    void clearSubItems(int index);

    int count() const { return static_cast<int>(items_.size()); }

private:
    std::map<int, MenuItem> items_;
    std::vector<int> order_; // every live index, in the order of addition
    int nextIndex_ = 1;
};

// A separator item of the fixed tables: caption "-".
bool isSeparatorCaption(const QString& caption);
// The caption split at its tab into the text and the shortcut ("&New Log", "Ctrl+N").
QString captionText(const QString& caption);
QString captionShortcut(const QString& caption);

} // namespace vantrel

#pragma once
// The Window menu, rebuilt each time it opens: the arrange commands, Next and Previous, and the
// list of open document windows with the active one first.
#include "mainwindow/MenuModel.h"

#include <vector>

namespace vantrel::windowmenu {

// Command ids carried as item data; a window entry carries its position instead (0 or more).
enum Command : int {
    Tile = -8001,
    Cascade = -8002,
    MaximiseAll = -8003,
    MinimiseAll = -8004,
    Next = -8005,
    Previous = -8006,
    MoreWindows = -8007,
    None = -1,
};

// One window of the collection of loaded windows, at its position in it.
struct WindowEntry {
    int position = 0;
    QString caption;
    bool visible = true;
    bool frameChild = true; // a child of the frame's document area (dialogs are not)
    bool active = false;    // the frame's active child window
};

// Replaces the sub-items of the item with the key by the Window menu for these windows. Does
// nothing when the key is not in the menu.
void build(MenuModel& menu, const QString& key, const std::vector<WindowEntry>& windows);

// A caption as listed: longer than 32 characters it is cut to 32 and "..." follows.
QString listedCaption(const QString& caption);

} // namespace vantrel::windowmenu

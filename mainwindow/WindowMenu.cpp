/*
 * build() empties the submenu and fills it again from the windows passed in, so no state is kept
 * between openings. Item keys count upwards from "mnuWin(0)": 0 to 4 for arranging, 5 and 6 for
 * moving between windows, 7 for a separator and 8 onwards for the windows.
 */
#include "mainwindow/WindowMenu.h"

namespace vantrel::windowmenu {

namespace {

constexpr int maxNumbered = 10;

QString itemKey(int n) {
    return QStringLiteral("mnuWin(%1)").arg(n);
}

} // namespace

QString listedCaption(const QString& caption) {
    if (caption.size() > 32)
        return caption.left(32) + QStringLiteral("...");
    return caption;
}

void build(MenuModel& menu, const QString& key, const std::vector<WindowEntry>& windows) {
    int parent = menu.indexForKey(key);
    if (parent < 1)
        return;
    menu.clearSubItems(parent);
    auto add = [&](const QString& caption, int id, int icon, bool checked, bool enabled, int n) {
        menu.addItem(caption, QString(), id, parent, icon, checked, enabled, itemKey(n));
    };
    add(QStringLiteral("&Tile"), Tile, 63, false, true, 0);
    add(QStringLiteral("&Cascade"), Cascade, 62, false, true, 1);
    add(QStringLiteral("Ma&ximise All"), MaximiseAll, 65, false, true, 2);
    add(QStringLiteral("Mi&nimise All"), MinimiseAll, 68, false, true, 3);
    add(QStringLiteral("-"), None, -1, false, true, 4);

    std::vector<const WindowEntry*> listed;
    for (const WindowEntry& window : windows) {
        if (!window.frameChild || !window.visible)
            continue;
        // Putting the active window in front gives it number 1, and with it the check mark set
        // below; the others keep their order.
        if (window.active)
            listed.insert(listed.begin(), &window);
        else
            listed.push_back(&window);
    }
    bool several = listed.size() > 1;
    add(QStringLiteral("Ne&xt\tCtrl+F6"), Next, 66, false, several, 5);
    add(QStringLiteral("Pre&vious"), Previous, 67, false, several, 6);
    if (listed.empty())
        return;

    add(QStringLiteral("-"), None, -1, false, true, 7);
    int n = 0;
    for (const WindowEntry* window : listed) {
        ++n;
        // The eleventh window is replaced by a single item that ends the list, so it gets key 18
        // and no number.
        if (n > maxNumbered) {
            add(QStringLiteral("&More Windows..."), MoreWindows, -1, false, true, n + 7);
            break;
        }
        // The caption is filled in last, so a "%1" inside a window's title is not mistaken for a
        // placeholder.
        add(QStringLiteral("&%1) %2").arg(n).arg(listedCaption(window->caption)), window->position,
            -1, n == 1, true, n + 7);
    }
}

} // namespace vantrel::windowmenu

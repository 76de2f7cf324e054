/*
 * Carries out the recent-file list's requests on the menu model, turning each key into a menu
 * index and converting between std::string and QString.
 */
#include "mainwindow/RecentFileMenu.h"

namespace vantrel {

void RecentFileMenu::removeItem(const std::string& key) {
    menu_.removeItem(menu_.indexForKey(QString::fromStdString(key)));
}

void RecentFileMenu::appendItem(const std::string& parentKey, const std::string& caption,
                                const std::string& key) {
    int parent = menu_.indexForKey(QString::fromStdString(parentKey));
    menu_.addItem(QString::fromStdString(caption), QString(), 0, parent, -1, false, true,
                  QString::fromStdString(key));
}

bool RecentFileMenu::caption(const std::string& key, std::string& caption) const {
    int index = menu_.indexForKey(QString::fromStdString(key));
    // Indexes below 1 count as not found, and the caller's caption is then left unchanged.
    if (index < 1)
        return false;
    caption = menu_.caption(index).toStdString();
    return true;
}

} // namespace vantrel

#pragma once
// Placing windows and the recent-file list.
//
// Menus: the recent-file items of a menu are keyed "mnuFileMRU1" to "mnuFileMRU<n>" and sit
// under the item keyed "mnuFileTOP". The menu's owner gives access to its items through MruMenu.
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace vantrel::FormUtils {

// Mode 1 centres the window on the screen; mode 0 puts it a quarter of the screen height higher,
// mode 2 a quarter lower; any other mode leaves it where it is.
void CenterForm(QWidget* window, int mode = 1);
// Places a dialog over its parent and shows it modally; returns the dialog's result.
int mainCenterForm(QDialog* dialog, QWidget* parent);

// The recent-file list of the settings file (section "mru", key "file"), newest first, with
// empty entries left as they are.
std::vector<std::string> recentFiles();
// The list with `path` (trimmed) moved or put on top (compared without regard to case); each
// entry trimmed. An empty or blank path changes nothing.
std::vector<std::string> withRecentFile(std::vector<std::string> list, const std::string& path);

// The menu operations the recent-file list needs, implemented by the menu's owner.
class MruMenu {
public:
    virtual ~MruMenu() = default;
    // Removes the item with the key, when there is one.
    virtual void removeItem(const std::string& key) = 0;
    // Appends an item (caption the full path, empty help text, item data 0, no icon, unchecked,
    // enabled) under the item keyed `parentKey`.
    virtual void appendItem(const std::string& parentKey, const std::string& caption,
                            const std::string& key) = 0;
    // The caption of the item with the key; false when there is no such item.
    virtual bool caption(const std::string& key, std::string& caption) const = 0;
};

// Removes the items "mnuFileMRU0" to "mnuFileMRU10" and appends the first `count` non-empty
// entries of the settings file's list under "mnuFileTOP", keyed by their 1-based number.
void fillMRU(MruMenu& menu, int count);
// Puts a path on top of the list (an empty or blank path changes nothing), writes every entry
// back and rebuilds the menu's items.
void newMRU(MruMenu& menu, const std::string& path, int count);
// For n = 1 to count: the trimmed, non-empty caption of the item "mnuFileMRU<n>" becomes entry
// n - 1 of the list; later entries stay as they are.
void saveMRU(MruMenu& menu, int count);

} // namespace vantrel::FormUtils

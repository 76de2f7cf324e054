#pragma once
// The fixed menus of the main window: the menu bar with its drop-downs and the grids' row pop-up.
#include "mainwindow/MenuModel.h"

namespace vantrel::menus {

// Fills an empty model with the menu bar: "&File", "&Tools" (holding the sub-menus "Log
// Utilities" and "Template Utilities"), "&Window" and "&Help", in the order of the menu table.
// A shortcut is joined to its caption after a tab.
void buildMainMenu(MenuModel& menu);

// Fills an empty model with the grid pop-up: "Insert Row" and "Delete Row".
void buildGridMenu(MenuModel& menu);

inline const QString fileTop = QStringLiteral("mnuFileTOP");
inline const QString windowTop = QStringLiteral("mnuWindowTOP");
inline const QString logTop = QStringLiteral("mnuLogTOP");
inline const QString templateTop = QStringLiteral("mnuTemplateTOP");
inline const QString recentFiles = QStringLiteral("mnuFileMRU");

} // namespace vantrel::menus

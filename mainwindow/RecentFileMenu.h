#pragma once
// The recent-file items of the menu bar, as the recent-file list service reaches them.
#include "core/FormUtils.h"
#include "mainwindow/MenuModel.h"

namespace vantrel {

class RecentFileMenu : public FormUtils::MruMenu {
public:
    explicit RecentFileMenu(MenuModel& menu) : menu_(menu) {}

    void removeItem(const std::string& key) override;
    void appendItem(const std::string& parentKey, const std::string& caption,
                    const std::string& key) override;
    bool caption(const std::string& key, std::string& caption) const override;

private:
    MenuModel& menu_;
};

} // namespace vantrel

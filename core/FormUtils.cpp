#include "core/FormUtils.h"

#include "core/Strings.h"
#include "core/Twips.h"
#include "core/general.h"
#include "core/modXML.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace vantrel::FormUtils {

void CenterForm(QWidget* window, int mode) {
    general::ErrorSteps steps("Vantrel.FormUtils.CenterForm");
    if (!window || mode < 0 || mode > 2)
        return;
    steps(10, [&] {
        QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        const QSize size = window->frameGeometry().size();
        // In whole twips, halved by integer division, as the positions are stated.
        const int screenW = twips::fromPixels(area.width());
        const int screenH = twips::fromPixels(area.height());
        const int left = (screenW - twips::fromPixels(size.width())) / 2;
        int top = (screenH - twips::fromPixels(size.height())) / 2;
        if (mode == 0)
            top -= screenH / 4;
        else if (mode == 2)
            top += screenH / 4;
        window->move(area.x() + twips::toPixels(left), area.y() + twips::toPixels(top));
    });
}

namespace {
void centreOver(QWidget* dialog, const QWidget* owner) {
    const QRect area = owner->frameGeometry();
    const QSize size = dialog->frameGeometry().size();
    dialog->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

// A window just shown is placed by the window manager a moment later; until then the program
// knows only where it asked for it. While the dialog stands where it was put, a move of its
// owner in the first seconds (the manager placing it) takes the dialog along to its centre.
class FollowOwnerPlacement : public QObject {
public:
    FollowOwnerPlacement(QWidget* dialog, QWidget* owner)
        : QObject(dialog), dialog_(dialog), owner_(owner) {
        deadline_.setRemainingTime(3000);
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == owner_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            if (deadline_.hasExpired() || (placed_ && dialog_->pos() != *placed_)) {
                owner_->removeEventFilter(this); // too late, or the user moved the dialog
            } else {
                centreOver(dialog_, owner_);
                placed_ = dialog_->pos();
            }
        }
        return false;
    }

private:
    QWidget* dialog_;
    QPointer<QWidget> owner_;
    QDeadlineTimer deadline_;
    std::optional<QPoint> placed_;
};
} // namespace

int mainCenterForm(QDialog* dialog, QWidget* parent) {
    if (!dialog)
        return QDialog::Rejected;
    if (parent && dialog->parentWidget() != parent)
        dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
    dialog->adjustSize();
    if (parent) {
        centreOver(dialog, parent->window());
        new FollowOwnerPlacement(dialog, parent->window());
    } else {
        CenterForm(dialog, 1);
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog->exec();
}

std::vector<std::string> recentFiles() {
    return modXML::getSettingXML("mru", "file", "");
}

std::vector<std::string> withRecentFile(std::vector<std::string> list, const std::string& path) {
    const std::string entry = Strings::trim(path);
    if (entry.empty())
        return list;
    std::vector<std::string> out{entry};
    for (const std::string& old : list) {
        std::string trimmed = Strings::trim(old);
        if (trimmed.empty() || Strings::equalsNoCase(trimmed, entry))
            continue;
        out.push_back(trimmed);
    }
    return out;
}

void fillMRU(MruMenu& menu, int count) {
    general::ErrorSteps steps("Vantrel.FormUtils.fillMRU");
    steps(10, [&] {
        for (int n = 0; n <= 10; ++n)
            menu.removeItem("mnuFileMRU" + std::to_string(n));
    });
    std::vector<std::string> list;
    steps(20, [&] { list = recentFiles(); });
    steps(30, [&] {
        const int n = std::min<int>(count, static_cast<int>(list.size()));
        for (int i = 0; i < n; ++i)
            if (!list[i].empty())
                menu.appendItem("mnuFileTOP", list[i], "mnuFileMRU" + std::to_string(i + 1));
    });
}

void newMRU(MruMenu& menu, const std::string& path, int count) {
    general::ErrorSteps steps("Vantrel.FormUtils.newMRU");
    if (Strings::trim(path).empty())
        return;
    std::vector<std::string> list;
    int stored = 0;
    steps(10, [&] {
        std::vector<std::string> old = recentFiles();
        stored = static_cast<int>(old.size());
        list = withRecentFile(std::move(old), path);
    });
    steps(20, [&] {
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            modXML::saveSettingXML("mru", "file", i, list[i]);
        // The new list may be shorter (empty entries and the moved path are dropped); the keys
        // stay in the file, so blank the ones left behind or the path would be listed twice.
        for (int i = static_cast<int>(list.size()); i < stored; ++i)
            modXML::saveSettingXML("mru", "file", i, "");
    });
    steps(30, [&] { fillMRU(menu, count); });
}

void saveMRU(MruMenu& menu, int count) {
    general::ErrorSteps steps("Vantrel.FormUtils.saveMRU");
    for (int n = 1; n <= count; ++n) {
        steps(10, [&] {
            std::string caption;
            if (menu.caption("mnuFileMRU" + std::to_string(n), caption)) {
                caption = Strings::trim(caption);
                if (!caption.empty())
                    modXML::saveSettingXML("mru", "file", n - 1, caption);
            }
        });
    }
}

} // namespace vantrel::FormUtils

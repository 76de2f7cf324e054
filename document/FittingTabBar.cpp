/*
 * Works out one width cap for the whole row in fitInto, which tabSizeHint then applies whenever Qt
 * asks; -1 means no cap.
 */
#include "document/FittingTabBar.h"

#include <algorithm>
#include <vector>

namespace vantrel::documentWindow {

int FittingTabBar::naturalWidth() const {
    // The base class hint is used because the override would return capped widths.
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width += QTabBar::tabSizeHint(i).width();
    return width;
}

void FittingTabBar::fitInto(int room) {
    int cap = -1;
    if (room >= 0 && naturalWidth() > room) {
        std::vector<int> widths;
        for (int i = 0; i < count(); ++i)
            widths.push_back(QTabBar::tabSizeHint(i).width());
        // Narrowest first: a tab that fits within an equal share of what is left keeps its width.
        // Widths 40, 100, 120 in 200: 40 stays, then 160 / 2 caps the others at 80.
        std::sort(widths.begin(), widths.end());
        int left = room, n = static_cast<int>(widths.size());
        for (int i = 0; i < n; ++i) {
            if (widths[i] * (n - i) > left) {
                cap = left / (n - i);
                break;
            }
            left -= widths[i];
        }
    }
    if (cap == cap_)
        return;
    cap_ = cap;
    for (int i = 0; i < count(); ++i)
        setTabToolTip(i,
                      cap_ >= 0 && QTabBar::tabSizeHint(i).width() > cap_ ? tabText(i) : QString());
    setElideMode(Qt::ElideRight); // lays the tabs out again
}

QSize FittingTabBar::tabSizeHint(int index) const {
    QSize hint = QTabBar::tabSizeHint(index);
    if (cap_ >= 0)
        hint.setWidth(std::min(hint.width(), cap_));
    return hint;
}

} // namespace vantrel::documentWindow

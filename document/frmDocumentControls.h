#pragma once
// What the files of the document window (frmDocument*.cpp) share; nothing else includes it:
// placing controls in twips, reading their texts, the main tab row, the design captions of the
// header fields and the window's design that the resize handler does not compute.
#include "core/Twips.h"
#include "document/frmDocument.h"
#include "platform/ui/QtText.h"

#include <QTabBar>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantrel::documentWindow {

using twips::toPixels;

// --- geometry in twips ------------------------------------------------------------------------
void place(QWidget* w, double left, double top, double width, double height);
double leftOf(const QWidget* w);
double topOf(const QWidget* w);
double widthOf(const QWidget* w);
double heightOf(const QWidget* w);
// A width or height below zero is refused: the control keeps its size.
void setLeft(QWidget* w, double left);
void setTop(QWidget* w, double top);
void setWidth(QWidget* w, double width);
void setHeight(QWidget* w, double height);

// The width (twips) the window's rows of controls take: the window less its margins.
double rowWidth(const QWidget* window);

// The tab row: its tabs may be asked to fit into less than the bar's width, which leaves room for
// the frame beside them; a tab then shows its text shortened, whole on hover.
class FittingTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    int naturalWidth() const {
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width += QTabBar::tabSizeHint(i).width();
        return width;
    }
    // room in pixels; below zero, the tabs take their natural widths. The widest tabs give up
    // width first, so that a short caption such as "Images" stays whole as long as it can.
    void fitInto(int room) {
        int cap = -1;
        if (room >= 0 && naturalWidth() > room) {
            std::vector<int> widths;
            for (int i = 0; i < count(); ++i)
                widths.push_back(QTabBar::tabSizeHint(i).width());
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
            setTabToolTip(i, cap_ >= 0 && QTabBar::tabSizeHint(i).width() > cap_ ? tabText(i)
                                                                                 : QString());
        setElideMode(Qt::ElideRight); // lays the tabs out again
    }

protected:
    QSize tabSizeHint(int index) const override {
        QSize hint = QTabBar::tabSizeHint(index);
        if (cap_ >= 0)
            hint.setWidth(std::min(hint.width(), cap_));
        return hint;
    }

private:
    int cap_ = -1;
};

using ui::q;
using ui::s;

// The captions of the header fields as the window is designed (the template replaces them).
const char* const defaultCaptions[headerFieldCount + 1] = {"",
                                                           "Project:",
                                                           "Project Location:",
                                                           "Project Number:",
                                                           "Log of Boring",
                                                           "Date(s) Drilled",
                                                           "Drilling Method",
                                                           "Drill Rig Type",
                                                           "Groundwater Level and Date Measured",
                                                           "Borehole Backfill",
                                                           "Logged By",
                                                           "Drill Bit Size/Type",
                                                           "Drilling Contractor",
                                                           "Sampling Methods",
                                                           "Location",
                                                           "Checked By",
                                                           "Total Depth of Borehole",
                                                           "Approximate Surface Elevation",
                                                           "Hammer Data"};

std::string text(const QLineEdit* e);
std::string text(const QComboBox* c);

} // namespace vantrel::documentWindow

namespace vantrel {

// The design of the window that the resize handler does not compute.
struct frmDocument::Layout {
    std::array<int, headerFieldCount + 1> captionWidth{};
    QLabel* lblOffsetUnits = nullptr;
    QLabel* lblFontSize = nullptr;
    QLabel* lblOffset = nullptr;
    QLabel* lblProtector = nullptr;
    std::array<QLabel*, pipeCount> lblCasing{}, lblStickup{}, lblDepth{};
};

} // namespace vantrel

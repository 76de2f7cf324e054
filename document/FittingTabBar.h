#pragma once
// The document window's tab row: its tabs may be asked to fit into less than the bar's width,
// which leaves room for the frame beside them; a tab then shows its text shortened, whole on
// hover.
#include <QTabBar>

namespace vantrel::documentWindow {

class FittingTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    // The width of the tabs at their full captions.
    int naturalWidth() const;
    // room in pixels; below zero, the tabs take their natural widths. The widest tabs give up
    // width first, so that a short caption such as "Images" stays whole as long as it can.
    void fitInto(int room);

protected:
    QSize tabSizeHint(int index) const override;

private:
    int cap_ = -1;
};

} // namespace vantrel::documentWindow

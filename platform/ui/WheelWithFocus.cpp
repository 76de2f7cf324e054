/*
 * Pairs a weaker focus policy with an event filter that keeps wheel events from a control without
 * the focus.
 */
#include "platform/ui/WheelWithFocus.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vantrel::ui {

namespace {

class WheelGuard : public QObject {
public:
    // The control is the parent, so the guard is deleted with it.
    explicit WheelGuard(QWidget* control) : QObject(control), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_ || event->type() != QEvent::Wheel || control_->hasFocus())
            return false;
        // Ignored, so that the parent (a scrolling frame) still gets it.
        event->ignore();
        return true;
    }

private:
    QWidget* control_;
};

} // namespace

void takeWheelOnlyWithFocus(QWidget* control) {
    if (!control)
        return;
    // Under WheelFocus the wheel itself could give the focus and so defeat the guard.
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelGuard(control));
}

} // namespace vantrel::ui

#pragma once
// Turns a window's redraw off while the object lives, and back to what it was when it goes.
// Freezes nest: an inner freeze of a window already frozen leaves it frozen when it ends.
#include <QPointer>
#include <QWidget>

namespace vantrel::ui {

class RedrawFreeze {
public:
    explicit RedrawFreeze(QWidget* window) { freeze(window); }
    RedrawFreeze() = default;
    ~RedrawFreeze() { release(); }
    RedrawFreeze(const RedrawFreeze&) = delete;
    RedrawFreeze& operator=(const RedrawFreeze&) = delete;

    // Freezes a window (releasing the one frozen before).
    void freeze(QWidget* window) {
        release();
        window_ = window;
        if (window_) {
            wasEnabled_ = window_->updatesEnabled();
            window_->setUpdatesEnabled(false);
        }
    }
    // Ends the freeze early; the window redraws when it was not frozen before.
    void release() {
        if (window_) {
            window_->setUpdatesEnabled(wasEnabled_);
            if (wasEnabled_)
                window_->update();
        }
        window_ = nullptr;
    }
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
    bool wasEnabled_ = true;
};

} // namespace vantrel::ui

#pragma once
// Redraw freezing: while the object lives with a window set, that window is not redrawn.
#include <QPointer>
#include <QWidget>

namespace vantrel {

class clsFreeze {
public:
    clsFreeze() = default;
    explicit clsFreeze(QWidget* form) { setForm(form); }
    ~clsFreeze() { release(); }
    clsFreeze(const clsFreeze&) = delete;
    clsFreeze& operator=(const clsFreeze&) = delete;

    // Freezes the window (and releases a window frozen before).
    void setForm(QWidget* form);
    QWidget* form() const { return form_; }
    // Ends the freeze; the window redraws.
    void release();

private:
    QPointer<QWidget> form_;
    bool wasEnabled_ = true;
};

} // namespace vantrel

#pragma once
// Redraw freezing: while the object lives with a window set, that window is not redrawn.
#include "platform/ui/RedrawFreeze.h"

namespace vantrel {

class clsFreeze {
public:
    clsFreeze() = default;
    explicit clsFreeze(QWidget* form) { setForm(form); }

    // Freezes the window (and releases a window frozen before).
    void setForm(QWidget* form) { freeze_.freeze(form); }
    QWidget* form() const { return freeze_.window(); }
    // Ends the freeze; the window redraws.
    void release() { freeze_.release(); }

private:
    ui::RedrawFreeze freeze_;
};

} // namespace vantrel

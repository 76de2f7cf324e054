/*
 * Turns a window's updates off and later restores the state it found, so a window already frozen
 * elsewhere stays frozen.
 */
#include "core/clsFreeze.h"

namespace vantrel {

void clsFreeze::setForm(QWidget* form) {
    release();
    form_ = form;
    if (form_) {
        wasEnabled_ = form_->updatesEnabled();
        form_->setUpdatesEnabled(false);
    }
}

void clsFreeze::release() {
    if (form_) {
        form_->setUpdatesEnabled(wasEnabled_);
        if (wasEnabled_)
            form_->update();
    }
    form_ = nullptr;
}

} // namespace vantrel

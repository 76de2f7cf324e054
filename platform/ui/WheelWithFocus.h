#pragma once
// Lists, unit boxes and spin boxes that take the mouse wheel only while they have the focus. A
// wheel turned to scroll a window past them would otherwise change a value the user never
// clicked (a unit box switched from "ft/in" to "m/cm" by one notch). The wheel then goes on to
// the control's parent, and passing over the control no longer gives it the focus.
class QWidget;

namespace vantrel::ui {

void takeWheelOnlyWithFocus(QWidget* control);

} // namespace vantrel::ui

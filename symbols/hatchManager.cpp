/*
 * Builds the symbol manager on the stack over the active window, fills it, gives beforeShow its
 * turn if set, and blocks in exec until the window closes.
 */
#include "symbols/hatchManager.h"

#include "core/general.h"
#include "core/modVantrel.h"
#include "symbols/frmHatchManager.h"

#include <QApplication>

namespace vantrel {

void (*hatchManager::beforeShow)(frmHatchManager& window) = nullptr;

void hatchManager::display(int mode) {
    general::ErrorSteps steps("Vantrel.hatchManager.display");
    steps(10, [&] {
        frmHatchManager window(QApplication::activeWindow());
        window.init(mode);
        if (beforeShow)
            beforeShow(window);
        window.exec();
    });
}

} // namespace vantrel

#pragma once
// Drives modal dialogs from a timer, as a user would: once a window of the given class is the
// active modal window, the step acts on it (types, clicks, presses keys). Gives up after a few
// seconds with a test failure, so that no test waits for ever.
#include "support/QStringPrint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace vantrel::test {

inline void whenModal(const char* className, std::function<void(QWidget*)> step, int tries = 500) {
    QTimer::singleShot(10, [className, step, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->inherits(className) && modal->isVisible()) {
            step(modal);
            return;
        }
        if (tries <= 0) {
            ADD_FAILURE() << "no modal " << className << " came up";
            if (modal)
                modal->close();
            return;
        }
        whenModal(className, step, tries - 1);
    });
}

// A key pressed in the control that has the focus in the window (the window itself without one).
inline void pressKey(QWidget* window, Qt::Key key) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus && focus->isVisible() ? focus : window, key);
}

// With VANTREL_SCREENSHOTS naming a folder, saves the window there as <name>.png, and the whole
// screen as <name>-screen.png when the window is on it (under Xvfb: the real window system's
// picture).
inline void screenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    window->grab().save(folder + "/" + name + ".png");
    if (!window->isVisible())
        return;
    QTest::qWait(200); // let the window system draw it
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(folder + "/" + name + "-screen.png");
}

} // namespace vantrel::test

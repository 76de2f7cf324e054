// main() for test executables that need a QApplication: windows, pictures and message boxes.
// ctest sets QT_QPA_PLATFORM=offscreen; run by hand, the same is forced here so that no test
// ever opens a real window or waits on one. The windows are drawn in the program's own face, so
// that what the tests measure and grab is what the user sees.
#include "platform/ui/InterfaceFont.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("vantrel-tests");
    vantrel::ui::useInterfaceFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

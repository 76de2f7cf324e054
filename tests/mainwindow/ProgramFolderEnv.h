#pragma once
// A program folder of the test's own, seeded from the source tree's shipped data, with the
// resource paths pointed into it and errors kept from showing their window.
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QStandardPaths>

namespace vantrel::test {

inline void useOwnProgramFolder(const ScratchDir& home) {
    QStandardPaths::setTestModeEnabled(true);
    modErrorHandler::suppressErrors = true;
    qputenv("VANTREL_HOME", QByteArray::fromStdString(home.path().string()));
    qputenv("VANTREL_DATA", QByteArray::fromStdString(sourceRoot().string()));
    folders::resetForTests();
    modVantrel::setResourcePaths();
    modVantrel::commandLine.clear();
}

} // namespace vantrel::test

#pragma once
// The program folder the template editor tests run in: a scratch folder seeded from the source
// tree (grid layouts, the reference template), errors passed over, no message ever waiting.
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "platform/ui/Messages.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QtGlobal>

namespace vantrel::test {

inline void useEditorProgramFolder() {
    static ScratchDir home;
    qputenv("VANTREL_HOME", QByteArray::fromStdString((home.path() / "home").string()));
    qputenv("VANTREL_DATA", QByteArray::fromStdString(sourceRoot().string()));
    folders::resetForTests();
    modErrorHandler::suppressErrors = true;
    ui::Messages::setInteractive(false);
}

} // namespace vantrel::test

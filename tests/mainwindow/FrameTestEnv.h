#pragma once
// Tests that open document files in a frame of their own close it at the end without the
// unsaved-data questions, and leave no window current.
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "mainwindow/frmMain.h"

#include <memory>

namespace vantrel::test {

inline void closeFrameQuietly(std::unique_ptr<frmMain>& frame) {
    for (frmDocument* document : frame->openDocuments())
        document->unsavedChanges = false;
    frame.reset();
    modVantrel::currentDocument = nullptr;
    modVantrel::documentForm = nullptr;
}

} // namespace vantrel::test

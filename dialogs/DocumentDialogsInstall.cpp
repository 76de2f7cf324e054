#include "dialogs/DocumentDialogsInstall.h"

#include "document/DocumentDialogs.h"

namespace vantrel::dialogs {

void installDocumentDialogs() {
    [[maybe_unused]] DocumentDialogs& d = documentDialogs();
}

} // namespace vantrel::dialogs

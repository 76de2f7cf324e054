#pragma once
// Puts the data-entry dialogs in the place of the document window's stand-ins
// (document/DocumentDialogs.h). The program calls it once at start-up; tests that drive the
// real dialogs from a document window call it too, and restore the saved entries afterwards.
namespace vantrel::dialogs {

void installDocumentDialogs();

} // namespace vantrel::dialogs

#pragma once
// Puts the template editors' header text dialog in the place of the document window's stand-in
// (document/DocumentDialogs.h). The program calls it once at start-up; tests that drive the
// real dialog from a document window call it too, and restore the saved entries afterwards.
namespace vantrel::templateeditors {

void installDocumentDialogs();

} // namespace vantrel::templateeditors

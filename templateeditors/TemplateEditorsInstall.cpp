/*
 * Points the document window's header text entry at the static function that runs the dialog.
 */
#include "templateeditors/TemplateEditorsInstall.h"

#include "document/DocumentDialogs.h"
#include "templateeditors/frmCustomHeader.h"

namespace vantrel::templateeditors {

void installDocumentDialogs() {
    documentDialogs().frmCustomHeader = &frmCustomHeader::showForm;
}

} // namespace vantrel::templateeditors

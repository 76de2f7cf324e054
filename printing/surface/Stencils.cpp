// The hatch patterns of a document written as tiling patterns at its end. The pages name the
// patterns they use in stencilNames; until tiling patterns are written, no page names one, so
// there is nothing to write.
#include "printing/surface/clsPrinterObject.h"

namespace vantrel {

void clsPrinterObject::readStencils(const std::string& patternFile) {
    (void)patternFile;
}

} // namespace vantrel

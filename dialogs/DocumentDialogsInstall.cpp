/*
 * Fills the shared dialog table with the real dialogs: factories for layers, samples and images,
 * plain function pointers for the entries that return texts or items, while the spell checker
 * installs itself.
 */
#include "dialogs/DocumentDialogsInstall.h"

#include "dialogs/frmDrillBit.h"
#include "dialogs/frmEditList.h"
#include "dialogs/frmElevation.h"
#include "dialogs/frmHammer.h"
#include "dialogs/frmImages.h"
#include "dialogs/frmLayers.h"
#include "dialogs/frmSamples.h"
#include "dialogs/frmSpellCheck.h"
#include "dialogs/frmWater.h"
#include "document/DocumentDialogs.h"

namespace vantrel::dialogs {

void installDocumentDialogs() {
    // A reference, so the assignments reach the shared table and not a local copy.
    DocumentDialogs& d = documentDialogs();
    // Each call builds a new dialog on the given window and hands its ownership to the caller.
    d.frmLayers = [](frmDocument& window) { return std::make_unique<frmLayers>(window); };
    d.frmSamples = [](frmDocument& window) { return std::make_unique<frmSamples>(window); };
    d.frmImages = [](frmDocument& window) { return std::make_unique<frmImages>(window); };
    d.returnWaterString = &frmWater::returnWaterString;
    d.returnDrillBitString = &frmDrillBit::returnDrillBitString;
    d.returnElevationString = &frmElevation::returnElevationString;
    d.returnHammerString = &frmHammer::returnHammerString;
    d.returnitems = &frmEditList::returnitems;
    frmSpellCheck::install();
}

} // namespace vantrel::dialogs

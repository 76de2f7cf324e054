// Stand-ins for the dialogs of the document window, used until the data-entry dialogs and the
// template editors install their own entries in documentDialogs(). Each behaves as if the user
// had closed its dialog without a change. The record editors have none: without them a grid
// click opens nothing.
#include "document/DocumentDialogs.h"

namespace vantrel {

RecordEditor::~RecordEditor() = default;
SpellChecker::~SpellChecker() = default;

namespace {

DocumentDialogs makeStandIns() {
    DocumentDialogs d;
    auto unchanged = [](const QString& text) { return text; };
    d.returnWaterString = unchanged;
    d.returnDrillBitString = unchanged;
    d.returnElevationString = unchanged;
    d.returnHammerString = unchanged;
    // The list comes back as it went in, with the first item chosen.
    // Nothing returned: the field keeps the value it had.
    d.returnitems = [](const std::vector<QString>&) { return std::vector<QString>(); };
    d.frmCustomHeader = [](HeaderTextForm&) { return false; };
    return d;
}

} // namespace

DocumentDialogs& documentDialogs() {
    static DocumentDialogs dialogs = makeStandIns();
    return dialogs;
}

} // namespace vantrel

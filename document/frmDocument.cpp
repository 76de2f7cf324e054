#include "document/frmDocument.h"

#include "document/DocumentDialogs.h"

namespace vantrel {

struct frmDocument::Layout {
    LogData log;
};

frmDocument::frmDocument(QWidget* parent) : QWidget(parent), layout_(std::make_unique<Layout>()) {}
frmDocument::~frmDocument() = default;

QString frmDocument::caption() const {
    return windowTitle();
}
void frmDocument::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void frmDocument::checkspelling() {}
void frmDocument::cleardata(bool) {}
void frmDocument::modified(bool changed) {
    unsavedChanges = changed;
}
void frmDocument::updatetemplate() {}
void frmDocument::layeredit(int) {}
void frmDocument::sampleedit(int) {}
void frmDocument::imageEdit(int) {}
void frmDocument::putlayer(int) {}
void frmDocument::putsample(int) {}
void frmDocument::putImage(int) {}
void frmDocument::fillwellframe() {}
void frmDocument::readdefaults() {}
void frmDocument::savedefaults() {}
void frmDocument::checkPipe_Click(int) {}
LogData frmDocument::logData() const {
    return layout_->log;
}
void frmDocument::setLogData(const LogData& log) {
    layout_->log = log;
}
void frmDocument::showLayerSymbol(int) {}
void frmDocument::applyBlankRule(const LogData&) {}
void frmDocument::fixEmptyGrids() {}
void frmDocument::Form_Load() {}
void frmDocument::Form_Resize() {}
void frmDocument::Form_Activate() {}
bool frmDocument::Form_QueryUnload() {
    return true;
}
void frmDocument::TabStrip1_Click() {}
void frmDocument::tabStripCasing_Click() {}
void frmDocument::gridLayers_MouseUp(int, int, int) {}
void frmDocument::gridSamples_MouseUp(int, int, int) {}
void frmDocument::gridImages_MouseUp(int, int, int) {}
void frmDocument::gridPipe_MouseUp(int, int, int, int) {}
void frmDocument::gridWellBackfill_MouseUp(int, int, int) {}
void frmDocument::gridWellLabels_MouseUp(int, int, int) {}
void frmDocument::gridLayers_RowColChange(int, int) {}
void frmDocument::gridWellBackfill_RowColChange(int, int) {}
void frmDocument::gridWellLabels_RowColChange(int, int) {}
void frmDocument::inputlabel_DblClick(int) {}
void frmDocument::inputvalue_Click(int) {}
void frmDocument::inputvalue_GotFocus(int) {}
void frmDocument::inputvalue_LostFocus(int) {}
void frmDocument::txtCasing_LostFocus(int) {}
void frmDocument::comboInput_Click() {}
void frmDocument::comboOutput_Click() {}
void frmDocument::rebuildTocRows() {}
void frmDocument::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}
bool frmDocument::eventFilter(QObject* watched, QEvent* event) {
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrel

/*
 * Arranges the well controls, shows the frame of the chosen pipe tab, stars the tabs of installed
 * pipes, and keeps the "TOC" rows of the well labels in step with the casing fields. Leaving a
 * casing field removes the old rows and writes new ones from the surface elevation and the casing
 * texts.
 */
#include "document/frmDocumentControls.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace vantrel {

using namespace documentWindow;

// Lays out the pipe frames' own controls (the single well controls sit under pipe 1's fields).
void frmDocument::fillwellframe() {
    Layout& L = *layout_;
    // The rows must not overlap: the boxes end at 1540 + 270 = 1810, above the label at 1860, and
    // the field ends at 2130, above the frame at 2190.
    place(checkWellBox, 120, 1540, 1200, 270);
    place(chkDoubleCasing, 1400, 1540, 1500, 270);
    place(L.lblProtector, 120, 1860, 1700, 270);
    place(txtStickupProtector, 1850, 1845, 1000, 285);
    setTop(frameSlottedIntervals[0], 2190);
}

void frmDocument::checkPipe_Click(int) {
    general::ErrorSteps steps("Vantrel.frmDocument.checkPipe_Click");
    steps(10, [&] {
        // Titles are built anew for all pipes, so repeated calls never add a second star.
        for (int i = 0; i < pipeCount; ++i) {
            bool installed = checkPipe[i]->isChecked();
            QString caption = i == 0 ? QStringLiteral("Pipe 1") : QString::number(i + 1);
            tabStripCasing->setTabText(i, installed ? caption + " *" : caption);
        }
    });
}

void frmDocument::tabStripCasing_Click() {
    // With no current tab the index is -1, n is 0 and every frame is hidden.
    int n = tabStripCasing->currentIndex() + 1;
    for (int i = 0; i < pipeCount; ++i)
        framePipe[i]->setVisible(i + 1 == n);
}

void frmDocument::txtCasing_LostFocus(int) {
    general::ErrorSteps steps("Vantrel.frmDocument.txtCasing_LostFocus");
    frmDocument* current = qobject_cast<frmDocument*>(modVantrel::documentForm);
    if (!current)
        current = this;
    // Without a surface elevation no depth can be worked out, so existing rows stay.
    if (Strings::trim(text(current->inputvalue[hfSurfaceElevation])).empty())
        return;
    steps(10, [&] { rebuildTocRows(); });
}

void frmDocument::rebuildTocRows() {
    frmDocument* current = qobject_cast<frmDocument*>(modVantrel::documentForm);
    if (!current || hasFocus() || isAncestorOf(QApplication::focusWidget()))
        current = this;
    const float elevation = static_cast<float>(
        general::parsenumber(Strings::trim(text(current->inputvalue[hfSurfaceElevation]))));
    // Row 2 goes first, because deleting row 1 would move it up.
    for (int row : {2, 1})
        if (gridWellLabels->cellText(row, 3).rfind("TOC", 0) == 0)
            gridWellLabels->deleteRows(row);
    // Each pipe is inserted at row 1, so pipe 2 ends above pipe 1. With elevation 100 and casings
    // 102.5 and 103, row 1 gets -3 and row 2 gets -2.5.
    for (int pipe = 0; pipe < 2; ++pipe) {
        std::string casing = text(txtCasing[pipe]);
        if (casing.empty())
            continue;
        std::string t = Strings::trim(casing);
        double casingValue = vb::isNumeric(t) ? vb::cdbl(t) : 0;
        gridWellLabels->insertRows(1);
        gridWellLabels->setCellText(
            1, 1, vb::formatGeneral(static_cast<double>(elevation) - casingValue));
        gridWellLabels->setCellText(1, 2, "Pipe " + std::to_string(pipe + 1));
        // The casing is an elevation in this log's input unit; printing converts it by that word.
        const std::string unit =
            modVantrel::unitSystemsState(text(comboInput), text(comboOutput)).unitLengthAbbrev;
        // The leading "TOC" is what the next rebuild recognises the row by.
        gridWellLabels->setCellText(1, 3, "TOC " + casing + " " + unit);
        gridWellLabels->setCellText(1, 4, "");
    }
}

} // namespace vantrel
